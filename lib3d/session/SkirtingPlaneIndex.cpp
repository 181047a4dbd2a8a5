// The skirtings of a node list in a tree of list stretches, each with the box of its centres.
#include "lib3d/session/SkirtingPlaneIndex.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

// Finds the first skirting near a face's plane through a binary tree laid over list order, not
// over space. The constructor gathers the skirtings and Arrange builds the tree bottom-up from
// their centres and depths; afterwards both vectors are only read. FindOnPlane makes the plane and
// FirstOnPlane descends, dropping stretches whose box is too far off and trying the left half
// first, which keeps the answer the first in the list. The counter is separate for each thread,
// and const searches raise it too.
thread_local std::size_t candidatesExamined = 0;

// Stretches of at most this many skirtings are tested one by one.
constexpr std::uint32_t LeafSkirtings = 8;

}  // namespace

// A running total that is not reset here; the work of one search is the difference between a
// reading before it and one after.
std::size_t SkirtingCandidatesExamined() { return candidatesExamined; }

SkirtingPlaneIndex::SkirtingPlaneIndex(std::span<irr::scene::ISceneNode* const> nodeList)
{
    listed.reserve(nodeList.size());
    for (irr::scene::ISceneNode* node : nodeList) {
        ++candidatesExamined;
        // Entered before the kind test, so Listed answers for nodes of every kind, not just
        // skirtings.
        listed.insert(node);
        if (node && quvavr::GetNodeKind(node) == NodeKindSkirting)
            skirtings.push_back({node, NodeBoxCentre(*node), protocol::MmToScene(GetNodeSize(*node).Y)});
    }
    // With no skirtings the tree stays empty, which FindOnPlane checks before it reads the root.
    if (!skirtings.empty())
        Arrange(0, static_cast<std::uint32_t>(skirtings.size()));
}

void SkirtingPlaneIndex::Arrange(std::uint32_t first, std::uint32_t last)
{
    // Kept as an index because the recursive calls push into the same vector and may move it;
    // references are taken only once both halves are built.
    const std::size_t at = stretches.size();
    stretches.push_back({first, last});
    if (last - first > LeafSkirtings) {
        // With 20 skirtings the root [0, 20) splits at 10 and each half again at 5 and 15. The
        // stretches are stored as root 0, left 1 with leaves 2 and 3, right 4 with leaves 5 and 6,
        // so the root's `second` is 4.
        const std::uint32_t middle = first + (last - first) / 2;
        Arrange(first, middle);
        const auto second = static_cast<std::uint32_t>(stretches.size());
        Arrange(middle, last);
        const Stretch& left = stretches[at + 1];
        const Stretch& right = stretches[second];
        Stretch& whole = stretches[at];
        whole.second = second;
        // One centre or depth that is not finite makes every stretch above it unbounded, so none
        // of them is skipped on a meaningless box.
        whole.bounded = left.bounded && right.bounded;
        for (int axis = 0; axis < 3; ++axis) {
            whole.low[axis] = std::min(left.low[axis], right.low[axis]);
            whole.high[axis] = std::max(left.high[axis], right.high[axis]);
        }
        whole.deepest = std::max(left.deepest, right.deepest);
        return;
    }
    Stretch& leaf = stretches[at];
    for (std::uint32_t i = first; i < last; ++i) {
        const Skirting& skirting = skirtings[i];
        const double centre[3] = {skirting.centre.X, skirting.centre.Y, skirting.centre.Z};
        for (int axis = 0; axis < 3; ++axis) {
            leaf.bounded = leaf.bounded && std::isfinite(centre[axis]);
            // The first centre seeds the box; starting from the default zeros would stretch it to
            // the origin.
            leaf.low[axis] = i == first ? centre[axis] : std::min(leaf.low[axis], centre[axis]);
            leaf.high[axis] = i == first ? centre[axis] : std::max(leaf.high[axis], centre[axis]);
        }
        leaf.bounded = leaf.bounded && std::isfinite(skirting.depth);
        leaf.deepest = i == first ? skirting.depth : std::max(leaf.deepest, static_cast<double>(skirting.depth));
    }
}

irr::scene::ISceneNode* SkirtingPlaneIndex::FindOnPlane(irr::scene::ISceneNode* face) const
{
    if (!face || stretches.empty())
        return nullptr;
    return FirstOnPlane(GetFacePlane(face, 0), 0);
}

bool SkirtingPlaneIndex::Listed(const irr::scene::ISceneNode* node) const
{
    ++candidatesExamined;
    return listed.contains(node);
}

irr::scene::ISceneNode* SkirtingPlaneIndex::FirstOnPlane(const irr::core::plane3df& plane, std::size_t at) const
{
    ++candidatesExamined;
    const Stretch& stretch = stretches[at];
    if (stretch.bounded) {
        // The least that distance minus depth can be over the stretch's box. The test below adds
        // in floats; the margin covers their rounding many times over, so a stretch is passed
        // over only when none of its skirtings can pass.
        const double normal[3] = {plane.Normal.X, plane.Normal.Y, plane.Normal.Z};
        double least = static_cast<double>(plane.D) - stretch.deepest;
        double scale = std::abs(static_cast<double>(plane.D));
        for (int axis = 0; axis < 3; ++axis) {
            // A plane's distance is least at a box corner that can be chosen axis by axis. For
            // normal (1, 0, 0), D -5, X from 7 to 9 and deepest 0.5, least is -5.5 + 7 = 1.5 and
            // scale is 5 + 9 = 14, so the stretch is skipped.
            least += std::min(normal[axis] * stretch.low[axis], normal[axis] * stretch.high[axis]);
            scale += std::abs(normal[axis]) * std::max(std::abs(stretch.low[axis]), std::abs(stretch.high[axis]));
        }
        if (least > 1e-5 * scale)
            return nullptr;
    }
    // Index 0 is the root and no one's right child, so 0 marks a leaf.
    if (stretch.second == 0) {
        for (std::uint32_t i = stretch.first; i < stretch.last; ++i) {
            ++candidatesExamined;
            const Skirting& skirting = skirtings[i];
            // The distance is signed: with depth 0.5 a centre at 0.3 passes, and so does one at -4
            // behind the plane.
            if (plane.getDistanceTo(skirting.centre) < skirting.depth)
                return skirting.node;
        }
        return nullptr;
    }
    if (irr::scene::ISceneNode* found = FirstOnPlane(plane, at + 1))
        return found;
    return FirstOnPlane(plane, stretch.second);
}

}  // namespace lib3d
