// Keys the editor writes that the 3D walk never reads (docs/plan-records.md lists them). None
// may begin with a key the walk reads, since the walk matches keys as prefixes.
#pragma once

#include <string_view>

namespace planmovie {

// `dimoff`: a dimension's line offset from its measured points, plan units, positive to the
// left of the first point looking at the second (dimension records measure their `array`).
inline constexpr std::string_view EditorKeys[] = {"dimoff"};

}  // namespace planmovie
