// The scene controller: construction, the engine device, selection and selectability, lights.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/ControllerCabinetHost.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

}  // namespace

CSceneController::CSceneController()
    : session(std::make_unique<ControllerCabinetHost>(*this)), frameOverlay(std::make_unique<quvavr::PaintedOverlay>())
{
    session.window = this;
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

void CSceneController::SetDevice(std::unique_ptr<quvavr::EngineDevice> device)
{
    session.cabinet.Uninstall();
    engine = std::move(device);
    session.engine = engine.get();
    if (engine)
        session.cabinet.Install();
}

void CSceneController::SetSelectedNode(irr::scene::ISceneNode* node)
{
    if (session.selection.node)
        session.selection.previous = session.selection.node;
    session.selection.node = node;
    if (session.selection.previous && !Listed(session.selection.nodes, session.selection.previous))
        quvavr::SetNodeSelected(session.selection.previous, 0);
    quvavr::SetNodeSelected(node, 1);
}

void CSceneController::ClearSelection()
{
    if (session.selection.node) {
        session.selection.previous = session.selection.node;
        quvavr::SetNodeSelected(session.selection.node, 0);
    }
    session.selection.node = nullptr;
    PostHostSelection("");
    for (irr::scene::ISceneNode* node : session.selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    session.selection.nodes.clear();
}

int CSceneController::CountActiveLights() const
{
    return lib3d::CountActiveLights(session.document.lights);
}

int CSceneController::FindLightByName(std::string_view name) const
{
    return lib3d::FindLightByName(session.document.lights, name);
}

}  // namespace lib3d
