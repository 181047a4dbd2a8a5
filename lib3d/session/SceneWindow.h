// What only the window showing a scene can do for the commands on its session: draw a frame,
// take the keyboard focus, tell where the cursor is and what lies under it, the nodes it would
// draw, orbit a camera, own the commands' dialogs, empty the scene with what the window holds of
// it, what belongs to its view port and map inset, the view's prints and clipboard picture and
// the pictures of what it shows. The 3D controller implements it and hangs itself on its session.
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
#include <string_view>

namespace lib3d {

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
    // The window and its view port follow "width" and "height" in the text; nothing for a size
    // of 0 or less.
    virtual void FollowViewSize(std::string_view text) = 0;
    // One step of the view (0 up, 1 down, 2 right, 3 left): of the map inset's camera while the
    // cursor is over the map, else of the active camera.
    virtual void StepView(int step) = 0;
    // The map inset zoomed by the factor when the cursor is over it; false when it is not.
    virtual bool ZoomMapUnderCursor(float factor) = 0;
    // The picture at `source` fitted into width x height pixels on the view's backdrop bitmap,
    // written as JPEG to `target`; the backdrop is then drawn centred in the view port. False
    // when the picture cannot be read or the JPEG cannot be written.
    [[nodiscard]] virtual bool FitBackdropPicture(std::string_view source, std::string_view target, int width,
                                                  int height) = 0;
    // The nodes the active camera sees, for a picture of the view made elsewhere or a scene
    // text of what is seen.
    [[nodiscard]] virtual NodeArray CollectSeenNodes() const = 0;
    // The print set-up dialog; afterwards, whatever the button, the window prints on the printer
    // it chose (none when it chose none).
    virtual void SetUpPrinter() = 0;
    // The view on one page of that printer (the default printer when none, nothing without one)
    // under a title box with the text and the logo.
    virtual void PrintView(std::string_view title) = 0;
    // The view's picture on the clipboard with the map inset off for the frame drawn first; mode
    // 0 then tells the host window it is there.
    virtual void CopyViewWithoutMap(int mode) = 0;
    // Closes the stand-alone viewer's window, which ends its loop; nothing for an embedded view.
    virtual void CloseViewerWindow() = 0;
    // Two frames without the plan camera's overlay, then the view's picture saved by the type of
    // the path's extension.
    virtual void SaveViewPicture(std::string_view path) = 0;
    // The window's picture as it was last drawn, with the encoder of `mime`; false when nothing
    // was written.
    virtual bool SaveWindowPicture(std::string_view path, std::string_view mime) = 0;
    // The same less `PictureOffsetX` pixels at the left and the right, by the type of the path's
    // extension.
    virtual bool SaveWindowThumbnail(std::string_view path) = 0;
    // The left edge of the backdrop picture in the window (pixels).
    [[nodiscard]] virtual int PictureOffsetX() const = 0;
    // The map inset's frame `width` pixels wide and three quarters of it high, in the map corner;
    // an empty frame for an unknown corner.
    virtual void SetThumbnailFrameWidth(int width) = 0;

protected:
    ~SceneWindow() = default;
};

}  // namespace lib3d
