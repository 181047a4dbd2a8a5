// Light-band strips, trough baffles and the shared fade texture of the bands.
#include "lib3d/scene/rooms/LightBands.h"

#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/StripMeshes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingShapes.h"
#include "lib3d/scene/LightBandTexture.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr float kBandLift = 0.5f;          // bands float 50 mm above their host
constexpr float kBaffleHeight = 2.0f;      // the trough's board is 200 mm high

// Without a host the height is 0, so a band then stands at 0.5 and a baffle at 0.
float HostHeight(const irr::scene::ISceneNode* host)
{
    return host ? host->getPosition().Y : 0.0f;
}

// The host's identity as texts carry it.
int HostHandle(irr::scene::ISceneManager& scene, irr::scene::ISceneNode* host)
{
    // The handle comes from the scene's node table. A scene without extras, or a missing host, is
    // written as 0.
    quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&scene);
    return extras && host ? static_cast<int>(extras->Nodes().HandleOf(host).v) : 0;
}

// Takes the points by value, so the caller's list keeps its heights. The builders use it both to
// flatten an outline to 0 and to raise a band's second edge.
PointList WithHeight(PointList points, float y)
{
    for (irr::u32 i = 0; i < points.size(); ++i)
        points[i].Y = y;
    return points;
}

// Returns the number as the record holds it. Lengths are still millimetres here, and callers
// convert them.
double InfoNumber(irr::scene::ISceneNode* host, std::string_view attribute, std::string_view key)
{
    return ParseRecordNumber(GetRecordValue(key, quvavr::GetNodeText(host, attribute)));
}

// `LightBandText`: the host, width and closed flag, then the midpoints between the band's edges.
std::string LightBandText(int hostHandle, float width, bool closed, const PointList& first, const PointList& second)
{
    std::string text = "parent=" + IntToText(hostHandle) + "&width=" + platform::text::FormatF(width)
        + "&closed=" + IntToText(closed ? 1 : 0) + "&verts=";
    // Offsetting may leave the edges with different point counts, so only the pairs present in
    // both are written. Points (0, 0, 0) and (0, 1, 1) give the middle (0, 0.5, 0.5). The heights
    // are the mesh's own, without the node's lift.
    const irr::u32 count = std::min(first.size(), second.size());
    for (irr::u32 i = 0; i < count; ++i) {
        const vector3df middle = (first[i] + second[i]) * 0.5f;
        if (i > 0)
            text += ";";
        text += platform::text::FormatF(middle.X) + "," + platform::text::FormatF(middle.Y) + ","
            + platform::text::FormatF(middle.Z);
    }
    return text;
}

// The band strip from the outline edge to the raised offset edge, as a listed band node.
irr::scene::ISceneNode* AddBandNode(SceneBuild& context, irr::scene::ISceneNode* host, const PointList& first,
                                    const PointList& second, bool closed, bool facing, std::uint32_t colour,
                                    float width)
{
    // The edges already hold scene x and z, so the node is moved in y only. `facing` has to agree
    // with the side the second edge lies on; callers pass the sign of their offset for it.
    const auto mesh = BuildSweepMesh(first, second, closed, facing);
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1,
                                                 {0.0f, HostHeight(host) + kBandLift, 0.0f});
    if (!node)
        return nullptr;
    if (!node->Materials().empty()) {
        quvavr::SMaterial& material = node->Materials()[0];
        material.MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
        material.EmissiveColor = irr::video::SColor(colour);
        material.DiffuseColor = irr::video::SColor(0x00FFFFFF);
        // The picture is kept in the document, so the bands of one document share a single
        // texture.
        material.Texture1 = GetLightBandTexture(*context.scene.getVideoDriver(), context.document.lightBandTexture);
        material.CastShadow = false;
        material.SelfIllumination = true;
    }
    quvavr::SetNodeKind(node, NodeKindLightBand);
    node->setName(("灯带" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    quvavr::SetNodeText(node, "Info", LightBandText(HostHandle(context.scene, host), width, closed, first, second));
    context.AddToNodeList(node);
    return node;
}

// The board rises straight up from the outline, from 0 to 2 above the host. The band in front of
// it starts at 0.5, so a band of width 1 ends at 1.5, below the board's top edge.
void AddBaffleNode(SceneBuild& context, irr::scene::ISceneNode* host, const PointList& points, bool closed,
                   bool facing)
{
    const auto mesh = BuildSweepMesh(points, WithHeight(points, kBaffleHeight), closed, facing);
    quvavr::MeshNode* node =
        quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1, {0.0f, HostHeight(host), 0.0f});
    if (!node)
        return;
    SetMeshColour(node, kWhite);
    node->setName(("灯槽挡板" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    context.AddToNodeList(node);
}

// The points of the host's circle in scene units, stretched by the host's scale.
PointList HostCirclePoints(irr::scene::ISceneNode* host)
{
    CircleOutline circle;
    circle.centre = {InfoNumber(host, "Info", "cx"), InfoNumber(host, "Info", "cy"), 0.0};
    circle.radius = InfoNumber(host, "Info", "radius");
    // The points come back round the origin, which lets the loop below stretch them before moving
    // them to the centre.
    circle.GeneratePoints();
    const vector3df scale = host ? host->getScale() : vector3df(1.0f, 1.0f, 1.0f);
    const vector3df origin = ScaleToScene(circle.centre.x, circle.centre.y, 0.0);
    PointList points;
    points.reserve(circle.outline.points.size());
    for (const Vec3d& p : circle.outline.points) {
        const vector3df q = ScaleToScene(p.x, p.y, p.z);
        // Scaling comes before the shift, so the host's scale changes the radius and leaves the
        // centre in place. With cx 2000, radius 1000 and an x scale of 1.5, point 0 lands at 1.5 *
        // 10 + 20 = 35. The plan's y becomes the scene's z.
        points.push_back({scale.X * q.X + origin.X, 0.0f, scale.Z * q.Y + origin.Y});
    }
    return points;
}

}  // namespace

// Lays the band against the inner edge of the surround: both band edges are offsets of the same
// closed outline, one at the depth and one a width further on.
irr::scene::ISceneNode* BuildCeilingLightBand(SceneBuild& context, irr::scene::ISceneNode* host,
                                              std::uint32_t colour, float width)
{
    const std::string objData = quvavr::GetNodeText(host, "ObjData");
    const std::string plineData = GetRecordValue("PlineData", objData);
    PointList outline;
    float depth = 0.0f;
    // Outline and depth are taken from the same attribute, since each attribute describes the
    // ceiling in its own point format. Either way the outline ends up at height 0.
    if (!plineData.empty()) {
        outline = WithHeight(ParseMmPoints(plineData), 0.0f);
        depth = static_cast<float>(protocol::MmToScene(InfoNumber(host, "ObjData", "thdepth")));
    } else {
        outline = ParsePlanPoints(GetRecordValue("pline", quvavr::GetNodeText(host, "Info")), 0.0f);
        depth = static_cast<float>(protocol::MmToScene(InfoNumber(host, "Info", "thdepth")));
    }
    // The width follows the depth's sign, so the band continues away from the outline. Depth 6 and
    // width 1 give offsets 6 and 7; depth -6 gives -6 and -7.
    const float signedWidth = depth < 0.0f ? -width : width;
    const PointList first = OffsetPolyline(outline, true, depth);
    // The far edge is raised by the same width it is moved sideways, so the strip slopes up at 45
    // degrees.
    const PointList second = WithHeight(OffsetPolyline(outline, true, depth + signedWidth), width);
    return AddBandNode(context, host, first, second, true, signedWidth > 0.0f, colour, width);
}

// The first edge is the outline itself. The stored polyline wins over the circle, which is worked
// out only when there is no "pline".
irr::scene::ISceneNode* BuildLightBandAlongPolyline(SceneBuild& context, irr::scene::ISceneNode* host,
                                                    std::uint32_t colour, float width, bool closed)
{
    const std::string pline = GetRecordValue("pline", quvavr::GetNodeText(host, "Info"));
    const PointList outline = pline.empty() ? HostCirclePoints(host) : ParsePlanPoints(pline, 0.0f);
    // The sign of the area tells which way round the outline was drawn, so the band keeps its side
    // when the point order is reversed. An area of 0, such as a straight line's, counts as
    // positive here.
    const float signedWidth = PolygonAreaXZ(outline) < 0.0f ? -width : width;
    const PointList second = WithHeight(OffsetPolyline(outline, closed, signedWidth), width);
    return AddBandNode(context, host, outline, second, closed, signedWidth > 0.0f, colour, width);
}

irr::scene::ISceneNode* BuildLightTroughFromText(SceneBuild& context, irr::scene::ISceneNode* host,
                                                 std::string_view outline, std::uint32_t colour, float width,
                                                 bool closed, bool baffle)
{
    return BuildLightTroughFromPoints(context, host, ParsePlanPoints(outline, 0.0f), colour, width, closed, baffle);
}

// The parsed-text variant ends here too, so side, baffle and band are decided in one place. An
// outline of area 0 keeps the width's own sign, as it also does in BuildLightBandAlongPolyline.
irr::scene::ISceneNode* BuildLightTroughFromPoints(SceneBuild& context, irr::scene::ISceneNode* host,
                                                   const PointList& points, std::uint32_t colour, float width,
                                                   bool closed, bool baffle)
{
    // The opposite side from BuildLightBandAlongPolyline: a trough lies outside its outline.
    const float signedWidth = PolygonAreaXZ(points) > 0.0f ? -width : width;
    // The board uses the same facing as the band and is listed before it. It is not returned;
    // callers reach it only through the node list.
    if (baffle)
        AddBaffleNode(context, host, points, closed, signedWidth > 0.0f);
    // A negative width moves the band to the other side of the outline, but the far edge must
    // still rise, hence the absolute value. Area above 0 with width 1 offsets by -1, with width -1
    // by 1, and both rise by 1.
    const PointList second = WithHeight(OffsetPolyline(points, closed, signedWidth), std::fabs(width));
    return AddBandNode(context, host, points, second, closed, signedWidth > 0.0f, colour, width);
}

// Takes the items one by one; an item that is skipped does not stop those after it. For
// "outline^16777215,200" the colour is 0xFFFFFF and the band is 2 units wide.
void BuildHoleLightBands(SceneBuild& context, std::string_view holes, irr::scene::ISceneNode* host)
{
    const TextList items = SplitByDelimiter(holes, "$");
    for (irr::u32 i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (item.find('^') == std::string::npos)
            continue;
        const TextList parts = SplitByDelimiter(item, "^");
        if (parts.size() < 2)
            continue;
        const TextList band = SplitByDelimiter(parts[1], ",");
        if (band.size() < 2)
            continue;  // no width: no band
        const auto colour = static_cast<std::uint32_t>(platform::text::ParseInt(band[0]));
        const float width = static_cast<float>(protocol::MmToScene(ParseRecordNumber(band[1])));
        // The returned band can be dropped, since AddBandNode has already put it in the node list.
        // An opening's outline is a ring, so the band is closed.
        BuildLightTroughFromText(context, host, parts[0], colour, width, true, false);
    }
}

}  // namespace lib3d
