// A process-wide named mutex ("http-get-thread-mutex"): every NamedMutex of one name shares one
// lock. Like a Windows mutex, the thread that holds it may take it again (the download
// handlers nest when a download pumps the message queue inside another handler).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::win {

class NamedMutex {
public:
    // Creates the named lock, or opens it when it exists.
    explicit NamedMutex(std::string_view name);

    // Waits without a time limit; the lock is released when the returned guard ends.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock();

    [[nodiscard]] const std::string& Name() const { return name; }

private:
    std::string name;
    std::shared_ptr<std::recursive_mutex> mutex;
};

}  // namespace platform::win
