// The view test a frame asks of each listed node, and the same test run along a walk that sorts
// the nodes into seen and unseen: a big flat's nodes cost more to reach than to test, so the
// frame tests them in the pass that counts them.
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <SViewFrustum.h>
#include <aabbox3d.h>
#include <vector3d.h>

namespace irr::scene {
class ICameraSceneNode;
}

namespace lib3d {

class CSceneController;

// Some part of the box lies in front of the plane through `eye` with the normal `view`.
[[nodiscard]] bool InFront(const irr::core::aabbox3df& box, const irr::core::vector3df& eye,
                           const irr::core::vector3df& view);
// `IsFlatSingleMaterialNode`: at most one material and a box without volume.
[[nodiscard]] bool IsFlatSingleMaterialNode(const irr::scene::ISceneNode& node);
// A flat room piece seen from its back is not drawn; seen edge-on it is.
[[nodiscard]] bool FacesEye(irr::scene::ISceneNode* node, const irr::core::vector3df& eye);
// A node listed twice is kept where it first stands.
void KeepFirstOfEach(NodeArray& nodes);

class NodeSight {
public:
    // From the camera's place as it stands; without a volume every node in front of the eye is seen.
    NodeSight(const CSceneController& controller, const irr::scene::ICameraSceneNode& camera,
              const irr::scene::SViewFrustum* volume);

    // In front of the eye and within the volume (a lamp wherever it hangs), facing the eye if a
    // flat room piece, and not hidden; the node's world place is brought up to date first.
    [[nodiscard]] bool Seen(irr::scene::ISceneNode* node) const;

private:
    const CSceneController& controller_;
    irr::core::vector3df eye_;
    irr::core::vector3df view_;
    const irr::scene::SViewFrustum* volume_;
};

// The view test along a walk over the list, each node sorted into the seen and the unseen.
class SortingSight {
public:
    explicit SortingSight(const NodeSight& test) : test_(test) {}

    void Sort(irr::scene::ISceneNode* node);
    // Every unseen node hidden for the frame.
    void HideUnseen() const;
    // The seen nodes, in the order sorted, each once.
    [[nodiscard]] NodeArray TakeSeen();

private:
    const NodeSight& test_;
    NodeArray seen_;
    NodeArray unseen_;
};

}  // namespace lib3d
