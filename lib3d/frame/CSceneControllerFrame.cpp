// The scene controller: drawing frames of the view on demand.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/ViewSettings.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

namespace lib3d {

namespace {

// Back and depth buffer cleared to the colour (0x00RRGGBB), the scene drawn, the frame sent:
// the engine talks to the X server over a connection of its own, which the device's run flushes.
void DrawScenePass(quvavr::EngineDevice& engine, std::uint32_t colour)
{
    engine.Driver().beginScene(true, true, irr::video::SColor(0xFF000000u | (colour & 0x00FFFFFFu)));
    engine.Scene().drawAll();
    engine.Driver().endScene();
    engine.Device().run();
}

}  // namespace

void CSceneController::DrawBlankFrame()
{
    if (engine)
        DrawScenePass(*engine, backgroundColour);
}

void CSceneController::RenderFrame()
{
    if (!engine || !RedrawEnabled)
        return;
    if (nodeList.empty()) {
        DrawBlankFrame();
        return;
    }
    if (!engine->Scene().getActiveCamera())
        return;
    // The engine's scene pass alone: the visibility rules, the mirror pass, the camera markers,
    // the map inset and the overlays are not part of this library yet.
    DrawScenePass(*engine, backgroundColour);
}

}  // namespace lib3d
