// The floor-picture and material reports: what covers the room's surfaces after the user's
// changes in 3D, for the plan to take over.
#include "lib3d/commands/reports/SurfaceReports.h"

#include "lib3d/session/SceneSession.h"
#include "lib3d/commands/materials/NodeTextureSize.h"
#include "lib3d/session/CasingLookups.h"
#include "lib3d/session/SkirtingPlaneIndex.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/Base64.h"
#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

#include <algorithm>
#include <optional>

namespace lib3d {
namespace {

namespace text = platform::text;

// Both reports walk nodeList and write records only for nodes that carry a plan name in Qv2dName,
// the key by which the plan finds its own element. ReportFloorMaps describes the picture on a
// floor or polyline. ReportMaterialData chooses a record builder by node kind, and ceilings, light
// bands, skirtings and casings travel inside the record of the floor, wall or opening they belong
// to. The wall builder also stores the skirting it finds in the wall's geometry record, so a later
// report need not search again.
constexpr std::size_t MaterialReportLimit = 649999;

// M(node): the node's material summary in Base64.
std::string MaterialCode(irr::scene::ISceneNode* node) { return Base64Encode(NodeMaterialSummary(node)); }

// A slot past the node's materials counts as having no texture: "&bitmap=" stays empty and the
// size and angle fields are left out.
std::string FloorMapRecord(irr::scene::ISceneNode* node, const std::string& planName, irr::u32 slot)
{
    std::string record = "qv2dname=" + planName + "&bitmap=";
    const auto materials = quvavr::NodeMaterials(node);
    const irr::video::ITexture* texture = slot < materials.size() ? materials[slot].Texture1 : nullptr;
    const std::string textureName = texture ? texture->getName().getPath().c_str() : "";
    record += textureName;
    if (!textureName.empty()) {
        const auto [width, length] = GetNodeTextureSize(node, slot);
        record += "&bmpw=" + text::FormatG(width) + "&bmpl=" + text::FormatG(length);
        record += "&imgw=" + text::FormatInt(texture->getOriginalSize().Width);
        record += "&imgl=" + text::FormatInt(texture->getOriginalSize().Height);
        // A texture name exists only if the slot was in range, so indexing here needs no second
        // test. A rotation of 30 is sent as 150.
        record += "&bmpa=" + text::FormatG(180.0f - materials[slot].TextureRotation);
    }
    // A floor whose Info starts with its area keeps the area to itself.
    if (const std::string info = quvavr::GetNodeText(node, "Info"); !info.empty()) {
        // Position 1 allows for one leading character, as in "&area=12". An Info without "area="
        // gives npos, which passes the test, so it is sent.
        const std::size_t area = info.find("area=");
        if (area != 0 && area != 1)
            record += "&info=" + protocol::PackProductRecord(info);
    }
    return record + '!';
}

// The ceiling is looked for above a point of the floor's first triangle, which lies on the floor
// itself. With no triangle or no ceiling the record ends after the floor's own material, without
// any of the ceiling keys.
std::string FloorMaterialRecord(const SceneSession& s, irr::scene::ISceneNode* floor)
{
    std::string record = "&material3d=" + MaterialCode(floor);
    const std::optional<irr::core::vector3df> point = FirstTrianglePoint(*floor);
    irr::scene::ISceneNode* ceiling = point ? s.FindCeilingAbovePoint(*point) : nullptr;
    if (!ceiling)
        return record;
    irr::scene::ISceneNode* ring = nullptr;
    irr::scene::ISceneNode* band = nullptr;
    bool cornice = false;
    // If several attachments of one sort hang under the ceiling, the last one in nodeList order is
    // reported. Spotlights and ceilings with other names are passed over.
    for (irr::scene::ISceneNode* node : CollectCeilingAttachments(s, ceiling)) {
        const int kind = quvavr::GetNodeKind(node);
        if (kind == NodeKindCeiling && std::string_view(node->getName()).starts_with("环绕吊顶"))
            ring = node;
        else if (kind == NodeKindLightBand)
            band = node;
        else if (kind == NodeKindCrownLine)
            cornice = true;
    }
    record += std::string("&ringtop=") + (ring ? "1" : "0");
    const std::string ringInfo = ring ? quvavr::GetNodeText(ring, "Info") : std::string();
    // Copied only when the ring's Info has a value; without a ring the Info is empty and neither
    // key appears.
    for (const char* key : {"thdepth", "ththick"})
        if (const std::string value = GetRecordValue(key, ringInfo); !value.empty())
            record += std::string("&") + key + '=' + value;
    record += std::string("&thcao=") + (band ? "1" : "0");
    record += std::string("&topline=") + (cornice ? "1" : "0");
    record += "&topmat3d=" + MaterialCode(ceiling);
    if (band)
        record += "&daimat3d=" + MaterialCode(band);
    return record;
}

// A wall without a geometry record reports its material alone, since both its side and its
// remembered skirting live in that record.
std::string WallMaterialRecord(const SceneSession& s, const SkirtingPlaneIndex& skirtings, irr::scene::ISceneNode* wall)
{
    std::string record = "&material3d=" + MaterialCode(wall);
    const WallGeometryRecordList& walls = s.document.wallRecordList;
    const int index = walls.IndexOfWallRecord(wall);
    if (index < 0)
        return record;
    // Held by reference so that the skirting stored below stays in the document's list after this
    // call.
    WallGeometryRecord& geometry = walls[static_cast<std::size_t>(index)];
    record += "&side=" + text::FormatInt(geometry.side);
    if (!geometry.skirtingNode) {
        // Grab takes a counted reference, so the remembered pointer stays valid even after the
        // scene drops the node; the listing test below depends on that.
        if (irr::scene::ISceneNode* skirting = skirtings.FindOnPlane(wall))
            geometry.skirtingNode = quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(skirting);
    }
    // A skirting deleted since it was remembered is no longer listed.
    if (geometry.skirtingNode && skirtings.Listed(geometry.skirtingNode.get()))
        record += "&tjmat3d=" + MaterialCode(geometry.skirtingNode.get());
    return record;
}

// The opening's own material is not sent, only that of the casing around it; hasframe tells the
// two cases apart.
std::string OpeningMaterialRecord(const SceneSession& s, irr::scene::ISceneNode* opening)
{
    std::string record = "&nodetype=4";
    if (irr::scene::ISceneNode* casing = FindCasingAroundNode(s, opening))
        return record + "&hasframe=1&framemat3d=" + MaterialCode(casing);
    return record + "&hasframe=0";
}

}  // namespace

// The cheap tests on kind and name come before the search for a ceiling, which runs only for the
// nodes left. Comparing the result with the given ceiling keeps out what hangs in other rooms.
// Pass a real ceiling: a null one would match nodes that have no ceiling above them.
std::vector<irr::scene::ISceneNode*> CollectCeilingAttachments(const SceneSession& s,
                                                               irr::scene::ISceneNode* ceiling)
{
    std::vector<irr::scene::ISceneNode*> attachments;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!node || Listed(s.document.structureList, node))
            continue;
        const int kind = quvavr::GetNodeKind(node);
        // "筒灯" is recognised by its base name, whatever its kind.
        if (kind != NodeKindCeiling && kind != NodeKindCrownLine && kind != NodeKindLightBand &&
            GetFileBaseName(node->getName()) != "筒灯")
            continue;
        if (s.FindCeilingAbovePoint(NodeBoxCentre(*node)) == ceiling)
            attachments.push_back(node);
    }
    return attachments;
}

// With no matching node the report is still the command head, so the host gets an answer each
// time.
std::string ReportFloorMaps(const SceneSession& s)
{
    std::string report = protocol::HostEventText(protocol::HostEvent::AllFloorMap) + "&!";
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (!node)
            continue;
        const std::string planName = quvavr::GetNodeText(node, "Qv2dName");
        const bool polyline = std::string_view(node->getName()).find("实多义线") != std::string_view::npos;
        // The name decides the slot: a node whose name holds "实多义线" reports material 1 even if its
        // kind is floor.
        if ((quvavr::GetNodeKind(node) == NodeKindFloor || polyline) && !planName.empty())
            report += FloorMapRecord(node, planName, polyline ? 1 : 0);
    }
    return report;
}

std::string ReportMaterialData(const SceneSession& s)
{
    std::string report = protocol::HostEventText(protocol::HostEvent::AllMatData) + "&";
    // Every wall asks for its skirting: the list is looked through once for all of them.
    const SkirtingPlaneIndex skirtings(s.document.nodeList);
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        // Tested between nodes, so no record is cut in half: at 649,999 characters another is
        // still added, at 650,000 the walk stops.
        if (report.size() > MaterialReportLimit)
            break;
        // A null node yields an empty name, so one test skips both null nodes and nodes unknown to
        // the plan.
        const std::string planName = node ? quvavr::GetNodeText(node, "Qv2dName") : std::string();
        if (planName.empty())
            continue;
        // The builders return text that starts with "&", which is why the plan name is written
        // before them. Other kinds add nothing, even with a plan name.
        switch (quvavr::GetNodeKind(node)) {
        case NodeKindFloor:
            report += "!qv2dname=" + planName + FloorMaterialRecord(s, node);
            break;
        case NodeKindWall:
            report += "!qv2dname=" + planName + WallMaterialRecord(s, skirtings, node);
            break;
        case NodeKindOpening:
            report += "!qv2dname=" + planName + OpeningMaterialRecord(s, node);
            break;
        default:
            break;
        }
    }
    return report;
}

}  // namespace lib3d
