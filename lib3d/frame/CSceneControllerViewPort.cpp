// The scene controller: the view port and the cameras' aspect as the window's size changes, and
// the map inset's zoom.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/ViewLayout.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"

namespace lib3d {

namespace text = platform::text;

void CSceneController::FollowViewAspect(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::scene::ICameraSceneNode* const parallel = session.document.auxCamera;
    for (irr::scene::ICameraSceneNode* camera : {scene.getActiveCamera(), session.document.mainCamera, session.document.topCamera}) {
        if (camera && camera != parallel)
            camera->setAspectRatio(aspect);
    }
    // A new aspect gives a camera a perspective projection again: the plan view and the parallel
    // view keep their own, at the new aspect.
    if (irr::scene::ICameraSceneNode* top = session.document.topCamera;
        top && session.document.sceneMode != 4 && LooksStraightDown(*top))
        SetPlanProjection(session, *top);
    if (parallel)
        SetPlanProjection(session, *parallel);
}

void CSceneController::FollowViewSize(std::string_view text)
{
    const int width = text::ParseInt(GetRecordValue("width", text));
    const int height = text::ParseInt(GetRecordValue("height", text));
    // A window without area has no aspect and no view port: nothing changes.
    if (width <= 0 || height <= 0)
        return;
    if (EngineWindow* window = GetEngineWindow()) {
        window->setGeometry(0, 0, width, height);
        window->update();
    }
    engine->Driver().OnResize(irr::core::dimension2du(static_cast<irr::u32>(width), static_cast<irr::u32>(height)));
    viewPort = engine->Driver().getViewPort();
    FollowViewAspect(width, height);
    session.viewOptions.mapBox = MapBoxFor(MapCorner, viewPort, session.viewOptions.mapBoxWidth, session.viewOptions.mapBoxHeight);
}

bool CSceneController::ZoomMapUnderCursor(float factor)
{
    if (!CursorInMap(cursorInView))
        return false;
    mapWidth *= factor;
    mapHeight *= factor;
    if (session.document.mapCamera)
        session.document.mapCamera->setProjectionMatrix(OrthographicProjection(mapWidth, mapHeight, 0.00025f), true);
    return true;
}

}  // namespace lib3d
