// What only the window showing a scene can do for the commands on its session: draw a frame,
// take the keyboard focus, tell where the cursor is and what lies under it, the part of the
// window the view takes and the nodes it would draw, orbit a camera, own the commands' dialogs,
// empty the scene with what the window holds of it and show the user a notice. The view's
// layout (SceneViewLayout.h) and its pictures and prints (ScenePictures.h) are interfaces of
// their own. The 3D controller
// implements all three and hangs itself on its session.
#pragma once

#include "lib3d/mesh/NodeArray.h"
#include "platform/win/WindowHandle.h"

#include <ICameraSceneNode.h>
#include <ISceneNode.h>
#include <line3d.h>
#include <position2d.h>
#include <rect.h>
#include <vector3d.h>

#include <optional>

namespace lib3d {

struct CabinetNotice;

class SceneWindow {
public:
    // One frame of the view; nothing without a device or while redrawing is off.
    virtual void RenderFrame() = 0;
    // The keyboard focus goes back to the 3D window, when there is one.
    virtual void FocusEngineWindow() = 0;
    // The nearest listed node under the cursor, or a camera glyph; null for none. The buffer
    // index, point and normal of the hit where asked.
    [[nodiscard]] virtual irr::scene::ISceneNode* PickNodeAtCursor(irr::core::position2di cursor,
                                                                   irr::u32* buffer = nullptr,
                                                                   irr::core::vector3df* point = nullptr,
                                                                   irr::core::vector3df* normal = nullptr) const = 0;
    // Turns the top camera about its target, any other camera's target about the camera; mode 0
    // about the vertical, 1 up and down; angle in radians.
    virtual void OrbitCamera(irr::scene::ICameraSceneNode* camera, int mode, float angle) = 0;
    // The cursor at the last mouse event over the 3D window; (-1, -1) before one.
    [[nodiscard]] virtual irr::core::position2di CursorInView() const = 0;
    // The pick ray through a pixel from the active camera (a vertical one in the plan view);
    // none without a camera.
    [[nodiscard]] virtual std::optional<irr::core::line3df> CursorRay(irr::core::position2di cursor) const = 0;
    // The owner of the dialogs a command opens: the 3D window, or none while there is none.
    [[nodiscard]] virtual platform::win::WindowHandle DialogOwner() const = 0;
    // Empties the scene and what the window holds of it, then draws one blank frame.
    virtual void ClearScene() = 0;
    // The part of the window the view is drawn in.
    [[nodiscard]] virtual irr::core::recti ViewPort() const = 0;
    // The nodes the active camera sees, for a picture of the view made elsewhere or a scene
    // text of what is seen.
    [[nodiscard]] virtual NodeArray CollectSeenNodes() const = 0;
    // A notice for the user, in a message box the user closes; the session's own files show none.
    virtual void TellUser(const CabinetNotice& notice) = 0;

protected:
    ~SceneWindow() = default;
};

}  // namespace lib3d
