// The option switches and small state commands: what later operations read (map inset, logo,
// outlines, model reader, person figure, light-limit notice, wireframe, move mode, drag style,
// sun level, view picture, structure deletion, ceiling hiding) and the few that act at once
// (arrow steps, ceiling view, background removal, hiding and showing, the record caches).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <cstdint>
#include <string_view>

namespace lib3d {

namespace {

int Number(std::string_view text)
{
    return platform::text::ParseInt(text);
}

std::uint8_t One(std::string_view text)
{
    return Number(text) == 1 ? 1 : 0;
}

std::uint8_t ExactOne(std::string_view text)
{
    return text == "1" ? 1 : 0;
}

}  // namespace

bool CSceneController::EndCommand(CommandEnd end)
{
    switch (end) {
    case CommandEnd::Frame:
        RenderFrame();
        return true;
    case CommandEnd::NoFrame:
        return true;
    case CommandEnd::Refused:
        break;
    }
    return false;
}

CSceneController::CommandEnd CSceneController::OptionCommand(int id, std::string_view text)
{
    switch (id) {
    case CommandShowMap:
        viewOptions.mapMode = Number(text);
        break;
    case CommandLogo:
        logoEnabled = Number(text);
        break;
    case CommandOutlines:
        document.wireState = Number(text);
        if (engine)
            engine->Extras().SetOutlinesShown(document.wireState >= 1);
        RenderFrame();
        break;
    case CommandRemoveBackground:
        if (document.skyBox && engine)
            engine->Extras().RemoveNode(document.skyBox);
        // The view falls back to the background colour: neither the sky box nor its picture stays.
        document.skyBox = nullptr;
        document.backdropTexture = nullptr;
        break;
    case CommandArrowStep:
        switch (Number(text)) {
        case 37: MoveViewLeft(); break;
        case 38: MoveViewUp(); break;
        case 39: MoveViewRight(); break;
        case 40: MoveViewDown(); break;
        default: break;
        }
        break;
    case CommandCeilingView:
        if (irr::scene::ICameraSceneNode* camera = document.mainCamera) {
            if (GetRecordValue("SetDDview", text) != "0") {
                irr::core::vector3df target = camera->getTarget();
                target.Y = 27.0f;
                camera->setTarget(target);
                if (engine)
                    engine->Scene().setActiveCamera(camera);
            }
            if (const std::string reflect = GetRecordValue("VombReflect", text); !reflect.empty())
                option30 = Number(reflect);
        }
        break;
    case CommandModelReader:
        modelLoadOption = One(text);
        break;
    case CommandPersonFigureSwitch:
        viewOptions.personVisible = One(text);
        if (document.personFigure)
            document.personFigure->setVisible(viewOptions.personVisible != 0);
        break;
    case CommandSpareSwitch:
        option60 = One(text);
        break;
    case CommandOrbitStep:
        viewOptions.orbitStep = static_cast<float>(platform::text::ParseDouble(text) * 0.005);
        break;
    case CommandLightLimitOff:
        softwareDevice = One(text);
        return CommandEnd::NoFrame;
    case CommandEmptyRecordCaches:
        LastNodeRecords.clear();
        LastLightRecords.clear();
        LastCameraRecords.clear();
        return CommandEnd::NoFrame;
    case CommandWireframe:
        simplifiedRender = One(text);
        for (irr::scene::ISceneNode* node : document.nodeList)
            quvavr::SetNodeSimplified(node, simplifiedRender);
        break;
    case CommandMoveObjects:
        MoveObjectsEnabled = ExactOne(text);
        return CommandEnd::NoFrame;
    case CommandSunLight:
        SunLight = Number(text);
        return CommandEnd::NoFrame;
    case CommandViewPicture:
        ViewWidgetVisible = One(text);
        break;
    case CommandDragStyle:
        DragAxisMode = Number(text);
        MoveObjectsEnabled = DragAxisMode != -1 ? 1 : 0;
        break;
    case CommandHideShow:
        HideShowNodes(Number(text));
        break;
    case CommandStructureDelete:
        ConfirmStructureDelete = ExactOne(text);
        break;
    case CommandHideCeilings:
        HideCeilingsInTopView = ExactOne(text);
        break;
    default:
        break;
    }
    return CommandEnd::Frame;
}

void CSceneController::HideShowNodes(int code)
{
    const bool selectionListed = Listed(document.nodeList, selection);
    for (irr::scene::ISceneNode* node : document.nodeList) {
        switch (code) {
        case 1:
            if (selectionListed) {
                if (node != selection)
                    SetNodeHidden(node, true);
            } else if (!document.selectedNodes.empty() && !Listed(document.selectedNodes, node)) {
                SetNodeHidden(node, true);
            }
            break;
        case 2:
            SetNodeHidden(node, false);
            break;
        default:
            break;
        }
    }
    if (code == 1 || code == 2)
        return;
    if (selectionListed) {
        SetNodeHidden(selection, true);
        return;
    }
    for (irr::scene::ISceneNode* node : document.selectedNodes)
        SetNodeHidden(node, true);
}

}  // namespace lib3d
