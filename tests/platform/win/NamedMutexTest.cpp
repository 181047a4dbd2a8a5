// Locks of one name exclude each other across threads; the holding thread may lock again.
#include "platform/win/NamedMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::win {
namespace {

TEST(NamedMutex, SameNameExcludesOtherThreads)
{
    NamedMutex first("http-get-thread-mutex");
    auto held = first.Lock();

    std::atomic<bool> acquired = false;
    std::thread other([&] {
        NamedMutex second("http-get-thread-mutex");
        auto lock = second.Lock();
        acquired = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired);
    held.unlock();
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(NamedMutex, HoldingThreadLocksAgain)
{
    NamedMutex outer("http-get-thread-mutex");
    NamedMutex inner("http-get-thread-mutex");
    auto a = outer.Lock();
    auto b = inner.Lock();  // a nested handler on the same thread
    EXPECT_TRUE(b.owns_lock());
}

TEST(NamedMutex, OtherNamesAreIndependent)
{
    NamedMutex one("one");
    auto held = one.Lock();
    std::atomic<bool> acquired = false;
    std::thread other([&] {
        NamedMutex two("two");
        auto lock = two.Lock();
        acquired = true;
    });
    other.join();
    EXPECT_TRUE(acquired);
}

}  // namespace
}  // namespace platform::win
