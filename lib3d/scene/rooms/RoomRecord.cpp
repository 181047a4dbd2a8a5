// The extras that hang on a room outline, built before the room itself.
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/SurfaceMeshes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingBuilders.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "lib3d/scene/geometry/FlatMeshes.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "lib3d/scene/rooms/RoomBuilder.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lib3d {
namespace {

constexpr float kSlabBelowFloor = 3.1f;   // the raised floor's slab lies 310 mm down
constexpr float kSlabAboveCeiling = 0.1f;
constexpr float kEdgeStripDepth = 0.25f;

bool HasArcs(std::string_view outline)
{
    const std::size_t at = outline.find(";A;");
    return at != std::string_view::npos && at > 0;
}

// A structural slab under the floor or over the ceiling: the outline's flat polygon.
void AddStructuralSlab(SceneBuild& context, std::string_view outline, bool flip, float height,
                       const char* name, int kind)
{
    const auto mesh = BuildFlatPolygonMeshFromText(0.0f, outline, flip);
    if (!mesh)
        return;
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1, {0.0f, height, 0.0f});
    if (!node)
        return;
    SetMeshColour(node, kWhite);
    context.AddToNodeList(node);
    node->setName(name);
    quvavr::SetNodeKind(node, kind);
}

void AddOutlineOnce(SceneBuild& context, irr::scene::ISceneNode* node)
{
    if (context.document.wireState >= 1 && !context.document.outlines.HasNamedOutline(node->getName()))
        AddWireOutline(context.document.outlines, context.OutlineSettings(), node);
}

// The edge strip of an integrated ceiling: the edge section swept round the room, or a plain
// white strip 25 mm deep and 10 mm high when the scene names no section.
void AddCeilingEdge(SceneBuild& context, const RoomRecordSettings& settings, std::string_view outline,
                    double area)
{
    const PointList points = ParsePlanPoints(outline, 0.0f);
    if (!settings.edgeFile.empty()) {
        irr::scene::ISceneNode* cornice =
            BuildCeilingCornice(context, points, context.document.ceilingEdgeHeight, settings.edgeWidth, settings.edgeHeight,
                                settings.edgeFile, true, 1, HasArcs(outline));
        if (cornice)
            ApplySectionPicture(context, cornice, settings.edgeFile, settings.edgeHeight);
        return;
    }
    const auto mesh = BuildSurroundCeilingMesh(points, 0.1f, true, area < 0.0 ? -kEdgeStripDepth : kEdgeStripDepth);
    quvavr::MeshNode* node = quvavr::AddMeshNode(context.scene, mesh->getMesh(0), nullptr, -1,
                                                 {0.0f, context.document.ceilingEdgeHeight - 0.1f, 0.0f});
    if (!node)
        return;
    SetMeshColour(node, kWhite);
    for (quvavr::SMaterial& material : node->Materials())
        material.EmissiveColor = irr::video::SColor(255, 128, 128, 128);
    context.AddToNodeList(node);
    node->setName(("收边条" + IntToText(static_cast<int>(context.NameCount()))).c_str());
    AddOutlineOnce(context, node);
}

// The newest light band listed after position `from` of the node list, or null.
irr::scene::ISceneNode* NewestBandSince(const SceneBuild& context, std::size_t from)
{
    for (std::size_t i = context.document.nodeList.size(); i-- > from;) {
        if (quvavr::GetNodeKind(context.document.nodeList[i]) == NodeKindLightBand)
            return context.document.nodeList[i];
    }
    return nullptr;
}

struct SurroundKeys {
    std::string thickness;  // "ththick", mm
    std::string depth;      // "thdepth", mm
    std::string trough;     // "thcao": "1" with a light trough
};

void AddSurroundCeiling(SceneBuild& context, std::string_view record, const SurroundKeys& keys, double area)
{
    const std::string outline = GetRecordValue("array", record);
    const std::string topZpos = GetRecordValue("topzpos", record);
    const float thickness = static_cast<float>(protocol::MmToScene(ParseRecordNumber(keys.thickness)));
    float depth = static_cast<float>(protocol::MmToScene(ParseRecordNumber(keys.depth)));
    if (area < 0.0)
        depth = -depth;
    const float top =
        topZpos.empty() ? 26.0f : static_cast<float>(protocol::MmToScene(platform::text::ParseInt(topZpos))) - thickness;
    const bool trough = keys.trough == "1";

    const std::size_t listed = context.document.nodeList.size();
    irr::scene::ISceneNode* node =
        BuildSurroundCeiling(context, ParsePlanPoints(outline, 0.0f), top, thickness, depth, trough);
    if (!node)
        return;
    if (trough) {
        quvavr::SetNodeText(node, "Info",
                            "depth=" + IntToText(static_cast<int>(ParseRecordNumber(keys.depth) - 150.0)) + "&pline=" + outline);
        // The trough's own band takes the saved band materials; the cornice made after it is
        // the newest node, so the band is looked for among the nodes this ceiling added.
        const std::string materials = GetRecordValue("daimat3d", record);
        irr::scene::ISceneNode* band = NewestBandSince(context, listed);
        if (!materials.empty() && band)
            ApplyMaterialSummary(*context.scene.getVideoDriver(), context.document, band, Base64DecodeString(materials));
    }
    AddOutlineOnce(context, node);

    if (GetRecordValue("toplight", record) == "1") {
        const std::string spacingText = GetRecordValue("lightdis", record);
        const float spacing =
            spacingText.empty() ? 20.0f : static_cast<float>(protocol::MmToScene(ParseRecordNumber(spacingText)));
        const PointList row = OffsetPolyline(ParsePlanPoints(outline, top - 0.1f), true, depth * 0.5f);
        AddDownlightRow(context, row, true, spacing);
    }
}

}  // namespace

void BuildRoomRecord(SceneBuild& context, const RoomRecordSettings& settings, std::string_view record)
{
    const std::string outline = GetRecordValue("array", record);
    const double area = platform::text::ParseDouble(GetRecordValue("area", record));
    if (!(std::fabs(area) > 1.0))
        return;
    // The room builder sets the rotation again the same way; the extras see it first.
    context.document.floorTextureRotation = FloorTextureRotationOf(context.document.globalSettingsText, record);

    const float elevation = static_cast<float>(protocol::MmToScene(ParseRecordNumber(GetRecordValue("zpos", record))));
    const std::string topZpos = GetRecordValue("topzpos", record);
    if (settings.slabBelowState == 1)
        AddStructuralSlab(context, outline, area > 0.0, elevation - kSlabBelowFloor, "地板层地面", NodeKindFloor);
    if (!topZpos.empty() && settings.slabAboveState == 1)
        AddStructuralSlab(
            context, outline, area <= 0.0,
            elevation + static_cast<float>(protocol::MmToScene(ParseRecordNumber(topZpos))) + kSlabAboveCeiling,
            "吊顶层顶面", NodeKindCeiling);
    if (context.document.ceilingEdgeMode == 1)
        AddCeilingEdge(context, settings, outline, area);

    // A scene "GsetData" record decides the surround ceiling for every room, empty keys included.
    const std::string_view source = context.document.globalSettingsText.empty() ? record : context.document.globalSettingsText;
    const SurroundKeys keys{GetRecordValue("ththick", source), GetRecordValue("thdepth", source),
                            GetRecordValue("thcao", source)};
    if (!keys.thickness.empty() && !keys.depth.empty())
        AddSurroundCeiling(context, record, keys, area);

    if (!topZpos.empty() && GetRecordValue("topline", record) == "1") {
        float y = static_cast<float>(protocol::MmToScene(platform::text::ParseInt(topZpos)));
        if (!keys.thickness.empty())
            y -= static_cast<float>(protocol::MmToScene(platform::text::ParseInt(keys.thickness)));
        (void)BuildCeilingCornice(context, ParsePlanPoints(outline, 0.0f), y, 1.0f, 1.0f,
                                  context.moduleFolder + "\\thshape.xml", true, 1, HasArcs(outline));
    }
    BuildRoomFromRecord(context, record);
}

}  // namespace lib3d
