// The dimension lines drawn over the 3D view after each frame: a standing object's distances to
// the walls around it and along the wall it stands against, and a camera marker's distances to
// its wall and the floor. Measuring is apart from painting: the measures add items to a sheet
// (screen points by the active camera's projection), and PaintDimensions puts the visible items
// on the frame overlay. Scene units; lengths in the labels are whole millimetres.
#pragma once

#include "lib3d/mesh/NodeWallProbes.h"
#include "lib3d/scene/SceneDocument.h"
#include "quvavr/FrameOverlay.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <SColor.h>
#include <position2d.h>
#include <vector3d.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// One dimension line: its two screen ends, its label and where the label's top-left corner goes.
struct DimensionItem {
    irr::core::position2di from;
    irr::core::position2di to;
    std::string label;  // "L:350", or the number alone
    irr::core::position2di labelAt;
    bool visible = false;  // only visible items are painted
};

// The screen of one frame as the active camera sees it, and the lines measured on it.
class DimensionSheet {
public:
    // The camera's projection and view as its last drawing left them; without a camera every
    // point is off the screen.
    DimensionSheet(irr::scene::ISceneManager& scene, irr::scene::ICameraSceneNode* camera);

    // The pixel of the frame where the scene point shows; (-1000, -1000) behind the camera.
    [[nodiscard]] irr::core::position2di ScreenPoint(const irr::core::vector3df& point) const;
    // A point counts as on the screen when neither coordinate is negative.
    [[nodiscard]] static bool IsVisible(irr::core::position2di point) { return point.X >= 0 && point.Y >= 0; }

    // A line between the screen points of scene points a and b, labelled `prefix` and the
    // distance from a to b; the label at the middle of the two screen points.
    void AddLine(irr::core::position2di from, irr::core::position2di to, const irr::core::vector3df& a,
                 const irr::core::vector3df& b, std::string_view prefix, bool visible);

    std::vector<DimensionItem> items;

private:
    irr::scene::ISceneManager& scene;
    irr::scene::ICameraSceneNode* camera;
};

struct DimensionStyle {
    quvavr::OverlayFont font;
    irr::video::SColor colour;  // painted opaque whatever its alpha
    float lineWidth = 1.0f;
};

// The style of every dimension line: 10 point "Times New Roman" in opaque red.
[[nodiscard]] const DimensionStyle& OverlayDimensionStyle();

// Each visible item as an arrow line and its label.
void PaintDimensions(const DimensionSheet& sheet, quvavr::FrameOverlay& overlay, const DimensionStyle& style);

// `DrawNodeWallDimensions`: "F:", "B:", "L:", "R:" from each face to the wall its probe meets,
// shown when the line's end is on the screen, as MeasureNodeWalls measures them: standing
// against the front or back wall, the sides along that wall instead (DrawNodeSideClearances).
// Each line stops at the first other piece in its way (FirstPieceAlong); a run along the wall at
// the depth of the object's middle.
void DrawNodeWallDimensions(DimensionSheet& sheet, const SceneDocument& document, irr::scene::ISceneNode& node);

// `DrawNodeSideClearances`: "L:" from the wall's end on the left to the left point, "R:" from its
// end on the right to the right point, each shown when its end is on the screen.
void DrawNodeSideClearances(DimensionSheet& sheet, const SideClearances& clearances);

// `DrawCameraDistances`: from the camera marker to the two ends of the nearest wall within 5 scene
// units (horizontal) and down to the wall's base level, each labelled with the number alone at the
// middle of its segment. A line is shown only with both ends on the screen. False without a wall.
bool DrawCameraDistances(DimensionSheet& sheet, const SceneDocument& document, const irr::scene::ISceneNode& camera);

}  // namespace lib3d
