// Asking the processor for memory ahead of its use: a walk over objects scattered in memory asks
// for those some turns ahead, so that several misses are on their way at once.
#pragma once

#include <cstddef>

namespace lib3d {

// Every cache line of the `bytes` from `object` on is asked for, to be read.
inline void Prefetch(const void* object, std::size_t bytes)
{
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(start + offset);
}

}  // namespace lib3d
