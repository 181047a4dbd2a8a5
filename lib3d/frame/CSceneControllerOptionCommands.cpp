// The option switches and small state commands: what later operations read (map inset, logo,
// outlines, model reader, person figure, light-limit notice, wireframe, move mode, drag style,
// sun level, view picture, structure deletion, ceiling hiding) and the few that act at once
// (arrow steps, ceiling view, background removal, hiding and showing, the record caches).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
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

// 5024 to 5138: the option switches and small state commands.
void HideShowNodes(CSceneController& c, int code);

void RunModelMirrors(CSceneController& c, std::string_view text)
{
    c.session.options.modelMirrorsEnabled = One(text);
}

// Only what stands in the camera's room.
void RunSameRoomOnly(CSceneController& c, std::string_view text)
{
    c.session.options.sameRoomOnly = One(text);
}

CommandEnd RunShowMap(CSceneController& c, std::string_view text)
{
    c.session.viewOptions.mapMode = Number(text);
    return CommandEnd::Frame;
}

CommandEnd RunLogo(CSceneController& c, std::string_view text)
{
    c.session.logoEnabled = Number(text);
    return CommandEnd::Frame;
}

CommandEnd RunOutlines(CSceneController& c, std::string_view text)
{
    c.session.document.wireState = Number(text);
    if (c.session.engine)
        c.session.engine->Extras().SetOutlinesShown(c.session.document.wireState >= 1);
    c.session.window->RenderFrame();
    return CommandEnd::Frame;
}

CommandEnd RunArrowStep(CSceneController& c, std::string_view text)
{
    switch (Number(text)) {
    case 37: c.MoveViewLeft(); break;
    case 38: c.MoveViewUp(); break;
    case 39: c.MoveViewRight(); break;
    case 40: c.MoveViewDown(); break;
    default: break;
    }
    return CommandEnd::Frame;
}

CommandEnd RunCeilingView(CSceneController& c, std::string_view text)
{
    if (irr::scene::ICameraSceneNode* camera = c.session.document.mainCamera) {
        if (GetRecordValue("SetDDview", text) != "0") {
            irr::core::vector3df target = camera->getTarget();
            target.Y = 27.0f;
            camera->setTarget(target);
            if (c.session.engine)
                c.session.engine->Scene().setActiveCamera(camera);
        }
        if (const std::string reflect = GetRecordValue("VombReflect", text); !reflect.empty())
            c.session.option30 = Number(reflect);
    }
    return CommandEnd::Frame;
}

CommandEnd RunModelReader(CSceneController& c, std::string_view text)
{
    c.session.options.modelLoadOption = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunPersonFigureSwitch(CSceneController& c, std::string_view text)
{
    c.session.viewOptions.personVisible = One(text);
    if (c.session.document.personFigure)
        c.session.document.personFigure->setVisible(c.session.viewOptions.personVisible != 0);
    return CommandEnd::Frame;
}

CommandEnd RunSpareSwitch(CSceneController& c, std::string_view text)
{
    c.session.options.option60 = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunOrbitStep(CSceneController& c, std::string_view text)
{
    c.session.viewOptions.orbitStep = static_cast<float>(platform::text::ParseDouble(text) * 0.005);
    return CommandEnd::Frame;
}

CommandEnd RunLightLimitOff(CSceneController& c, std::string_view text)
{
    c.session.options.softwareDevice = One(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunEmptyRecordCaches(CSceneController& )
{
    EmptySceneRecordCaches();
    return CommandEnd::NoFrame;
}

CommandEnd RunWireframe(CSceneController& c, std::string_view text)
{
    c.session.options.simplifiedRender = One(text);
    for (irr::scene::ISceneNode* node : c.session.document.nodeList)
        quvavr::SetNodeSimplified(node, c.session.options.simplifiedRender);
    return CommandEnd::Frame;
}

CommandEnd RunMoveObjects(CSceneController& , std::string_view text)
{
    MoveObjectsEnabled = ExactOne(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunSunLight(CSceneController& , std::string_view text)
{
    SunLight = Number(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunViewPicture(CSceneController& , std::string_view text)
{
    ViewWidgetVisible = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunDragStyle(CSceneController& , std::string_view text)
{
    DragAxisMode = Number(text);
    MoveObjectsEnabled = DragAxisMode != -1 ? 1 : 0;
    return CommandEnd::Frame;
}

CommandEnd RunHideShow(CSceneController& c, std::string_view text)
{
    HideShowNodes(c, Number(text));
    return CommandEnd::Frame;
}

CommandEnd RunStructureDelete(CSceneController& , std::string_view text)
{
    ConfirmStructureDelete = ExactOne(text);
    return CommandEnd::Frame;
}

CommandEnd RunHideCeilings(CSceneController& , std::string_view text)
{
    HideCeilingsInTopView = ExactOne(text);
    return CommandEnd::Frame;
}

// Scene command 5130: 1 hides all listed nodes but the selection (or the multi-selection),
// 2 shows them all, other codes hide the selection (or the multi-selection).
void HideShowNodes(CSceneController& c, int code)
{
    const bool selectionListed = Listed(c.session.document.nodeList, c.session.selection.node);
    for (irr::scene::ISceneNode* node : c.session.document.nodeList) {
        switch (code) {
        case 1:
            if (selectionListed) {
                if (node != c.session.selection.node)
                    c.session.SetNodeHidden(node, true);
            } else if (!c.session.selection.nodes.empty() && !Listed(c.session.selection.nodes, node)) {
                c.session.SetNodeHidden(node, true);
            }
            break;
        case 2:
            c.session.SetNodeHidden(node, false);
            break;
        default:
            break;
        }
    }
    if (code == 1 || code == 2)
        return;
    if (selectionListed) {
        c.session.SetNodeHidden(c.session.selection.node, true);
        return;
    }
    for (irr::scene::ISceneNode* node : c.session.selection.nodes)
        c.session.SetNodeHidden(node, true);
}

}  // namespace

std::span<const SceneCommandRow> OptionCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandShowMap, Answers<RunShowMap>, CommandEnd::Frame},
        {protocol::CommandLogo, Answers<RunLogo>, CommandEnd::Frame},
        {protocol::CommandOutlines, Answers<RunOutlines>, CommandEnd::Frame},
        {protocol::CommandArrowStep, Answers<RunArrowStep>, CommandEnd::Frame},
        {protocol::CommandCeilingView, Answers<RunCeilingView>, CommandEnd::Frame},
        {protocol::CommandModelReader, Answers<RunModelReader>, CommandEnd::Frame},
        {protocol::CommandPersonFigureSwitch, Answers<RunPersonFigureSwitch>, CommandEnd::Frame},
        {protocol::CommandSpareSwitch, Answers<RunSpareSwitch>, CommandEnd::Frame},
        {protocol::CommandOrbitStep, Answers<RunOrbitStep>, CommandEnd::Frame},
        {protocol::CommandLightLimitOff, Answers<RunLightLimitOff>, CommandEnd::Frame},
        {protocol::CommandEmptyRecordCaches, Answers<RunEmptyRecordCaches>, CommandEnd::Frame},
        {protocol::CommandWireframe, Answers<RunWireframe>, CommandEnd::Frame},
        {protocol::CommandMoveObjects, Answers<RunMoveObjects>, CommandEnd::Frame},
        {protocol::CommandSunLight, Answers<RunSunLight>, CommandEnd::Frame},
        {protocol::CommandViewPicture, Answers<RunViewPicture>, CommandEnd::Frame},
        {protocol::CommandDragStyle, Answers<RunDragStyle>, CommandEnd::Frame},
        {protocol::CommandHideShow, Answers<RunHideShow>, CommandEnd::Frame},
        {protocol::CommandStructureDelete, Answers<RunStructureDelete>, CommandEnd::Frame},
        {protocol::CommandHideCeilings, Answers<RunHideCeilings>, CommandEnd::Frame},
        {protocol::CommandModelMirrors, Runs<RunModelMirrors>, CommandEnd::Frame},
        {protocol::CommandSameRoomOnly, Runs<RunSameRoomOnly>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
