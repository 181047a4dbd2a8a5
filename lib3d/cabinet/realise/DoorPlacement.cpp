// Door placement: checks, the door in the composition's frame, then the leaves.
#include "lib3d/cabinet/realise/DoorPlacement.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/dialogs/CCountInputDlg.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/ui/MessageBox.h"

#include <memory>
#include <string>

namespace lib3d {
namespace {

constexpr std::string_view kSlidingDoor = "移门";
constexpr std::string_view kHingedDoor = "掩门";
// Neighbouring hinged leaves stand this far apart (mm).
constexpr double kHingedGap = 2.0;
constexpr std::string_view kDropOnBody = "请拖到衣柜的柜体或柜门上。";

double DoorVar(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

void DoorNotice(std::string_view text)
{
    (void)platform::ui::MessageBox(text, "提示");
}

// How many leaves, and whether hinged leaves cover the carcass (1) or sit inside it (0).
struct LeafPlan {
    int count = 0;
    int cover = 0;
};

// The count that fills the opening; a free composition asks the user, who may cancel and keep
// it. A hinged door's choice of cover counts as last clicked, whether the dialog ended with OK
// or not.
LeafPlan PlanLeaves(const CComposeGroup& composition, bool hinged, double doorWidth)
{
    const double free = composition.placement.SizeX - DoorVar(composition, "TL", 18) - DoorVar(composition, "TR", 18);
    LeafPlan plan{RoundFloatToInt(static_cast<float>(free / doorWidth)), 0};
    if (composition.GroupType != 0)
        return plan;
    CCountInputDlg dialog;
    dialog.mode = hinged ? 2 : 1;
    dialog.count = plan.count;
    if (dialog.DoModal() == platform::ui::ModalResult::Ok && dialog.count > 0)
        plan.count = dialog.count;
    if (hinged)
        plan.cover = dialog.cover;
    return plan;
}

// Case N's sizing of a door dropped on a body or shelf: flush with the front, inside the side
// boards, between top and bottom; on a graded composition at the width of its grade. False when
// the template has no width for the grade.
bool SizeDroppedDoor(CGuiGroup& door, const CComposeGroup& composition, bool hinged)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const double t = DoorVar(composition, "T", 18);
    double tl = DoorVar(composition, "TL", 18);
    double tr = DoorVar(composition, "TR", 18);
    p.PositionZ = t;
    p.PositionY = c.SizeY - p.SizeY;
    if (p.PositionX + p.SizeX > c.SizeX - tr)
        p.PositionX = c.SizeX - tr - p.SizeX;
    if (hinged && p.PositionX < 300)
        p.PositionX = tl;
    std::string heightFormula = "H-2*T";
    door.fsz = heightFormula;
    double height = c.SizeZ - 2 * t;
    if (hinged) {
        heightFormula = "H-T-DH";
        height = c.SizeZ - t - DoorVar(composition, "DH", 0);
    }
    if (double inner = 0; composition.GetVarValue("XH", inner)) {
        heightFormula = door.fsz = "XH-2*T";
        height = inner - 2 * t;
    }
    door.SetVarExp("H", heightFormula);

    if (composition.GroupType > 0) {
        double width = 0;
        if (!door.GetVarSelectValue("W", composition.GroupType - 1, width) || width <= 0)
            return false;
        p.SizeX = width;
        p.PositionY = c.SizeY - 18 - p.SizeY;
        const double dh = DoorVar(composition, "DH", 140);
        const double th = DoorVar(composition, "TH", 180);
        tl = DoorVar(composition, "TL", 68);
        tr = DoorVar(composition, "TR", 68);
        p.PositionZ = dh;
        door.fz = "DH";
        door.fsz = "H-DH-TH";
        door.SetVarExp("H", "H-DH-TH");
        height = c.SizeZ - dh - th;
        if (p.PositionX + p.SizeX > c.SizeX - tr)
            p.PositionX = c.SizeX - tr - p.SizeX;
        if (hinged && p.PositionX < 300) {
            p.PositionX = tl + DoorVar(composition, "WMK", 0);
            door.fx = "TL+WMK";
        }
    }
    door.SetSizeVariables(p.SizeX, height, p.SizeY);
    return true;
}

// Case R for a template other than a door: the new group stands where the picked one stood,
// with its formulas and size.
void TakePlaceOf(CGuiGroup& group, const CGuiGroup& picked)
{
    const ObjectPlacement& from = picked.placement;
    group.placement.PositionX = from.PositionX;
    group.placement.PositionY = from.PositionY;
    group.placement.PositionZ = from.PositionZ;
    group.fx = picked.fx;
    group.fy = picked.fy;
    group.fz = picked.fz;
    group.fsx = picked.fsx;
    group.fsy = picked.fsy;
    group.fsz = picked.fsz;
    group.SetSizeVariables(from.SizeX, from.SizeZ, from.SizeY);
}

// The composition's doors over its front, except the one being placed.
void DeleteFrontDoors(CabinetRealiser& realiser, CComposeGroup& composition, const CGuiGroup* placing)
{
    std::vector<CGuiGroup*> doors;
    composition.CollectFullHeightDoors(doors);
    for (CGuiGroup* door : doors) {
        if (door != placing)
            realiser.DeleteCabinetGroup(*door);
    }
}

void LaySlidingLeaves(CabinetRealiser& realiser, CComposeGroup& composition, CGuiGroup& door, int count,
                      bool onSampleBody)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const double tl = DoorVar(composition, "TL", 18);
    const double free = c.SizeX - tl - DoorVar(composition, "TR", 18);
    const double overlap = DoorVar(door, "VW", 50);
    const double leafWidth = ((count - 1) * overlap + free) / count;
    const double depth = p.SizeY;
    p.PositionX = tl;
    p.PositionY = c.SizeY - depth - DoorVar(composition, "TT", 0);
    double height = c.SizeZ;
    if (onSampleBody) {
        const double dh = DoorVar(composition, "DH", 140);
        p.PositionZ = dh;
        height = c.SizeZ - dh - DoorVar(composition, "TH", 180);
    }
    door.SetSizeVariables(leafWidth, height, depth);
    door.fsz.clear();
    door.fz.clear();
    door.AlignX = 0;
    door.AlignZ = 1;
    door.FitToSpace(0);
    realiser.RefreshGroupNodes(door);
    // Leaves alternate between the front and the back track.
    for (int i = 1; i < count; ++i) {
        CGuiGroup* leaf = door.CloneIntoParent();
        leaf->placement.PositionX += i * (leafWidth - overlap);
        leaf->placement.PositionY -= (i % 2) * depth;
        (void)realiser.RealiseCabinetGroup(*leaf, true);
    }
}

void LayHingedLeaves(CabinetRealiser& realiser, CComposeGroup& composition, CGuiGroup& door, LeafPlan plan,
                     bool onSampleBody)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const double tl = DoorVar(composition, "TL", 18);
    const double shared = plan.cover == 1 ? c.SizeX : c.SizeX - tl - DoorVar(composition, "TR", 18);
    const int n = plan.count;
    const double leafWidth = (shared - (2 * n - 2)) / n;
    const double depth = p.SizeY;
    p.PositionX = tl;
    p.PositionY = c.SizeY - depth;
    double height = c.SizeZ - DoorVar(composition, "TB", 18) - DoorVar(composition, "DB", 18);
    if (plan.cover == 1) {
        double dh = 0;
        if (!composition.GetVarValue("DH", dh))
            composition.SetVarValue("DH", 0);
        p.PositionX = 0;
        p.PositionY = c.SizeY;
        p.PositionZ = dh;
        door.fy = "D";
        door.fz = "DH";
        door.fsz = "H-DH";
        door.SetVarExp("H", "H-DH");
        height = c.SizeZ - dh;
    }
    if (onSampleBody) {
        const double dh = DoorVar(composition, "DH", 140);
        p.PositionZ = dh;
        height = c.SizeZ - dh - DoorVar(composition, "TH", 180);
    }
    door.SetSizeVariables(leafWidth, height, depth);
    if (plan.cover == 0) {
        composition.ApplyDoorInset(depth);
        door.fsz.clear();
        door.fz.clear();
        door.AlignX = 0;
        door.AlignZ = 1;
        door.FitToSpace(0);
    }
    realiser.RefreshGroupNodes(door);
    // Pairs open away from each other: every second leaf is of the other hand.
    auto* hinged = dynamic_cast<CPivotDoor*>(&door);
    for (int i = 1; i < n; ++i) {
        CGuiGroup* leaf = hinged && i % 2 == 1 ? composition.AddChild(hinged->MirrorCopy()) : door.CloneIntoParent();
        leaf->placement.PositionX += i * (leafWidth + kHingedGap);
        leaf->EvaluateFormulas();
        (void)realiser.RealiseCabinetGroup(*leaf, true);
    }
}

}  // namespace

bool PlaceDoor(CabinetRealiser& realiser, CGuiGroup& picked, std::string_view templatePath,
               const irr::core::vector3df& point)
{
    auto* composition = dynamic_cast<CComposeGroup*>(picked.parent);
    if (!composition) {
        DoorNotice(kDropOnBody);
        return false;
    }
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(templatePath);
    if (!loaded) {
        DoorNotice("模板文件加载失败。");
        return false;
    }
    const std::string kind = loaded->GoodsType;
    const bool sliding = kind == kSlidingDoor;
    const bool hinged = kind == kHingedDoor;
    const bool isDoor = sliding || hinged;
    const double trackDepth = DoorVar(*composition, "GD", 0);
    if (sliding && trackDepth == 0) {
        DoorNotice("没有轨道位，不能放移门。");
        return false;
    }
    if (hinged && trackDepth > 50) {
        DoorNotice("有轨道位，只能放移门。");
        return false;
    }
    const bool replacing = picked.GoodsType == kind;
    // A door of the other kind dropped on the front takes the place of the doors there, as a
    // door dropped on the body does.
    const bool onOtherDoor =
        isDoor && !replacing && (picked.GoodsType == kSlidingDoor || picked.GoodsType == kHingedDoor);
    if (!replacing && !onOtherDoor && picked.GoodsType != "柜体" && picked.GoodsType != "层板") {
        DoorNotice(picked.GoodsType == "中竖板" ? "中竖板上不能放" + kind + "，请拖到柜体上。" : std::string(kDropOnBody));
        return false;
    }
    if (hinged && composition->GroupType > 4) {
        DoorNotice("掩门只适合2区半以下柜体。");
        return false;
    }
    loaded->GroupType = 1;
    loaded->TemplateFile = std::string(templatePath);
    if (replacing && composition->GroupType < 1 &&
        platform::ui::MessageBox("是否替换现有物体？", "软件提示", platform::ui::Buttons::YesNo,
                                 platform::ui::Icon::Question) != platform::ui::Answer::Yes)
        return false;
    const bool onSampleBody = !replacing && Contains(picked.placement.ObjectName, "示例坊");

    // Everything is sized and counted before anything of the composition is taken away.
    CGuiGroup* group = nullptr;
    if (replacing) {
        if (!isDoor)
            TakePlaceOf(*loaded, picked);
    } else {
        group = composition->AddChild(std::move(loaded));
        const Vec3d at = WorldToGroupFrame(*group, point);
        group->placement.PositionX = at.x;
        group->placement.PositionY = at.y;
        group->placement.PositionZ = at.z;
    }
    const auto refuse = [&composition, &group] {
        if (group)
            std::unique_ptr<CCabinetPart> dropped = composition->RemoveChild(group);
        return false;
    };
    if (group && isDoor && !SizeDroppedDoor(*group, *composition, hinged)) {
        DoorNotice("门与柜体尺寸不匹配。");
        return refuse();
    }
    LeafPlan plan;
    if (isDoor) {
        const double width = group ? group->placement.SizeX : loaded->placement.SizeX;
        if (width > 0)
            plan = PlanLeaves(*composition, hinged, width);
        if (plan.count < 1) {
            DoorNotice("门与柜体尺寸不匹配。");
            return refuse();
        }
    }

    // A door replaces the doors over the front (the picked one among them); another template
    // replaces the picked group alone.
    if (replacing) {
        if (isDoor)
            DeleteFrontDoors(realiser, *composition, nullptr);
        else
            realiser.DeleteCabinetGroup(picked);
        group = composition->AddChild(std::move(loaded));
    } else if (isDoor) {
        DeleteFrontDoors(realiser, *composition, group);
    }
    if (!composition->material.imagefile.empty())
        group->SetMaterial(composition->material, false);
    if (!replacing)
        group->EvaluateFormulas();

    if (!realiser.RealiseCabinetGroup(*group, true)) {
        realiser.DeleteCabinetGroup(*group);
        return false;
    }
    if (sliding)
        LaySlidingLeaves(realiser, *composition, *group, plan.count, onSampleBody);
    else if (hinged)
        LayHingedLeaves(realiser, *composition, *group, plan, onSampleBody);
    return true;
}

}  // namespace lib3d
