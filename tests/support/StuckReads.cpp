// FIFO fixture and the refusal check.
#include "tests/support/StuckReads.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace tests::support {

Fifo::Fifo(std::filesystem::path path) : path_(std::move(path))
{
    std::filesystem::create_directories(path_.parent_path());
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
}

Fifo::~Fifo()
{
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void Fifo::Release() const
{
    // Succeeds only while a reader waits; then the reader sees the end at once.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

void ExpectRefused(const std::function<bool()>& read, const Fifo& fifo)
{
    std::future<bool> result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "stuck reading the FIFO";
        while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            fifo.Release();
    }
    EXPECT_FALSE(result.get());
}

}  // namespace tests::support
