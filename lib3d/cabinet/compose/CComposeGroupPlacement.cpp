// The composition among its neighbours and its board operations for the wardrobe builder and
// the doors: nearness and snapping, refitting, shelf and top-cabinet searches, one-board
// groups, shelves between side boards and the inset behind hinged doors.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

// A single-board group whose board stands thin in x (a divider): fitted after the others.
bool IsUprightBoardGroup(const CCabinetPart& part)
{
    const CGuiGroup* group = AsGroup(&part);
    return group && group->IsSingleBoardGroup() && group->ChildCount() > 0 && group->Child(0)->GetThinAxis() == 2;
}

// Models and lofts are kept out of refitting by class name; any other class counts as a board.
bool IsRefitBoard(const CCabinetPart& part)
{
    const std::string& kind = part.placement.ClassName;
    return kind != "model" && kind != "loft" && kind != "loftframe";
}

// Looks at the direct parent only. A true result also guarantees that RefitBoards may use the
// board's parent.
bool InBodyCabinet(const CCabinetPart& part)
{
    return part.parent && part.parent->GoodsType == "柜体";
}

// Whether a board (or one-board group) reaches the door plane and rises above the drawer line.
bool BehindInsetDoor(const ObjectPlacement& p, double inset, double depth, double drawerTop)
{
    // With depth 600 and inset 20, a board from y 0 with size 590 would reach 610 and has to be
    // shortened; one of size 580 just fits.
    return inset + p.PositionY + p.SizeY > depth && p.SizeZ + p.PositionZ > drawerTop;
}

// The formula must match the new size. D-18 becomes D-18-PD, while a board without one gets its
// old size as text, so 580 becomes 580-PD. The composition therefore needs its PD variable before
// this is used.
void ShortenForInset(CCabinetPart& part, double inset)
{
    const double before = part.placement.SizeY;
    part.placement.SizeY = before - inset;
    part.fsy = (part.fsy.empty() ? NumberToText(before) : part.fsy) + "-PD";
}

}  // namespace

// Failing an overlap, this composition's origin is tested in the other's frame, in x and y only.
// With widths 800 and 1000 and a tolerance of 50, x may lie from -850 to 1050.
bool CComposeGroup::IsNear(const CComposeGroup& other, double tolerance) const
{
    if (OverlapsComposition(other))
        return true;
    const Vec3d p = other.WorldToLocal(LocalToWorld({}));
    const ObjectPlacement& mine = placement;
    const ObjectPlacement& theirs = other.placement;
    return -mine.SizeX - tolerance <= p.x && p.x <= theirs.SizeX + tolerance && -mine.SizeY - tolerance <= p.y &&
           p.y <= theirs.SizeY + tolerance;
}

void CComposeGroup::SnapBeside(const CComposeGroup& other)
{
    const double sx = placement.SizeX;
    const double sy = placement.SizeY;
    const double sz = placement.SizeZ;
    const double ox = other.placement.SizeX;
    const double oy = other.placement.SizeY;
    const double oz = other.placement.SizeZ;
    // The turn is taken over first, since the corner and centre below are measured with it.
    placement.RotationZ = other.placement.RotationZ;
    Vec3d p = other.WorldToLocal(LocalToWorld({}));
    const Vec3d c = other.WorldToLocal(GetWorldCenter());
    // Away from a wall, the centre decides which y edge of the other composition to line up with.
    // A composition on a wall keeps its y.
    if (wallNode == nullptr)
        p.y = c.y > oy / 2 ? oy - sy : 0.0;
    // Overlapping heights leave only the places to the left or right. Otherwise the two may stand
    // one above the other, and x can also line up with an edge. With sx 800 and ox 2000, an x of
    // 300 becomes 0, 1500 becomes 1200 and 1700 becomes 2000. The branches depend on their order.
    if (-sz < p.z && p.z < oz) {
        p.x = p.x < ox / 2 ? -sx : ox;
    } else if (p.x + sx <= ox / 2) {
        p.x = -sx;
    } else if (-sx / 2 < p.x && p.x < ox / 2) {
        p.x = 0.0;
    } else if (p.x < ox - sx / 2) {
        p.x = ox - sx;
    } else {
        p.x = ox;
    }
    const Vec3d at = other.LocalToWorld(p);
    placement.PositionX = at.x;
    placement.PositionY = at.y;
    placement.PositionZ = at.z;
    RebuildNodes();
}

// One-board dividers are fitted in a second pass, when the other groups already have their new
// sizes. A level above 0 stops after the groups; otherwise the boards inside the body follow.
void CComposeGroup::RefitBoards(int level)
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CGuiGroup* child = AsGroup(Child(i));
        if (child && child->GoodsType != "柜体" && !IsUprightBoardGroup(*child))
            child->FitToSpace(0);
    }
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (IsUprightBoardGroup(*Child(i)))
            Child(i)->FitToSpace(0);
    }
    if (level > 0)
        return;
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    std::vector<CCabinetPart*> boards;
    for (CCabinetPart* part : parts) {
        if (IsRefitBoard(*part) && InBodyCabinet(*part))
            boards.push_back(part);
    }
    for (CCabinetPart* board : boards) {
        const int thin = board->GetThinAxis();
        // Boards thin in x are not refitted for an overlap; only the other two directions are.
        if ((thin == 1 || thin == 3) && board->parent->OverlapsOtherBoard(*board)) {
            board->FitToSpace(0);
            board->RebuildNodes();
        }
    }
    // Runs after the overlap pass, so joints are judged on the sizes it has left.
    for (CCabinetPart* board : boards) {
        if (HasUnjoinedSide(*board)) {
            board->FitToSpace(0);
            board->RebuildNodes();
        }
    }
}

// Returns 0 without a scene and leaves span untouched, which AddClosingBoards takes as having no
// walls to close against.
int CComposeGroup::GetWallSpan(std::vector<double>& span)
{
    CabinetScene* scene = Scene();
    return scene ? scene->SceneGetWallSpan(*this, span) : 0;
}

double CComposeGroup::GetBodyBaseHeight() const
{
    const CGuiGroup* first = ChildCount() > 0 ? AsGroup(Child(0)) : nullptr;
    return first && first->IsCabinetBodyMember() ? first->placement.PositionZ : 0.0;
}

// The first match in collection order wins. Only boards lying flat are considered, either in a
// body or as a one-board group.
CCabinetPart* CComposeGroup::FindShelfAt(const Vec3d& point) const
{
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        if (part->GetThinAxis() != 3 || !part->parent)
            continue;
        if (part->parent->GoodsType != "柜体" && !part->parent->IsSingleBoardGroup())
            continue;
        // The point in the board's own frame, where the board spans 0 to its size.
        const Vec3d p = part->WorldToLocal(point);
        const double thickness = part->placement.SizeZ;
        // Half a thickness of play is allowed above and below: an 18 board accepts z between -9
        // and 27 in its own frame. Depth is not compared.
        if (0 <= p.x && p.x <= part->placement.SizeX && std::abs(p.z - thickness / 2) < thickness)
            return part;
    }
    return nullptr;
}

// The first composition in the scene's list that fits is returned. Width, left edge and rotation
// must agree within about 1.
CComposeGroup* CComposeGroup::FindTopCabinetAbove() const
{
    CabinetScene* scene = Scene();
    if (!scene)
        return nullptr;
    for (CGuiGroup* group : scene->CompositionList()) {
        auto* other = dynamic_cast<CComposeGroup*>(group);
        if (!other || other == this || other->GoodsType != "顶柜" || other->DoorType != "移门到顶")
            continue;
        if (std::abs(other->placement.SizeX - placement.SizeX) >= 1)
            continue;
        // Its origin is read in this composition's frame, where z may be at most just under 1
        // below the top. No upper limit applies, so a gap between the two is accepted.
        const Vec3d p = WorldToLocal(other->LocalToWorld({}));
        if (std::abs(p.x) < 1 && p.z - placement.SizeZ > -1 &&
            std::abs(other->placement.RotationZ - placement.RotationZ) <= 1)
            return other;
    }
    return nullptr;
}

// The composition owns the new group; the returned pointer is for the caller's further use.
CGuiGroup* CComposeGroup::AddBoardGroup(std::string_view kind, std::string_view name, const Vec3d& position,
                                        const Vec3d& size)
{
    auto board = std::make_unique<CPanelPart>();
    board->placement.ObjectName = std::string(name);
    board->placement.SizeX = size.x;
    board->placement.SizeY = size.y;
    board->placement.SizeZ = size.z;
    // The board takes its size from the group's W, D and H variables set below, so resizing the
    // group through them carries the board along.
    board->fsx = "W";
    board->fsy = "D";
    board->fsz = "H";
    board->material = material;
    auto group = std::make_unique<CGuiGroup>();
    group->placement.ObjectName = std::string(name);
    group->GoodsType = std::string(kind);
    group->GroupType = 2;
    group->placement.PositionX = position.x;
    group->placement.PositionY = position.y;
    group->placement.PositionZ = position.z;
    group->placement.SizeX = size.x;
    group->placement.SizeY = size.y;
    group->placement.SizeZ = size.z;
    group->AddVar("W", "宽度", "", size.x);
    group->AddVar("H", "高度", "", size.z);
    group->AddVar("D", "深度", "", size.y);
    group->material = material;
    (void)group->AddChild(std::move(board));
    CGuiGroup* added = AddChild(std::move(group));
    // Evaluated only once the group is in the composition and its variables and board are in
    // place.
    added->EvaluateFormulas();
    return added;
}

std::vector<BodySideBoard> CComposeGroup::BodySideBoards() const
{
    // A board whose left face is this little outside the width still stands at its edge (mm).
    constexpr double kEdgeTolerance = 0.5;
    std::vector<BodySideBoard> boards;
    const CGuiGroup* body = ChildCount() > 0 ? AsGroup(Child(0)) : nullptr;
    if (!body)
        return boards;
    std::vector<CCabinetPart*> parts;
    body->CollectParts(parts, "panel");
    for (const CCabinetPart* part : parts) {
        const ObjectPlacement& p = part->placement;
        const double x = body->placement.PositionX + p.PositionX;
        if (part->GetThinAxis() == 2 && Contains(p.ObjectName, "侧板") && x >= -kEdgeTolerance &&
            x < placement.SizeX)
            boards.push_back({x, p.SizeX});
    }
    // Boards are collected in child order, so they are sorted here to run from left to right.
    std::ranges::sort(boards, {}, &BodySideBoard::x);
    return boards;
}

// Neighbouring side boards are paired, so four boards give three spans and fewer than two give
// none. This relies on the collected boards running from left to right.
std::vector<SideBoardSpan> CComposeGroup::SpansBetweenSideBoards(double z) const
{
    std::vector<CCabinetPart*> sides;
    std::vector<SideBoardSpan> spans;
    (void)CollectSideBoardsAtHeight(z, sides);
    for (std::size_t i = 1; i < sides.size(); ++i) {
        const CCabinetPart& left = *sides[i - 1];
        const CCabinetPart& right = *sides[i];
        // A span starts at the left board's right face. With boards at 0 and 800, both 18 thick,
        // it starts at 18 and is 782 wide.
        const double x0 = left.parent->placement.PositionX + left.placement.PositionX + left.placement.SizeX;
        spans.push_back({x0, right.parent->placement.PositionX + right.placement.PositionX - x0});
    }
    return spans;
}

int CComposeGroup::AddShelvesBetweenSideBoards(double height, double depth, double thickness)
{
    // The shelves start at this y, behind the back board; 18 stands when there is no BD variable.
    double back = 18.0;
    (void)GetVarValue("BD", back);
    // The spans are measured before the first shelf is added, and their number is returned.
    const std::vector<SideBoardSpan> spans = SpansBetweenSideBoards(height);
    for (const SideBoardSpan& span : spans)
        (void)AddBoardGroup("层板", "层板", {span.x, back, height}, {span.width, depth, thickness});
    return static_cast<int>(spans.size());
}

void CComposeGroup::ApplyDoorInset(double inset)
{
    // From the second call on, the formulas already contain PD and only its value changes. Going
    // through the boards again would subtract it twice.
    if (FindVar("PD") >= 0) {
        SetVarValue("PD", inset);
        EvaluateFormulas();
        return;
    }
    AddVar("PD", "掩门缩进", "", inset);
    variables[static_cast<std::size_t>(FindVar("PD"))].Selects = "0|" + NumberToText(inset);
    double drawerTop = 18.0;
    (void)GetVarValue("DH", drawerTop);
    const double depth = placement.SizeY;
    if (CGuiGroup* body = ChildCount() > 0 ? AsGroup(Child(0)) : nullptr) {
        std::vector<CCabinetPart*> boards;
        body->CollectBoards(boards);
        for (CCabinetPart* board : boards) {
            const std::string& name = board->placement.ObjectName;
            // Boards with these names keep their full depth.
            if (Contains(name, "侧板") || name == "顶板" || name == "底板" || name == "脚线")
                continue;
            if (BehindInsetDoor(board->placement, inset, depth, drawerTop))
                ShortenForInset(*board, inset);
        }
    }
    // Child 0 is the body, whose boards were handled above.
    for (std::size_t i = 1; i < ChildCount(); ++i) {
        CGuiGroup* group = AsGroup(Child(i));
        if (!group || !group->IsSingleBoardGroup() || !BehindInsetDoor(group->placement, inset, depth, drawerTop))
            continue;
        ShortenForInset(*group, inset);
        // The group's depth variable follows the same formula, so its board follows PD too.
        group->SetVarExp("D", group->fsy);
    }
    // Evaluation waits until the formulas and D variables are set, and the nodes are rebuilt from
    // the sizes it gives.
    EvaluateFormulas();
    RebuildNodes();
}

}  // namespace lib3d
