// The wall, room, scene, scene bill-of-materials and project exports. Every composition's
// element is built in the export document itself: nothing passes through a file on the way.
#include "lib3d/cabinet/production/SceneExports.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/production/BomFiles.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/production/CComposeGroupProduct.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"
#include "protocol/ProductBill.h"
#include "protocol/ProductRecord.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// The scene's compositions in creation order; none without a scene.
std::vector<CComposeGroup*> ExportSceneCompositions(const CabinetModelState& cabinets)
{
    // Without a scene the vector stays empty, and the exports that use it still write and save a
    // document with a count of 0.
    std::vector<CComposeGroup*> compositions;
    if (const CabinetScene* scene = cabinets.scene) {
        for (CGuiGroup* group : scene->CompositionList()) {
            // Groups of another type in the list are dropped here, so the size of the result is
            // the number of compositions written, and `count` attributes are taken from it.
            if (auto* composition = dynamic_cast<CComposeGroup*>(group))
                compositions.push_back(composition);
        }
    }
    return compositions;
}

// Each composition writes exactly one element, the last child of the element it was given.
pugi::xml_node ExportLastElement(pugi::xml_node parent)
{
    // Call it straight after the composition has written itself: once anything else is appended to
    // the parent, the last child is a different element.
    return parent.last_child();
}

// Leaves the attribute out altogether when there is no text. The plain SetXmlAttrText calls beside
// it are made whatever the text is.
void ExportSetTextIfSet(pugi::xml_node element, std::string_view name, std::string_view text)
{
    if (!text.empty())
        SetXmlAttrText(element, name, text);
}

// Number, name, count and size come from the bill's item itself, while price, base material, pid
// and type name are read out of the item's `info` record. With `withInfo` that record is also
// written whole: the scene export asks for it, the bill of materials does not.
void WriteExportGoodsList(pugi::xml_node root, std::string_view goodsText, bool withInfo)
{
    // An empty text gives no GoodsList element at all; a text that holds no items gives an empty
    // one.
    if (goodsText.empty())
        return;
    pugi::xml_node list = AppendXmlElement(root, "GoodsList");
    for (const protocol::ProductBillItem& item : protocol::ReadProductBill(goodsText).items) {
        const protocol::ProductRecord product = protocol::ReadProductRecord(item.info);
        pugi::xml_node goods = AppendXmlElement(list, "GoodsData");
        SetXmlAttrText(goods, "PartsNumber", item.number);
        SetXmlAttrText(goods, "PartsName", item.name);
        SetXmlAttrText(goods, "Count", item.count);
        SetXmlAttrText(goods, "Size", item.size);
        SetXmlAttrText(goods, "Price", protocol::ValueOrEmpty(product.price));
        ExportSetTextIfSet(goods, "BaseMat", protocol::ValueOrEmpty(product.baseMat));
        ExportSetTextIfSet(goods, "pid", protocol::ValueOrEmpty(product.pid));
        SetXmlAttrText(goods, "PSTypeName", protocol::ValueOrEmpty(product.typeName));
        if (withInfo)
            SetXmlAttrText(goods, "Info", item.info);
    }
}

// Moves a composition into a room's frame for as long as it lives.
class ExportRoomShift {
public:
    // The old position is saved before the shift overwrites it. With a room at x 1000 that is 4000
    // wide, a composition at x 1500 is written at 1500 - 1000 + 4000 = 4500. For y and z only the
    // room's origin is taken off.
    ExportRoomShift(CComposeGroup& composition, const ObjectPlacement& room)
        : placement_(composition.placement), x_(placement_.PositionX), y_(placement_.PositionY),
          z_(placement_.PositionZ)
    {
        // Room files carry x shifted by the room's width too, as their readers expect.
        placement_.PositionX = x_ - room.PositionX + room.SizeX;
        placement_.PositionY = y_ - room.PositionY;
        placement_.PositionZ = z_ - room.PositionZ;
    }
    // Writes the saved values back instead of reversing the arithmetic, so no rounding error
    // builds up over repeated exports. As a destructor it also runs when writing the element
    // throws.
    ~ExportRoomShift()
    {
        placement_.PositionX = x_;
        placement_.PositionY = y_;
        placement_.PositionZ = z_;
    }
    // A copy would put the position back when it is destroyed, while the first guard still counts
    // on the shift.
    ExportRoomShift(const ExportRoomShift&) = delete;
    ExportRoomShift& operator=(const ExportRoomShift&) = delete;

private:
    // Must stay declared before x_, y_ and z_: members are initialised in declaration order, and
    // their initialisers read through this reference.
    ObjectPlacement& placement_;
    double x_;
    double y_;
    double z_;
};

// Pieces of fabric by height: one up to 2800 mm, else one per started 2800 mm.
std::int32_t ExportPieceCount(double height)
{
    // Rounding comes first so that a fraction over the limit costs no second piece: 2800.4 rounds
    // to 2800 and gives 1. A height of 0, used when the bill has none, also gives 1.
    if (RoundHalfUp(height) <= 2800)
        return 1;
    // No such tolerance applies here: 2801 gives 2 and 5600 gives 2, but 5600.4 already gives 3.
    return static_cast<std::int32_t>(std::ceil(height / 2800.0));
}

// Writes one Product with one Material inside it per item of the bill. The bill's single wall
// height serves all of its items, and an item's count is used as a length: unchanged as `width`,
// in metres as `flength`.
void WriteExportRoomGoods(pugi::xml_node room, std::string_view record)
{
    const protocol::ProductBill bill = protocol::ReadProductBill(record);
    // A bill without a wall height writes an empty `height`, not 0, while its piece count falls
    // back to 1.
    const std::string wallHeight = bill.wallHeight ? platform::text::FormatG(*bill.wallHeight) : std::string();
    for (const protocol::ProductBillItem& item : bill.items) {
        pugi::xml_node product = AppendXmlElement(room, "Product");
        SetXmlAttrText(product, "GoodsType", protocol::ValueOrEmpty(protocol::ReadProductRecord(item.info).typeName));
        SetXmlAttrText(product, "name", item.name);
        SetXmlAttrText(product, "width", item.count);
        SetXmlAttrText(product, "height", wallHeight);
        pugi::xml_node material = AppendXmlElement(product, "Material");
        SetXmlAttrText(material, "name", item.name);
        SetXmlAttrInt(material, "type", 5);
        SetXmlAttrText(material, "matid", item.number);
        SetXmlAttrInt(material, "fcount", ExportPieceCount(bill.wallHeight.value_or(0.0)));
        // The count is a length in mm; metres divided, not multiplied by 0.001, so that
        // 1200 gives 1.2 exactly as written.
        SetXmlAttrDouble(material, "flength", platform::text::ParseDouble(item.count) / 1000.0);
    }
}

}  // namespace

// Placements are written as they stand, with no shift as in ExportRoomCompose, so the compositions
// can be taken as const.
bool ExportWallCompose(std::string_view path, const std::vector<CComposeGroup*>& compositions,
                       const ObjectPlacement& wall)
{
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node root = AppendXmlElement(document->dom, "WallCompose");
    SetXmlAttrText(root, "wall", wall.ObjectName);
    SetXmlAttrDouble(root, "width", wall.SizeX);
    SetXmlAttrDouble(root, "height", wall.SizeZ);
    for (const CComposeGroup* composition : compositions)
        composition->WriteXmlElement(root);
    return SaveBomDocument(*document, path);
}

bool ExportRoomCompose(std::string_view path, const std::vector<CComposeGroup*>& compositions,
                       const ObjectPlacement& room)
{
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node root = AppendXmlElement(document->dom, "RoomCompose");
    SetXmlAttrText(root, "room", room.ObjectName);
    // Sizes follow the placement's axes: x is the width, z the height and y the length.
    SetXmlAttrDouble(root, "width", room.SizeX);
    SetXmlAttrDouble(root, "height", room.SizeZ);
    SetXmlAttrDouble(root, "length", room.SizeY);
    for (CComposeGroup* composition : compositions) {
        // The guard needs a name: an unnamed temporary would restore the position before the next
        // statement writes it. It ends with each turn of the loop, so only one composition is
        // shifted at a time.
        const ExportRoomShift shift(*composition, room);
        composition->WriteXmlElement(root);
    }
    return SaveBomDocument(*document, path);
}

bool ExportSceneCompose(const CabinetModelState& cabinets, std::string_view path, std::string_view goodsText, std::string_view roomList)
{
    const std::vector<CComposeGroup*> compositions = ExportSceneCompositions(cabinets);
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node root = AppendXmlElement(document->dom, "SceneCompose");
    SetXmlAttrInt(root, "count", static_cast<std::int32_t>(compositions.size()));
    SetXmlAttrText(root, "rooms", roomList);
    for (const CComposeGroup* composition : compositions) {
        composition->WriteXmlElement(root);
        // The room number is added from outside, on the element just written. This has to happen
        // before the next composition or the goods list is appended to the root.
        SetXmlAttrText(ExportLastElement(root), "RoomNumber", composition->RoomNumber);
    }
    WriteExportGoodsList(root, goodsText, true);
    return SaveBomDocument(*document, path);
}

bool ExportSceneBom(const CabinetModelState& cabinets, std::string_view path, std::string_view goodsText, std::string_view roomList,
                    std::string_view orderCode)
{
    const std::vector<CComposeGroup*> compositions = ExportSceneCompositions(cabinets);
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node root = AppendXmlElement(document->dom, "SceneBOM");
    SetXmlAttrInt(root, "count", static_cast<std::int32_t>(compositions.size()));
    SetXmlAttrText(root, "rooms", roomList);
    SetXmlAttrText(root, "OrderCode", orderCode);
    int number = 0;
    for (CComposeGroup* composition : compositions) {
        // The number is set before the element is written because the boards' codes are built from
        // it. Counting restarts at 1 on every export and replaces the Id a composition had, even
        // if saving fails afterwards.
        composition->placement.Id = BomSerialText(++number);
        WriteBomElement(*composition, root);
        pugi::xml_node element = ExportLastElement(root);
        SetXmlAttrText(element, "RoomNumber", composition->RoomNumber);
        SetXmlAttrText(element, "ID", composition->placement.Id);
    }
    WriteExportGoodsList(root, goodsText, false);
    return SaveBomDocument(*document, path);
}

// Rooms, goods and compositions are matched by position. For the list "A,B", room "B" takes the
// second bill of `roomGoodsText` and the compositions whose RoomNumber is "2".
bool ExportProjectXml(const CabinetModelState& cabinets, std::string_view path, std::string_view roomGoodsText, std::string_view roomList,
                      std::string_view projectName)
{
    const std::vector<CComposeGroup*> compositions = ExportSceneCompositions(cabinets);
    const std::unique_ptr<platform::xml::Document> document = CreateBomDocument();
    pugi::xml_node root = AppendXmlElement(document->dom, "Project");
    SetXmlAttrText(root, "name", projectName);
    SetXmlAttrInt(root, "count", static_cast<std::int32_t>(compositions.size()));
    SetXmlAttrText(root, "rooms", roomList);
    // A scene without rooms lists none (not one room without a name).
    const TextList rooms = roomList.empty() ? TextList() : SplitByDelimiter(roomList, ",");
    const TextList goods = SplitByDelimiter(roomGoodsText, "!");
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        pugi::xml_node room = AppendXmlElement(root, "Room");
        SetXmlAttrText(room, "name", rooms[i]);
        SetXmlAttrInt(room, "roomtype", 1);
        // Rooms beyond the last bill are given an empty text; bills beyond the last room are not
        // read.
        WriteExportRoomGoods(room, i < goods.size() ? goods[i] : std::string());
        // Room numbers count from 1 while the lists count from 0. The comparison below is on text,
        // so "01" would not match "1".
        const std::string number = IntToText(static_cast<int>(i) + 1);
        for (const CComposeGroup* composition : compositions) {
            if (composition->RoomNumber == number)
                WriteProductElement(*composition, room);
        }
    }
    return SaveBomDocument(*document, path);
}

}  // namespace lib3d
