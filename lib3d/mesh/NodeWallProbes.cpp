// The wall probes of a standing object and the clearances along a wall.
#include "lib3d/mesh/NodeWallProbes.h"

#include "lib3d/records/NumberText.h"
#include "protocol/Units.h"

#include <matrix4.h>

namespace lib3d {

using irr::core::vector3df;

// Turns a node's box into four world-space probes, and two face points beside a wall into
// clearances to its ends. Probes go from local space to the world through the node's absolute
// transform. Clearances go from the world into the wall's frame, where left and right ends are
// chosen, and back again, so the distances later turned into text are world distances.
NodeWallProbes MakeNodeWallProbes(const irr::scene::ISceneNode& node, const irr::core::aabbox3df& localBox)
{
    const vector3df c = localBox.getCenter();
    const vector3df& low = localBox.MinEdge;
    const vector3df& high = localBox.MaxEdge;
    const std::array<vector3df, 4> faces = {vector3df(c.X, c.Y, low.Z), vector3df(c.X, c.Y, high.Z),
                                            vector3df(low.X, c.Y, c.Z), vector3df(high.X, c.Y, c.Z)};
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    NodeWallProbes probes;
    toWorld.transformVect(probes.centre, c);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        vector3df face = faces[i];
        toWorld.transformVect(face);
        // The direction comes from the transformed points, so it follows the node's rotation,
        // while normalizing keeps the node's scale out of the probe's length.
        vector3df toward = face - probes.centre;
        if (toward.getLengthSQ() > 0.0f)
            toward.normalize();
        probes.sides[i] = {face, irr::core::line3df(probes.centre, probes.centre + toward * WallProbeLength)};
    }
    return probes;
}

irr::core::aabbox3df FootprintBox(const irr::core::aabbox3df& box)
{
    // Only the size survives in x and z: a box from x 2 to 6 becomes -2 to 2.
    const vector3df half = box.getExtent() / 2.0f;
    return {vector3df(-half.X, box.MinEdge.Y, -half.Z), vector3df(half.X, box.MaxEdge.Y, half.Z)};
}

std::optional<SideClearances> MeasureSideClearances(const irr::scene::ISceneNode& wall, const vector3df& leftFace,
                                                    const vector3df& rightFace)
{
    const irr::core::matrix4& toWorld = wall.getAbsoluteTransformation();
    irr::core::matrix4 toWall;
    // A wall scaled to zero along an axis, for example, has no inverse.
    if (!toWorld.getInverse(toWall))
        return std::nullopt;
    const irr::core::aabbox3df& box = wall.getBoundingBox();
    vector3df a = leftFace;
    vector3df b = rightFace;
    toWall.transformVect(a);
    toWall.transformVect(b);
    a.Z = 0.0f;
    b.Z = 0.0f;
    // Each side runs to the end beyond it: the wall may run either way past the object.
    const bool leftTowardsMin = a.X <= b.X;
    // With a.X 3 and b.X 5 the left point pairs with MinEdge; with 5 and 3 it pairs with MaxEdge.
    SideClearances result{leftTowardsMin ? box.MinEdge : box.MaxEdge, a, leftTowardsMin ? box.MaxEdge : box.MinEdge, b};
    for (vector3df* point : {&result.leftEnd, &result.leftPoint, &result.rightEnd, &result.rightPoint}) {
        toWorld.transformVect(*point);
        // Levelled after the transform, so height differences between box edges and face points do
        // not lengthen the clearances.
        point->Y = leftFace.Y;
    }
    return result;
}

std::string NodeSideClearanceText(const SideClearances& clearances)
{
    // Each side is rounded by itself, so the two may not add up to the rounded total: 25.4 and
    // 25.4 print as 25 and 25, though their sum rounds to 51.
    return "left=" + IntToText(SceneToWholeMillimetres(clearances.Left())) + "&right="
           + IntToText(SceneToWholeMillimetres(clearances.Right()));
}

int SceneToWholeMillimetres(float distance)
{
    return RoundFloatToInt(protocol::SceneToMm(distance));
}

}  // namespace lib3d
