// The wall probes of a standing object and the clearances along a wall.
#include "lib3d/mesh/NodeWallProbes.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "protocol/Units.h"

#include <matrix4.h>

#include <cmath>
#include <utility>

namespace lib3d {

using irr::core::vector3df;

NodeWallProbes MakeNodeWallProbes(const irr::scene::ISceneNode& node)
{
    const irr::core::aabbox3df& box = node.getBoundingBox();
    const vector3df c = box.getCenter();
    const vector3df& low = box.MinEdge;
    const vector3df& high = box.MaxEdge;
    const std::array<vector3df, 4> faces = {vector3df(c.X, c.Y, low.Z), vector3df(c.X, c.Y, high.Z),
                                            vector3df(low.X, c.Y, c.Z), vector3df(high.X, c.Y, c.Z)};
    NodeWallProbes probes;
    probes.centre = NodeBoxCentre(node);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        vector3df face = faces[i];
        node.getAbsoluteTransformation().transformVect(face);
        vector3df toward = face - probes.centre;
        if (toward.getLengthSQ() > 0.0f)
            toward.normalize();
        probes.sides[i] = {face, irr::core::line3df(probes.centre, probes.centre + toward * WallProbeLength)};
    }
    return probes;
}

std::optional<SideClearances> MeasureSideClearances(const irr::scene::ISceneNode& wall, const vector3df& leftFace,
                                                    const vector3df& rightFace)
{
    const irr::core::matrix4& toWorld = wall.getAbsoluteTransformation();
    irr::core::matrix4 toWall;
    if (!toWorld.getInverse(toWall))
        return std::nullopt;
    const irr::core::aabbox3df& box = wall.getBoundingBox();
    vector3df a = leftFace;
    vector3df b = rightFace;
    toWall.transformVect(a);
    toWall.transformVect(b);
    a.Z = 0.0f;
    b.Z = 0.0f;
    if (std::fabs(b.X - box.MinEdge.X) < std::fabs(a.X - box.MinEdge.X))
        std::swap(a, b);
    SideClearances result{box.MinEdge, a, box.MaxEdge, b};
    for (vector3df* point : {&result.minEnd, &result.leftPoint, &result.maxEnd, &result.rightPoint}) {
        toWorld.transformVect(*point);
        point->Y = leftFace.Y;
    }
    return result;
}

std::string NodeSideClearanceText(const SideClearances& clearances)
{
    return "left=" + IntToText(SceneToWholeMillimetres(clearances.Left())) + "&right="
           + IntToText(SceneToWholeMillimetres(clearances.Right()));
}

int SceneToWholeMillimetres(float distance)
{
    return RoundFloatToInt(protocol::SceneToMm(distance));
}

}  // namespace lib3d
