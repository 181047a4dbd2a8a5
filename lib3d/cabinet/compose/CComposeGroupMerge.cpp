// Two compositions as one: the overlap test of their boxes, and merging another composition's
// cabinets into this one or into a new copy, bodies of the same kind joined into one.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

using ComposeBox = std::array<std::pair<double, double>, 3>;

// The composition's box in the room, each axis ordered into min and max.
ComposeBox RoomBoxOf(const CComposeGroup& composition)
{
    const ObjectPlacement& p = composition.placement;
    const Vec3d a = composition.LocalToWorld({});
    const Vec3d b = composition.LocalToWorld({p.SizeX, p.SizeY, p.SizeZ});
    return {{{std::min(a.x, b.x), std::max(a.x, b.x)},
             {std::min(a.y, b.y), std::max(a.y, b.y)},
             {std::min(a.z, b.z), std::max(a.z, b.z)}}};
}

void ClearMergedFormulas(CCabinetPart& part)
{
    part.fx.clear();
    part.fy.clear();
    part.fz.clear();
    part.fsx.clear();
    part.fsy.clear();
    part.fsz.clear();
}

// Moves the part's position from `from`'s frame into `to`'s, through the room.
void CarryPosition(CCabinetPart& part, const CCabinetPart& from, const CCabinetPart& to)
{
    ObjectPlacement& p = part.placement;
    const Vec3d at = to.WorldToLocal(from.LocalToWorld({p.PositionX, p.PositionY, p.PositionZ}));
    p.PositionX = at.x;
    p.PositionY = at.y;
    p.PositionZ = at.z;
}

bool IsBodyGroup(const CCabinetPart* part)
{
    const CGuiGroup* group = AsGroup(part);
    return group && group->GoodsType == "柜体";
}

// What `other` brings: copies of its first cabinet's parts (when the bodies join) and of its
// other cabinets, each carried into the receiving frames.
struct MergeCopies {
    std::vector<std::unique_ptr<CCabinetPart>> bodyParts;
    std::vector<std::unique_ptr<CGuiGroup>> cabinets;
};

MergeCopies CopyForMerge(const CComposeGroup& into, const CComposeGroup& other)
{
    MergeCopies copies;
    std::size_t firstCabinet = 0;
    CGuiGroup* body = into.ChildCount() > 0 ? AsGroup(into.Child(0)) : nullptr;
    if (other.GoodsType == into.GoodsType && IsBodyGroup(body) && other.ChildCount() > 0 &&
        IsBodyGroup(other.Child(0))) {
        const CGuiGroup& otherBody = *AsGroup(other.Child(0));
        for (std::size_t i = 0; i < otherBody.ChildCount(); ++i) {
            std::unique_ptr<CCabinetPart> copy = otherBody.Child(i)->Clone();
            CarryPosition(*copy, otherBody, *body);
            copies.bodyParts.push_back(std::move(copy));
        }
        firstCabinet = 1;
    }
    for (std::size_t i = firstCabinet; i < other.ChildCount(); ++i) {
        const CGuiGroup* cabinet = AsGroup(other.Child(i));
        if (!cabinet)
            continue;
        std::unique_ptr<CGuiGroup> copy = cabinet->CloneGroup();
        CarryPosition(*copy, other, into);
        copies.cabinets.push_back(std::move(copy));
    }
    return copies;
}

// How far the other composition reaches past this one's width and height (0 when it does not).
std::pair<double, double> MergeGrowth(const CComposeGroup& into, const CComposeGroup& other)
{
    const Vec3d q = into.WorldToLocal(other.LocalToWorld({}));
    return {std::max(0.0, q.x + other.placement.SizeX - into.placement.SizeX),
            std::max(0.0, q.z + other.placement.SizeZ - into.placement.SizeZ)};
}

}  // namespace

bool CComposeGroup::OverlapsComposition(const CComposeGroup& other) const
{
    const ComposeBox mine = RoomBoxOf(*this);
    const ComposeBox theirs = RoomBoxOf(other);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (std::min(mine[axis].second, theirs[axis].second) - std::max(mine[axis].first, theirs[axis].first) <= 0)
            return false;
    }
    return true;
}

std::unique_ptr<CComposeGroup> CComposeGroup::MergedCopy(const CComposeGroup& other) const
{
    std::unique_ptr<CGuiGroup> copied = CloneGroup();
    std::unique_ptr<CComposeGroup> merged(static_cast<CComposeGroup*>(copied.release()));
    MergeCopies copies = CopyForMerge(*this, other);
    if (!copies.bodyParts.empty()) {
        CGuiGroup* body = AsGroup(merged->Child(0));
        for (std::unique_ptr<CCabinetPart>& part : copies.bodyParts)
            (void)body->AddChild(std::move(part));
    }
    for (std::unique_ptr<CGuiGroup>& cabinet : copies.cabinets)
        (void)merged->AddChild(std::move(cabinet));
    for (std::size_t i = 0; i < merged->ChildCount(); ++i) {
        CCabinetPart& cabinet = *merged->Child(i);
        ClearMergedFormulas(cabinet);
        if (i == 0) {
            if (CGuiGroup* body = AsGroup(&cabinet)) {
                for (std::size_t j = 0; j < body->ChildCount(); ++j)
                    ClearMergedFormulas(*body->Child(j));
            }
        }
    }
    const auto [wider, higher] = MergeGrowth(*this, other);
    if (wider > 0) {
        merged->placement.SizeX += wider;
        merged->SetVarValue("W", merged->placement.SizeX);
    }
    if (higher > 0) {
        merged->placement.SizeZ += higher;
        merged->SetVarValue("H", merged->placement.SizeZ);
    }
    (void)merged->AddToScene();
    return merged;
}

void CComposeGroup::MergeComposition(const CComposeGroup& other)
{
    MergeCopies copies = CopyForMerge(*this, other);
    // Only the width follows here: the height is left as it was.
    const double wider = MergeGrowth(*this, other).first;
    if (CGuiGroup* body = !copies.bodyParts.empty() ? AsGroup(Child(0)) : nullptr) {
        for (std::unique_ptr<CCabinetPart>& part : copies.bodyParts)
            (void)body->AddChild(std::move(part))->AddToScene();
    }
    for (std::unique_ptr<CGuiGroup>& cabinet : copies.cabinets)
        (void)AddChild(std::move(cabinet))->AddToScene();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart& cabinet = *Child(i);
        ClearMergedFormulas(cabinet);
        if (CGuiGroup* group = AsGroup(&cabinet)) {
            for (std::size_t j = 0; j < group->ChildCount(); ++j)
                ClearMergedFormulas(*group->Child(j));
        }
    }
    if (wider > 0) {
        placement.SizeX += wider;
        SetVarValue("W", placement.SizeX);
    }
}

}  // namespace lib3d
