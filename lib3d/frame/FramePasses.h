// The steps of a frame that other parts of the library draw: the grid visibility of very large
// scenes, the mirrors and their reflection pass, the camera figures and the field-of-view
// wedge, and the measured distances of the selection. The library gives every controller it
// makes its own set, tests give theirs. A pass left empty is left out of the frame (no mirror,
// no figure, no distances; the grid visibility falls back to the view test).
#pragma once

#include "quvavr/FrameOverlay.h"

#include <ICameraSceneNode.h>
#include <ISceneNode.h>
#include <SColor.h>

#include <functional>
#include <vector>

namespace lib3d {

class CSceneController;

using NodeArray = std::vector<irr::scene::ISceneNode*>;

struct FramePasses {
    // `IsMirrorNode`: the node is drawn as a mirror in this frame.
    std::function<bool(CSceneController&, irr::scene::ISceneNode* node)> isMirrorNode;
    // `RenderMirrorReflections`: the reflections of the mirrors among the visible nodes.
    std::function<void(CSceneController&, const NodeArray& visible)> renderMirrorReflections;
    // `DrawCameraMarkers`: the figures of the scene's cameras other than the active one.
    std::function<void(CSceneController&, irr::video::SColor colour, float size)> drawCameraMarkers;
    // `DrawCameraViewWedge`: the field of view of the camera, drawn in the map inset.
    std::function<void(CSceneController&, irr::scene::ICameraSceneNode* camera, irr::video::SColor colour)>
        drawCameraViewWedge;
    // `DrawNodeWallDimensions` and `DrawCameraDistances`: the distances of the node to its
    // walls, painted on the overlay in the font and colour.
    std::function<void(CSceneController&, irr::scene::ISceneNode* node, quvavr::FrameOverlay& overlay,
                       const quvavr::OverlayFont& font, irr::video::SColor colour)>
        drawNodeWallDimensions;
    std::function<void(CSceneController&, irr::scene::ISceneNode* camera, quvavr::FrameOverlay& overlay,
                       const quvavr::OverlayFont& font, irr::video::SColor colour)>
        drawCameraDistances;
    // The gaps of the cabinet group of the selection (or of the first node of the
    // multi-selection): `DrawGroupNeighbourDimensions` for a cabinet body member, else
    // `DrawPartBayDimensions`. Nothing when no cabinet group holds those nodes.
    std::function<void(CSceneController&, quvavr::FrameOverlay& overlay, const quvavr::OverlayFont& font,
                       irr::video::SColor colour)>
        drawCabinetDimensions;
};

}  // namespace lib3d
