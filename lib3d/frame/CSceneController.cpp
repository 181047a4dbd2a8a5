// The scene controller: construction and the engine device.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/cabinet/realise/CabinetSceneHost.h"
#include "lib3d/commands/reports/SelectionInfo.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {
namespace {

platform::ui::Icon NoticeIcon(CabinetNotice::Icon icon)
{
    switch (icon) {
    case CabinetNotice::Icon::Information:
        return platform::ui::Icon::Information;
    case CabinetNotice::Icon::Warning:
        return platform::ui::Icon::Warning;
    case CabinetNotice::Icon::None:
        break;
    }
    return platform::ui::Icon::None;
}

}  // namespace

CSceneController::CSceneController()
    : frameOverlay(std::make_unique<quvavr::PaintedOverlay>()),
      selectionWatch([this] { TellPostedSelectionMoves(); }, [this] { TellPostedSelectionAtRest(); })
{
    session.window = this;
    session.viewLayout = this;
    session.pictures = this;
    // The description of a newly selected node is where a drag of it starts for the undo list.
    session.selectionInfo = [this](irr::scene::ISceneNode* node) {
        if (std::optional<std::string> description = BuildSelectionInfo(session, node))
            drag.dragStartText = std::move(*description);
    };
    RedrawEnabled = 0;
    PersonFigureFile.clear();
    ViewScale = 1.0f;
}

CSceneController::~CSceneController()
{
    // The cabinets go while everything they refer to is still there.
    session.cabinet.Uninstall();
    // The window outlives the device by a moment: it must not hand it input or ask for frames.
    if (EngineWindow* window = GetEngineWindow()) {
        window->SetEventTarget(nullptr);
        window->SetFrameHandler(nullptr);
    }
}

platform::win::WindowHandle CSceneController::DialogOwner() const
{
    return platform::win::HandleOf(GetEngineWindow());
}

void CSceneController::TellUser(const CabinetNotice& notice)
{
    (void)platform::ui::MessageBox(notice.text, notice.caption, platform::ui::Buttons::Ok, NoticeIcon(notice.icon));
}

void CSceneController::SetDevice(std::unique_ptr<quvavr::EngineDevice> device)
{
    session.cabinet.Uninstall();
    // The records follow the nodes of the scene that goes with the device.
    frameNodes.reset();
    engine = std::move(device);
    session.engine = engine.get();
    if (engine) {
        session.cabinet.Install();
        (void)FrameNodesOfScene();
    }
}

}  // namespace lib3d
