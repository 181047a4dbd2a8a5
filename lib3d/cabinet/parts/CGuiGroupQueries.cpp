// Walks over a group's tree, overlap tests between its boards, and the siblings that move
// with a board.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {
namespace {

// Models and sweeps are no boards: overlap tests leave them out.
bool IsModelOrSweep(const CCabinetPart& part)
{
    const std::string& kind = part.placement.ClassName;
    return kind == "model" || kind == "loft" || kind == "loftframe";
}

// Only x and z are held, so the sibling tests built on it ignore depth.
struct Extent {
    double x0, x1, z0, z1;
};

// The position counts as the low corner: PositionX 100 with SizeX 400 spans 100 to 500. Rotation
// is not considered.
Extent ExtentOf(const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    return {p.PositionX, p.PositionX + p.SizeX, p.PositionZ, p.PositionZ + p.SizeZ};
}

// The group's siblings, without wine racks, that pass the test against the group's extent.
template <class Test>
bool CollectSiblings(const CGuiGroup& group, std::vector<CCabinetPart*>& siblings, Test test)
{
    // Cleared before the parent check, so false always comes with an empty list, while true with
    // an empty list means that no sibling passed.
    siblings.clear();
    if (!group.parent)
        return false;
    const Extent own = ExtentOf(group);
    for (std::size_t i = 0; i < group.parent->ChildCount(); ++i) {
        CCabinetPart* sibling = group.parent->Child(i);
        if (sibling == &group)
            continue;
        if (const CGuiGroup* rack = AsGroup(sibling); rack && rack->GoodsType == "酒格架")
            continue;
        if (test(own, ExtentOf(*sibling)))
            siblings.push_back(sibling);
    }
    return true;
}

}  // namespace

// Appends without clearing, which lets the recursion share one list. Groups add their parts'
// nodes, not their own.
void CGuiGroup::CollectNodeRefs(std::vector<irr::scene::ISceneNode*>& nodes) const
{
    for (const auto& child : children) {
        if (const CGuiGroup* group = AsGroup(child.get()))
            group->CollectNodeRefs(nodes);
        else if (child->sceneNode)
            nodes.push_back(child->sceneNode);
    }
}

// Appends the leaf parts depth first, in child order; groups are walked through but not listed,
// whatever the filter. The pointers stay owned by the tree and last only as long as the parts do.
void CGuiGroup::CollectParts(std::vector<CCabinetPart*>& parts, std::string_view filter) const
{
    for (const auto& child : children) {
        if (const CGuiGroup* group = AsGroup(child.get()))
            group->CollectParts(parts, filter);
        else if (filter.empty() || child->placement.ClassName == filter)
            parts.push_back(child.get());
    }
}

// Panels come first, then bars kind by kind, so the result is not in tree order.
void CGuiGroup::CollectBoards(std::vector<CCabinetPart*>& boards) const
{
    CollectParts(boards, "panel");
    for (const char* kind : {"vbar", "dbar", "hbar"}) {
        std::vector<CCabinetPart*> bars;
        CollectParts(bars, kind);
        for (CCabinetPart* bar : bars) {
            const std::string* section = BarSectionFile(*bar);
            const Shape* outline = BarShapeData(*bar);
            // A bar counts as a board only with no section file and an outline of at least three
            // points, the fewest that enclose an area.
            if (section && section->empty() && outline && outline->size() > 2)
                boards.push_back(bar);
        }
    }
}

// With duplicate names the first part in CollectParts order wins.
CCabinetPart* CGuiGroup::FindPartByName(std::string_view name) const
{
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        if (part->placement.ObjectName == name)
            return part;
    }
    return nullptr;
}

// Looks at direct children only. The index goes stale once children are added or removed.
int CGuiGroup::FindHandleChild() const
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        const CCabinetPart& child = *children[i];
        if (child.placement.ClassName == "model" && Contains(child.placement.ObjectName, "拉手"))
            return static_cast<int>(i);
    }
    return -1;
}

// Replaces the list's contents, unlike CollectParts. Models and sweeps are included here, while
// OverlapsOtherBoard skips them.
void CGuiGroup::CollectOverlapping(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) const
{
    parts.clear();
    std::vector<CCabinetPart*> all;
    CollectParts(all, "");
    for (CCabinetPart* other : all) {
        if (other != &part && part.IsTouching(*other))
            parts.push_back(other);
    }
}

bool CGuiGroup::OverlapsOtherBoard(const CCabinetPart& part) const
{
    if (IsModelOrSweep(part))
        return false;
    std::vector<CCabinetPart*> all;
    CollectParts(all, "");
    for (const CCabinetPart* other : all) {
        if (other != &part && !IsModelOrSweep(*other) && part.IsTouching(*other))
            return true;
    }
    return false;
}

bool CGuiGroup::OverlapsBoardsOutside() const
{
    if (!parent)
        return false;
    std::vector<CCabinetPart*> own;
    std::vector<CCabinetPart*> around;
    CollectParts(own, "");
    parent->CollectParts(around, "");
    for (const CCabinetPart* other : around) {
        // The parent's walk also returns this group's own parts, so its direct children are passed
        // over here.
        if (IndexOfChild(other) >= 0 || IsModelOrSweep(*other))
            continue;
        for (const CCabinetPart* mine : own) {
            if (mine != other && mine->IsTouching(*other))
                return true;
        }
    }
    return false;
}

// A part with no thin axis, or a model or sweep, reports false. Otherwise one missing join among
// those its axis needs is enough for true: with axis 2, joins[0] set and joins[1] null gives true.
bool CGuiGroup::HasUnjoinedSide(const CCabinetPart& part) const
{
    const int thinAxis = part.GetThinAxis();
    if (IsModelOrSweep(part) || thinAxis == 0)
        return false;
    std::vector<CCabinetPart*> joins;
    (void)part.FindCornerJoins(joins);
    // A short list counts as unjoined, which also keeps the indexing below within bounds.
    if (joins.size() < 6)
        return true;
    switch (thinAxis) {
    case 1:  // joined above, below and at both ends in x
        return !(joins[0] && joins[1] && joins[2] && joins[3]);
    case 2:  // joined above and below
        return !(joins[0] && joins[1]);
    default:  // joined at both ends in x
        return !(joins[2] && joins[3]);
    }
}

// The sibling must lie within this group's width and have its bottom edge within the group's
// height, limits included; its top may rise beyond. With this group at z 0 to 700, a sibling
// starting at 700 passes and one starting at 701 does not.
bool CGuiGroup::CollectSiblingsAbove(std::vector<CCabinetPart*>& siblings) const
{
    return CollectSiblings(*this, siblings, [](const Extent& own, const Extent& s) {
        return own.x0 <= s.x0 && s.x1 <= own.x1 && own.z0 <= s.z0 && s.z0 <= own.z1;
    });
}

// Mirrors the test above with the sibling's top edge, so its bottom may reach lower than this
// group.
bool CGuiGroup::CollectSiblingsBelow(std::vector<CCabinetPart*>& siblings) const
{
    return CollectSiblings(*this, siblings, [](const Extent& own, const Extent& s) {
        return own.x0 <= s.x0 && s.x1 <= own.x1 && own.z0 <= s.z1 && s.z1 <= own.z1;
    });
}

// Here the whole height must fit within this group's, and the sibling's right edge must fall
// within its width: for a group at x 800 to 1600, a sibling at 400 to 800 passes.
bool CGuiGroup::CollectSiblingsLeft(std::vector<CCabinetPart*>& siblings) const
{
    return CollectSiblings(*this, siblings, [](const Extent& own, const Extent& s) {
        return own.x0 <= s.x1 && s.x1 <= own.x1 && own.z0 <= s.z0 && s.z1 <= own.z1;
    });
}

// As on the left, but the sibling's left edge is tested and its right end may reach beyond.
bool CGuiGroup::CollectSiblingsRight(std::vector<CCabinetPart*>& siblings) const
{
    return CollectSiblings(*this, siblings, [](const Extent& own, const Extent& s) {
        return own.x0 <= s.x0 && s.x0 <= own.x1 && own.z0 <= s.z0 && s.z1 <= own.z1;
    });
}

}  // namespace lib3d
