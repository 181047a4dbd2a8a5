// Predicting subdivision growth and sharing a vertex budget among the surfaces of a scene.
#include "lib3d/mesh/SubdivisionPlan.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/MeshSubdivision.h"

#include <IMesh.h>

#include <algorithm>
#include <limits>
#include <queue>
#include <utility>

namespace lib3d {
namespace {

using irr::u32;
using irr::core::vector3df;

// Beyond this many levels a triangle would need more vertices than any buffer may hold.
constexpr int kMaxLevels = 16;

}  // namespace

std::size_t PredictSubdivisionGrowth(irr::scene::IMeshBuffer& buffer, float threshold)
{
    // The negated comparison also turns away a NaN threshold. Zero is refused because quartering
    // an area is no way to reach it.
    if (!MakeEditable(buffer) || !(threshold > 0.0f))
        return 0;
    const u32 count = buffer.getVertexCount();
    if (count >= kSubdivisionVertexLimit)
        return 0;
    std::size_t growth = 0;
    for (u32 p = 0; p + 2 < buffer.getIndexCount(); p += 3) {
        const u32 a = IndexAt(buffer, p);
        const u32 b = IndexAt(buffer, p + 1);
        const u32 c = IndexAt(buffer, p + 2);
        // Triangles with an index outside the buffer are left out before their vertices are read.
        if (a >= count || b >= count || c >= count)
            continue;
        float area = TriangleArea(StandardVertex(buffer, a)->Pos, StandardVertex(buffer, b)->Pos,
                                  StandardVertex(buffer, c)->Pos);
        // Each level splits every piece into four of a quarter of its area; k levels add
        // 3 * (1 + 4 + ... + 4^(k-1)) = 4^k - 1 vertices.
        int levels = 0;
        while (area > threshold && levels < kMaxLevels) {
            area *= 0.25f;
            ++levels;
        }
        // An area of 10 with threshold 1 goes to 2.5 and then 0.625, which is two levels and 4^2 -
        // 1 = 15 added vertices.
        growth += (std::size_t{1} << (2 * levels)) - 1;
    }
    // The walk stops at the first split that reaches the limit: three vertices at a time.
    const std::size_t room = (kSubdivisionVertexLimit - count + 2) / 3 * 3;
    // The room is rounded up to whole splits: with 10 vertices left before the limit it is 12.
    return std::min(growth, room);
}

// The vertex limit applies to each buffer separately, so the sum may exceed it. A node without a
// mesh gives 0.
std::size_t PredictNodeSubdivisionGrowth(irr::scene::ISceneNode* node, float threshold)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    std::size_t growth = 0;
    for (u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b)
        growth += PredictSubdivisionGrowth(*mesh->getMeshBuffer(b), threshold);
    return growth;
}

std::vector<float> PlanSubdivision(std::span<const SubdivisionCandidate> candidates, std::size_t budget)
{
    std::vector<float> thresholds;
    std::vector<std::size_t> growth;
    std::size_t total = 0;
    for (const SubdivisionCandidate& c : candidates) {
        thresholds.push_back(c.threshold);
        growth.push_back(PredictNodeSubdivisionGrowth(c.node, c.threshold));
        total += growth.back();
    }
    // The weight is 1 at the light, 2 at kLightReach and 3 at twice that. A growth of 1000 at
    // distance 30 claims 2000 and is cut before a growth of 1500 right at a light.
    const auto claim = [&](std::size_t i) {
        return static_cast<double>(growth[i]) * (1.0 + candidates[i].lightDistance / kLightReach);
    };
    std::priority_queue<std::pair<double, std::size_t>> largest;
    // Surfaces that would not grow stay out of the queue, as coarsening them saves nothing.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (growth[i] > 0)
            largest.emplace(claim(i), i);
    // A candidate is taken out before its new claim goes in, so the queue holds it at most once
    // and with its current growth. One whose growth reaches 0 does not return.
    while (total > budget && !largest.empty()) {
        const std::size_t i = largest.top().second;
        largest.pop();
        thresholds[i] *= 4.0f;
        const std::size_t now = PredictNodeSubdivisionGrowth(candidates[i].node, thresholds[i]);
        // The old growth is part of total, so subtracting it first cannot take the unsigned sum
        // below zero.
        total = total - growth[i] + now;
        growth[i] = now;
        if (now > 0)
            largest.emplace(claim(i), i);
    }
    return thresholds;
}

std::size_t SubdivisionBudget(std::size_t sceneVertices)
{
    // The floor decides up to 20000 scene vertices; above that the budget is three times their
    // number.
    return std::max(kSubdivisionBudgetFloor, kSubdivisionGrowth * sceneVertices);
}

irr::core::matrix4 WorldTransformation(const irr::scene::ISceneNode* node)
{
    irr::core::matrix4 world;
    // Each parent's matrix goes on the left, so the node's own transformation applies first and
    // the root's last. A null node gives the identity.
    for (; node; node = node->getParent())
        world = node->getRelativeTransformation() * world;
    return world;
}

float DistanceToNearest(irr::scene::ISceneNode* node, std::span<const vector3df> points)
{
    if (points.empty() || !node)
        return 0.0f;
    irr::core::aabbox3df box = node->getBoundingBox();
    WorldTransformation(node).transformBoxEx(box);
    // The clamps below need each minimum to be no larger than its maximum, which repair restores
    // on this local copy of the box.
    box.repair();
    float nearest = std::numeric_limits<float>::max();
    for (const vector3df& p : points) {
        // Clamping each coordinate gives the closest point of the box. A point inside is its own
        // closest point, at distance 0.
        const vector3df inside(std::clamp(p.X, box.MinEdge.X, box.MaxEdge.X),
                               std::clamp(p.Y, box.MinEdge.Y, box.MaxEdge.Y),
                               std::clamp(p.Z, box.MinEdge.Z, box.MaxEdge.Z));
        nearest = std::min(nearest, p.getDistanceFrom(inside));
    }
    return nearest;
}

}  // namespace lib3d
