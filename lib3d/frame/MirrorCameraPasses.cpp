// The mirror and camera steps of a frame, wired into a controller's frame passes.
#include "lib3d/frame/MirrorCameraPasses.h"

#include "lib3d/frame/CameraOverlays.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/MirrorPasses.h"

namespace lib3d {

void AddMirrorAndCameraPasses(FramePasses& passes)
{
    passes.isMirrorNode = [](CSceneController& controller, irr::scene::ISceneNode* node) {
        return IsMirrorNode(controller, node);
    };
    passes.renderMirrorReflections = [](CSceneController& controller, const NodeArray& visible) {
        RenderMirrorReflections(controller, visible);
    };
    passes.drawCameraMarkers = [](CSceneController& controller, irr::video::SColor colour, float size) {
        DrawCameraMarkers(controller, colour, size);
    };
    // The wedge has its own colour; the frame's is not used.
    passes.drawCameraViewWedge = [](CSceneController& controller, irr::scene::ICameraSceneNode* camera,
                                    irr::video::SColor) {
        if (camera)
            DrawCameraViewWedge(controller, *camera);
    };
}

}  // namespace lib3d
