// The pictures and prints the window showing a scene makes of its view, for the commands on its
// session: printing, the clipboard picture and picture files of the view and the window. The 3D
// controller implements it beside SceneWindow.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>
#include <string_view>

namespace lib3d {

class ScenePictures {
public:
    // The print set-up dialog; afterwards, whatever the button, the window prints on the printer
    // it chose (none when it chose none).
    virtual void SetUpPrinter() = 0;
    // The view on one page of that printer (the default printer when none, nothing without one)
    // under a title box with the text and the logo.
    virtual void PrintView(std::string_view title) = 0;
    // The view's picture on the clipboard with the map inset off for the frame drawn first; mode
    // 0 then tells the host window it is there.
    virtual void CopyViewWithoutMap(int mode) = 0;
    // One frame without the plan camera's overlay, then the view's picture saved by the type of
    // the path's extension.
    virtual void SaveViewPicture(std::string_view path) = 0;
    // The window's picture as it was last drawn, with the encoder of `mime`; false when nothing
    // was written.
    virtual bool SaveWindowPicture(std::string_view path, std::string_view mime) = 0;
    // The same less `PictureOffsetX` pixels at the left and the right, by the type of the path's
    // extension.
    virtual bool SaveWindowThumbnail(std::string_view path) = 0;
    // A picture of the nodes alone as the scene's lights show them, seen straight on from the
    // horizontal direction `toward` points to, framed to their box on white, written as a JPEG
    // to the path; the view is left as it was. False, nothing written, for no nodes or where no
    // picture can be drawn apart from the view (no device, no render targets).
    virtual bool SaveNodesPicture(std::span<irr::scene::ISceneNode* const> nodes, irr::core::vector3df toward,
                                  std::string_view path) = 0;

protected:
    ~ScenePictures() = default;
};

}  // namespace lib3d
