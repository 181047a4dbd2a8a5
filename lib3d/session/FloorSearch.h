// The floors a point may stand over, gathered once for several searches (a frame asks for the
// camera's floor and each lamp's): each keeps a world box that rules it out before its
// triangles are tested, so a search of a big flat tests the few floors around the point.
#pragma once

#include <ISceneNode.h>
#include <aabbox3d.h>
#include <vector3d.h>

#include <vector>

namespace irr::scene {
class IMeshManipulator;
}

namespace lib3d {

struct SceneSession;

class FloorSearch {
public:
    // The floors of the session's nodeList as FindFloorUnderPoint takes them, in list order.
    explicit FloorSearch(const SceneSession& session);
    // The same from candidates already gathered in list order with each one's SearchBox, as its
    // world place stood then (FrameCensus), `kindCount` of them of kind 1.
    FloorSearch(const SceneSession& session, const std::vector<irr::scene::ISceneNode*>& candidates,
                const std::vector<irr::core::aabbox3df>& boxes, int kindCount);

    // The box that rules a floor out: its mesh box with all eight corners in world space (a
    // rotated floor stays inside it), and a margin.
    [[nodiscard]] static irr::core::aabbox3df SearchBox(const irr::scene::ISceneNode& node);

    // Whether the node is one FindFloorUnderPoint takes: kind 1, or in scene mode 3 named "地面...".
    [[nodiscard]] static bool IsCandidate(const SceneSession& session, irr::scene::ISceneNode* node, int kind);

    // FindFloorUnderPoint's answer: the nearest floor under the point within 10 scene units.
    [[nodiscard]] irr::scene::ISceneNode* Under(const irr::core::vector3df& point) const;
    // The floors of kind 1 among them.
    [[nodiscard]] int KindCount() const { return kindCount_; }
    // Floors whose triangles or face plane a search tested: a measure of its work.
    [[nodiscard]] int Tested() const { return tested_; }

private:
    void Add(const SceneSession& session, irr::scene::ISceneNode* node);
    // Few triangles: tested one by one, else on its face plane. Asked only of the floors a
    // search reaches: counting every floor's triangles costs a big flat's frame more than its search.
    [[nodiscard]] bool ByTriangles(irr::scene::ISceneNode* node) const;

    struct Floor {
        irr::scene::ISceneNode* node = nullptr;
        irr::core::aabbox3df box;  // every corner of its mesh box in world space, and a margin
    };

    const irr::scene::IMeshManipulator* manipulator_ = nullptr;
    std::vector<Floor> floors_;
    int kindCount_ = 0;
    mutable int tested_ = 0;
};

}  // namespace lib3d
