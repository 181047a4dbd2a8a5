// The measuring overlay of a frame: the dimension lines of what is selected, chosen by its kind.
#pragma once

#include "quvavr/FrameOverlay.h"

namespace lib3d {

class CSceneController;

// A visible selected node outside scene mode 8 shows its wall distances (a plain model, or a
// ceiling seen from the room camera that is not the room's own nor a "环绕吊顶"), or its
// camera distances (a camera marker that is not the active camera). Otherwise the selected
// cabinet group shows its bay gaps, or, for a member of the cabinet body, the composition's gaps
// along its wall. Painted in OverlayDimensionStyle; nothing without an active camera.
void DrawMeasuringOverlay(CSceneController& controller, quvavr::FrameOverlay& overlay);

}  // namespace lib3d
