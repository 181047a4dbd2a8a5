// The light commands: a light in a lamp model, an outdoor light behind a window or balcony,
// switching, setting and reporting a lamp's light for the host's light panel, and the lights
// dialog over the scene's lights.
#include "lib3d/dialogs/CLightSettingsDlg.h"
#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/commands/view/SelectedLight.h"
#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/models/LampGlow.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/WindowLights.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

void EditLights(SceneSession& s);
void ClearNodeHighlights(SceneSession& s);
void ClearDialogLightHighlights(SceneSession& s);

}  // namespace

namespace {

using irr::core::vector3df;
namespace text = platform::text;
namespace ui = platform::ui;

// The owner may be 0, as RunReportLampLight passes it; the box then belongs to no window.
void Tell(const char* message, platform::win::WindowHandle owner)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

// A colour channel of 0..1 as the host's 0..255, cut towards zero.
int Channel(float value)
{
    // Half strength, 0.5, gives 127.5 and so 127. Nothing is clamped, so a value above 1 comes out
    // above 255.
    return static_cast<int>(value * 255.0f);
}

void OutdoorLightCommand(SceneSession& s);

// 4212, 5032, 5051, 5072, 5085, 5086: lamp and outdoor lights and the lights dialog.
CommandEnd RunLightSettings(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    EditLights(s);
    // The focus goes back to the engine window once the dialog or its message has closed.
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunLampLight(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    // The light hangs on the selected node, so only a model from the scene's list is accepted.
    if (!s.IsListedModel(s.selection.node)) {
        Tell("请选择光源的三维控制物体。", ActiveWindowHandle());
        return CommandEnd::Frame;
    }
    // The box is the untransformed one, so its centre is in the model's own coordinates. The
    // radius 12 is what the host's panel shows as 60.
    AddLightNode(s.engine->Scene(), s.document.lights, s.selection.node, s.selection.node->getBoundingBox().getCenter(),
                 MainLightColour, 12.0f, GetFileBaseName(s.selection.node->getName()));
    return CommandEnd::Frame;
}

CommandEnd RunWindowLight(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    OutdoorLightCommand(s);
    return CommandEnd::Frame;
}

CommandEnd RunReportLampLight(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    SceneLight* light = SelectedLight(s);
    if (!light) {
        Tell("请先选择照明产品。", 0);
        return CommandEnd::Frame;
    }
    // Sends the values back in the host's own scale, the reverse of RunSetLampLight: radius 12
    // becomes "intense" 60, and the record's Off flag is turned round, so Off 1 is sent as
    // "onoff=0".
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::LightSet) + "&red=" + text::FormatInt(Channel(light->record.DiffuseColor.r))
                    + "&green=" + text::FormatInt(Channel(light->record.DiffuseColor.g))
                    + "&blue=" + text::FormatInt(Channel(light->record.DiffuseColor.b))
                    + "&intense=" + text::FormatInt(static_cast<int>(light->record.Radius * 5.0f))
                    + (light->record.Off ? "&onoff=0" : "&onoff=1"));
    return CommandEnd::NoFrame;
}

// Scene command 5032: an outward spot light "户外光-<name>" behind the selected window or
// balcony, its radius from the node's width and height (at most 20).
void OutdoorLightCommand(SceneSession& s)
{
    if (!s.IsListedModel(s.selection.node)) {
        Tell("请先选中窗户或阳台等物体。", ActiveWindowHandle());
        s.window->FocusEngineWindow();
        return;
    }
    // A window or balcony takes one light here; a second request ends with a message and leaves
    // the first light unchanged.
    if (FindLightOfNodeChecked(s.document.lights, s.selection.node)) {
        Tell("物体已经带光源。", ActiveWindowHandle());
        s.window->FocusEngineWindow();
        return;
    }
    irr::scene::ISceneNode& node = *s.selection.node;
    std::string name = GetFileBaseName(node.getName());
    // The parts name from the Info record takes the place of the file name. It goes into the
    // light's name and also decides below whether the light is moved to a face of the model.
    if (const std::string info = quvavr::GetNodeText(&node, "Info"); !info.empty())
        name = GetRecordValue(protocol::keys::PartsName, info);
    const vector3df size = GetNodeSize(node);  // width, depth, height in mm
    // A window 2000 mm wide and 1500 mm high gives 15; one of 2400 by 2400 would give 28.8 and is
    // held at 20.
    const float radius = std::min(size.X * size.Z * 0.000005f, 20.0f);

    // Irrlicht keeps the absolute transformation cached, and the box and position read next come
    // from it. Without the update a node moved since the last frame would be measured at its old
    // place.
    node.updateAbsolutePosition();
    const irr::core::aabbox3df world = node.getTransformedBoundingBox();
    irr::scene::ILightSceneNode* lightNode =
        AddLightNode(s.engine->Scene(), s.document.lights, &node, world.getCenter() - node.getAbsolutePosition(),
                     irr::video::SColorf(1, 1, 1, 1), radius, "户外光-" + name);
    // The new light is looked up by its node to reach its record, since the settings below belong
    // to the record. Without one the method stops here.
    SceneLight* light = FindSceneLight(s.document.lights, lightNode);
    if (!light)
        return;
    light->record.OutSide = 1;

    vector3df direction(0, 0, -1);
    irr::core::matrix4 turn;
    // Only the node's rotation is applied, so its position and scale do not affect the direction.
    turn.setRotationDegrees(node.getAbsoluteTransformation().getRotationDegrees());
    turn.rotateVect(direction);
    const irr::core::aabbox3df own = node.getBoundingBox();
    float faceZ = own.MaxEdge.Z;
    // Looks for a floor on the side the direction points to. If there is none the light is turned
    // round, with no second probe, and faceZ changes with it so that it is the face behind the
    // light. For a box from Z -2 to 2, shining towards -Z starts at 2 and shining towards +Z
    // starts at -2.
    if (!s.FindFloorUnderPoint(WindowSideProbe(world, direction, size.Y))) {
        direction = -direction;
        faceZ = own.MinEdge.Z;
    }
    // For bay windows and balconies, known by their names, the light leaves the middle of the box
    // for the middle of the face behind it. The position is held by both the node and the record,
    // so both are set.
    if (Contains(name, "飘窗") || Contains(name, "阳台")) {
        const vector3df face(own.getCenter().X, own.getCenter().Y, faceZ);
        lightNode->setPosition(face);
        light->record.Position = face;
    }
    light->record.Direction = direction;
    light->record.Type = 2;
    light->record.Phi = 3.14159f;
    // Called once the direction, type and angle are all in the record, so the light is refreshed
    // from finished settings.
    RefreshSceneLight(*light);
    if (s.document.mainLight) {
        // The main light is only ever lowered here: a radius of 12 becomes 5, while one of 3
        // stays.
        if (SceneLight* main = FindSceneLight(s.document.lights, s.document.mainLight); main && main->record.Radius > 5.0f) {
            main->record.Radius = 5.0f;
            RefreshSceneLight(*main);
        }
    }
    // The glass shows the outdoor light unshaded.
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(&node))
        material.Lighting = false;
    s.window->FocusEngineWindow();
}

// `EditLights`: the lights dialog over the scene's lights (the selection's light first
// chosen); the light list follows the deletions made there. "场景中没有光源。" without lights.
void EditLights(SceneSession& s)
{
    if (!s.engine)
        return;
    // The helper cube is hidden on this way out as well as at the end, so it is not left standing
    // in the scene.
    if (s.document.lights.empty()) {
        Tell("场景中没有光源。", ActiveWindowHandle());
        if (s.document.helperCube)
            s.document.helperCube->setVisible(false);
        return;
    }
    CLightSettingsDlg dialog(s.document.lights, s.document.dialogLights, s.document.helperCube,
                             s.window->DialogOwner());
    // Rebuilt in the order of the light list, so that one index means the same light in
    // dialogLights, in dialog.names and in the dialog's selectedIndex.
    s.document.dialogLights.clear();
    for (std::size_t i = 0; i < s.document.lights.size(); ++i) {
        const SceneLight& entry = s.document.lights[i];
        irr::scene::ISceneNode* owner = entry.node->getParent();
        // A light belongs to the selection when its parent node is the selected one. If the
        // selected node has several lights, the last of them is chosen.
        if (s.selection.node && owner == s.selection.node)
            dialog.selectedIndex = static_cast<int>(i);
        s.document.dialogLights.push_back(entry.node.get());
        // The parent need not be a model from the list; the parts name is read only when it is,
        // and otherwise the entry's own name is shown.
        const std::string partsName =
            Listed(s.document.nodeList, owner) ? quvavr::GetNodeText(owner, protocol::keys::PartsName) : "";
        dialog.names.push_back(partsName.empty() ? entry.name : partsName);
    }
    RedrawEnabled = 1;
    ClearNodeHighlights(s);
    static_cast<void>(dialog.DoModal());
    // Clears the marks of the lights' owners after the dialog, so none stays marked from the time
    // it was open.
    ClearDialogLightHighlights(s);
    // The dialog's list is the measure of what was deleted. If it is as long as the light list,
    // nothing was removed and the names stay as they are.
    if (s.document.dialogLights.size() < s.document.lights.size()) {
        const std::vector<irr::scene::ILightSceneNode*>& kept = s.document.dialogLights;
        // Keeps the entries whose node is still in the dialog's list, compared by address and not
        // by position, since the indexes no longer match after a deletion.
        s.document.lights.EraseIf([&kept](const SceneLight& light) {
            return std::find(kept.begin(), kept.end(), light.node.get()) == kept.end();
        });
        // The remaining lights are all named afresh: after their model's file when the parent is a
        // listed model, otherwise after the light node itself.
        for (SceneLight& light : s.document.lights) {
            irr::scene::ISceneNode* owner = light.node->getParent();
            light.name = Listed(s.document.nodeList, owner) ? GetFileBaseName(owner->getName())
                                                          : std::string(light.node->getName());
        }
    }
    if (s.document.helperCube)
        s.document.helperCube->setVisible(false);
}

// `ClearNodeHighlights`: no listed node shows selected; `ClearDialogLightHighlights`: no
// owner of the dialog's lights shows selected.
void ClearNodeHighlights(SceneSession& s)
{
    // Clears only the marks on the nodes; the session's selection itself is kept, and EditLights
    // does not restore its mark afterwards.
    for (irr::scene::ISceneNode* node : s.document.nodeList)
        quvavr::SetNodeSelected(node, 0);
}

void ClearDialogLightHighlights(SceneSession& s)
{
    for (irr::scene::ILightSceneNode* light : s.document.dialogLights) {
        // An entry may be null and a light may have no parent; both are passed over.
        if (irr::scene::ISceneNode* owner = light ? light->getParent() : nullptr)
            quvavr::SetNodeSelected(owner, 0);
    }
}

}  // namespace

std::span<const SessionCommandRow> LightCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandLightSettings, Answers<RunLightSettings>, CommandEnd::Frame},
        {protocol::CommandLampLight, Answers<RunLampLight>, CommandEnd::Frame},
        {protocol::CommandWindowLight, Answers<RunWindowLight>, CommandEnd::Frame},
        {protocol::CommandReportLampLight, Answers<RunReportLampLight>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
