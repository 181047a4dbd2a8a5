// The view's layout in the window showing a scene, for the commands on its session: the view's
// size and steps, the map inset, the backdrop picture behind the view, and closing the
// stand-alone viewer. The 3D controller implements it beside SceneWindow.
#pragma once

#include <string_view>

namespace lib3d {

class SceneViewLayout {
public:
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
    // Closes the stand-alone viewer's window, which ends its loop; nothing for an embedded view.
    virtual void CloseViewerWindow() = 0;
    // The left edge of the backdrop picture in the window (pixels).
    [[nodiscard]] virtual int PictureOffsetX() const = 0;
    // The map inset's frame `width` pixels wide and three quarters of it high, in the map corner;
    // an empty frame for an unknown corner.
    virtual void SetThumbnailFrameWidth(int width) = 0;

protected:
    ~SceneViewLayout() = default;
};

}  // namespace lib3d
