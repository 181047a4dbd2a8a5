// Trim-line paths in a composition. The rule is chosen by the composition's kind and name; a
// rule that finds no board to follow falls back to the outline box.
#include "lib3d/cabinet/compose/ComposeTrimPaths.h"

#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <optional>
#include <string_view>

namespace lib3d {
namespace {

// The trim, its group and the composition that group lies in.
struct TrimInComposition {
    // A bundle for one computation that owns nothing. The trim is not const because the corner
    // rule sets its Side and a remembered path is stored in it.
    CLoftPart& trim;
    CGuiGroup& group;
    CComposeGroup& compose;
    // Kind and name are views of the composition's own strings, so they hold only while the
    // composition lives and those strings stay unchanged.
    std::string_view kind;
    std::string_view name;
    // Width is the composition's X size and depth its Y size, copied when the trim is located.
    double width = 0.0;
    double depth = 0.0;
};

// The result decides what is stored afterwards: only an outline box path writes its length back as
// the trim's size.
enum class TrimPathRule { FollowsBoard, OutlineBox };

std::optional<TrimInComposition> LocateTrimComposition(CLoftPart& trim)
{
    CGuiGroup* group = trim.parent;
    // The trim must lie exactly two levels down, in a group that is a direct child of the
    // composition; a deeper or loose trim is not handled.
    if (group == nullptr || group->parent == nullptr || group->parent->placement.ClassName != "ComposeGroup")
        return std::nullopt;
    // The class name is only text, so the cast confirms that the object really is a composition
    // before its members are used.
    auto* compose = dynamic_cast<CComposeGroup*>(group->parent);
    if (compose == nullptr)
        return std::nullopt;
    return TrimInComposition{trim,
                             *group,
                             *compose,
                             compose->GoodsType,
                             compose->placement.ObjectName,
                             compose->placement.SizeX,
                             compose->placement.SizeY};
}

// The first part of the class under `root` (parts of nested groups included) that matches.
template <class Kind, class Match>
Kind* FirstTrimBoard(const CGuiGroup& root, std::string_view className, Match match)
{
    // The first match in the order in which CollectParts lists the parts wins. The cast guards
    // against a part that bears the class name but is of another type. The pointer returned is an
    // observer; the board stays with its group.
    std::vector<CCabinetPart*> parts;
    root.CollectParts(parts, className);
    for (CCabinetPart* part : parts) {
        auto* board = dynamic_cast<Kind*>(part);
        if (board != nullptr && match(*board))
            return board;
    }
    return nullptr;
}

template <class Kind>
Kind* FirstTrimBoard(const CGuiGroup& root, std::string_view className)
{
    return FirstTrimBoard<Kind>(root, className, [](const Kind&) { return true; });
}

CVbarPart* FirstNamedBar(const CGuiGroup& root, std::string_view namePart)
{
    // Part of the name is enough, so a board name with words before or after the wanted one is
    // found too.
    return FirstTrimBoard<CVbarPart>(root, "vbar", [namePart](const CVbarPart& bar) {
        return Contains(bar.placement.ObjectName, namePart);
    });
}

// Bars and L-shaped boards: their position, plus that of their own group when it is not the
// trim's group. Their points lie at z = 0.
Vec3d FlatBoardBase(const CCabinetPart& board, const CGuiGroup& trimGroup)
{
    const ObjectPlacement& p = board.placement;
    Vec3d base{p.PositionX, p.PositionY, p.PositionZ};
    // One level of parent is added, no more. A bar at x 18 in a group at x 500 gets 518, while the
    // same bar in the trim's own group stays at 18.
    if (board.parent != nullptr && board.parent != &trimGroup) {
        const ObjectPlacement& g = board.parent->placement;
        base.x += g.PositionX;
        base.y += g.PositionY;
        base.z += g.PositionZ;
    }
    return base;
}

// Points `from` up to the end; nothing for a start beyond the outline.
void AppendFlatPoints(std::vector<Vec3d>& path, const Vec3d& base, const std::vector<Vec3d>& points,
                      std::size_t from)
{
    for (std::size_t i = from; i < points.size(); ++i)
        path.push_back({base.x + points[i].x, base.y + points[i].y, 0.0});
}

// Adds a single point, mostly to come back to the start of an outline after its tail has been
// taken. An index beyond the outline adds nothing.
void AppendFlatPoint(std::vector<Vec3d>& path, const Vec3d& base, const std::vector<Vec3d>& points, std::size_t at)
{
    if (at < points.size())
        path.push_back({base.x + points[at].x, base.y + points[at].y, 0.0});
}

// The bar's section as its outline is now; empty when it has none.
std::vector<Vec3d> BarSectionPoints(CVbarPart& bar)
{
    std::vector<Vec3d> outline;
    // On failure the list is cleared, so callers never see a half-read outline and simply append
    // no points.
    if (!bar.LoadSection(outline))
        outline.clear();
    return outline;
}

// Boards whose outline is centred on their footprint: position plus pivot offset in x and y.
Vec3d CentredBoardBase(const CCabinetPart& board)
{
    const Vec3d pivot = board.GetPivotOffset();
    return {board.placement.PositionX + pivot.x, board.placement.PositionY + pivot.y, 0.0};
}

void AppendCentredPoint(std::vector<Vec3d>& path, const Vec3d& base, const Vec3d& point)
{
    // The point's own z is kept here, unlike the flat boards, whose points are put at 0.
    path.push_back({base.x + point.x, base.y + point.y, point.z});
}

// A crown trim ("顶" in its name) follows the top board, any other the bottom board.
std::string_view FollowedBoardName(const CLoftPart& trim)
{
    return Contains(trim.placement.ObjectName, "顶") ? "顶板" : "底板";
}

// Points on the box's lowest x and y move to 0, those on its highest to W and D.
void SnapToCompositionBox(std::vector<Vec3d>& path, double width, double depth)
{
    // Both corners are taken before any point moves. The exact comparisons below hold because
    // these values are copies of the points' own coordinates. With a width of 1000, x values 20,
    // 400 and 980 become 0, 400 and 1000; points in between stay put.
    const Vec3d low = PointsMinCorner(path);
    const Vec3d high = PointsMaxCorner(path);
    for (Vec3d& p : path) {
        if (p.x == low.x)
            p.x = 0.0;
        if (p.y == low.y)
            p.y = 0.0;
        if (p.x == high.x)
            p.x = width;
        if (p.y == high.y)
            p.y = depth;
    }
}

// A corner composition without boards to follow, drawn from its two leg widths.
void CornerVariablesPath(const TrimInComposition& at, double left, double right, std::vector<Vec3d>& path)
{
    // Side is set on the trim itself, also when the path is only computed and not remembered.
    CLoftPart& trim = at.trim;
    trim.Side = -1;
    const double w = at.width;
    const double d = at.depth;
    // For a right-hand corner, left is the depth of the shallow leg and right the width of the
    // deep one. With w 1200, d 1000, left 600 and right 550 the full path is (0,0), (0,600),
    // (650,600), (650,1000), (1200,1000). Type 1 drops its last point, type 2 its first and type 4
    // both.
    if (Contains(at.name, "右")) {
        switch (trim.PathType) {
        case 1: path = {{0, 0, 0}, {0, left, 0}, {w - right, left, 0}, {w - right, d, 0}}; break;
        case 2: path = {{0, left, 0}, {w - right, left, 0}, {w - right, d, 0}, {w, d, 0}}; break;
        case 4: path = {{0, left, 0}, {w - right, left, 0}, {w - right, d, 0}}; break;
        default: path = {{0, 0, 0}, {0, left, 0}, {w - right, left, 0}, {w - right, d, 0}, {w, d, 0}}; break;
        }
    } else {
        // Left-hand corners swap the roles: left is now the deep leg's width and right the other
        // leg's depth. The same numbers give (0,1000), (600,1000), (600,550), (1200,550),
        // (1200,0), shortened by type in the same way.
        switch (trim.PathType) {
        case 1: path = {{0, d, 0}, {left, d, 0}, {left, right, 0}, {w, right, 0}}; break;
        case 2: path = {{left, d, 0}, {left, right, 0}, {w, right, 0}, {w, 0, 0}}; break;
        case 4: path = {{left, d, 0}, {left, right, 0}, {w, right, 0}}; break;
        default: path = {{0, d, 0}, {left, d, 0}, {left, right, 0}, {w, right, 0}, {w, 0, 0}}; break;
        }
    }
    // Only the path without both end pieces has the trim on the other side.
    if (trim.PathType == 4)
        trim.Side = 1;
}

// Three sources are tried in turn: a corner panel, a named bar when the composition is an arc,
// then the leg widths held as variables. False sends the caller to the outline box.
bool CornerPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    if (const auto* corner = FirstTrimBoard<CCornerPanelPart>(at.compose, "cornerpanel")) {
        const Vec3d base = CentredBoardBase(*corner);
        const auto& c = corner->Corners;
        // Five of the six corners are walked in falling index order, leaving one out: corner 0 on
        // the right side, corner 1 on the left.
        if (corner->Side == "right") {
            for (const std::size_t i : {5u, 4u, 3u, 2u, 1u})
                AppendCentredPoint(path, base, c[i]);
        } else if (corner->Side == "left") {
            for (const std::size_t i : {0u, 5u, 4u, 3u, 2u})
                AppendCentredPoint(path, base, c[i]);
        }
        return true;
    }
    if (Contains(at.name, "圆弧")) {
        if (CVbarPart* bar = FirstNamedBar(at.compose, FollowedBoardName(at.trim))) {
            const std::vector<Vec3d> section = BarSectionPoints(*bar);
            const Vec3d base = FlatBoardBase(*bar, at.group);
            const bool right = Contains(at.name, "右");
            // A six-point section gives points 2, 3, 4, 5, 0 for a right-hand corner and 1, 2, 3,
            // 4, 5 otherwise, so the outline stays open along one edge.
            AppendFlatPoints(path, base, section, right ? 2 : 1);
            if (right)
                AppendFlatPoint(path, base, section, 0);
            // The board may be smaller than the composition, so the path's outer points are pulled
            // out to its full width and depth.
            SnapToCompositionBox(path, at.width, at.depth);
            return true;
        }
    }
    double left = 0.0;
    double right = 0.0;
    // Both leg widths are needed; with one missing there is no corner path.
    if (at.compose.GetVarValue("TLW", left) && at.compose.GetVarValue("TRW", right)) {
        CornerVariablesPath(at, left, right, path);
        return true;
    }
    return false;
}

bool ArcPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    // The search covers the trim's own group only, whereas the corner, desk and chamfer rules
    // search the whole composition.
    if (const auto* arc = FirstTrimBoard<CArcPanelPart>(at.group, "arcpanel")) {
        const Vec3d base = CentredBoardBase(*arc);
        // Point 0 is left out. A board wider than deep runs to point 18, any other, a square one
        // included, to 17; a shorter outline ends at its last point.
        const std::size_t last = arc->placement.SizeX > arc->placement.SizeY ? 18 : 17;
        for (std::size_t i = 1; i <= last && i < arc->Outline.size(); ++i)
            AppendCentredPoint(path, base, arc->Outline[i]);
        return true;
    }
    if (CVbarPart* bar = FirstNamedBar(at.group, FollowedBoardName(at.trim))) {
        const std::vector<Vec3d> section = BarSectionPoints(*bar);
        const Vec3d base = FlatBoardBase(*bar, at.group);
        const bool left = Contains(at.name, "左");
        // Here the left-hand board is the one that wraps round: five points give 2, 3, 4, 0 for it
        // and 1, 2, 3, 4 otherwise.
        AppendFlatPoints(path, base, section, left ? 2 : 1);
        if (left)
            AppendFlatPoint(path, base, section, 0);
        return true;
    }
    return false;
}

bool DeskPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    // An L-shaped top takes precedence over a plain desk board. Either outline is used whole from
    // point 0, and the first point is not repeated at the end.
    if (const auto* top = FirstTrimBoard<CLArcPanelPart>(at.compose, "larcpanel")) {
        AppendFlatPoints(path, FlatBoardBase(*top, at.group), top->Outline, 0);
        return true;
    }
    if (CVbarPart* bar = FirstNamedBar(at.compose, "桌面板")) {
        AppendFlatPoints(path, FlatBoardBase(*bar, at.group), BarSectionPoints(*bar), 0);
        return true;
    }
    return false;
}

bool ChamferPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    // The bar must be a bottom board with more than one shape entry and a zero shape width. The
    // trim's own name is not looked at, so a crown trim follows the bottom board too.
    CVbarPart* bar = FirstTrimBoard<CVbarPart>(at.compose, "vbar", [](const CVbarPart& board) {
        return Contains(board.placement.ObjectName, "底板") && board.shapedata.size() > 1 && board.shapewidth == 0.0;
    });
    if (bar == nullptr)
        return false;
    const std::vector<Vec3d> section = BarSectionPoints(*bar);
    const Vec3d base = FlatBoardBase(*bar, at.group);
    const bool left = Contains(at.name, "左");
    // The condition reads as (chamfer kind and left) ? 2 : 1, so only a left-hand board of that
    // kind starts at point 2.
    const std::size_t from = Contains(at.kind, "切角柜") && left ? 2 : 1;
    AppendFlatPoints(path, base, section, from);
    // With a five-point section a left chamfer board has 2, 3, 4, 0 by now, a full-arc board 1, 2,
    // 3, 4, 0 and a right-hand chamfer board 1, 2, 3, 4.
    if (Contains(at.kind, "全圆弧柜") || from == 2)
        AppendFlatPoint(path, base, section, 0);
    // A left-hand board ends on its first point twice, as stored paths have it; the sweep
    // passes over the empty segment.
    if (left)
        AppendFlatPoint(path, base, section, 0);
    return true;
}

// The composition's front-to-back box between S and E, notched round the column caps the
// trim follows.
void OutlineBoxPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    const CComposeGroup& compose = at.compose;
    const std::string& trimName = at.trim.placement.ObjectName;
    const CGuiGroup* leftCap = nullptr;
    const CGuiGroup* rightCap = nullptr;
    // The whole name must match here. A trim with another name looks for no caps, though column
    // edgings can still widen its box.
    if (trimName == "顶角线") {
        leftCap = compose.FindLeftUpperColumnCap();
        rightCap = compose.FindRightUpperColumnCap();
    } else if (trimName == "贴脚线") {
        leftCap = compose.FindLeftLowerColumnCap();
        rightCap = compose.FindRightLowerColumnCap();
    }
    double s = 0.0;
    double e = at.width;
    // A cap sets the left end wherever it stands, while an edging counts only when it reaches out
    // past 0. The right end works the same way: in a width of 2000 an edging at 2000 that is 18
    // wide moves it to 2018.
    if (leftCap != nullptr) {
        s = leftCap->placement.PositionX;
    } else if (const CGuiGroup* edging = compose.FindLeftColumnEdging();
               edging != nullptr && edging->placement.PositionX < 0.0) {
        s = edging->placement.PositionX;
    }
    if (rightCap != nullptr) {
        e = rightCap->placement.PositionX + rightCap->placement.SizeX;
    } else if (const CGuiGroup* edging = compose.FindRightColumnEdging();
               edging != nullptr && edging->placement.PositionX + edging->placement.SizeX > at.width) {
        e = edging->placement.PositionX + edging->placement.SizeX;
    }
    // The caps are dropped only after s and e have been taken from them, so the box still reaches
    // their outer edges but runs straight, without notches.
    if (at.trim.CareZhu == 0) {
        leftCap = nullptr;
        rightCap = nullptr;
    }
    const double d = at.depth;
    // With a cap to go round, PathType is not consulted: the path has both sides and the front.
    if (leftCap != nullptr || rightCap != nullptr) {
        if (leftCap != nullptr) {
            // With s -20, a cap 60 wide, 100 deep and at y 500, and a depth of 580, the path runs
            // (-20,0), (-20,600), (40,600), (40,580): round the cap, then back to the front line.
            const double lw = leftCap->placement.SizeX;
            const double ly = leftCap->placement.SizeY + leftCap->placement.PositionY;
            path = {{s, 0, 0}, {s, ly, 0}, {s + lw, ly, 0}, {s + lw, d, 0}};
        } else {
            path = {{s, 0, 0}, {s, d, 0}};
        }
        if (rightCap != nullptr) {
            // The mirror image, appended from the front back to the wall so that the points keep
            // running from left to right.
            const double rw = rightCap->placement.SizeX;
            const double ry = rightCap->placement.SizeY + rightCap->placement.PositionY;
            path.insert(path.end(), {{e - rw, d, 0}, {e - rw, ry, 0}, {e, ry, 0}, {e, 0, 0}});
        } else {
            path.insert(path.end(), {{e, d, 0}, {e, 0, 0}});
        }
        return;
    }
    // y 0 is the wall side and y d the front. Types 0 and 3 take both sides and the front, 1
    // leaves out the right side, 2 the left, 4 takes the front alone and 5 the wall edge from
    // right to left. Another type leaves the path empty.
    switch (at.trim.PathType) {
    case 0:
    case 3: path = {{s, 0, 0}, {s, d, 0}, {e, d, 0}, {e, 0, 0}}; break;
    case 1: path = {{s, 0, 0}, {s, d, 0}, {e, d, 0}}; break;
    case 2: path = {{s, d, 0}, {e, d, 0}, {e, 0, 0}}; break;
    case 4: path = {{s, d, 0}, {e, d, 0}}; break;
    case 5: path = {{e, 0, 0}, {s, 0, 0}}; break;
    default: break;
    }
}

bool TakesCornerRule(const TrimInComposition& at)
{
    // A top cabinet counts as a corner only if its name says so; the corner kind needs no such
    // name.
    return at.kind == "转角柜" || (at.kind == "顶柜" && Contains(at.name, "转角"));
}

bool TakesArcRule(const TrimInComposition& at)
{
    return at.kind == "圆弧柜" || Contains(at.name, "圆弧");
}

bool TakesDeskRule(const TrimInComposition& at)
{
    return at.kind == "组合柜" || at.kind == "书桌";
}

bool TakesChamferRule(const TrimInComposition& at)
{
    return ContainsAny(at.kind, {"切角柜", "全圆弧柜"}) || ContainsAny(at.name, {"切角", "全圆弧"});
}

TrimPathRule ComputeTrimPath(const TrimInComposition& at, std::vector<Vec3d>& path)
{
    // The first test that fits settles the rule, so their order matters: a corner composition with
    // an arc in its name goes to CornerPath, which has an arc branch of its own. A chosen rule
    // that fails leads to the outline box, not to the next rule.
    bool followed = false;
    if (TakesCornerRule(at))
        followed = CornerPath(at, path);
    else if (TakesArcRule(at))
        followed = ArcPath(at, path);
    else if (TakesDeskRule(at))
        followed = DeskPath(at, path);
    else if (TakesChamferRule(at))
        followed = ChamferPath(at, path);
    if (followed)
        return TrimPathRule::FollowsBoard;
    path.clear();
    OutlineBoxPath(at, path);
    return TrimPathRule::OutlineBox;
}

bool TrimPathInComposition(CLoftPart& trim, std::vector<Vec3d>& path, bool remember)
{
    // Without a composition the result is false, and neither the path nor the trim has been
    // changed.
    const std::optional<TrimInComposition> at = LocateTrimComposition(trim);
    if (!at)
        return false;
    path.clear();
    const TrimPathRule rule = ComputeTrimPath(*at, path);
    if (!remember)
        return true;
    // The path and the section file it was built for are kept together, since
    // ComposeTrimPathChanged compares against both.
    trim.PathPoints = path;
    trim.PathSectFile = trim.sectfile;
    // The length is asked for after the points are stored, because GetPathLength is given no path.
    // A trim that follows a board keeps its X size.
    if (rule == TrimPathRule::OutlineBox) {
        const double length = trim.GetPathLength();
        trim.placement.SizeX = length;
        // A group of this kind takes on the length of its trim; groups of other kinds keep their
        // size.
        if (at->group.GoodsType == "角线")
            at->group.placement.SizeX = length;
    }
    return true;
}

}  // namespace

bool BuildComposeTrimPath(CLoftPart& trim, std::vector<Vec3d>& path)
{
    // The points go both to the caller and into the trim.
    return TrimPathInComposition(trim, path, true);
}

bool ComputeComposeTrimPath(CLoftPart& trim, std::vector<Vec3d>& path)
{
    return TrimPathInComposition(trim, path, false);
}

bool ComposeTrimPathChanged(CLoftPart& trim)
{
    std::vector<Vec3d> path;
    // The path is computed without storing it, since storing would overwrite the old points before
    // they are compared. A trim outside a composition counts as unchanged.
    if (!ComputeComposeTrimPath(trim, path))
        return false;
    // Exact comparison is enough, because unchanged boards give the same numbers through the same
    // steps. A section with a new width, height or file also counts as a change, even where the
    // path is the same.
    return path != trim.PathPoints || trim.placement.SizeY != trim.sectwidth ||
           trim.placement.SizeZ != trim.sectheight || trim.sectfile != trim.PathSectFile;
}

}  // namespace lib3d
