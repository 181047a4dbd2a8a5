// The stage fit.
#include "planmovie/view/StageFit.h"

namespace planmovie {

// Finds which side of the control limits the 4:3 stage and splits the spare room evenly on the
// other: 1000 by 600 gives scale 1 and offsetX about 100. A control without area gets the default
// fit.
StageFit FitStage(int controlWidth, int controlHeight, int stageWidth, int stageHeight)
{
    StageFit fit;
    if (controlWidth <= 0 || controlHeight <= 0)
        return fit;
    const auto w = static_cast<float>(controlWidth);
    const auto h = static_cast<float>(controlHeight);
    if (w / h > 1.3333333333333333f) {
        fit.scale = static_cast<float>(stageHeight) / h;
        fit.offsetX = (w - h * 4.0f * (1.0f / 3.0f)) * 0.5f;
    } else {
        fit.scale = static_cast<float>(stageWidth) / w;
        fit.offsetY = (h - w * 3.0f * 0.25f) * 0.5f;
    }
    return fit;
}

}  // namespace planmovie
