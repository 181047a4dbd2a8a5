// The scene controller: the stand-alone viewer, a top-level window with a device of its own and
// a loop that runs until the window closes.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/DeviceChoice.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/ViewLayout.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>
#include <stdexcept>

namespace lib3d {

namespace {

constexpr std::uint32_t ViewerBackgroundColour = 0x001A334A;
constexpr const char* NoDeviceText = "无法创建三维显示设备。";

}  // namespace

void CSceneController::CloseViewerWindow()
{
    // The stand-alone viewer's loop ends with its window.
    if (EngineWindow* window = GetEngineWindow(); window && qobject_cast<ViewerWindow*>(window->window()))
        window->window()->close();
}

int CSceneController::OpenViewerWindow()
{
    engine.reset();
    engineWindow.reset();
    auto viewer = std::make_unique<ViewerWindow>(session.hostChannel.hostWidth, session.hostChannel.hostHeight);
    viewer->setWindowTitle(QString::fromStdString(ViewerTitle(session.settings.sceneText)));
    viewer->LoadButtonPictures();
    auto* window = new EngineWindow(viewer->ViewArea());  // owned by the viewer, destroyed by the holder
    engineWindow = std::make_unique<EngineWindowHolder>(window);
    viewer->showMaximized();
    viewer->activateWindow();
    const auto nativeWindow = static_cast<std::uintptr_t>(window->winId());
    window->show();
    const DriverSupport support = CurrentDriverSupport();
    if (support.display)
        QGuiApplication::sync();

    const irr::core::dimension2du size{static_cast<irr::u32>(session.hostChannel.hostWidth), static_cast<irr::u32>(session.hostChannel.hostHeight)};
    DeviceChoice choice = ChooseDevice(support, session.options.softwareDevice != 0, ViewDeviceFactory(size, this, nativeWindow));
    if (!choice.device) {
        engineWindow.reset();
        viewer.reset();
        platform::ui::MessageBox(NoDeviceText, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                 platform::win::HandleOf(QApplication::activeWindow()));
        throw std::runtime_error("the viewer has no device");
    }
    SetDevice(std::move(choice.device));
    window->SetEventTarget(&engine->Device());
    window->setFocus();
    viewPort = engine->Driver().getViewPort();
    session.viewOptions.mapBox = MapBoxFor(MapCorner, viewPort, session.viewOptions.mapBoxWidth, session.viewOptions.mapBoxHeight);
    session.settings.backgroundColour = ViewerBackgroundColour;
    // An exposed window is drawn again on the loop's next pass.
    window->SetFrameHandler([] { RedrawEnabled = 1; });
    // The toolbar's buttons are scene commands, as the engine window's keys are.
    viewer->SetCommandHandler([this](int id) {
        static_cast<void>(SceneCommand(id, {}));
        RedrawEnabled = 1;
        FocusEngineWindow();
    });
    const auto fitView = [this](int width, int height) {
        if (engine)
            FollowViewSize("width=" + platform::text::FormatInt(width) + "&height=" + platform::text::FormatInt(height));
        RedrawEnabled = 1;
    };
    viewer->SetViewResizeHandler(fitView);
    fitView(viewer->ViewArea().width(), viewer->ViewArea().height());

    RedrawEnabled = 0;
    if (session.settings.sceneType == 0 || session.settings.sceneType == 1)
        (void)LoadHostScene();
    else
        DrawBlankFrame();
    // The window may not be shown yet: the loop's first pass draws the scene once more.
    RedrawEnabled = 1;

    // A frame asked for while the events were handled (a button, an exposed window) is drawn on
    // the next pass: the flag is cleared only after the frame it asked for.
    while (!viewer->CloseRequested() && viewer->isVisible()) {
        if (RedrawEnabled && !viewer->isMinimized()) {
            RenderFrame();
            RedrawEnabled = 0;
        } else {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // The scene refers to the device's scene manager, and the device to the native window, which
    // is still shown.
    ClearScene();
    DetachEngineWindow();
    engine.reset();
    engineWindow.reset();
    viewer.reset();
    if (QWidget* host = platform::win::FindWidget(session.hostChannel.hostWindow)) {
        host->raise();
        host->activateWindow();
    }
    return 0;
}

}  // namespace lib3d
