// The light commands: a light in a lamp model, an outdoor light behind a window or balcony,
// switching, setting and reporting a lamp's light for the host's light panel, and the lights
// dialog over the scene's lights.
#include "lib3d/dialogs/CLightSettingsDlg.h"
#include "lib3d/dialogs/ActiveWindow.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "lib3d/frame/EngineWindow.h"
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
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

void EditLights(CSceneController& c);
void ClearNodeHighlights(CSceneController& c);
void ClearDialogLightHighlights(CSceneController& c);

}  // namespace

namespace {

using irr::core::vector3df;
namespace text = platform::text;
namespace ui = platform::ui;

void Tell(const char* message, platform::win::WindowHandle owner)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

// A colour channel of 0..1 as the host's 0..255, cut towards zero.
int Channel(float value)
{
    return static_cast<int>(value * 255.0f);
}

void OutdoorLightCommand(CSceneController& c);

// The scene light of the selection, or null.
SceneLight* SelectedLight(CSceneController& c)
{
    return FindSceneLightOfNode(c.session.document.lights, c.session.selection.node);
}

// 4212, 5032, 5051, 5072, 5085, 5086: lamp and outdoor lights and the lights dialog.
CommandEnd RunLightSettings(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    EditLights(c);
    c.session.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunLampLight(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    if (!c.session.IsListedModel(c.session.selection.node)) {
        Tell("请选择光源的三维控制物体。", ActiveWindowHandle());
        return CommandEnd::Frame;
    }
    AddLightNode(c.session.engine->Scene(), c.session.document.lights, c.session.selection.node, c.session.selection.node->getBoundingBox().getCenter(),
                 MainLightColour, 12.0f, GetFileBaseName(c.session.selection.node->getName()));
    return CommandEnd::Frame;
}

CommandEnd RunWindowLight(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    OutdoorLightCommand(c);
    return CommandEnd::Frame;
}

CommandEnd RunReportLampLight(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    SceneLight* light = SelectedLight(c);
    if (!light) {
        Tell("请先选择照明产品。", 0);
        return CommandEnd::Frame;
    }
    c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::LightSet) + "&red=" + text::FormatInt(Channel(light->record.DiffuseColor.r))
                    + "&green=" + text::FormatInt(Channel(light->record.DiffuseColor.g))
                    + "&blue=" + text::FormatInt(Channel(light->record.DiffuseColor.b))
                    + "&intense=" + text::FormatInt(static_cast<int>(light->record.Radius * 5.0f))
                    + (light->record.Off ? "&onoff=0" : "&onoff=1"));
    return CommandEnd::NoFrame;
}

// Scene command 5032: an outward spot light "户外光-<name>" behind the selected window or
// balcony, its radius from the node's width and height (at most 20).
void OutdoorLightCommand(CSceneController& c)
{
    if (!c.session.IsListedModel(c.session.selection.node)) {
        Tell("请先选中窗户或阳台等物体。", ActiveWindowHandle());
        c.session.window->FocusEngineWindow();
        return;
    }
    if (FindLightOfNodeChecked(c.session.document.lights, c.session.selection.node)) {
        Tell("物体已经带光源。", ActiveWindowHandle());
        c.session.window->FocusEngineWindow();
        return;
    }
    irr::scene::ISceneNode& node = *c.session.selection.node;
    std::string name = GetFileBaseName(node.getName());
    if (const std::string info = quvavr::GetNodeText(&node, "Info"); !info.empty())
        name = GetRecordValue("PartsName", info);
    const vector3df size = GetNodeSize(node);  // width, depth, height in mm
    const float radius = std::min(size.X * size.Z * 0.000005f, 20.0f);

    node.updateAbsolutePosition();
    const irr::core::aabbox3df world = node.getTransformedBoundingBox();
    irr::scene::ILightSceneNode* lightNode =
        AddLightNode(c.session.engine->Scene(), c.session.document.lights, &node, world.getCenter() - node.getAbsolutePosition(),
                     irr::video::SColorf(1, 1, 1, 1), radius, "户外光-" + name);
    SceneLight* light = FindSceneLight(c.session.document.lights, lightNode);
    if (!light)
        return;
    light->record.OutSide = 1;

    vector3df direction(0, 0, -1);
    irr::core::matrix4 turn;
    turn.setRotationDegrees(node.getAbsoluteTransformation().getRotationDegrees());
    turn.rotateVect(direction);
    const irr::core::aabbox3df own = node.getBoundingBox();
    const vector3df probe = world.getCenter() + direction * (2.0f * size.Y / static_cast<float>(protocol::kMmPerSceneUnit));
    float faceZ = own.MaxEdge.Z;
    if (!c.session.FindFloorUnderPoint(probe)) {
        direction = -direction;
        faceZ = own.MinEdge.Z;
    }
    if (Contains(name, "飘窗") || Contains(name, "阳台")) {
        const vector3df face(own.getCenter().X, own.getCenter().Y, faceZ);
        lightNode->setPosition(face);
        light->record.Position = face;
    }
    light->record.Direction = direction;
    light->record.Type = 2;
    light->record.Phi = 3.14159f;
    RefreshSceneLight(*light);
    if (c.session.document.mainLight) {
        if (SceneLight* main = FindSceneLight(c.session.document.lights, c.session.document.mainLight); main && main->record.Radius > 5.0f) {
            main->record.Radius = 5.0f;
            RefreshSceneLight(*main);
        }
    }
    // The glass shows the outdoor light unshaded.
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(&node))
        material.Lighting = false;
    c.session.window->FocusEngineWindow();
}

// `EditLights`: the lights dialog over the scene's lights (the selection's light first
// chosen); the light list follows the deletions made there. "场景中没有光源。" without lights.
void EditLights(CSceneController& c)
{
    if (!c.session.engine)
        return;
    if (c.session.document.lights.empty()) {
        Tell("场景中没有光源。", ActiveWindowHandle());
        if (c.session.document.helperCube)
            c.session.document.helperCube->setVisible(false);
        return;
    }
    CLightSettingsDlg dialog(c.session.document.lights, c.session.document.dialogLights, c.session.document.helperCube,
                             c.session.window->DialogOwner());
    c.session.document.dialogLights.clear();
    for (std::size_t i = 0; i < c.session.document.lights.size(); ++i) {
        const SceneLight& entry = c.session.document.lights[i];
        irr::scene::ISceneNode* owner = entry.node->getParent();
        if (c.session.selection.node && owner == c.session.selection.node)
            dialog.selectedIndex = static_cast<int>(i);
        c.session.document.dialogLights.push_back(entry.node.get());
        const std::string partsName = Listed(c.session.document.nodeList, owner) ? quvavr::GetNodeText(owner, "PartsName") : "";
        dialog.names.push_back(partsName.empty() ? entry.name : partsName);
    }
    RedrawEnabled = 1;
    ClearNodeHighlights(c);
    static_cast<void>(dialog.DoModal());
    ClearDialogLightHighlights(c);
    if (c.session.document.dialogLights.size() < c.session.document.lights.size()) {
        const std::vector<irr::scene::ILightSceneNode*>& kept = c.session.document.dialogLights;
        c.session.document.lights.EraseIf([&kept](const SceneLight& light) {
            return std::find(kept.begin(), kept.end(), light.node.get()) == kept.end();
        });
        for (SceneLight& light : c.session.document.lights) {
            irr::scene::ISceneNode* owner = light.node->getParent();
            light.name = Listed(c.session.document.nodeList, owner) ? GetFileBaseName(owner->getName())
                                                          : std::string(light.node->getName());
        }
    }
    if (c.session.document.helperCube)
        c.session.document.helperCube->setVisible(false);
}

// `ClearNodeHighlights`: no listed node shows selected; `ClearDialogLightHighlights`: no
// owner of the dialog's lights shows selected.
void ClearNodeHighlights(CSceneController& c)
{
    for (irr::scene::ISceneNode* node : c.session.document.nodeList)
        quvavr::SetNodeSelected(node, 0);
}

void ClearDialogLightHighlights(CSceneController& c)
{
    for (irr::scene::ILightSceneNode* light : c.session.document.dialogLights) {
        if (irr::scene::ISceneNode* owner = light ? light->getParent() : nullptr)
            quvavr::SetNodeSelected(owner, 0);
    }
}

}  // namespace

std::span<const SceneCommandRow> LightCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandLightSettings, Answers<RunLightSettings>, CommandEnd::Frame},
        {protocol::CommandLampLight, Answers<RunLampLight>, CommandEnd::Frame},
        {protocol::CommandWindowLight, Answers<RunWindowLight>, CommandEnd::Frame},
        {protocol::CommandReportLampLight, Answers<RunReportLampLight>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
