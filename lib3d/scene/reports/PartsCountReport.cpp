// The product quantity reports: bills of products (protocol/ProductBill.h), their items in order
// of first appearance.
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
#include "protocol/ProductBill.h"
#include "protocol/ProductRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace lib3d {
namespace {

namespace text = platform::text;

// Walks the scene's nodes, reads the product record in each node's Info text and sums quantities
// per product into a bill that is written as host text. One shared count serves the whole-scene,
// by-room and by-seller reports; the sub-part and wall reports run their own loops because they
// must first ask which floor a node stands on. In each case items are collected with numeric sums,
// and the counts become text only when the bill is written. The lists are local to a call, so the
// reports share no state and can run in any order.
void ReplaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    if (const std::size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

// The comma goes before every entry but the first, so an empty list gives an empty text and an
// empty entry keeps its place: "A", "", "B" gives "A,,B".
std::string Join(const std::vector<std::string>& entries)
{
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i)
        joined += (i ? "," : "") + entries[i];
    return joined;
}

// Each side is rounded on its own, in the order X, Y, Z: with "*" as separator, 1200.4, 600 and
// 80.6 read "1200*600*81".
std::string SizeText(const irr::scene::ISceneNode& node, const char* separator)
{
    const irr::core::vector3df size = GetNodeSize(node);
    return IntToText(RoundFloatToInt(size.X)) + separator + IntToText(RoundFloatToInt(size.Y)) + separator +
           IntToText(RoundFloatToInt(size.Z));
}

// A report's bill, an item per product key and category, and the items' quantities as they are
// summed.
struct ProductLists {
    // The three lists run in parallel: index i is the same item in each, so items must enter
    // through Add. An item's own count stays empty until Bill() fills it.
    protocol::ProductBill bill;
    std::vector<float> quantities;
    std::vector<std::string> categories;  // each item's PSTypeName

    // A new key takes every value; a known key only adds the quantity. `info` is a record. A tile
    // laid on a floor and on a wall stands in two items, one under each category.
    void Add(std::string_view key, float quantity, std::string_view name, std::string_view info,
             std::string_view size)
    {
        // The category is read from the record text, so a caller that changes it must store it in
        // the record before calling Add.
        const std::string category(protocol::ValueOrEmpty(protocol::ReadProductRecord(info).typeName));
        // A linear search keeps the items in order of first appearance, which is the order they
        // are written in.
        for (std::size_t i = 0; i < bill.items.size(); ++i) {
            if (bill.items[i].number == key && categories[i] == category) {
                quantities[i] += quantity;
                return;
            }
        }
        bill.items.push_back({std::string(key), {}, std::string(name), std::string(info), std::string(size)});
        quantities.push_back(quantity);
        categories.push_back(category);
    }

    [[nodiscard]] bool Empty() const { return bill.items.empty(); }

    // The bill with its counts.
    [[nodiscard]] protocol::ProductBill Bill() const
    {
        // The counts go into a copy, so the sums stay numeric and more products can still be added
        // afterwards.
        protocol::ProductBill counted = bill;
        for (std::size_t i = 0; i < quantities.size(); ++i)
            counted.items[i].count = text::FormatG(quantities[i]);
        return counted;
    }

    // The leading "&" joins the bill to what stands before it, an event header or a "sales=" pair.
    [[nodiscard]] std::string Text(protocol::BillLists lists) const
    {
        return "&" + protocol::WriteProductBill(Bill(), lists);
    }
};

// The Info text as the bill carries it: without its "pline" pair, a beam's real size in
// PartsSpecs, optionally the base material of slot 0's product record.
std::string PreparedInfo(irr::scene::ISceneNode* node, std::string info, bool withBaseMaterial)
{
    // The value is read first because the text to erase is the whole pair with its leading "&";
    // only the first match is removed.
    if (const std::string pline = GetRecordValue("pline", info); !pline.empty())
        ReplaceFirst(info, "&pline=" + pline, "");
    protocol::ProductRecord product = protocol::ReadProductRecord(info);
    // A beam is told by "梁" in its name or its category, and its size is written only when the
    // record already has a specs field to replace.
    if (product.specs
        && (Contains(protocol::ValueOrEmpty(product.partsName), "梁")
            || Contains(protocol::ValueOrEmpty(product.typeName), "梁"))) {
        product.specs = SizeText(*node, "*");
        info = protocol::StoreProductRecord(product, info);
    }
    if (withBaseMaterial) {
        const auto materials = quvavr::NodeMaterials(node);
        // Only the first material is asked; a node without materials, or one whose base material
        // is empty, keeps its record as it is.
        const std::optional<std::string> base =
            materials.empty() ? std::nullopt : protocol::ReadProductRecord(materials.front().ProductRecord).baseMat;
        if (base && !base->empty())
            info = protocol::AppendBaseMat(info, *base);
    }
    return info;
}

// The product library's categories of tiles, by the surface they are for.
constexpr std::string_view FloorTiles = "地砖";
constexpr std::string_view WallTiles = "墙砖";

// The products laid on one face, each counted by its laid area as a material's `area` is. A tile
// is listed under the category of the surface it lies on, whichever the library files it under
// (a floor tile laid on a wall is a wall tile); stone and the other kinds keep their own.
void CountLaidProducts(const FaceMaterialEntry& face, std::string_view seller, ProductLists& lists)
{
    const int surface = quvavr::GetNodeKind(face.node.get());
    // On a node that is neither floor nor wall this stays empty, which switches off the change of
    // category below.
    const std::string_view surfaceTiles = surface == NodeKindFloor ? FloorTiles : surface == NodeKindWall ? WallTiles : "";
    for (const std::string& laid : SplitByDelimiter(face.laidProducts, ",")) {
        std::string record = protocol::UnnestRecord(laid);
        protocol::ProductRecord product = protocol::ReadProductRecord(record);
        const std::string key(protocol::ValueOrEmpty(product.partsNumber));
        // A product without a PartsNumber has no key to be listed under. An empty seller accepts
        // every product; otherwise it is enough that SalesName contains the seller's text.
        if (key.empty() || (!seller.empty() && !Contains(protocol::ValueOrEmpty(product.salesName), seller)))
            continue;
        const std::string_view category = protocol::ValueOrEmpty(product.typeName);
        // Only a tile filed under the other surface is changed: "地砖" on a wall becomes "墙砖". The
        // change is stored back into the record because Add takes the category from there, not
        // from the parsed product.
        if (!surfaceTiles.empty() && category != surfaceTiles && (category == FloorTiles || category == WallTiles)) {
            product.typeName = std::string(surfaceTiles);
            record = protocol::StoreProductRecord(product, record);
        }
        lists.Add(key, QuantityOfText(GetRecordValue("area", record)), protocol::ValueOrEmpty(product.partsName),
                  record, {});
    }
}

// One pass over nodeList. Products laid on a node's faces are added before the node's own product,
// which fixes the order of the items, and before the skips below, so a floor without a product of
// its own still contributes its tiles.
ProductLists CountProducts(const SceneDocument& document, std::string_view seller, bool withBaseMaterial)
{
    ProductLists lists;
    const auto laidFaces = LaidFacesByNode(document.faceMaterialTable);
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (const auto laid = laidFaces.find(node); laid != laidFaces.end())
            for (const FaceMaterialEntry* face : laid->second)
                CountLaidProducts(*face, seller, lists);
        const std::string info = node ? quvavr::GetNodeText(node, "Info") : std::string();
        const protocol::ProductRecord product = protocol::ReadProductRecord(info);
        const std::string_view key = protocol::ValueOrEmpty(product.partsNumber);
        if (info.empty() || key.empty())
            continue;
        if (!seller.empty() && !Contains(protocol::ValueOrEmpty(product.salesName), seller))
            continue;
        // A size entry is given only to products of SubType "0" whose area method is not "0"; a
        // missing method counts as not "0". The others get an empty size.
        const bool measured = product.subType == "0" && product.areaMethod != "0";
        lists.Add(key, ComputeAreaByMethod(node), protocol::ValueOrEmpty(product.partsName),
                  PreparedInfo(node, info, withBaseMaterial), measured ? SizeText(*node, "*") : std::string());
    }
    return lists;
}

// Walls come from structureList and belong to the floor that the host finds under them. Items are
// keyed by partsId and counted by wall width in millimetres, not by area: two walls of 3000 and
// 2500 with the same product and category give 5500.
std::string WallProductsOfFloor(const SceneWrite& scene, irr::scene::ISceneNode* floor,
                                std::string_view typeFilter)
{
    ProductLists lists;
    float lastWallHeight = 0.0f;
    for (irr::scene::ISceneNode* wall : scene.document.structureList) {
        if (!wall || quvavr::GetNodeKind(wall) != NodeKindWall || scene.host.FindFloorUnderNode(*wall) != floor)
            continue;
        const std::string info = quvavr::GetNodeText(wall, "Info");
        const protocol::ProductRecord product = protocol::ReadProductRecord(info);
        const std::string_view key = protocol::ValueOrEmpty(product.partsId);
        if (key.empty())
            continue;
        const irr::core::vector3df size = GetNodeSize(*wall);
        // The filter decides only what is listed. The height below is also taken from walls it
        // rejects, so the fallback height does not change with the filter.
        if (typeFilter.empty() || Contains(protocol::ValueOrEmpty(product.typeName), typeFilter))
            lists.Add(key, size.X, protocol::ValueOrEmpty(product.partsName), PreparedInfo(wall, info, false), {});
        lastWallHeight = size.Z;
    }
    // A rise of 1 unit (100 mm) or less is taken as no ceiling, since RoomCeilingHeight then
    // returns the top of the floor's own box. The height of the last wall with a partsId stands
    // in, or 0 when there is none; a rise of 28 gives 2800.
    const double rise = RoomCeilingHeight(scene, floor) - floor->getAbsolutePosition().Y;
    protocol::ProductBill bill = lists.Bill();
    bill.wallHeight = rise > 1.0 ? protocol::SceneToMm(rise) : lastWallHeight;
    return protocol::WriteProductBill(bill, protocol::BillLists::Infos);
}

}  // namespace

std::string ReportPartsCount(const SceneDocument& document, std::string_view seller)
{
    // This is the one report that asks for the base material in its records.
    const ProductLists lists = CountProducts(document, seller, true);
    if (lists.Empty())
        return {};
    return protocol::HostEventText(protocol::HostEvent::PartsCount) + lists.Text(protocol::BillLists::Sizes);
}

std::string ReportPartsCountByRoom(const SceneDocument& document, std::string_view seller, bool withCompositions,
                                   const std::vector<ReportLine>& lines)
{
    // The caller's lines join the same lists after the scene's products, so a line whose key and
    // category are already listed adds its quantity and its name, record and size are ignored.
    ProductLists lists = CountProducts(document, seller, false);
    for (const ReportLine& line : lines) {
        if (seller.empty() || Contains(protocol::ValueOrEmpty(protocol::ReadProductRecord(line.info).salesName), seller))
            lists.Add(line.key, line.quantity, line.name, line.info, line.size);
    }
    if (lists.Empty()) {
        if (withCompositions)
            static_cast<void>(platform::ui::MessageBox("没有产品数据。", "软件提示", platform::ui::Buttons::Ok,
                                                       platform::ui::Icon::Information));
        return {};
    }
    // The totals cover every floor of nodeList whatever the seller, but they are reached only when
    // at least one product was counted.
    float area = 0.0f;
    double length = 0.0;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!node || quvavr::GetNodeKind(node) != NodeKindFloor)
            continue;
        area += ComputeAreaByMethod(node);
        length += text::ParseDouble(GetRecordValue("plength", quvavr::GetNodeText(node, "Info")));
    }
    return protocol::HostEventText(protocol::HostEvent::PartsCount) + lists.Text(protocol::BillLists::Sizes) +
           "&RoomSumArea=" + text::FormatG(area) +
           "&RoomLength=" + text::FormatG(length);
}

std::string ReportPartsBySeller(const SceneDocument& document, std::string_view names)
{
    std::string report;
    const TextList sellers = SplitByDelimiter(names, "!");
    for (irr::u32 i = 0; i < sellers.size(); ++i) {
        // The whole scene is counted afresh for each seller, so a product whose SalesName contains
        // two of the names appears under both.
        const ProductLists counted = CountProducts(document, sellers[i], false);
        if (counted.Empty())
            continue;
        report += "sales=" + sellers[i] + counted.Text(protocol::BillLists::Names);
        // The mark depends on the seller's place in the names, not on whether another record
        // follows: for "A!B" with products from A alone, the text still ends in "!".
        if (i + 1 != sellers.size())
            report += '!';
    }
    return report;
}

std::string ReportRoomSubParts(const SceneWrite& scene, irr::scene::ISceneNode* floor,
                               std::string_view typeFilter)
{
    // The floor's quantity is written even when no product is found. For a null floor it is 0, and
    // the loop below then skips every node.
    std::string report =
        protocol::HostEventText(protocol::HostEvent::RoomSubParts, "floorarea", text::FormatG(ComputeAreaByMethod(floor)));
    ProductLists lists;
    for (irr::scene::ISceneNode* node : scene.document.nodeList) {
        if (!node || !floor || quvavr::GetNodeKind(node) != NodeKindModel)
            continue;
        const std::string info = quvavr::GetNodeText(node, "Info");
        const protocol::ProductRecord product = protocol::ReadProductRecord(info);
        const std::string_view key = protocol::ValueOrEmpty(product.partsNumber);
        if (key.empty() || (!typeFilter.empty() && protocol::ValueOrEmpty(product.typeName) != typeFilter))
            continue;
        // The node is placed by the middle of its box's top face, so a product reaching over two
        // rooms is counted in one of them at most.
        const irr::core::aabbox3df box = WorldBox(*node);
        const irr::core::vector3df top(box.getCenter().X, box.MaxEdge.Y, box.getCenter().Z);
        if (scene.host.FindFloorUnderPoint(top) != floor)
            continue;
        // The Info text goes in as stored, without the changes PreparedInfo makes, so a "pline"
        // pair stays in the record.
        lists.Add(key, ComputeAreaByMethod(node), protocol::ValueOrEmpty(product.partsName), info, {});
    }
    if (!lists.Empty())
        report += lists.Text(protocol::BillLists::Infos);
    return report;
}

std::string ReportWallProductsByRoom(const SceneWrite& scene, std::string_view typeFilter)
{
    std::string report;
    for (irr::scene::ISceneNode* floor : scene.document.nodeList) {
        if (!floor || quvavr::GetNodeKind(floor) != NodeKindFloor)
            continue;
        // The separator is added before a bill once there is text, so the first one has none in
        // front. A floor without matching walls still gets a bill, which carries its height.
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
        // A floor without a surface record still takes an entry, so the names stay in step with
        // the floors of nodeList.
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
        // A ceiling belongs to the room whose floor lies under the centre of its box; its height
        // is then read from its position, not from the box.
        if (quvavr::GetNodeKind(node) == NodeKindCeiling
            && scene.host.FindFloorUnderPoint(NodeBoxCentre(*node)) == floor)
            ceilings.push_back(node);
    }
    if (ceilings.empty())
        return WorldBox(*floor).MaxEdge.Y;
    // Starting at the largest double lets the first ceiling replace it, and the list is known to
    // be non-empty here. Ceilings at 28 and 25.5 give 25.5.
    double lowest = std::numeric_limits<double>::max();
    for (const irr::scene::ISceneNode* ceiling : ceilings)
        lowest = std::min(lowest, static_cast<double>(ceiling->getAbsolutePosition().Y));
    return lowest;
}

}  // namespace lib3d
