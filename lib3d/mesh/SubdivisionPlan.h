// Choosing how finely each room surface is subdivided after a load, so that a big flat does not
// grow by millions of vertices: the vertices added stay within a budget, and the surfaces far
// from every light, whose light changes slowly across them, give up their detail first.
#pragma once

#include <IMeshBuffer.h>
#include <ISceneNode.h>

#include <cstddef>
#include <span>
#include <vector>

namespace lib3d {

// Vertices the subdivision may add in one pass over a scene: this many, or more in a scene
// whose own vertices are many (kSubdivisionGrowth times them), so that a few rooms get all
// the detail their lights ask for and a big flat grows by a bounded factor.
inline constexpr std::size_t kSubdivisionBudgetFloor = 60000;
inline constexpr std::size_t kSubdivisionGrowth = 3;

// Distance (scene units) over which a surface's claim on the budget halves, seen from its
// nearest light: about a room's width.
inline constexpr float kLightReach = 30.0f;

// The vertices SubdivideBuffer would add to the buffer at the threshold: every triangle above
// it is split into four equal pieces until they are not, and the buffer stops at the vertex
// limit. Nothing for buffers subdivision leaves alone.
[[nodiscard]] std::size_t PredictSubdivisionGrowth(irr::scene::IMeshBuffer& buffer, float threshold);

// PredictSubdivisionGrowth summed over the buffers of the node's frame-0 mesh.
[[nodiscard]] std::size_t PredictNodeSubdivisionGrowth(irr::scene::ISceneNode* node, float threshold);

struct SubdivisionCandidate {
    irr::scene::ISceneNode* node = nullptr;
    float threshold = 0.0f;      // what the lighting asks for
    float lightDistance = 0.0f;  // from the node's box to its nearest light; 0 without lights
};

// One threshold per candidate: the asked one, or that times a power of 4 (one level of splits
// less per step) where the budget is short. Steps go one at a time to the candidate whose
// predicted growth, weighted by its light distance, is largest, until the sum fits.
[[nodiscard]] std::vector<float> PlanSubdivision(std::span<const SubdivisionCandidate> candidates,
                                                 std::size_t budget);

// The budget of a scene of `sceneVertices` vertices.
[[nodiscard]] std::size_t SubdivisionBudget(std::size_t sceneVertices);

// Distance from the node's box, placed in the world through its parents' transformations, to
// the nearest of the points; 0 when there are none or one lies inside.
[[nodiscard]] float DistanceToNearest(irr::scene::ISceneNode* node, std::span<const irr::core::vector3df> points);

// The node's position in the world through its parents' transformations, which need not be
// up to date yet while a scene is being loaded.
[[nodiscard]] irr::core::matrix4 WorldTransformation(const irr::scene::ISceneNode* node);

}  // namespace lib3d
