// The option switches and small state commands: what later operations read (map inset, logo,
// outlines, model reader, person figure, light-limit notice, wireframe, move mode, drag style,
// sun level, view picture, structure deletion, ceiling hiding) and the few that act at once
// (arrow steps, ceiling view, background removal, hiding and showing, the record caches).
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "quvavr/EngineDevice.h"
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
    // Goes by the parsed number, and every number other than 1 counts as off, so 2 and -1 switch
    // off too.
    return Number(text) == 1 ? 1 : 0;
}

std::uint8_t ExactOne(std::string_view text)
{
    // Compares the text itself, without parsing: "01" or "1 " is off.
    return text == "1" ? 1 : 0;
}

// 5024 to 5138: the option switches and small state commands.
void HideShowNodes(SceneSession& s, int code);

void RunModelMirrors(SceneSession& s, std::string_view text)
{
    s.options.modelMirrorsEnabled = One(text);
}

// Only what stands in the camera's room.
void RunSameRoomOnly(SceneSession& s, std::string_view text)
{
    s.options.sameRoomOnly = One(text);
}

CommandEnd RunShowMap(SceneSession& s, std::string_view text)
{
    // The number is kept whole and not reduced to on or off, so modes above 1 stay distinct.
    s.viewOptions.mapMode = Number(text);
    return CommandEnd::Frame;
}

CommandEnd RunLogo(SceneSession& s, std::string_view text)
{
    s.settings.logoEnabled = Number(text);
    return CommandEnd::Frame;
}

CommandEnd RunOutlines(SceneSession& s, std::string_view text)
{
    // The state is stored even before there is an engine; only the call that shows the outlines
    // needs one.
    s.document.wireState = Number(text);
    if (s.engine)
        s.engine->Extras().SetOutlinesShown(s.document.wireState >= 1);
    return CommandEnd::Frame;
}

CommandEnd RunArrowStep(SceneSession& s, std::string_view text)
{
    // The numbers are the Windows virtual key codes of the arrow keys: left, up, right, down. Any
    // other number moves nothing, but the command still ends with a frame.
    switch (Number(text)) {
    case 37: MoveViewLeft(s); break;
    case 38: MoveViewUp(s); break;
    case 39: MoveViewRight(s); break;
    case 40: MoveViewDown(s); break;
    default: break;
    }
    return CommandEnd::Frame;
}

CommandEnd RunCeilingView(SceneSession& s, std::string_view text)
{
    // Without a main camera the whole command is skipped, the "VombReflect" setting included.
    if (irr::scene::ICameraSceneNode* camera = s.document.mainCamera) {
        // Only an explicit "0" prevents the turn; a record without the key also aims the camera.
        if (GetRecordValue("SetDDview", text) != "0") {
            irr::core::vector3df target = camera->getTarget();
            // Only the height of the target changes, so a target of (5, 10, 8) becomes (5, 27, 8).
            // The camera stays in its place and tilts.
            target.Y = 27.0f;
            camera->setTarget(target);
            if (s.engine)
                s.engine->Scene().setActiveCamera(camera);
        }
        // An empty value leaves the setting as it was, while "0" is a real value and is stored.
        if (const std::string reflect = GetRecordValue("VombReflect", text); !reflect.empty())
            s.settings.option30 = Number(reflect);
    }
    return CommandEnd::Frame;
}

CommandEnd RunModelReader(SceneSession& s, std::string_view text)
{
    s.options.modelLoadOption = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunPersonFigureSwitch(SceneSession& s, std::string_view text)
{
    // The choice is kept in the view options even when no figure exists yet; a figure already
    // there follows it at once.
    s.viewOptions.personVisible = One(text);
    if (s.document.personFigure)
        s.document.personFigure->setVisible(s.viewOptions.personVisible != 0);
    return CommandEnd::Frame;
}

CommandEnd RunSpareSwitch(SceneSession& s, std::string_view text)
{
    s.options.option60 = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunOrbitStep(SceneSession& s, std::string_view text)
{
    // The host's number is scaled down, and fractions are allowed: "10" gives a step of 0.05.
    s.viewOptions.orbitStep = static_cast<float>(platform::text::ParseDouble(text) * 0.005);
    return CommandEnd::Frame;
}

CommandEnd RunLightLimitOff(SceneSession& s, std::string_view text)
{
    s.options.softwareDevice = One(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunEmptyRecordCaches(SceneSession& s)
{
    s.keptWork.Clear();
    return CommandEnd::NoFrame;
}

CommandEnd RunWireframe(SceneSession& s, std::string_view text)
{
    s.options.simplifiedRender = One(text);
    // The option records the choice, but each node carries its own flag, so the nodes now in the
    // list are set one by one.
    for (irr::scene::ISceneNode* node : s.document.nodeList)
        quvavr::SetNodeSimplified(node, s.options.simplifiedRender);
    return CommandEnd::Frame;
}

CommandEnd RunMoveObjects(SceneSession&, std::string_view text)
{
    // This switch is shared by all sessions and not part of the one passed in. RunDragStyle writes
    // it as well, so the later of the two commands decides.
    MoveObjectsEnabled = ExactOne(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunSunLight(SceneSession&, std::string_view text)
{
    SunLight = Number(text);
    return CommandEnd::NoFrame;
}

CommandEnd RunViewPicture(SceneSession&, std::string_view text)
{
    ViewWidgetVisible = One(text);
    return CommandEnd::Frame;
}

CommandEnd RunDragStyle(SceneSession&, std::string_view text)
{
    DragAxisMode = Number(text);
    // Only -1 turns moving off; 0 is a drag style like the others and turns it on. This overrides
    // what RunMoveObjects set before.
    MoveObjectsEnabled = DragAxisMode != -1 ? 1 : 0;
    return CommandEnd::Frame;
}

CommandEnd RunHideShow(SceneSession& s, std::string_view text)
{
    HideShowNodes(s, Number(text));
    return CommandEnd::Frame;
}

CommandEnd RunStructureDelete(SceneSession&, std::string_view text)
{
    ConfirmStructureDelete = ExactOne(text);
    return CommandEnd::Frame;
}

CommandEnd RunHideCeilings(SceneSession&, std::string_view text)
{
    HideCeilingsInTopView = ExactOne(text);
    return CommandEnd::Frame;
}

// Scene command 5130: 1 hides all listed nodes but the selection (or the multi-selection),
// 2 shows them all, other codes hide the selection (or the multi-selection).
void HideShowNodes(SceneSession& s, int code)
{
    // Worked out once before the loop, as it does not depend on the node. A listed single
    // selection goes before the multi-selection in every branch that uses it.
    const bool selectionListed = Listed(s.document.nodeList, s.selection.node);
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        switch (code) {
        case 1:
            // With neither a listed selection nor a multi-selection nothing is hidden, so the
            // scene cannot vanish altogether. This code only hides: a selected node that was
            // already hidden is not brought back.
            if (selectionListed) {
                if (node != s.selection.node)
                    s.SetNodeHidden(node, true);
            } else if (!s.selection.nodes.empty() && !Listed(s.selection.nodes, node)) {
                s.SetNodeHidden(node, true);
            }
            break;
        case 2:
            s.SetNodeHidden(node, false);
            break;
        default:
            break;
        }
    }
    // Codes 1 and 2 are finished after the loop; going on would hide the very selection that code
    // 1 has just kept.
    if (code == 1 || code == 2)
        return;
    // Reached for the codes that did nothing in the loop. A listed selection is hidden alone, and
    // the multi-selection is then left as it is.
    if (selectionListed) {
        s.SetNodeHidden(s.selection.node, true);
        return;
    }
    for (irr::scene::ISceneNode* node : s.selection.nodes)
        s.SetNodeHidden(node, true);
}

}  // namespace

std::span<const SessionCommandRow> OptionCommandRows()
{
    // The handlers that return a CommandEnd are wrapped in Answers, the two that return nothing in
    // Runs, so a handler whose return type changes needs the other wrapper here. The rows are
    // static because the returned span only refers to them.
    static constexpr SessionCommandRow rows[] = {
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
