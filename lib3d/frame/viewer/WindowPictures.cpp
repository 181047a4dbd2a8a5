// The scene controller: the engine window's picture saved whole or as a thumbnail, and the map
// inset's frame that a thumbnail is taken with.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/ViewLayout.h"
#include "lib3d/frame/viewer/ViewPictures.h"
#include "lib3d/frame/viewer/ViewPrinting.h"
#include "lib3d/scene/ViewSettings.h"

namespace lib3d {

namespace {

// The engine window's picture as it was last drawn; the host window's size without one.
QImage EngineWindowPicture(CSceneController& controller)
{
    if (const EngineWindow* window = controller.GetEngineWindow())
        return GrabWindowPicture(controller, window->width(), window->height());
    return GrabWindowPicture(controller, controller.session.hostChannel.hostWidth,
                             controller.session.hostChannel.hostHeight);
}

}  // namespace

bool CSceneController::SaveWindowPicture(std::string_view path, std::string_view mime)
{
    return SaveWindowImage(EngineWindowPicture(*this), path, mime);
}

bool CSceneController::SaveWindowThumbnail(std::string_view path)
{
    return lib3d::SaveWindowThumbnail(EngineWindowPicture(*this), path, PictureMimeType(path), backdropOffsetX);
}

void CSceneController::SetThumbnailFrameWidth(int width)
{
    ViewOptions& view = session.viewOptions;
    view.mapBoxWidth = width;
    view.mapBoxHeight = static_cast<int>(width * 0.75);
    // An unknown placement keeps the frame empty: the one-pixel inset would turn it inside out.
    view.mapBox = MapCorner == 0 || MapCorner == 1 ? MapBoxFor(MapCorner, viewPort, view.mapBoxWidth, view.mapBoxHeight)
                                                   : irr::core::recti(0, 0, 0, 0);
}

}  // namespace lib3d
