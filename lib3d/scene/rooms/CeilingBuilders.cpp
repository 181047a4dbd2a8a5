// Surround, section and shaped ceilings.
#include "lib3d/scene/rooms/CeilingBuilders.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/SurfaceMeshes.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/ShapeXml.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "lib3d/scene/geometry/FlatMeshes.h"
#include "lib3d/scene/rooms/LightBands.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <cmath>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;
using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;

// Builds three kinds of ceiling node from outlines: a ring around a room, a profile swept along a
// line, and a flat slab of free shape. Each converts its input to scene units, makes a mesh or has
// a cornice built, and returns the node, or null when none could be made. The ring and the profile
// also write their measures into the node's texts and can add a light band, which is made after
// the node because it is built for that node and placed by its height.
constexpr float kTroughStep = 1.5f;    // the trough's step lies 150 mm nearer the outline
constexpr float kTroughLevel = 0.5f;   // height of the trough's floor in the ceiling
constexpr int kTroughMaterial = 4;     // the trough step's inner face, lit brighter
constexpr std::string_view kTroughCornice = "\\thshape.xml";

double CeilingNumber(std::string_view text)
{
    return ParseRecordNumber(text);
}

// Millimetres of a scene length, truncated toward zero.
std::string MillimetreText(float value)
{
    return IntToText(static_cast<int>(protocol::SceneToMm(value)));
}

// Every buffer of the meshes, in order, in one new mesh.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> JoinMeshes(irr::scene::IAnimatedMesh& a, irr::scene::IAnimatedMesh& b)
{
    std::vector<BufferPtr> buffers;
    for (irr::scene::IAnimatedMesh* mesh : {&a, &b}) {
        // Only frame 0 is read, and its buffers are shared with the new mesh rather than copied.
        const irr::scene::IMesh* frame = mesh->getMesh(0);
        for (irr::u32 i = 0; i < frame->getMeshBufferCount(); ++i)
            buffers.push_back(BufferPtr::Grab(frame->getMeshBuffer(i)));
    }
    return CreateAnimatedMesh(buffers);
}

// The list is taken by value, so the caller's points keep their own height.
PointList AtHeight(PointList points, float y)
{
    for (irr::u32 i = 0; i < points.size(); ++i)
        points[i].Y = y;
    return points;
}

// Points are separated by ";" and coordinates by ",": (1, 0, 2.5) and (3, 0, 2.5) give
// "PlineData=100,0,250;300,0,250".
std::string PlineDataText(const PointList& points)
{
    std::string text = "PlineData=";
    for (irr::u32 i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += ";";
        text += MillimetreText(points[i].X) + "," + MillimetreText(points[i].Y) + "," + MillimetreText(points[i].Z);
    }
    return text;
}

bool BeginsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Only the first occurrence is looked at, so a text that opens with the part gives false even if
// the part comes again later.
bool HoldsAfterFirst(std::string_view text, std::string_view part)
{
    const std::size_t at = text.find(part);
    return at != std::string_view::npos && at > 0;
}

}  // namespace

irr::scene::ISceneNode* BuildSurroundCeiling(SceneBuild& context, const PointList& points, float top,
                                             float thickness, float depth, bool withTrough)
{
    // The step shortens the depth toward zero whichever sign it has: 6 becomes 4.5 and -6 becomes
    // -4.5.
    const float innerDepth = depth >= 0.0f ? depth - kTroughStep : depth + kTroughStep;
    quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh;
    if (withTrough) {
        // The trough is made of two rings, a lower one 0.5 thick at full depth and an upper one
        // from 0.5 at the shorter depth. A thickness of 3 leaves 2.5 for the upper ring, so the
        // thickness must be above 0.5.
        const auto lower = BuildSurroundCeilingMesh(points, kTroughLevel, true, depth);
        const auto upper =
            BuildSurroundCeilingMesh(AtHeight(points, kTroughLevel), thickness - kTroughLevel, true, innerDepth);
        mesh = JoinMeshes(*lower, *upper);
    } else {
        mesh = BuildSurroundCeilingMesh(points, thickness, true, depth);
    }
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1, {0.0f, top, 0.0f});
    if (!node)
        return nullptr;
    CacheSceneMesh(context.document, mesh->getMesh(0));
    SetMeshColour(node, kWhite);
    const auto materials = node->Materials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // The index counts buffers in the joined mesh, so it depends on the lower ring being
        // joined first.
        if (withTrough && i == kTroughMaterial) {
            materials[i].EmissiveColor = irr::video::SColor(0xFF969696);
            materials[i].SelfIlluminationLevel = 2.0f;
        } else {
            materials[i].EmissiveColor = irr::video::SColor(0xFF808080);
        }
    }
    context.AddToNodeList(node);
    node->setName(("环绕吊顶" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    quvavr::SetNodeKind(node, NodeKindCeiling);
    const std::string info = "thdepth=" + MillimetreText(depth) + "&ththick=" + MillimetreText(thickness);
    quvavr::SetNodeText(node, "Info", info);
    // Info carries the measures alone, while ObjData puts the outline in front of them.
    quvavr::SetNodeText(node, "ObjData", PlineDataText(points) + "&" + info);

    if (withTrough) {
        // The band follows the outline offset by the upper ring's depth, so it runs along the back
        // of the step; its height is set afterwards to the trough's floor.
        irr::scene::ISceneNode* band = BuildLightTroughFromPoints(
            context, node, OffsetPolyline(points, true, innerDepth), LightBandColour, kTroughStep, true, false);
        if (band)
            band->setPosition({0.0f, top + kTroughLevel, 0.0f});
        (void)BuildCeilingCornice(context, OffsetPolyline(points, true, depth), top + 1.0f, 1.0f, 1.0f,
                                  context.moduleFolder + std::string(kTroughCornice), true, 1, false);
    }
    return node;
}

irr::scene::ISceneNode* BuildSectionCeiling(SceneBuild& context, std::string_view record, int mode)
{
    const float elevation = static_cast<float>(protocol::MmToScene(CeilingNumber(GetRecordValue("zpos", record))));
    // The width and height are kept as text too, so that Info repeats the record's own figures
    // instead of converted ones.
    const std::string widthText = GetRecordValue("sectw", record);
    const std::string heightText = GetRecordValue("secth", record);
    const float width = static_cast<float>(protocol::MmToScene(CeilingNumber(widthText)));
    const float height = static_cast<float>(protocol::MmToScene(CeilingNumber(heightText)));
    const bool closed = GetRecordValue("closed", record) == "1";
    const std::string outline = GetRecordValue("array", record);
    const std::string sectionFile = GetRecordValue("sectfile", record);
    // Circular ceilings and outlines with arcs sweep in one smoothed piece.
    const bool smooth =
        BeginsWith(GetRecordValue("name", record), "圆形吊顶") || HoldsAfterFirst(outline, ";A;");
    PointList points = ParsePlanPoints(outline, 0.0f);

    // The cornice is given its top height, while zpos is the lower edge: zpos 2600 and secth 200
    // give 26 + 2 = 28.
    irr::scene::ISceneNode* node = BuildCeilingCornice(context, points, height + elevation, width, height,
                                                       sectionFile, closed, mode, smooth);
    if (!node)
        return nullptr;
    ApplySectionPicture(context, node, sectionFile, height);
    quvavr::SetNodeText(node, "Info",
                        "sectfile=" + sectionFile + "&sectw=" + widthText + "&secth=" + heightText
                            + (closed ? "&closed=1" : "&closed=0") + "&pline=" + outline);

    // Without a light the ceiling is complete here, and the section file is not read for light
    // data.
    if (GetRecordValue("light", record) != "1")
        return node;
    // The light data come from the section file the cornice was made from (it may have been
    // found under "\sects\" rather than at the record's path).
    QvShapesProfile profile;
    (void)ReadQvShapesXml(GetRecordValue("SectFile", quvavr::GetNodeText(node, "ObjData")), profile);
    // lightx scales the width used for a trough, and 0 means the full width: a width of 4 with
    // lightx 0.5 gives 2.
    const float factor = profile.lightx != 0.0 ? static_cast<float>(profile.lightx) : 1.0f;
    const bool baffle = GetRecordValue("type", record) != "3";
    irr::scene::ISceneNode* band = nullptr;
    // With mode -1 the band follows the polyline at the unscaled width, and lightx has no effect.
    if (mode == -1) {
        band = BuildLightBandAlongPolyline(context, node, LightBandColour, width, closed);
    } else if (points.size() == 2) {
        // A single segment is reversed before the band is built, and the band is open whatever the
        // record says. The node was made from the original order already, so the swap does not
        // touch it.
        std::swap(points[0], points[1]);
        band = BuildLightTroughFromPoints(context, node, points, LightBandColour, width * factor, false, baffle);
    } else {
        band = BuildLightTroughFromText(context, node, outline, LightBandColour, width * factor, closed, baffle);
    }
    if (band) {
        vector3df position = band->getPosition();
        // X and Z stay as the builder set them. The height starts at the node's own and, when
        // lighty is set, goes down by the section height and up by lighty: height 2 and lighty 50
        // mm give -1.5.
        position.Y = node->getPosition().Y;
        if (profile.lighty != 0.0)
            position.Y += -height + static_cast<float>(protocol::MmToScene(profile.lighty));
        band->setPosition(position);
    }
    return node;
}

// The outline gives the shape and the record's width and length give the final size, so the slab
// is built as drawn and then scaled. The node is returned without a name, an Info text or an entry
// in nodeList.
irr::scene::ISceneNode* BuildShapedCeiling(SceneBuild& context, CeilingShapeRecord record)
{
    PointList outline;
    outline.reserve(record.outline.points.size());
    // Plan x is negated and plan y becomes z: (1000, 2000) turns into (-10, 0, 20).
    for (const Vec3d& p : record.outline.points)
        outline.push_back(
            {static_cast<float>(-protocol::MmToScene(p.x)), 0.0f, static_cast<float>(protocol::MmToScene(p.y))});
    // The sign of the area depends on the direction of the outline, so its absolute value is
    // tested. Rejecting less than 1 square unit also rules out an outline without extent in x or
    // z, which would make the scale below divide by zero.
    if (std::fabs(PolygonAreaXZ(outline)) < 1.0f)
        return nullptr;
    const auto mesh = BuildSlabMeshFromPoints(outline, static_cast<float>(protocol::MmToScene(record.height)), false);
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, 3);
    if (!node)
        return nullptr;
    quvavr::SetNodeKind(node, NodeKindCeiling);
    node->setPosition(PlanToScene(record.position.x, record.position.y, record.position.z));
    const RectXZ bounds = PointsBoundsXZ(outline);
    // Y keeps scale 1 because the slab already has its height. A width of 3000 mm over an outline
    // 15 units wide gives 30 / 15 = 2.
    node->setScale({static_cast<float>(protocol::MmToScene(record.width) / (bounds.xTo - bounds.xFrom)), 1.0f,
                    static_cast<float>(protocol::MmToScene(record.length) / (bounds.zTo - bounds.zFrom))});
    return node;
}

}  // namespace lib3d
