// The movie fit.
#include "designer/MovieFit.h"

#include "designer/Upubfuntion.h"

namespace designer {

MovieFit FitMovie(std::string_view viewportWidth, std::string_view viewportHeight, int controlWidth,
                  int controlHeight, const MovieFit& current)
{
    // Must come before the divisions below, which use both sizes as divisors.
    if (controlWidth <= 0 || controlHeight <= 0)
        return current;
    const auto integerOr = [](std::string_view text, int fallback) {
        int value = 0;
        return TryStrToInt(text, value) ? value : fallback;
    };
    const auto w = static_cast<float>(controlWidth);
    const auto h = static_cast<float>(controlHeight);
    MovieFit fit;
    // The ratio test is made in double precision, the values in single.
    if (static_cast<double>(controlWidth) / controlHeight > 1.3333333333333333) {
        // Control wider than 4:3: height sets the scale. For 1000 x 600 with "600" the scale is 1
        // and the stage is 800 wide, leaving an X offset of 100.
        fit.MovieScale = static_cast<float>(integerOr(viewportHeight, 600)) / h;
        fit.MovieOffsetY = 0.0f;
        fit.MovieOffsetX = (w - h * 4.0f * (1.0f / 3.0f)) * 0.5f;
    } else {
        // Exactly 4:3 lands here too, with both offsets 0. For 800 x 800 with "800" the scale is 1
        // and the Y offset (800 - 600) / 2 = 100.
        fit.MovieScale = static_cast<float>(integerOr(viewportWidth, 800)) / w;
        fit.MovieOffsetX = 0.0f;
        fit.MovieOffsetY = (h - w * 3.0f * 0.25f) * 0.5f;
    }
    return fit;
}

}  // namespace designer
