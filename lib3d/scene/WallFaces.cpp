// Wall faces on the floor plan and where runs along them leave crossing walls.
#include "lib3d/scene/WallFaces.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The run is cast this far off the face into the room (5 mm), so that it crosses the walls at
// its ends instead of grazing along the face's own wall.
constexpr float kRunOffFace = static_cast<float>(protocol::MmToScene(5.0));
// Closer than this (0.1 mm) the run starts on a face: a mitred corner, no wall to leave.
constexpr float kOnFace = static_cast<float>(protocol::MmToScene(0.1));
// A face crosses the run when it turns less than this from square to it (cos 45°).
constexpr float kCrossing = 0.7f;

vector3df Level(vector3df v)
{
    v.Y = 0.0f;
    return v;
}

}  // namespace

std::optional<WallFace> FaceOf(irr::scene::ISceneNode& node)
{
    const irr::core::aabbox3df box = node.getBoundingBox();
    // Wall faces hang from the scene's root: their own place is their world place.
    const irr::core::matrix4& place = node.getRelativeTransformation();
    WallFace face;
    face.node = &node;
    place.transformVect(face.a, {box.MinEdge.X, box.MinEdge.Y, 0.0f});
    place.transformVect(face.b, {box.MaxEdge.X, box.MinEdge.Y, 0.0f});
    place.rotateVect(face.normal, {0.0f, 0.0f, -1.0f});
    face.normal.Y = 0.0f;
    if (face.normal.getLength() == 0.0f)
        return std::nullopt;
    face.normal.normalize();
    face.foot = face.a.Y;
    return face;
}

std::vector<WallFace> WallFaces(const SceneDocument& document)
{
    std::vector<WallFace> faces;
    for (irr::scene::ISceneNode* node : document.nodeList)
        if (node && quvavr::GetNodeKind(node) == NodeKindWall)
            if (std::optional<WallFace> face = FaceOf(*node))
                faces.push_back(*face);
    return faces;
}

const WallFace* FindFace(const std::vector<WallFace>& faces, const irr::scene::ISceneNode& node)
{
    const auto found = std::ranges::find(faces, &node, &WallFace::node);
    return found == faces.end() ? nullptr : &*found;
}

vector3df EndOutOfCrossingWalls(const std::vector<WallFace>& faces, const irr::scene::ISceneNode& wall,
                                const vector3df& end, const vector3df& other)
{
    vector3df along = Level(other - end);
    const float length = along.getLength();
    if (length == 0.0f)
        return end;
    along /= length;
    const WallFace* own = FindFace(faces, wall);
    if (!own)
        return end;
    const vector3df start = Level(end) + own->normal * kRunOffFace;
    // The first face the run crosses: leaving a wall through it means the end lay inside that wall.
    const WallFace* first = nullptr;
    float nearest = std::min(kThickestWall, length);
    for (const WallFace& face : faces) {
        const float facing = face.normal.dotProduct(along);
        if (&face == own || std::fabs(facing) < kCrossing || face.foot > end.Y + kRunOffFace)
            continue;
        const float t = Level(face.a - start).dotProduct(face.normal) / facing;
        if (t <= kOnFace || t >= nearest)
            continue;
        // Within the face's width, where the run crosses its plane.
        const vector3df crossing = start + along * t;
        const vector3df span = Level(face.b - face.a);
        const float s = Level(crossing - face.a).dotProduct(span);
        if (s < 0.0f || s > span.getLengthSQ())
            continue;
        first = &face;
        nearest = t;
    }
    if (!first || first->normal.dotProduct(along) < 0.0f)
        return end;
    return end + along * nearest;
}

}  // namespace lib3d
