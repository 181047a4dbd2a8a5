// Copy in place, mirror, and the property panel's size, place and turn of the selected model or
// camera; a node of a realised cabinet hands its group to the cabinet copies.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/WallDistances.h"
#include "lib3d/cabinet/realise/CabinetCopies.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/session/NodeSizing.h"
#include "lib3d/session/NodeNameTests.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "lib3d/scene/models/NodeCopies.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/models/NodeTurns.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <cmath>
#include <optional>
#include <vector>

namespace lib3d {

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

void CopyNotice(std::string_view message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

// A key's integer (number rule), or nothing when the key has no value.
std::optional<int> IntKey(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseInt(value);
}

std::optional<double> RealKey(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

// The position with the present plan values (mm): zpos the height, xpos mirrored in x, ypos z.
irr::core::vector3df PlanPosition(irr::core::vector3df position, std::string_view record, std::string_view zKey,
                                  std::string_view xKey, std::string_view yKey)
{
    if (const auto z = IntKey(zKey, record))
        position.Y = protocol::MmToScene(static_cast<float>(*z));
    if (const auto x = IntKey(xKey, record))
        position.X = -protocol::MmToScene(static_cast<float>(*x));
    if (const auto y = IntKey(yKey, record))
        position.Z = protocol::MmToScene(static_cast<float>(*y));
    return position;
}

// The cabinet group of the selected node, else of the first multi-selected node.
CGuiGroup* SelectedCabinetGroup(SceneSession& s)
{
    CabinetRealiser& realiser = s.cabinet.Realiser();
    if (CGuiGroup* group = realiser.FindCabinetGroupOfNode(s.selection.node))
        return group;
    return s.selection.nodes.empty() ? nullptr : realiser.FindCabinetGroupOfNode(s.selection.nodes.front());
}

// A listed model that belongs to no cabinet.
bool IsPlainListedModel(SceneSession& s, irr::scene::ISceneNode* node)
{
    return s.IsListedModel(node) && !s.cabinet.Realiser().FindCabinetGroupOfNode(node);
}

// Scene command 5030: the selected plain model copied in place, the copy selected (drawn behind
// the notice that says so), a Create undo entry; a cabinet copied by its group.
CommandEnd CopyInPlaceCommand(SceneSession& s)
{
    if (!IsPlainListedModel(s, s.selection.node) && s.engine) {
        if (CGuiGroup* group = SelectedCabinetGroup(s)) {
            (void)CopyCabinetInPlace(s.cabinet.Realiser(), *group);
            return CommandEnd::Frame;
        }
    }
    if (!s.IsListedModel(s.selection.node) || !s.engine) {
        CopyNotice(Listed(s.document.structureList, s.selection.node) ? "不能复制墙面、地面或顶面。"
                                                         : "请先用右键或名称选择功能选择操作对象。");
        return CommandEnd::Frame;
    }
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    irr::scene::ISceneNode* copy = CloneSceneNode(build, s.selection.node);
    if (!copy)
        return CommandEnd::Frame;
    quvavr::SetNodeSelected(s.selection.node, 0);
    s.SetSelectedNode(copy);
    s.undo.Record(protocol::UndoKind::Create, "filename=" + std::string(copy->getName()) + "&handle=" + s.HandleText(copy));
    s.window->RenderFrame();
    static_cast<void>(ui::MessageBox("物体已在原位复制。", "提示", ui::Buttons::Ok, ui::Icon::None));
    return CommandEnd::NoFrame;
}

// A hinged door is mirrored as a copy beside it (Yes) or flipped in place.
MirrorChoice AskMirrorChoice()
{
    const ui::Answer answer =
        ui::MessageBox("是否需要镜像并复制,还是仅镜像?", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question);
    return answer == ui::Answer::Yes ? MirrorChoice::CopyBeside : MirrorChoice::FlipInPlace;
}

// Scene command 5034: the selected plain model's flip flag toggled, or a hinged door mirrored.
// False when refused.
bool MirrorCommand(SceneSession& s)
{
    if (!IsPlainListedModel(s, s.selection.node)) {
        CGuiGroup* group = SelectedCabinetGroup(s);
        if (!group) {
            CopyNotice("请先选择物体。");
            return true;
        }
        // Only a door that can be mirrored asks; any other group is told why not.
        const MirrorChoice choice = CanMirrorCabinetGroup(*group) ? AskMirrorChoice() : MirrorChoice::FlipInPlace;
        return MirrorCabinetGroup(s.cabinet.Realiser(), *group, choice);
    }
    quvavr::SetNodeFlip(s.selection.node, quvavr::GetNodeFlip(s.selection.node) ? 0 : 1);
    return true;
}

// Scene command 5077: the selected listed model's mesh mirrored along z.
void MirrorMeshCommand(SceneSession& s)
{
    if (!s.IsListedModel(s.selection.node)) {
        CopyNotice("请先选择物体。");
        return;
    }
    MirrorMeshAlongZ(s.selection.node);
}

// Scene command 5048: size, place and turn of the selected model from property panel
// values (mm, degrees), or place, target and focal length of a placed camera.
void PlaceFromParamsCommand(SceneSession& s, std::string_view record)
{
    irr::scene::ISceneNode* node = s.selection.node;
    if (!node && !s.selection.nodes.empty())
        node = s.selection.nodes.front();
    if (s.IsListedModel(node)) {
        if (CGuiGroup* group = s.cabinet.Realiser().FindCabinetGroupOfNode(node)) {
            PlaceCabinetFromParams(s.cabinet.Realiser(), *group, record);
            return;
        }
        const auto width = RealKey("width", record);
        const auto length = RealKey("length", record);
        const auto height = RealKey("height", record);
        const int kind = quvavr::GetNodeKind(node);
        if (kind == NodeKindLightBand && !quvavr::GetNodeText(node, "Info").empty()) {
            const irr::core::aabbox3df& box = node->getBoundingBox();
            const float boxHeight = box.MaxEdge.Y - box.MinEdge.Y;
            if (height && boxHeight > 0) {
                irr::core::vector3df scale = node->getScale();
                scale.Y = protocol::MmToScene(static_cast<float>(*height)) / boxHeight;
                node->setScale(scale);
            }
        } else if (kind == NodeKindCabinetBoard) {
            SetNodeSize(*node, protocol::MmToScene(irr::core::vector3df(static_cast<float>(width.value_or(0)),
                                                                        static_cast<float>(length.value_or(0)),
                                                                        static_cast<float>(height.value_or(0)))));
        } else if (width && length && height) {
            SetNodeSize(*node, protocol::MmToScene(irr::core::vector3df(
                                   static_cast<float>(*width), static_cast<float>(*height), static_cast<float>(*length))));
        }

        int slot = 0;
        const int group = FindNodeGroupSlot(s.document.nodeGroupList, node, slot);
        const irr::core::vector3df position = PlanPosition(node->getPosition(), record, "zpos", "xpos", "ypos");
        if (group >= 0) {
            const std::vector<irr::scene::ISceneNode*>& members = s.document.nodeGroupList[static_cast<std::size_t>(group)]->nodes;
            // The group moves so that this node lands on the point.
            MoveNodesTogether(members, members.front()->getPosition() + position - node->getPosition());
        } else {
            node->setPosition(position);
        }

        irr::core::vector3df rotation = node->getRotation();
        if (const auto z = IntKey("zrot", record))
            rotation.Y = static_cast<float>(*z + 180);
        if (const auto y = IntKey("yrot", record))
            rotation.Z = static_cast<float>(*y);
        if (const auto x = IntKey("xrot", record))
            rotation.X = -static_cast<float>(*x);
        if (group >= 0) {
            // The group turns about this node, as one body.
            std::vector<irr::scene::ISceneNode*> members{node};
            for (irr::scene::ISceneNode* member : s.document.nodeGroupList[static_cast<std::size_t>(group)]->nodes) {
                if (member != node)
                    members.push_back(member);
            }
            RotateNodesTogether(members, rotation);
        } else if (NodeNameContains(*node, "平开门")) {
            RotateNodeAboutBoxCentre(*node, rotation.Y - node->getRotation().Y);
        } else {
            node->setRotation(rotation);
        }
        return;
    }

    if (!s.selection.node || quvavr::GetNodeKind(s.selection.node) != NodeKindCamera
        || s.selection.node->getType() != irr::scene::ESNT_CAMERA)
        return;
    std::string info = quvavr::GetNodeText(s.selection.node, "Info");
    if (info.empty())
        return;
    auto* camera = static_cast<irr::scene::ICameraSceneNode*>(s.selection.node);
    const auto left = IntKey("Left", record);
    const auto down = IntKey("Down", record);
    if (left && down)
        PlaceNodeAlongWall(s, *camera, protocol::MmToScene(static_cast<float>(*left)),
                           protocol::MmToScene(static_cast<float>(*down)));
    else
        camera->setPosition(PlanPosition(camera->getPosition(), record, "zpos", "xpos", "ypos"));
    camera->updateAbsolutePosition();
    camera->setTarget(PlanPosition(camera->getTarget(), record, "tz", "tx", "ty"));
    const std::string focal = GetRecordValue("focal", record);
    if (!focal.empty()) {
        info = text::ReplaceAll(info, "Focal=" + GetRecordValue("Focal", info), "Focal=" + focal);
        quvavr::SetNodeText(camera, "Info", info);
        // A focal length of 0 or less has no field of view: the camera keeps its own.
        const double length = text::ParseDouble(focal);
        if (length > 0)
            camera->setFOV(static_cast<float>(2.0 * std::atan(text::ParseDouble(GetRecordValue("Height", info)) / length)));
    }
}

}  // namespace

std::span<const SessionCommandRow> CopyCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandCopyInPlace, Answers<CopyInPlaceCommand>, CommandEnd::Frame},
        {protocol::CommandMirror, MayRefuse<MirrorCommand>, CommandEnd::Frame},
        {protocol::CommandMirrorMesh, Runs<MirrorMeshCommand>, CommandEnd::Frame},
        {protocol::CommandPlaceFromParams, Runs<PlaceFromParamsCommand>, CommandEnd::Frame},
        {protocol::CommandPlaceByParams, Runs<PlaceNodeFromParams>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
