// The library clock over the monotonic system clock.
#include "lib3d/records/Clock.h"

#include <chrono>

namespace lib3d {

std::uint32_t GetMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace lib3d
