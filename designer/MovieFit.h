// The fit of the plan movie's stage into its control: a control point (x, y) is the stage point
// ((x - MovieOffsetX) * MovieScale, (y - MovieOffsetY) * MovieScale); the stage keeps its 4:3
// shape centred. Computed in 32-bit floats.
#pragma once

#include <string_view>

namespace designer {

struct MovieFit {
    float MovieScale = 1.0f;
    float MovieOffsetX = 0.0f;
    float MovieOffsetY = 0.0f;
};

// From the movie's `ViewportWidth` and `ViewportHeight` texts (800 and 600 when no integer) and
// the control's size in pixels. A control without area keeps `current`.
[[nodiscard]] MovieFit FitMovie(std::string_view viewportWidth, std::string_view viewportHeight, int controlWidth,
                                int controlHeight, const MovieFit& current = {});

}  // namespace designer
