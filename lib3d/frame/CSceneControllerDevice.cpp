// The scene controller: the engine device and the 3D window inside the host panel.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/DeviceChoice.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewLayout.h"
#include "lib3d/frame/ViewContextMenu.h"
#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/LightPresets.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QWidget>

namespace lib3d {

namespace {

constexpr std::uint32_t DefaultBackgroundColour = 0x001A334A;

void ShowNotice(DeviceNotice notice, platform::win::WindowHandle hostWindow)
{
    if (notice == DeviceNotice::None)
        return;
    const platform::win::WindowHandle owner =
        NoticeOwnedByHost(notice) ? hostWindow : platform::win::HandleOf(QApplication::activeWindow());
    platform::ui::MessageBox(NoticeText(notice), "软件提示", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information, owner);
}

// The view widget picture centred in the map box, with its hot areas moved along.
void CentreViewWidget(const irr::core::recti& mapBox, irr::core::recti& widgetRect)
{
    if (ViewWidgetBitmap.isNull())
        return;
    const int width = ViewWidgetBitmap.width();
    const int height = ViewWidgetBitmap.height();
    ViewWidgetPosition = ViewWidgetOffset(mapBox, width, height);
    widgetRect = irr::core::recti(0, 0, width, height) + ViewWidgetPosition;
    for (std::size_t i = 0; i < ViewWidgetRects.size(); ++i)
        ViewWidgetRects[i] = InitialViewWidgetRects[i] + ViewWidgetPosition;
}

// The view widget picture read from the program folder and centred in the map box.
void PlaceViewWidget(const irr::core::recti& mapBox, irr::core::recti& widgetRect)
{
    ViewWidgetBitmap = QImage();
    const std::optional<std::string> bytes = platform::fs::ReadFile(platform::fs::ProgramPath("\\media\\view.png"));
    if (!bytes || !ViewWidgetBitmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                                 static_cast<int>(bytes->size())))
        return;
    CentreViewWidget(mapBox, widgetRect);
}

}  // namespace

EngineWindow* CSceneController::GetEngineWindow() const
{
    return engineWindow ? engineWindow->Get() : nullptr;
}

void CSceneController::DetachEngineWindow()
{
    if (EngineWindow* window = GetEngineWindow()) {
        window->SetEventTarget(nullptr);
        window->SetFrameHandler(nullptr);
    }
    if (engineWindow)
        engineWindow->Forget();
}

platform::win::WindowHandle CSceneController::CreateEmbeddedDevice()
{
    QWidget* host = platform::win::FindWidget(session.hostChannel.hostWindow);
    if (!host) {
        ShowNotice(DeviceNotice::NoDevice, session.hostChannel.hostWindow);
        return 0;
    }
    session.hostChannel.hostWidth = host->width();
    session.hostChannel.hostHeight = host->height();

    auto* window = new EngineWindow(*host);  // owned by the host panel, destroyed by the holder
    engineWindow = std::make_unique<EngineWindowHolder>(window);
    const auto nativeWindow = static_cast<std::uintptr_t>(window->winId());
    window->show();
    const DriverSupport support = CurrentDriverSupport();
    // The engine talks to the X server over a connection of its own: the window must be there first.
    if (support.display)
        QGuiApplication::sync();

    const irr::core::dimension2du size{static_cast<irr::u32>(session.hostChannel.hostWidth), static_cast<irr::u32>(session.hostChannel.hostHeight)};
    DeviceChoice choice = ChooseDevice(support, session.options.softwareDevice != 0, ViewDeviceFactory(size, this, nativeWindow));
    ShowNotice(choice.notice, session.hostChannel.hostWindow);
    if (!choice.device) {
        engineWindow.reset();
        return 0;
    }
    SetDevice(std::move(choice.device));
    window->SetEventTarget(&engine->Device());

    session.options.selectionLocked = 0;
    session.options.dropOption5014 = 0;
    viewPort = engine->Driver().getViewPort();
    session.viewOptions.mapBox = MapBoxFor(MapCorner, viewPort, session.viewOptions.mapBoxWidth, session.viewOptions.mapBoxHeight);
    session.settings.backgroundColour = DefaultBackgroundColour;
    DrawBlankFrame();
    RedrawEnabled = 1;
    window->SetFrameHandler([this] { RenderFrame(); });
    window->SetContextMenu(BuildViewContextMenu(*window));
    PlaceViewWidget(session.viewOptions.mapBox, widgetRect);
    // The lamps' colours and reaches, when the library has a light file.
    if (const std::string lightFile = platform::fs::ProgramPath("\\default.xml"); platform::fs::Exists(lightFile))
        static_cast<void>(LoadLightPresets(lightFile));
    // Then the cabinet library's accessory plan.
    (void)LoadProgramAccessories();

    RoomParams.height = 28.0f;
    RoomParams.width = 40.0f;
    RoomParams.length = 80.0f;
    RoomParams.textureTileWidth = 0.0f;
    RoomParams.textureTileLength = 0.0f;
    backdropOffsetX = 0;
    return platform::win::HandleOf(window);
}

void CSceneController::ResizeView()
{
    QWidget* host = platform::win::FindWidget(session.hostChannel.hostWindow);
    if (!host)
        return;
    session.hostChannel.hostWidth = host->width();
    session.hostChannel.hostHeight = host->height();
    // The window covers the whole panel again (an X child window shows nothing beyond its size).
    if (EngineWindow* window = GetEngineWindow())
        window->setGeometry(0, 0, session.hostChannel.hostWidth, session.hostChannel.hostHeight);
    if (!engine)
        return;
    engine->Driver().OnResize({static_cast<irr::u32>(session.hostChannel.hostWidth), static_cast<irr::u32>(session.hostChannel.hostHeight)});
    // The picture keeps its proportions, and the map inset its corner of the new view port.
    viewPort = engine->Driver().getViewPort();
    FollowViewAspect(session.hostChannel.hostWidth, session.hostChannel.hostHeight);
    session.viewOptions.mapBox = MapBoxFor(MapCorner, viewPort, session.viewOptions.mapBoxWidth, session.viewOptions.mapBoxHeight);
    CentreViewWidget(session.viewOptions.mapBox, widgetRect);
}

void CSceneController::FocusEngineWindow()
{
    if (EngineWindow* window = GetEngineWindow())
        window->setFocus();
}

}  // namespace lib3d
