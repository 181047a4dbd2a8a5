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
    : cabinet(std::make_unique<ControllerCabinetHost>(*this)), frameOverlay(std::make_unique<quvavr::PaintedOverlay>())
{
    RedrawEnabled = 0;
    PersonFigureFile.clear();
    ViewScale = 1.0f;
}

CSceneController::~CSceneController()
{
    // The cabinets go while everything they refer to is still there.
    cabinet.Uninstall();
    // The window outlives the device by a moment: it must not hand it input or ask for frames.
    if (EngineWindow* window = GetEngineWindow()) {
        window->SetEventTarget(nullptr);
        window->SetFrameHandler(nullptr);
    }
}

void CSceneController::SetDevice(std::unique_ptr<quvavr::EngineDevice> device)
{
    cabinet.Uninstall();
    engine = std::move(device);
    if (engine)
        cabinet.Install();
}

void CSceneController::SetSelectedNode(irr::scene::ISceneNode* node)
{
    if (selection.node)
        selection.previous = selection.node;
    selection.node = node;
    if (selection.previous && !Listed(selection.nodes, selection.previous))
        quvavr::SetNodeSelected(selection.previous, 0);
    quvavr::SetNodeSelected(node, 1);
}

void CSceneController::ClearSelection()
{
    if (selection.node) {
        selection.previous = selection.node;
        quvavr::SetNodeSelected(selection.node, 0);
    }
    selection.node = nullptr;
    PostHostSelection("");
    for (irr::scene::ISceneNode* node : selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    selection.nodes.clear();
}

bool CSceneController::IsNodeSelectable(const irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    const int kind = quvavr::GetNodeKind(node);
    if (kind == NodeKindCamera)
        return true;
    if (!Listed(document.nodeList, node) || Listed(document.structureList, node) || node->getID() == -1)
        return false;
    if (IsPlainModelKind(kind) || kind == NodeKindLightBand)
        return true;
    return kind == NodeKindCeilingModule && GetRecordValue("SubType", quvavr::GetNodeText(node, "Info")) == "4";
}

int CSceneController::CountActiveLights() const
{
    return lib3d::CountActiveLights(document.lights);
}

int CSceneController::FindLightByName(std::string_view name) const
{
    return lib3d::FindLightByName(document.lights, name);
}

}  // namespace lib3d
