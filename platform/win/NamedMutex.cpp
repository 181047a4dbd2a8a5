// The table of named locks of the process.
#include "platform/win/NamedMutex.h"

#include <map>

namespace platform::win {
namespace {

struct NamedLocks {
    std::mutex mutex;
    // A lock lives while a NamedMutex holds it, like a kernel object while a handle is open.
    std::map<std::string, std::weak_ptr<std::recursive_mutex>, std::less<>> byName;
};

NamedLocks& TheNamedLocks()
{
    static NamedLocks locks;
    return locks;
}

}  // namespace

NamedMutex::NamedMutex(std::string_view name) : name(name)
{
    NamedLocks& locks = TheNamedLocks();
    std::lock_guard lock(locks.mutex);
    std::weak_ptr<std::recursive_mutex>& slot = locks.byName[this->name];
    mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::recursive_mutex>();
        slot = mutex;
    }
}

std::unique_lock<std::recursive_mutex> NamedMutex::Lock()
{
    return std::unique_lock(*mutex);
}

}  // namespace platform::win
