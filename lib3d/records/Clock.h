// The millisecond clock that times frame drawing and scene loads.
#pragma once

#include <cstdint>

namespace lib3d {

// Milliseconds of a monotonic clock, as a 32-bit value that wraps (about every 49.7 days);
// only differences between two readings mean anything.
[[nodiscard]] std::uint32_t GetMilliseconds();

}  // namespace lib3d
