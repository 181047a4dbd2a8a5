// The largest design document the design program opens, known to every program that writes one:
// a writer that would go past it refuses, so that no saved design is one that cannot be opened.
#pragma once

#include <cstdint>

namespace protocol {

// A flat of 5,000 rooms saves about 5 MB of scene text, furnished several times that. A file past
// this size is no design, and reading it would take the memory of the machine (about four times
// its size while it is read and handed on).
inline constexpr std::uintmax_t MaxDesignFileBytes = 128u << 20;

}  // namespace protocol
