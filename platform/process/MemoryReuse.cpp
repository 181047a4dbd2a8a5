#include "platform/process/MemoryReuse.h"

#include <malloc.h>

namespace platform::process {

namespace {

// Free memory at the heap's top beyond this goes back to the system: a design of 10,000 walls
// holds about 450 MB.
constexpr int kKeptFreeBytes = 1 << 30;
// Blocks from this size are mapped on their own and unmapped when freed: glibc's own upper bound
// for the threshold it adjusts itself, which setting a bound here turns off.
constexpr int kOwnMappingBytes = 32 << 20;

}  // namespace

void KeepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

}  // namespace platform::process
