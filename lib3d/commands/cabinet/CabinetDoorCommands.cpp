// Cabinet commands on doors and the looks of cabinets: another frame set for a door, a group's
// name and a hinged door's handle place, a composition's material, a door frame's material, and
// the handle model of a door or drawer replaced.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetOperations.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/production/PartsInfoText.h"
#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/NodeGroups.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"

#include <algorithm>

namespace lib3d {

namespace {

// A handle that cannot be changed says why: a drop that changes nothing would look like a fault.
bool HandleRefused(std::string_view why)
{
    (void)platform::ui::MessageBox(why, "提示");
    return false;
}

// The handle of the group under the cursor; -1 after telling the user why there is none.
int HandleToChange(const CGuiGroup* group, bool hingedOrDrawerOnly)
{
    if (!group || (hingedOrDrawerOnly && group->GoodsType != "掩门" && group->GoodsType != "抽屉")) {
        (void)HandleRefused("拉手只能换在掩门或抽屉上。");
        return -1;
    }
    const int index = group->FindHandleChild();
    if (index < 0)
        (void)HandleRefused("该" + group->GoodsType + "没有拉手。");
    return index;
}

bool IsSlidingOrHingedDoor(const CGuiGroup& group)
{
    return group.GoodsType == "移门" || group.GoodsType == "掩门";
}

// The sliding or hinged door the text's `NodeID` names; null for none or another group.
CSlidingDoor* DoorOfText(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    if (handle.empty())
        return nullptr;
    auto* door = dynamic_cast<CSlidingDoor*>(c.FindGroupOfNode(handle));
    return door && IsSlidingOrHingedDoor(*door) ? door : nullptr;
}

int TextInt(std::string_view text, std::string_view key)
{
    return platform::text::ParseInt(GetRecordValue(key, text));
}

// 5147: a door that already has the set, or lacks one of its four frame bars, is refused.
bool DoorFrameSetCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string setName = GetRecordValue("FrameGroup", text);
    CSlidingDoor* door = setName.empty() ? nullptr : DoorOfText(c, text);
    if (!door || door->FrameGroup == setName)
        return false;
    if (!door->LeftVbar || !door->RightVbar || !door->TopHbar || !door->BottomHbar)
        return false;
    return door->ApplyFrameSet(setName, GetRecordValue("DoorType", text), GetRecordValue("TrackType", text));
}

// One coordinate of a hinged door's handle (mm in the door's frame): its formula goes, and its
// node follows at once.
void MoveDoorHandle(CPivotDoor& door, double ObjectPlacement::*axis, std::string CCabinetPart::*formula, int value)
{
    CCabinetPart& handle = *door.Handle;
    handle.placement.*axis = value;
    (handle.*formula).clear();
    if (handle.sceneNode) {
        const ObjectPlacement& p = handle.placement;
        handle.sceneNode->setPosition(GroupPointToWorld(door, {p.PositionX, p.PositionY, p.PositionZ}));
    }
}

// 5148: the name of any group; the handle's x and z only on a hinged door that has one.
bool GroupNameHandleCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CGuiGroup* group = handle.empty() ? nullptr : c.FindGroupOfNode(handle);
    if (!group)
        return false;
    if (const std::string name = GetRecordValue("Name", text); !name.empty())
        group->placement.ObjectName = name;
    auto* door = dynamic_cast<CPivotDoor*>(group);
    if (!door || !door->Handle)
        return true;
    if (const std::string x = GetRecordValue("LashouX", text); !x.empty())
        MoveDoorHandle(*door, &ObjectPlacement::PositionX, &CCabinetPart::fx, platform::text::ParseInt(x));
    if (const std::string z = GetRecordValue("LashouZ", text); !z.empty())
        MoveDoorHandle(*door, &ObjectPlacement::PositionZ, &CCabinetPart::fz, platform::text::ParseInt(z));
    return true;
}

// 5149: with a catalogue id the whole material comes from the text's product keys; without one
// only the picture and its tile size change.
bool CompositionMaterialCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CGuiGroup* group = handle.empty() ? nullptr : c.FindGroupOfNode(handle);
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    const std::string file = GetRecordValue("MatFile", text);
    if (!composition || file.empty())
        return false;
    PartMaterial& material = composition->material;
    if (!GetRecordValue("PartsID", text).empty()) {
        material = ReadPartsInfoText(file, text);
    } else {
        material.imagefile = file;
        material.width = TextInt(text, "MatWidth");
        material.height = TextInt(text, "MatHeight");
    }
    for (std::size_t i = 0; i < composition->ChildCount(); ++i) {
        CCabinetPart* child = composition->Child(i);
        child->SetMaterial(material, false);
        if (CGuiGroup* cabinet = AsGroup(child))
            c.cabinet.Realiser().ApplyGroupMaterial(*cabinet, false);
    }
    return true;
}

// 5155: a hinged door framed by one loft frame gives it the material, any other door its four
// frame bars; then the middle rails and the middle stiles.
bool DoorFrameMaterialCommand(CabinetCommandContext& c, std::string_view text)
{
    CSlidingDoor* door = DoorOfText(c, text);
    const std::string file = GetRecordValue("MatFile", text);
    if (!door || file.empty())
        return false;
    const int width = TextInt(text, "MatWidth");
    const int height = TextInt(text, "MatHeight");
    const auto paint = [&](CCabinetPart* part) {
        if (part)
            SetPartMaterialFromText(c.cabinet.Realiser(), *part, file, width, height, text);
    };
    auto* hinged = dynamic_cast<CPivotDoor*>(door);
    if (hinged && hinged->PivotFrameLoft) {
        paint(hinged->PivotFrameLoft);
    } else {
        for (CCabinetPart* bar : {door->LeftVbar, door->RightVbar, door->TopHbar, door->BottomHbar})
            paint(bar);
    }
    for (CCabinetPart* rail : door->MiddleHbars)
        paint(rail);
    for (std::size_t i = 0; i < door->ChildCount(); ++i) {
        CCabinetPart* child = door->Child(i);
        if (child->placement.ClassName == "vbar" || child->placement.ObjectName == "中竖框")
            paint(child);
    }
    return true;
}

// The new handle takes the old one's node slot, place in the children and role; the old node
// leaves the scene and the old part is destroyed with the returned pointer.
void SwapHandle(CabinetCommandContext& c, CGuiGroup& group, int index, std::unique_ptr<CModelPart> part,
                irr::scene::ISceneNode* node)
{
    CCabinetPart* old = group.Child(static_cast<std::size_t>(index));
    irr::scene::ISceneNode* oldNode = old->sceneNode;
    part->sceneNode = node;
    if (group.nodeGroup)
        group.nodeGroup->nodes.Replace(oldNode, node);
    if (oldNode)
        c.cabinet.Realiser().Host().UnregisterNode(oldNode);
    CModelPart& placed = *part;
    const std::unique_ptr<CCabinetPart> replaced = group.ReplaceChildAt(static_cast<std::size_t>(index), std::move(part));
    if (auto* door = dynamic_cast<CSlidingDoor*>(&group))
        AssignDoorRole(*door, placed, "");
}

// The new handle's node from its model file: sized as the part, at `position`, turned by `rotation`.
irr::scene::ISceneNode* MakeHandleNode(CabinetCommandContext& c, const CModelPart& part,
                                       const irr::core::vector3df& position, const irr::core::vector3df& rotation)
{
    SceneBuild build = c.cabinet.Realiser().Host().MakeBuild();
    const std::string file = ResolveModelFile(UnderProgramFolder(build.moduleFolder, part.modelfile));
    if (file.empty())
        return nullptr;
    const ObjectPlacement& p = part.placement;
    const irr::core::vector3df size(static_cast<float>(protocol::MmToScene(p.SizeX)),
                                    static_cast<float>(protocol::MmToScene(p.SizeZ)),
                                    static_cast<float>(protocol::MmToScene(p.SizeY)));
    return AddPartModelNode(build, file, size, position, rotation);
}

struct NodePose {
    irr::core::vector3df position;
    irr::core::vector3df rotation;
};

// Where the realiser puts a part of `group`: through the group's and its composition's frames.
// A turned handle turns about the door's own depth axis; about the room's it would lie across
// a door on a wall that runs along the room's depth.
NodePose PoseInGroup(const CGuiGroup& group, const CCabinetPart& part, bool turned)
{
    const irr::core::matrix4 chain = PartChainTransform(group);
    const ObjectPlacement& p = part.placement;
    const Vec3d pivot = part.GetPivotOffset();
    NodePose pose;
    pose.position = PlanToScene(p.PositionX + pivot.x, p.PositionY + pivot.y, p.PositionZ + pivot.z);
    chain.transformVect(pose.position);
    irr::core::matrix4 turn = chain * PartLevelTransform(part);
    if (turned) {
        irr::core::matrix4 upright;
        upright.setRotationDegrees({0.0f, 0.0f, 90.0f});
        turn = turn * upright;
    }
    pose.rotation = turn.getRotationDegrees();
    return pose;
}

// 5158: only a hinged door or a drawer; the handle template brings the model and its size.
// A drop beside every cabinet is told so, like one on the wrong cabinet.
bool ReplaceHandleCommand(CabinetCommandContext& c, const std::string& text)
{
    const CabinetPick pick = c.pick ? c.pick() : CabinetPick{};
    CGuiGroup* group = pick.node ? c.cabinet.Realiser().FindCabinetGroupOfNode(pick.node) : nullptr;
    const int index = HandleToChange(group, true);
    if (index < 0)
        return false;
    std::unique_ptr<CModelPart> part = LoadObjectTemplate(text);
    if (!part)
        return HandleRefused("拉手模板加载失败。");
    const CCabinetPart& old = *group->Child(static_cast<std::size_t>(index));
    part->placement.PositionX = old.placement.PositionX;
    part->placement.PositionY = old.placement.PositionY;
    part->placement.PositionZ = old.placement.PositionZ;
    part->fx = old.fx;
    part->fy = old.fy;
    part->fz = old.fz;
    // A long handle of a hinged door lies turned about the depth axis.
    const NodePose pose = PoseInGroup(*group, *part, group->GoodsType == "掩门" && part->placement.SizeX > 150.0);
    irr::scene::ISceneNode* node = MakeHandleNode(c, *part, pose.position, pose.rotation);
    if (!node)
        return HandleRefused("拉手模型加载失败。");
    SwapHandle(c, *group, index, std::move(part), node);
    return true;
}

// 5159 with `name` "拉手": the model and its sizes come in the text; the old handle's place,
// formulas and turns stay.
bool HandleModelCommand(CabinetCommandContext& c, CabinetPick& pick, const std::string& text)
{
    const std::string name = GetRecordValue("name", text);
    if (name == "上柱头" || name == "下柱头")
        return AddColumnCap(c, pick, text);
    if (name != "拉手")
        return false;
    CGuiGroup* group = c.cabinet.Realiser().FindCabinetGroupOfNode(pick.node);
    const int index = HandleToChange(group, false);
    if (index < 0)
        return false;
    auto part = std::make_unique<CModelPart>();
    ObjectPlacement& p = part->placement;
    p.SizeX = TextInt(text, "width");
    p.SizeY = TextInt(text, "length");
    p.SizeZ = TextInt(text, "height");
    p.RotationZ = platform::text::ParseDouble(GetRecordValue("angle", text));
    p.ObjectName = "拉手";
    part->modelfile = GetRecordValue("modelfile", text);
    if (!platform::fs::Exists(part->modelfile))
        part->modelfile = platform::fs::GetProgramFolder() + part->modelfile;
    if (!platform::fs::Exists(part->modelfile))
        return HandleRefused("拉手模型加载失败。");
    part->LinkCode = GetRecordValue("LinkCode", text);
    if (part->LinkCode.empty())
        part->LinkCode = ReadLinkCodeFile(part->modelfile);
    const CCabinetPart& old = *group->Child(static_cast<std::size_t>(index));
    p.PositionX = old.placement.PositionX;
    p.PositionY = old.placement.PositionY;
    p.PositionZ = old.placement.PositionZ;
    p.RotationZ = old.placement.RotationZ;
    part->RotationX = old.RotationX;
    part->RotationY = old.RotationY;
    // The height formula goes along too, or a refit would drop the handle to the door's foot.
    part->fx = old.fx;
    part->fy = old.fy;
    part->fz = old.fz;
    const irr::core::vector3df position = old.sceneNode ? old.sceneNode->getPosition() : irr::core::vector3df();
    const irr::core::vector3df rotation = old.sceneNode ? old.sceneNode->getRotation() : irr::core::vector3df();
    irr::scene::ISceneNode* node = MakeHandleNode(c, *part, position, rotation);
    if (!node)
        return HandleRefused("拉手模型加载失败。");
    CModelPart& placed = *part;
    SwapHandle(c, *group, index, std::move(part), node);
    placed.RebuildNodes();
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> DoorCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandDoorFrameSet, MayRefuse<DoorFrameSetCommand>, CommandEnd::Frame},
        {protocol::CommandGroupNameHandle, MayRefuse<GroupNameHandleCommand>, CommandEnd::Frame},
        {protocol::CommandCompositionMaterial, MayRefuse<CompositionMaterialCommand>, CommandEnd::Frame},
        {protocol::CommandDoorFrameMaterial, MayRefuse<DoorFrameMaterialCommand>, CommandEnd::Frame},
        {protocol::CommandReplaceHandle, MayRefuse<ReplaceHandleCommand>, CommandEnd::Frame},
        {protocol::CommandHandleModel, OnPickedNode<HandleModelCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
