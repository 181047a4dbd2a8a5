// The library-wide objects behind the exports and the replacement of the scene controller.
#include "lib3d/frame/SceneLibrary.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"

#include <memory>

namespace lib3d {

QImage ViewWidgetBitmap;

namespace {

std::unique_ptr<CSceneController> TheSceneController;

}  // namespace

CSceneController* GetSceneController()
{
    return TheSceneController.get();
}

CSceneController& GetOrCreateSceneController()
{
    if (!TheSceneController)
        TheSceneController = std::make_unique<CSceneController>();
    return *TheSceneController;
}

platform::win::WindowHandle CreateSceneView(platform::win::WindowHandle hostWindow, std::string_view programFolder,
                                            std::uint8_t softwareDevice)
{
    if (hostWindow == 0)
        return 0;
    // The old controller goes first: its window must not deliver events to the new one.
    TheSceneController.reset();
    TheSceneController = std::make_unique<CSceneController>();
    CSceneController& controller = *TheSceneController;
    controller.session.hostChannel.hostWindow = hostWindow;
    controller.session.options.softwareDevice = softwareDevice;
    ModuleFolder = platform::fs::WholeFolder(programFolder);
    platform::fs::SetProgramFolder(ModuleFolder);

    const platform::win::WindowHandle window = controller.CreateEmbeddedDevice();
    if (EngineWindow* view = controller.GetEngineWindow()) {
        // The host panel takes the 3D window with it: the device must let go of the native
        // window before it is destroyed, so the controller goes at that moment.
        view->SetClosingHandler([made = &controller] {
            if (TheSceneController.get() != made)
                return;
            made->DetachEngineWindow();
            TheSceneController.reset();
        });
    }
    return window;
}

void ReleaseSceneController()
{
    TheSceneController.reset();
}

}  // namespace lib3d
