// Memory a scene gave back is there for the next scene: the second of two equal loads faults
// (almost) no page in afresh.
#include "platform/process/MemoryReuse.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// GCC tells AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

// The helpers go unused where AddressSanitizer skips the test.
[[maybe_unused]] long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A scene's blocks: many of a wall's vertex lists and a few lists of the whole scene, each
// written through, then all freed.
[[maybe_unused]] void LoadAndFreeAScene()
{
    std::vector<std::unique_ptr<char[]>> blocks;
    const auto add = [&](std::size_t bytes) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        std::memset(blocks.back().get(), 1, bytes);
    };
    for (int wall = 0; wall < 1000; ++wall)
        add(40 << 10);
    for (int list = 0; list < 16; ++list)
        add(1 << 20);
}

TEST(MemoryReuse, ASecondLoadOfTheSameSizeFaultsNoPageInAfresh)
{
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer's allocator keeps freed memory aside by design";
#else
    platform::process::KeepFreedMemoryForReuse();
    LoadAndFreeAScene();
    const long before = MinorFaults();
    LoadAndFreeAScene();
    const long pages = ((1000L * (40 << 10)) + 16L * (1 << 20)) / sysconf(_SC_PAGESIZE);
    // Without the policy every page of the second load is faulted in again.
    EXPECT_LT(MinorFaults() - before, pages / 50) << "of " << pages << " pages";
#endif
}

}  // namespace
