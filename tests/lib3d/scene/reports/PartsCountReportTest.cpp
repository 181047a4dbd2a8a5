// The product quantity reports over the report room: one entry per catalogue number in order of
// first appearance with summed quantities, per seller, per room, and the wall products per
// floor with the room height.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/scene/reports/PartsCountReport.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/commands/reports/ReportsScene.h"

#include <string>

namespace lib3d::test {
namespace {

// Checks the product reports by comparing their complete texts, so field order, separators and
// number format all count. SetUp builds the room and its products, tests add further nodes where
// needed, and each report reads the session's document or scene. The second argument of a report
// narrows it by seller or by product type, and an empty one takes everything. WallProductsTest
// does not share this SetUp and lays out its own floors, walls and ceiling.
class PartsCountReportTest : public ReportsScene {
protected:
    void SetUp() override
    {
        ReportsScene::SetUp();
        BuildRoom();
        AddProducts();
        // Needs AddProducts to have filled chairs. The whole-scene report appends this record's
        // BaseMat to the chair's gminfo.
        quvavr::NodeMaterials(chairs[0])[0].ProductRecord = "PartsID=M9&BaseMat=橡木";
    }

    // The Info as it appears inside a report: "$" replaces "&", because "&" separates the report's
    // own fields.
    static constexpr const char* ChairInfo =
        "PartsNumber=C01$PartsName=椅子$SubType=0$jisuanfa=0$SalesName=甲家具$PSTypeName=家具";
    // Method 112 yields 0.01 of length times width in scene units, so a table reported as
    // 50*40*100 counts 0.5 x 0.4 x 0.01 = 0.002.
    static constexpr const char* TableInfo =
        "PartsNumber=T01$PartsName=餐桌$SubType=0$jisuanfa=112$SalesName=乙家具$PSTypeName=家具";
};

// The chairs leave an empty first entry in sizeinfo, which keeps its entries in step with gmxh,
// gmsl and gmmc.
TEST_F(PartsCountReportTest, WholeSceneAndByRoom)
{
    // The chairs count one piece each (method "0"), the table l x w; only measured products
    // carry their size.
    EXPECT_EQ(ReportPartsCount(controller.session.document, ""),
              std::string("command=PartsCount&gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌&gminfo=") + ChairInfo +
                  "$BaseMat=橡木," + TableInfo + "&sizeinfo=,50*40*100");
    // The room report leaves out the material's BaseMat and ends with the summed area and length
    // instead.
    EXPECT_EQ(ReportPartsCountByRoom(controller.session.document, "", true),
              std::string("command=PartsCount&gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌&gminfo=") + ChairInfo + "," +
                  TableInfo + "&sizeinfo=,50*40*100&RoomSumArea=25&RoomLength=18");
    // Part of the seller's name is enough to select its products.
    EXPECT_EQ(ReportPartsCount(controller.session.document, "甲"),
              std::string("command=PartsCount&gmxh=C01&gmsl=2&gmmc=椅子&gminfo=") + ChairInfo +
                  "$BaseMat=橡木&sizeinfo=");
}

TEST_F(PartsCountReportTest, BeamsReportTheirRealSize)
{
    // The box measures 4 x 0.5 x 0.3, reported times 100 in the order x, z, y as 400*30*50 in
    // place of the recorded 1*1*1.
    quvavr::MeshNode* beam = AddListed({0, 2.5f, 0}, {4, 3, 0.3f}, 0, "梁.3ds", "",
                                       "PartsNumber=L1&PartsName=混凝土梁&PartsSpecs=1*1*1&SubType=1");
    static_cast<void>(beam);
    // The beam names no seller, so a seller filter drops it.
    const std::string report = ReportPartsCount(controller.session.document, "乙");
    EXPECT_EQ(report, std::string("command=PartsCount&gmxh=T01&gmsl=0.002&gmmc=餐桌&gminfo=") + TableInfo +
                          "&sizeinfo=50*40*100");
    EXPECT_NE(ReportPartsCount(controller.session.document, "").find("$PartsSpecs=400*30*50$"), std::string::npos);
}

TEST_F(PartsCountReportTest, NoProductsGiveNothingAndTheUserIsTold)
{
    // Has to exist before the reports run, as its records show whether the user was told anything.
    platform::ui::ScriptedUi scripted;
    EXPECT_EQ(ReportPartsCount(controller.session.document, "丙"), "");
    EXPECT_EQ(ReportPartsCountByRoom(controller.session.document, "丙", false), "");
    // Neither the whole-scene report nor the room report with false shows a message; only the call
    // with true does.
    EXPECT_TRUE(scripted.Records().empty());
    EXPECT_EQ(ReportPartsCountByRoom(controller.session.document, "丙", true), "");
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "没有产品数据。");
    EXPECT_EQ(scripted.Records()[0].message.caption, "软件提示");
    EXPECT_EQ(scripted.Records()[0].message.owner, 0u);
}

TEST_F(PartsCountReportTest, PerSellerRecordsSeparatedUnlessTheLast)
{
    // A seller without products gets no record at all. The "!" follows a record unless its seller
    // is the last one in the list.
    EXPECT_EQ(ReportPartsBySeller(controller.session.document, "甲家具!丙家具!乙家具"),
              "sales=甲家具&gmxh=C01&gmsl=2&gmmc=椅子!sales=乙家具&gmxh=T01&gmsl=0.002&gmmc=餐桌");
    // Only the first of two sellers has products: its record keeps its separator.
    EXPECT_EQ(ReportPartsBySeller(controller.session.document, "甲家具!丙家具"), "sales=甲家具&gmxh=C01&gmsl=2&gmmc=椅子!");
    EXPECT_EQ(ReportPartsBySeller(controller.session.document, "丙家具"), "");
}

TEST_F(PartsCountReportTest, RoomSubPartsOfTheProductsOnTheFloor)
{
    AddListed({20, 0, 0}, {21, 1, 1}, 0, "椅子.3ds", "", "PartsNumber=C02&PartsName=外椅");  // on no floor
    AddListed({1, 0, 1}, {2, 1, 2}, 0, "灯.3ds", "", "PartsName=灯");                       // no PartsNumber
    // Only "&" becomes "$" here: the chair keeps its pline.
    const std::string expected = "command=RoomSubParts&floorarea=25&gmxh=C01,T01&gmsl=2,0.002&gmmc=椅子,餐桌"
                                 "&gminfo=" + std::string(ChairInfo) + "$pline=7," + TableInfo;
    EXPECT_EQ(ReportRoomSubParts(SessionSceneHost(controller.session).Scene(), floor, ""), expected);
    // The filter equals the PSTypeName of both products, so nothing is left out.
    EXPECT_EQ(ReportRoomSubParts(SessionSceneHost(controller.session).Scene(), floor, "家具"), expected);
    // Without a match the floor area is still reported, but the product fields disappear.
    EXPECT_EQ(ReportRoomSubParts(SessionSceneHost(controller.session).Scene(), floor, "家"),
              "command=RoomSubParts&floorarea=25");  // equal, not part
}

TEST_F(PartsCountReportTest, RoomNamesOfTheFloors)
{
    AddListed({20, 0, 0}, {22, 0, 2}, 1, "地面2");
    // The room name comes from the floor's surface record; the second floor has no name set and is
    // reported as unnamed.
    controller.session.document.surfaceRecordList.AddSurfaceRecord(floor)->roomName = "客厅";
    EXPECT_EQ(NumberRoomsAndCabinets(controller.session.document), "客厅,未命名房间");
}

class WallProductsTest : public ReportsScene {};

TEST_F(WallProductsTest, WallLengthsAndRoomHeightPerFloor)
{
    irr::scene::ISceneNode* room = AddStructure({-5, 0, -5}, {5, 0, 5}, 1, "地面1");
    quvavr::MeshNode* ceiling = AddStructure({-6, 0, -6}, {6, 0, 6}, 2, "顶面1");
    ceiling->setPosition({0, 2.8f, 0});  // ceilings count by their position height
    ceiling->updateAbsolutePosition();
    quvavr::MeshNode* first = AddWall(4.0f, 0.2f);
    // The pline field is the one part of this Info that does not reach gminfo.
    quvavr::SetNodeText(first, "Info", "PartsID=Q1&PartsName=乳胶漆&PSTypeName=墙面漆&pline=3");
    quvavr::MeshNode* second = AddWall(-4.0f, 0.2f);
    // The same PartsID merges both walls into one entry: the lengths add up, 400 + 400 = 800,
    // while name and Info stay those of the first wall.
    quvavr::SetNodeText(second, "Info", "PartsID=Q1&PartsName=乳胶漆二&PSTypeName=墙面漆");
    AddStructure({20, 0, 0}, {22, 0, 2}, 1, "地面2");  // no walls, no ceiling
    static_cast<void>(room);

    // Floors are separated by "!", and one without walls or ceiling keeps its fields, empty and
    // with height 0.
    EXPECT_EQ(ReportWallProductsByRoom(SessionSceneHost(controller.session).Scene(), ""),
              "gmxh=Q1&gmsl=800&gmmc=乳胶漆&gminfo=PartsID=Q1$PartsName=乳胶漆$PSTypeName=墙面漆&gmwh=280"
              "!gmxh=&gmsl=&gmmc=&gminfo=&gmwh=0");
    // The filter empties the product fields but not the room height.
    EXPECT_EQ(ReportWallProductsByRoom(SessionSceneHost(controller.session).Scene(), "墙纸"),
              "gmxh=&gmsl=&gmmc=&gminfo=&gmwh=280!gmxh=&gmsl=&gmmc=&gminfo=&gmwh=0");
    // The function returns scene units, the report's gmwh is a hundred times that: 2.8 against
    // 280.
    EXPECT_NEAR(RoomCeilingHeight(SessionSceneHost(controller.session).Scene(), room), 2.8, 1e-6);
}

TEST_F(WallProductsTest, WithoutACeilingTheWallHeightCounts)
{
    AddStructure({-5, 0, -5}, {5, 0, 5}, 1, "地面1");
    quvavr::SetNodeText(AddWall(4.0f, 0.2f), "Info", "PartsID=Q1&PartsName=漆&PSTypeName=墙面漆");
    // Part of the type name matches here, unlike in the sub-parts report, which wants it equal.
    EXPECT_EQ(ReportWallProductsByRoom(SessionSceneHost(controller.session).Scene(), "墙面"),
              "gmxh=Q1&gmsl=400&gmmc=漆&gminfo=PartsID=Q1$PartsName=漆$PSTypeName=墙面漆&gmwh=300");
}

}  // namespace
}  // namespace lib3d::test
