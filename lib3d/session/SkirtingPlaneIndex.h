// The skirtings of a node list arranged for the face test of `FindSkirtingOnPlane`, so that a pass
// over every wall (the material report) answers each face without walking the whole list.
#pragma once

#include <ISceneNode.h>
#include <plane3d.h>
#include <vector3d.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace lib3d {

// Made from the list as it stands; answers for that list until the list changes. Holds no
// reference on the nodes.
class SkirtingPlaneIndex {
public:
    explicit SkirtingPlaneIndex(std::span<irr::scene::ISceneNode* const> nodeList);

    // The first skirting (kind 5) of the list whose box centre's signed distance to the plane of
    // the face's first triangle is below its depth in scene units (GetNodeSize's second value x
    // 0.01): the answer of `FindSkirtingOnPlane`. Null when none, or for no face.
    [[nodiscard]] irr::scene::ISceneNode* FindOnPlane(irr::scene::ISceneNode* face) const;

    // True when the node stands in the list.
    [[nodiscard]] bool Listed(const irr::scene::ISceneNode* node) const;

private:
    struct Skirting {
        irr::scene::ISceneNode* node = nullptr;
        irr::core::vector3df centre;
        float depth = 0.0f;
    };
    // The skirtings of one stretch of the list, [first, last), with the box of their centres and
    // their greatest depth: the whole stretch is passed over when no centre of that box can be
    // near enough. Children follow their parent; `second` is the index of the right child.
    struct Stretch {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::uint32_t second = 0;
        bool bounded = true;  // every centre and depth finite
        double low[3] = {0, 0, 0};
        double high[3] = {0, 0, 0};
        double deepest = 0.0;
    };

    void Arrange(std::uint32_t first, std::uint32_t last);
    [[nodiscard]] irr::scene::ISceneNode* FirstOnPlane(const irr::core::plane3df& plane, std::size_t stretch) const;

    std::vector<Skirting> skirtings;  // in list order
    std::vector<Stretch> stretches;   // the first covers them all
    std::unordered_set<const irr::scene::ISceneNode*> listed;
};

// How many list entries, stretches and skirtings the skirting searches of this thread have looked
// at: the measure of their work that tests count.
[[nodiscard]] std::size_t SkirtingCandidatesExamined();

}  // namespace lib3d
