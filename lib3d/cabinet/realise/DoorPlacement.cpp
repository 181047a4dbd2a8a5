// Door placement: checks, the door in the composition's frame, then the leaves.
#include "lib3d/cabinet/realise/DoorPlacement.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/compose/WardrobeFronts.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/DoorBays.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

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

// A side board's thickness: the composition's TL or TR, else its board thickness T (18 without).
double SideThickness(const CGuiGroup& composition, std::string_view side)
{
    return DoorVar(composition, side, DoorVar(composition, "T", 18));
}

void DoorNotice(CabinetRealiser& realiser, std::string_view text)
{
    realiser.Host().Tell({std::string(text), "提示"});
}

// How many leaves, and whether hinged leaves cover the carcass (1) or sit inside it (0).
struct LeafPlan {
    int count = 0;
    int cover = 0;
};

// Case N's sizing of a door dropped on a body or shelf: flush with the front, inside the side
// boards, between top and bottom; on a graded composition at the width of its grade. False when
// the template has no width for the grade.
bool SizeDroppedDoor(CGuiGroup& door, const CComposeGroup& composition, bool hinged)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const double t = DoorVar(composition, "T", 18);
    double tl = SideThickness(composition, "TL");
    double tr = SideThickness(composition, "TR");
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

// Leaves side by side: the first at `start`, sharing `shared` mm, each `joint` mm from the next
// (a gap; negative, an overlap).
struct LeafRow {
    double start = 0.0;
    double shared = 0.0;
    double joint = 0.0;

    [[nodiscard]] double Width(int count) const { return (shared - (count - 1) * joint) / count; }
    [[nodiscard]] double X(int index, int count) const { return start + index * (Width(count) + joint); }
};

double FreeWidth(const CComposeGroup& composition)
{
    return composition.placement.SizeX - SideThickness(composition, "TL") - SideThickness(composition, "TR");
}

// Sliding leaves share the opening between the side boards, overlapping by a stile.
LeafRow SlidingRow(const CComposeGroup& composition, const CGuiGroup& door)
{
    return {SideThickness(composition, "TL"), FreeWidth(composition), -DoorVar(door, "VW", 50)};
}

// Hinged leaves sit between the side boards, or over the carcass's whole width.
LeafRow HingedRow(const CComposeGroup& composition, bool overlay)
{
    if (overlay)
        return {0.0, composition.placement.SizeX, kHingedGap};
    return {SideThickness(composition, "TL"), FreeWidth(composition), kHingedGap};
}

// Flush with the front, a hinged door over the carcass in front of it; sliding leaves alternate
// between the front and the back track.
double LeafY(const CComposeGroup& composition, const CGuiGroup& door, bool overlay, int index)
{
    const double depth = composition.placement.SizeY;
    if (door.GoodsType == kHingedDoor)
        return overlay ? depth : depth - door.placement.SizeY;
    return depth - door.placement.SizeY - DoorVar(composition, "TT", 0) - (index % 2) * door.placement.SizeY;
}

void LaySlidingLeaves(CabinetRealiser& realiser, CComposeGroup& composition, CGuiGroup& door, int count,
                      bool onSampleBody)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const LeafRow row = SlidingRow(composition, door);
    const double leafWidth = row.Width(count);
    const double depth = p.SizeY;
    p.PositionX = row.start;
    p.PositionY = LeafY(composition, door, false, 0);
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
    for (int i = 1; i < count; ++i) {
        CGuiGroup* leaf = door.CloneIntoParent();
        leaf->placement.PositionX = row.X(i, count);
        leaf->placement.PositionY = LeafY(composition, door, false, i);
        (void)realiser.RealiseCabinetGroup(*leaf, true);
    }
}

// Pairs open away from each other: every second leaf is of the other hand.
CGuiGroup* AddLeaf(CComposeGroup& composition, const CGuiGroup& first, int index)
{
    const auto* hinged = dynamic_cast<const CPivotDoor*>(&first);
    return hinged && index % 2 == 1 ? composition.AddChild(hinged->MirrorCopy()) : first.CloneIntoParent();
}

void LayHingedLeaves(CabinetRealiser& realiser, CComposeGroup& composition, CGuiGroup& door, LeafPlan plan,
                     bool onSampleBody)
{
    const ObjectPlacement& c = composition.placement;
    ObjectPlacement& p = door.placement;
    const bool overlay = plan.cover == 1;
    const LeafRow row = HingedRow(composition, overlay);
    const int n = plan.count;
    const double leafWidth = row.Width(n);
    const double depth = p.SizeY;
    p.PositionX = row.start;
    p.PositionY = LeafY(composition, door, overlay, 0);
    double height = c.SizeZ - DoorVar(composition, "TB", 18) - DoorVar(composition, "DB", 18);
    if (overlay) {
        double dh = 0;
        if (!composition.GetVarValue("DH", dh))
            composition.SetVarValue("DH", 0);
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
    if (!overlay) {
        composition.ApplyDoorInset(depth);
        door.fsz.clear();
        door.fz.clear();
        door.AlignX = 0;
        door.AlignZ = 1;
        door.FitToSpace(0);
    }
    realiser.RefreshGroupNodes(door);
    for (int i = 1; i < n; ++i) {
        CGuiGroup* leaf = AddLeaf(composition, door, i);
        leaf->placement.PositionX += i * (leafWidth + row.joint);
        leaf->EvaluateFormulas();
        (void)realiser.RealiseCabinetGroup(*leaf, true);
    }
}

// Where a door's origin stands when it is shut: a hinged door opening on the right turns about
// its far edge, which moves its origin while it stands open.
double ClosedX(const CGuiGroup& door)
{
    const ObjectPlacement& p = door.placement;
    const auto* hinged = dynamic_cast<const CPivotDoor*>(&door);
    if (!hinged || hinged->OpenDir != 1 || p.RotationZ == 0.0)
        return p.PositionX;
    return p.PositionX + (std::cos(p.RotationZ * std::numbers::pi / 180.0) - 1) * p.SizeX;
}

bool Near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// The middles of the gaps between the full-height leaves as they stand shut, left to right.
std::vector<double> LeafJoints(const CComposeGroup& composition)
{
    std::vector<CGuiGroup*> leaves;
    composition.CollectFullHeightDoors(leaves);
    std::ranges::sort(leaves, {}, [](const CGuiGroup* leaf) { return ClosedX(*leaf); });
    std::vector<double> joints;
    for (std::size_t i = 1; i < leaves.size(); ++i)
        joints.push_back((ClosedX(*leaves[i - 1]) + leaves[i - 1]->placement.SizeX + ClosedX(*leaves[i])) / 2);
    return joints;
}

// The composition's name states the count of leaves its front now has; hinged leaves each open
// onto a bay of their own, or a pair onto one.
void FollowLaidLeaves(CabinetRealiser& realiser, CComposeGroup& composition)
{
    const std::optional<WardrobeFront> front = FindWardrobeFront(composition);
    if (!front)
        return;
    composition.placement.ObjectName = NameForDoorCount(composition.placement.ObjectName, front->count);
    if (front->kind == kHingedDoor)
        (void)AlignPartitionsToJoints(realiser, composition, LeafJoints(composition));
}

}  // namespace

DoorPlacement::~DoorPlacement()
{
    if (added)
        std::unique_ptr<CCabinetPart> dropped = composition->RemoveChild(added);
}

bool DoorPlacement::Begin(CGuiGroup& onto, std::string_view templatePath, const irr::core::vector3df& point)
{
    composition = dynamic_cast<CComposeGroup*>(onto.parent);
    if (!composition) {
        DoorNotice(realiser, kDropOnBody);
        return false;
    }
    loaded = LoadSingleGroup(templatePath);
    if (!loaded) {
        DoorNotice(realiser, "模板文件加载失败。");
        return false;
    }
    picked = &onto;
    const std::string kind = loaded->GoodsType;
    sliding = kind == kSlidingDoor;
    hinged = kind == kHingedDoor;
    const bool isDoor = sliding || hinged;
    const double trackDepth = DoorVar(*composition, "GD", 0);
    if (sliding && trackDepth == 0) {
        DoorNotice(realiser, "没有轨道位，不能放移门。");
        return false;
    }
    if (hinged && trackDepth > 50) {
        DoorNotice(realiser, "有轨道位，只能放移门。");
        return false;
    }
    replacing = onto.GoodsType == kind;
    // A door of the other kind dropped on the front takes the place of the doors there, as a
    // door dropped on the body does.
    const bool onOtherDoor =
        isDoor && !replacing && (onto.GoodsType == kSlidingDoor || onto.GoodsType == kHingedDoor);
    if (!replacing && !onOtherDoor && onto.GoodsType != "柜体" && onto.GoodsType != "层板") {
        DoorNotice(realiser, onto.GoodsType == "中竖板" ? "中竖板上不能放" + kind + "，请拖到柜体上。" : std::string(kDropOnBody));
        return false;
    }
    if (hinged && composition->GroupType > 4) {
        DoorNotice(realiser, "掩门只适合2区半以下柜体。");
        return false;
    }
    loaded->GroupType = 1;
    loaded->TemplateFile = std::string(templatePath);
    onSampleBody = !replacing && Contains(onto.placement.ObjectName, "示例坊");

    // Everything is sized and counted before anything of the composition is taken away.
    if (!replacing) {
        added = composition->AddChild(std::move(loaded));
        const Vec3d at = WorldToGroupFrame(*added, point);
        added->placement.PositionX = at.x;
        added->placement.PositionY = at.y;
        added->placement.PositionZ = at.z;
    }
    if (added && isDoor && !SizeDroppedDoor(*added, *composition, hinged)) {
        DoorNotice(realiser, "门与柜体尺寸不匹配。");
        return false;
    }
    if (isDoor) {
        const double width = added ? added->placement.SizeX : loaded->placement.SizeX;
        if (width > 0) {
            leafCount = RoundFloatToInt(static_cast<float>(FreeWidth(*composition) / width));
            if (composition->GroupType == 0)
                question = LeafCountQuestion{hinged ? 2 : 1, leafCount};
        }
    }
    return true;
}

bool DoorPlacement::Finish(const LeafCountAnswer& answer)
{
    const bool isDoor = sliding || hinged;
    LeafPlan plan{leafCount, 0};
    if (question) {
        if (answer.count > 0)
            plan.count = answer.count;
        if (hinged)
            plan.cover = answer.cover;
    }
    if (isDoor && plan.count < 1) {
        DoorNotice(realiser, "门与柜体尺寸不匹配。");
        return false;
    }

    // A door replaces the doors over the front (the picked one among them); another template
    // replaces the picked group alone.
    CGuiGroup* group = std::exchange(added, nullptr);
    if (replacing) {
        if (isDoor) {
            DeleteFrontDoors(realiser, *composition, nullptr);
        } else {
            TakePlaceOf(*loaded, *picked);
            realiser.DeleteCabinetGroup(*picked);
        }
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
    if (isDoor)
        FollowLaidLeaves(realiser, *composition);
    return true;
}

void FitFrontDoorsToOpening(CabinetRealiser& realiser, CComposeGroup& composition)
{
    std::vector<CGuiGroup*> leaves;
    composition.CollectFullHeightDoors(leaves);
    if (leaves.empty())
        return;
    std::ranges::sort(leaves, {}, [](const CGuiGroup* leaf) { return ClosedX(*leaf); });
    CGuiGroup& first = *leaves.front();
    const bool hinged = first.GoodsType == kHingedDoor;
    const bool overlay = hinged && first.fy == "D";
    const LeafRow row = hinged ? HingedRow(composition, overlay) : SlidingRow(composition, first);
    const double width = first.placement.SizeX;
    if (width + row.joint <= 0)
        return;
    // Only a row as a drop lays it: doors with formulas of their own across the width follow
    // by them, and doors a user has moved or sized one by one stay as they are.
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const CGuiGroup& leaf = *leaves[i];
        if (leaf.GoodsType != first.GoodsType || !leaf.fx.empty() || !leaf.fsx.empty() ||
            !Near(leaf.placement.SizeX, width) ||
            !Near(ClosedX(leaf), ClosedX(first) + static_cast<double>(i) * (width + row.joint)))
            return;
    }
    // The row starts at the left side board. A new side thickness has moved that start: where
    // both side boards are T thick the row stands between equal margins instead; where the left
    // one has a thickness of its own (TL), the row still ends at the right one and starts nearer
    // the carcass's edge than a leaf's width: it is the whole front, not the leaves of one bay.
    const double left = ClosedX(first);
    const double right = composition.placement.SizeX - (ClosedX(*leaves.back()) + width);
    const bool evenSides = composition.FindVar("TL") < 0 && composition.FindVar("TR") < 0;
    const bool movedByASide = evenSides ? Near(left, right)
                                        : Near(right, SideThickness(composition, "TR")) && left > 0 && left < width;
    if (!Near(left, row.start) && (overlay || !movedByASide))
        return;
    // As many leaves as the opening takes at about their present width, so that an unchanged
    // opening keeps its count.
    const int count =
        std::max(1, RoundFloatToInt(static_cast<float>((row.shared + row.joint) / (width + row.joint))));
    const double leafWidth = row.Width(count);
    const auto laidAt = [&](const CGuiGroup& leaf, int index) {
        const ObjectPlacement& p = leaf.placement;
        return p.RotationZ == 0.0 && Near(p.PositionX, row.X(index, count)) && Near(p.SizeX, leafWidth) &&
               Near(p.PositionY, LeafY(composition, leaf, overlay, index));
    };
    bool laid = leaves.size() == static_cast<std::size_t>(count);
    for (std::size_t i = 0; laid && i < leaves.size(); ++i)
        laid = laidAt(*leaves[i], static_cast<int>(i));

    if (!laid) {
        const auto place = [&](CGuiGroup& leaf, int index) {
            ObjectPlacement& p = leaf.placement;
            p.RotationZ = 0.0;
            p.PositionX = row.X(index, count);
            p.PositionY = LeafY(composition, leaf, overlay, index);
            leaf.SetSizeVariables(leafWidth, p.SizeZ, p.SizeY);
        };
        while (leaves.size() > static_cast<std::size_t>(count)) {
            realiser.DeleteCabinetGroup(*leaves.back());
            leaves.pop_back();
        }
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            place(*leaves[i], static_cast<int>(i));
            realiser.RefreshGroupNodes(*leaves[i]);
        }
        for (int i = static_cast<int>(leaves.size()); i < count; ++i) {
            CGuiGroup* leaf = AddLeaf(composition, first, i);
            place(*leaf, i);
            (void)realiser.RealiseCabinetGroup(*leaf, false);
            leaves.push_back(leaf);
        }
    }
    // Leaves in front of the opening reach from its bottom board to its top board wherever those
    // stand now, fitted to their bays as the drop fits them; a leaf left open stays so.
    if (!overlay) {
        for (CGuiGroup* leaf : leaves)
            if (leaf->placement.RotationZ == 0.0)
                (void)FitGroupToBay(realiser, *leaf);
    }
    if (!laid)
        FollowLaidLeaves(realiser, composition);
}

}  // namespace lib3d
