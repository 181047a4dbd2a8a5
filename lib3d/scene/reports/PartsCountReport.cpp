// The product quantity reports: lists of product keys, quantities, names and infos, built in
// parallel in order of first appearance.
#include "lib3d/scene/reports/PartsCountReport.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/NodeArray.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace lib3d {
namespace {

namespace text = platform::text;

void ReplaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    if (const std::size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

std::string Join(const std::vector<std::string>& entries)
{
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i)
        joined += (i ? "," : "") + entries[i];
    return joined;
}

std::string SizeText(const irr::scene::ISceneNode& node, const char* separator)
{
    const irr::core::vector3df size = GetNodeSize(node);
    return IntToText(RoundFloatToInt(size.X)) + separator + IntToText(RoundFloatToInt(size.Y)) + separator +
           IntToText(RoundFloatToInt(size.Z));
}

// An entry of the reports' lists, which are ","-joined and travel in "!"-joined texts.
std::string ListEntry(std::string_view text)
{
    return protocol::NestRecord(text, ",!");
}

// The lists of one report, an entry per product key; keys, names and infos as list entries.
struct ProductLists {
    std::vector<std::string> keys;
    std::vector<float> quantities;
    std::vector<std::string> names;
    std::vector<std::string> infos;
    std::vector<std::string> sizes;

    // A new key takes every value; a known key only adds the quantity. `info` is a record.
    void Add(const std::string& key, float quantity, const std::string& name, const std::string& info,
             const std::string& size)
    {
        std::string entry = ListEntry(key);
        if (const int index = IndexOfText(keys, entry); index >= 0) {
            quantities[static_cast<std::size_t>(index)] += quantity;
            return;
        }
        keys.push_back(std::move(entry));
        quantities.push_back(quantity);
        names.push_back(ListEntry(name));
        infos.push_back(ListEntry(info));
        sizes.push_back(size);
    }

    [[nodiscard]] std::string Quantities() const
    {
        std::vector<std::string> texts;
        for (const float quantity : quantities)
            texts.push_back(text::FormatG(quantity));
        return Join(texts);
    }

    [[nodiscard]] std::string Text(bool withSizes) const
    {
        std::string text = "&gmxh=" + Join(keys) + "&gmsl=" + Quantities() + "&gmmc=" + Join(names) +
                           "&gminfo=" + Join(infos);
        if (withSizes)
            text += "&sizeinfo=" + Join(sizes);
        return text;
    }
};

// The Info text as the product lists carry it: without its "pline" pair, a beam's real size in
// PartsSpecs, optionally the base material of slot 0's product record.
std::string PreparedInfo(irr::scene::ISceneNode* node, std::string info, bool withBaseMaterial)
{
    if (const std::string pline = GetRecordValue("pline", info); !pline.empty())
        ReplaceFirst(info, "&pline=" + pline, "");
    if (Contains(GetRecordValue("PartsName", info), "梁") || Contains(GetRecordValue("PSTypeName", info), "梁"))
        ReplaceFirst(info, "PartsSpecs=" + GetRecordValue("PartsSpecs", info), "PartsSpecs=" + SizeText(*node, "*"));
    if (withBaseMaterial) {
        const auto materials = quvavr::NodeMaterials(node);
        const std::string base = materials.empty() ? std::string()
                                                   : GetRecordValue("BaseMat", materials.front().ProductRecord);
        if (!base.empty())
            info += "&BaseMat=" + base;
    }
    return info;
}

// The products laid on one face, each counted by its laid area as a material's `area` is.
void CountLaidProducts(const FaceMaterialEntry& face, std::string_view seller, ProductLists& lists)
{
    for (const std::string& laid : SplitByDelimiter(face.laidProducts, ",")) {
        const std::string record = protocol::UnnestRecord(laid);
        const std::string key = GetRecordValue("PartsNumber", record);
        if (key.empty() || (!seller.empty() && !Contains(GetRecordValue("SalesName", record), seller)))
            continue;
        lists.Add(key, QuantityOfText(GetRecordValue("area", record)), GetRecordValue("PartsName", record), record, {});
    }
}

ProductLists CountProducts(const SceneDocument& document, std::string_view seller, bool withBaseMaterial)
{
    ProductLists lists;
    const auto laidFaces = LaidFacesByNode(document.faceMaterialTable);
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (const auto laid = laidFaces.find(node); laid != laidFaces.end())
            for (const FaceMaterialEntry* face : laid->second)
                CountLaidProducts(*face, seller, lists);
        const std::string info = node ? quvavr::GetNodeText(node, "Info") : std::string();
        const std::string key = GetRecordValue("PartsNumber", info);
        if (info.empty() || key.empty())
            continue;
        if (!seller.empty() && !Contains(GetRecordValue("SalesName", info), seller))
            continue;
        const bool measured = GetRecordValue("SubType", info) == "0" && GetRecordValue("jisuanfa", info) != "0";
        lists.Add(key, ComputeAreaByMethod(node), GetRecordValue("PartsName", info),
                  PreparedInfo(node, info, withBaseMaterial), measured ? SizeText(*node, "*") : std::string());
    }
    return lists;
}

std::string WallProductsOfFloor(const SceneWrite& scene, irr::scene::ISceneNode* floor,
                                std::string_view typeFilter)
{
    ProductLists lists;
    float lastWallHeight = 0.0f;
    for (irr::scene::ISceneNode* wall : scene.document.structureList) {
        if (!wall || quvavr::GetNodeKind(wall) != NodeKindWall || scene.host.FindFloorUnderNode(*wall) != floor)
            continue;
        const std::string info = quvavr::GetNodeText(wall, "Info");
        const std::string key = GetRecordValue("PartsID", info);
        if (key.empty())
            continue;
        const irr::core::vector3df size = GetNodeSize(*wall);
        if (typeFilter.empty() || Contains(GetRecordValue("PSTypeName", info), typeFilter))
            lists.Add(key, size.X, GetRecordValue("PartsName", info), PreparedInfo(wall, info, false), {});
        lastWallHeight = size.Z;
    }
    const double rise = RoomCeilingHeight(scene, floor) - floor->getAbsolutePosition().Y;
    const double height = rise > 1.0 ? protocol::SceneToMm(rise) : lastWallHeight;
    return "gmxh=" + Join(lists.keys) + "&gmsl=" + lists.Quantities() + "&gmmc=" + Join(lists.names) +
           "&gminfo=" + Join(lists.infos) + "&gmwh=" + text::FormatG(height);
}

}  // namespace

std::string ReportPartsCount(const SceneDocument& document, std::string_view seller)
{
    const ProductLists lists = CountProducts(document, seller, true);
    if (lists.keys.empty())
        return {};
    return protocol::HostEventText(protocol::HostEvent::PartsCount) + lists.Text(true);
}

std::string ReportPartsCountByRoom(const SceneDocument& document, std::string_view seller, bool withCompositions,
                                   const std::vector<ReportLine>& lines)
{
    ProductLists lists = CountProducts(document, seller, false);
    for (const ReportLine& line : lines) {
        if (seller.empty() || Contains(GetRecordValue("SalesName", line.info), seller))
            lists.Add(line.key, line.quantity, line.name, line.info, line.size);
    }
    if (lists.keys.empty()) {
        if (withCompositions)
            static_cast<void>(platform::ui::MessageBox("没有产品数据。", "软件提示", platform::ui::Buttons::Ok,
                                                       platform::ui::Icon::Information));
        return {};
    }
    float area = 0.0f;
    double length = 0.0;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!node || quvavr::GetNodeKind(node) != NodeKindFloor)
            continue;
        area += ComputeAreaByMethod(node);
        length += text::ParseDouble(GetRecordValue("plength", quvavr::GetNodeText(node, "Info")));
    }
    return protocol::HostEventText(protocol::HostEvent::PartsCount) + lists.Text(true) + "&RoomSumArea=" + text::FormatG(area) +
           "&RoomLength=" + text::FormatG(length);
}

std::string ReportPartsBySeller(const SceneDocument& document, std::string_view names)
{
    std::string report;
    const TextList sellers = SplitByDelimiter(names, "!");
    for (irr::u32 i = 0; i < sellers.size(); ++i) {
        const std::string counted = ReportPartsCountByRoom(document, sellers[i], false);
        if (counted.empty())
            continue;
        report += "sales=" + sellers[i] + "&gmxh=" + GetRecordValue("gmxh", counted) +
                  "&gmsl=" + GetRecordValue("gmsl", counted) + "&gmmc=" + GetRecordValue("gmmc", counted);
        if (i + 1 != sellers.size())
            report += '!';
    }
    return report;
}

std::string ReportRoomSubParts(const SceneWrite& scene, irr::scene::ISceneNode* floor,
                               std::string_view typeFilter)
{
    std::string report =
        protocol::HostEventText(protocol::HostEvent::RoomSubParts, "floorarea", text::FormatG(ComputeAreaByMethod(floor)));
    ProductLists lists;
    for (irr::scene::ISceneNode* node : scene.document.nodeList) {
        if (!node || !floor || quvavr::GetNodeKind(node) != NodeKindModel)
            continue;
        const std::string info = quvavr::GetNodeText(node, "Info");
        const std::string key = GetRecordValue("PartsNumber", info);
        if (key.empty() || (!typeFilter.empty() && GetRecordValue("PSTypeName", info) != typeFilter))
            continue;
        const irr::core::aabbox3df box = WorldBox(*node);
        const irr::core::vector3df top(box.getCenter().X, box.MaxEdge.Y, box.getCenter().Z);
        if (scene.host.FindFloorUnderPoint(top) != floor)
            continue;
        lists.Add(key, ComputeAreaByMethod(node), GetRecordValue("PartsName", info), info, {});
    }
    if (!lists.keys.empty())
        report += lists.Text(false);
    return report;
}

std::string ReportWallProductsByRoom(const SceneWrite& scene, std::string_view typeFilter)
{
    std::string report;
    for (irr::scene::ISceneNode* floor : scene.document.nodeList) {
        if (!floor || quvavr::GetNodeKind(floor) != NodeKindFloor)
            continue;
        if (!report.empty())
            report += '!';
        report += WallProductsOfFloor(scene, floor, typeFilter);
    }
    return report;
}

std::string NumberRoomsAndCabinets(const SceneDocument& document)
{
    std::vector<std::string> names;
    for (irr::scene::ISceneNode* floor : document.nodeList) {
        if (!floor || quvavr::GetNodeKind(floor) != NodeKindFloor)
            continue;
        const int index = document.surfaceRecordList.IndexOfSurfaceRecord(floor);
        names.push_back(index >= 0 ? document.surfaceRecordList[static_cast<std::size_t>(index)].roomName
                                   : std::string("未命名房间"));
    }
    return Join(names);
}

double RoomCeilingHeight(const SceneWrite& scene, irr::scene::ISceneNode* floor)
{
    if (!floor)
        return 0.0;
    NodeArray ceilings;
    for (irr::scene::ISceneNode* node : scene.document.nodeList) {
        if (quvavr::GetNodeKind(node) == NodeKindCeiling
            && scene.host.FindFloorUnderPoint(NodeBoxCentre(*node)) == floor)
            ceilings.push_back(node);
    }
    if (ceilings.empty())
        return WorldBox(*floor).MaxEdge.Y;
    double lowest = std::numeric_limits<double>::max();
    for (const irr::scene::ISceneNode* ceiling : ceilings)
        lowest = std::min(lowest, static_cast<double>(ceiling->getAbsolutePosition().Y));
    return lowest;
}

}  // namespace lib3d
