// The selection text of a picked cabinet part.
#include "lib3d/cabinet/realise/CabinetSelectionText.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"

#include <cmath>

namespace lib3d {
namespace {

constexpr int CabinetNodeType = 18;
constexpr double DefaultThickness = 18.0;

// The value is narrowed to float and rounded, so the text carries whole numbers only.
void AppendInt(std::string& text, std::string_view key, double value)
{
    text += '&';
    text += key;
    text += '=';
    text += IntToText(RoundFloatToInt(static_cast<float>(value)));
}

// The value goes in as it stands, without escaping. A value that is itself a record must be nested
// by the caller first, as ObjData and GroupData are.
void AppendText(std::string& text, std::string_view key, std::string_view value)
{
    text += '&';
    text += key;
    text += '=';
    text += value;
}

// Chooses among three frames. A group with a parent reports its stored position unchanged, a
// composition without a wall reports scene coordinates turned back into millimetres, and a
// wall-bound one reports its distance along the wall.
void AppendPlacement(std::string& text, const CGuiGroup& group, irr::scene::ISceneNode* node)
{
    const ObjectPlacement& p = group.placement;
    if (group.parent) {
        AppendInt(text, "xpos", p.PositionX);
        AppendInt(text, "zpos", p.PositionZ);
        AppendInt(text, "ypos", p.PositionY);
        return;
    }
    const irr::core::vector3df at = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
    if (!group.wallNode) {
        // Height is Y in the scene, so at.Y becomes zpos and at.Z becomes ypos. X also changes
        // sign: an at.X of -12 is written as xpos 1200.
        AppendInt(text, "zpos", protocol::SceneToMm(at.Y));
        AppendInt(text, "xpos", at.X * -100.0f);
        AppendInt(text, "ypos", protocol::SceneToMm(at.Z));
        return;
    }
    // Only xpos is measured along the wall, from the picked node's position and the group's scene
    // position; depth and height stay the stored plan values.
    AppendInt(text, "xpos", OffsetAlongWall(group.wallNode, node->getPosition(), at));
    AppendInt(text, "zpos", p.PositionZ);
    AppendInt(text, "ypos", p.PositionY);
}

// ClassName decides first, so a ComposeGroup never reaches the door branches. Both door kinds
// share the CSlidingDoor type and are told apart by GoodsType; any other group adds nothing.
void AppendKindKeys(std::string& text, const CGuiGroup& group)
{
    if (group.placement.ClassName == "ComposeGroup") {
        // These two keys are left out when empty, unlike the keys below, which are written even
        // without a value.
        for (const std::string_view key : {"StyleType", "JinType"})
            if (const std::string value = GetRecordValue(key, group.placement.SpareText); !value.empty())
                AppendText(text, key, value);
        // The lookup result is ignored on purpose: without a variable T the preset 18 is what gets
        // written.
        double thickness = DefaultThickness;
        (void)group.GetVarValue("T", thickness);
        AppendText(text, "ThickNess", NumberToText(thickness));
        AppendText(text, "BaseMat", group.BaseMat);
        AppendText(text, "MoveType", IntToText(group.MoveType));
        return;
    }
    const auto* door = dynamic_cast<const CSlidingDoor*>(&group);
    if (!door)
        return;
    if (group.GoodsType == "移门") {
        AppendText(text, "FrameGroup", door->FrameGroup);
        AppendText(text, "DoorType", IntToText(door->frameSet.DoorType));
        AppendText(text, "TrackType", IntToText(door->frameSet.TrackType));
        AppendText(text, "PanelMaterials", door->GetInfoText());
    } else if (group.GoodsType == "掩门") {
        AppendText(text, "FrameGroup", door->FrameGroup);
        AppendText(text, "PanelMaterials", door->GetInfoText());
        // A negative index means the door has no handle, and then neither Lashou key appears.
        if (const int handle = group.FindHandleChild(); handle >= 0) {
            const ObjectPlacement& h = group.Child(static_cast<std::size_t>(handle))->placement;
            // The cast cuts the fraction off instead of rounding as AppendInt does: 37.9 becomes
            // 37.
            AppendText(text, "LashouX", IntToText(static_cast<int>(h.PositionX)));
            AppendText(text, "LashouZ", IntToText(static_cast<int>(h.PositionZ)));
        }
    }
}

// A part's whole cabinet, for the host's cabinet items: "width,depth,height,thickness" (mm).
void AppendCabinetSize(std::string& text, const CGuiGroup& group)
{
    // Climbs to the topmost group, since a part may sit several levels below the cabinet whose
    // size is wanted.
    const CGuiGroup* root = &group;
    while (root->parent)
        root = root->parent;
    // A group without a parent is the cabinet itself; width, length and height already give its
    // size, so the key is omitted.
    if (root == &group)
        return;
    double thickness = DefaultThickness;
    (void)root->GetVarValue("T", thickness);
    const ObjectPlacement& p = root->placement;
    AppendText(text, "CabinetSize",
               IntToText(RoundFloatToInt(static_cast<float>(p.SizeX))) + "," + IntToText(RoundFloatToInt(static_cast<float>(p.SizeY)))
                   + "," + IntToText(RoundFloatToInt(static_cast<float>(p.SizeZ))) + "," + NumberToText(thickness));
}

}  // namespace

std::string CabinetSelectionText(const CabinetRealiser& realiser, irr::scene::ISceneNode* node, int nodeId)
{
    const CGuiGroup* own = realiser.FindCabinetGroupOfNode(node);
    if (!own)
        return {};
    // A body member is reported as its composition, while `own` is kept because GuiParam below
    // starts from the picked group.
    const CGuiGroup* group = own->IsCabinetBodyMember() ? own->parent : own;
    const ObjectPlacement& p = group->placement;
    // The first key is written by hand because the append helpers would put an '&' in front of it.
    std::string text = "ObjName=" + group->GoodsType + "&PartsName=" + p.ObjectName;
    AppendInt(text, "width", p.SizeX);
    AppendInt(text, "length", p.SizeY);
    AppendInt(text, "height", p.SizeZ);
    AppendPlacement(text, *group, node);
    AppendInt(text, "zrot", p.RotationZ);
    text += "&xrot=0&yrot=0";
    AppendText(text, "nodetype", IntToText(CabinetNodeType));
    AppendText(text, "NodeID", IntToText(nodeId));
    AppendText(text, "GoodsType", group->GoodsType);
    AppendText(text, "ClassName", p.ClassName);
    AppendKindKeys(text, *group);
    AppendText(text, "Params", group->GetVarsText(""));
    const CCabinetPart* part = realiser.FindPartOfNode(node);
    // Parameter texts travel inside the selection text nested.
    AppendText(text, "ObjData", part ? protocol::NestRecord(part->GetParamString()) : std::string());
    // Taken from the parent of `own`, not of `group`: for a body member that is the composition
    // already reported, so GuiParam repeats Params.
    AppendText(text, "GuiParam", own->parent ? own->parent->GetVarsText("") : std::string());
    AppendCabinetSize(text, *group);
    AppendText(text, "GroupData", protocol::NestRecord(group->GetParamString()));
    AppendText(text, "TempleName", group->TempleName);
    AppendText(text, "xmlfile", group->TemplateFile);
    return text;
}

}  // namespace lib3d
