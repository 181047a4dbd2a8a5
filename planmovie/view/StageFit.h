// The stage (800 x 600 units) fitted into the control: the main program computes the same fit, so
// a control point it reports maps to the same stage point here. A control point (x, y) is the
// stage point ((x - offsetX) * scale, (y - offsetY) * scale); the stage keeps its 4:3 shape,
// centred. Computed in 32-bit floats as the host does.
#pragma once

namespace planmovie {

constexpr int StageWidth = 800;
constexpr int StageHeight = 600;

struct StageFit {
    float scale = 1.0f;  // stage units per control pixel
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

[[nodiscard]] StageFit FitStage(int controlWidth, int controlHeight, int stageWidth = StageWidth,
                                int stageHeight = StageHeight);

}  // namespace planmovie
