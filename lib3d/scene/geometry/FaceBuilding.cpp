// Shared steps of the flat-face builders.
#include "lib3d/scene/geometry/FaceBuilding.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"

#include <plane3d.h>

#include <vector>

namespace lib3d {

// Drops Y and keeps the order, so point i of the outline is scene point i. Triangle indices worked
// out on the plan therefore index the scene points directly.
Outline2d ToPlanPolygon(const PointList& points)
{
    Outline2d plan;
    plan.reserve(points.size());
    for (irr::u32 i = 0; i < points.size(); ++i)
        plan.push_back({protocol::SceneToMm<double>(points[i].X), protocol::SceneToMm<double>(points[i].Z)});
    return plan;
}

// Vertices are stored in the order of `points`, so the indices in `triangles` need no remapping.
// Every vertex takes the reference as its normal, whatever its own triangle's slope.
quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildOrientedFace(
    std::span<const irr::core::vector3df> points, std::span<const Triangle> triangles,
    const irr::core::vector3df& reference,
    const std::function<irr::core::vector2df(const irr::core::vector3df&)>& uvOf)
{
    std::vector<irr::video::S3DVertex> vertices;
    vertices.reserve(points.size());
    for (const irr::core::vector3df& p : points)
        vertices.emplace_back(p, reference, irr::video::SColor(kBuilderGrey), uvOf(p));
    std::vector<irr::u32> indices;
    indices.reserve(3 * triangles.size());
    for (const Triangle& t : triangles) {
        // The normal's direction follows the corner order, so swapping b and c below turns the
        // triangle over. A dot product of exactly 0 keeps the given order.
        const irr::core::vector3df normal = irr::core::plane3df(points[t.a], points[t.b], points[t.c]).Normal;
        // By the sign, not by equal components: rounding makes the normals of one plane differ.
        if (normal.dotProduct(reference) < 0.0f)
            indices.insert(indices.end(), {irr::u32(t.a), irr::u32(t.c), irr::u32(t.b)});
        else
            indices.insert(indices.end(), {irr::u32(t.a), irr::u32(t.b), irr::u32(t.c)});
    }
    return CreateStandardBuffer(vertices, indices);
}

// The answer is discarded because the box has only an Ok button.
void ShowFaceNotice(std::string_view text)
{
    (void)platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
}

}  // namespace lib3d
