// The texts built for the plan movie: node types of clicked objects, thumbnail sizes, the scene
// records in front of the plan, block answer names, picture records, float32 drag positions,
// colour and font answers, and the right-button menu's visibility rules.
#include "designer/PlanCommandRules.h"
#include "designer/RoomNamePlace.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(PlanCommandRules, RoomNameDialogBesideItsRoomClearOfTheOthers)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize dialog(200, 100);
    const QRect first(100, 100, 400, 300), second(600, 100, 400, 300);
    // The first rectangle is the room being named and the rest are rooms to keep clear of. The
    // dialog goes 40 past the room's right() or bottom(): a room at 100 with width 400 has right()
    // 499, so the place is 539. Below is tried when the right side would cover another room or
    // leave the screen. With no free side the right is used again, over a neighbour, as 939 shows;
    // with no room on the screen either, there is no place.
    const struct {
        const char* what;
        std::vector<QRect> floors;
        std::optional<QPoint> place;
    } cases[] = {
        {"the first room: on its right", {first}, QPoint(539, 100)},
        {"the second room: on its right, off the first", {second, first}, QPoint(1039, 100)},
        {"the first room with the second on its right: below", {first, second}, QPoint(100, 439)},
        {"at the screen's right edge, a room on its left: below", {QRect(1300, 100, 300, 300), QRect(800, 100, 400, 300)},
         QPoint(1300, 439)},
        {"rooms left, right and above: below", {QRect(700, 300, 200, 200), QRect(0, 0, 700, 1000),
                                                 QRect(900, 0, 700, 1000), QRect(700, 0, 200, 300)},
         QPoint(700, 539)},
        {"rooms all round: off the named one", {QRect(700, 300, 200, 200), QRect(0, 0, 700, 1000),
                                                QRect(900, 0, 700, 1000), QRect(700, 0, 200, 300),
                                                QRect(700, 500, 200, 500)},
         QPoint(939, 300)},
        {"a room filling the screen", {QRect(0, 0, 1600, 1000)}, std::nullopt},
        {"no room", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomNameDialogPlace(c.floors, dialog, screen), c.place) << c.what;
}

TEST(PlanCommandRules, NodeTypeOfTheClickedObject)
{
    // An object with a PartsNumber is judged by its PSTypeName, not its name: the wardrobe whose
    // name contains 门 gets 0, while the piece of type 推拉门 gets 4. An empty PartsNumber does not
    // make a catalogue piece. An object that no rule covers gets an empty suffix, not a type of 0.
    const std::pair<const char*, const char*> cases[] = {
        {"objname=开口1&x=1", "&nodetype=4"},
        {"objname=PNG图块3&PSTypeName=推拉门", "&nodetype=4"},
        {"objname=PNG图块3&PSTypeName=门套", "&nodetype=0"},
        {"objname=DWG图块1&PSTypeName=门窗", "&nodetype=4"},   // 窗 is last and first
        {"objname=DWG图块1&PSTypeName=窗门套", "&nodetype=0"},  // 门 is not last
        {"objname=地面2", "&nodetype=1"},
        {"objname=自由墙5", "&nodetype=3"},
        {"objname=实多义线1", "&nodetype=2"},
        {"objname=圆形吊顶1", "&nodetype=2"},
        {"objname=多义线4", "&nodetype=5"},
        {"objname=暖气1", "&nodetype=0"},
        {"objname=木门地面", "&nodetype=4"},  // the first rule that matches decides
        {"objname=文字1", ""},
        {"objname=双人床#1&PartsNumber=C-007&PSTypeName=床", "&nodetype=0"},  // catalogue pieces
        {"objname=2门衣柜1200白#1&PartsNumber=YG-3&PSTypeName=衣柜", "&nodetype=0"},
        {"objname=A-3#1&PartsNumber=A-3&PSTypeName=推拉门", "&nodetype=4"},
        {"objname=地毯#1&PartsNumber=", ""},
    };
    for (const auto& [record, suffix] : cases)
        EXPECT_EQ(NodeTypeSuffix(record), suffix) << record;
}

TEST(PlanCommandRules, ThumbnailKeepsTheLongerSideAt100)
{
    // The shorter side is rounded up: 333 by 1000 would give 33.3 and becomes 34.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{400, 300}, {100, 75}}, {{300, 400}, {75, 100}}, {{333, 1000}, {34, 100}}, {{1000, 1000}, {100, 100}}};
    for (const auto& [size, thumbnail] : cases)
        EXPECT_EQ(ThumbnailSize(size.first, size.second), thumbnail);
}

TEST(PlanCommandRules, SceneRecordsGoInFrontOfTheTemplateOptions)
{
    // Fields of the host records that are left empty add nothing, so only the options and the plan
    // remain.
    EXPECT_EQ(SceneDescriptionText("墙=1!", "wireState=0!", {}), "wireState=0!墙=1!");
    SceneHostRecords host;
    host.qv3dFilePath = "D:\\a.qvd";
    host.wallLight = "2";
    host.sunLight = "5";
    // The order is fixed: sun light, wall light, file path, template options, plan. The RoomCount
    // here is part of the options text and is passed on as it stands.
    EXPECT_EQ(SceneDescriptionText("P", "RoomCount=3!wireState=1!", host),
              "SunLight=5!WallLight=2!qv3dfilepath=D:\\a.qvd!RoomCount=3!wireState=1!P");
    // Counts the names between the separators, so three names need two of them, and an empty list
    // is no room rather than one with an empty name.
    EXPECT_EQ(RoomCount("a!b!c"), 3);
    EXPECT_EQ(RoomCount(""), 0);
}

TEST(PlanCommandRules, PictureRecordsAndBlockNames)
{
    EXPECT_EQ(BlockVariableName("D:\\lib\\a.qvw"), "Dlibaqvw");
    // The block is always 300 wide here and its length follows the picture, 300 * 500 / 1000 =
    // 150. The bitmap sizes are 20 times these.
    EXPECT_EQ(PictureBlockRecord("C:\\p.jpg", 1000, 500),
              "name1=充填矩形&width1=300&length1=150&file1=\\户型图\\充填矩形\\充填矩形&bitmap1=C:\\p.jpg"
              "&bmpw1=6000&bmpl1=3000");
    // At 10 per pixel, 2000 pixels make a bitmap width of 20000, and the block width is a
    // twentieth of that.
    const UnderlayRecord underlay = FloorPlanUnderlay("C:\\h.jpg", 2000, 1000, 10.0);
    EXPECT_EQ(underlay.record, "name1=充填矩形&width1=1000&length1=500&file1=\\户型图\\充填矩形\\充填矩形"
                               "&bitmap1=C:\\h.jpg&bmpw1=20000&bmpl1=10000");
    // 3 pixels at 2.5 make 7.5. The 0.35 is 7 / 20, so the fraction is dropped before the
    // division; 7.5 / 20 would have given 0.375.
    EXPECT_NE(FloorPlanUnderlay("x", 3, 3, 2.5).record.find("&width1=0.35&length1=0.35&"), std::string::npos);
}

TEST(PlanCommandRules, StagePositionShowsTheFloat32Rounding)
{
    // The offset is subtracted before scaling: (110 - 10) * 1 is 100.
    EXPECT_EQ(StagePosition(110, 20, 10.0f, 0.0f, 1.0f), "xpos=100&ypos=20");
    // 0.1 has no exact float: its float32 value is written.
    EXPECT_EQ(StagePosition(1, 2, 0.0f, 1.0f, 0.1f), "xpos=0.100000001490116&ypos=0.100000001490116");
}

TEST(PlanCommandRules, ColourAndFontAnswers)
{
    // 16711680 is 0xFF0000, with red in the highest byte. The dialog keeps red in the lowest, so
    // the conversion swaps the outer bytes both ways, as 0x123456 and 563412 show.
    EXPECT_EQ(DialogColourOf(16711680), 0x0000FFu);  // the movie's red is the dialog's red
    EXPECT_EQ(MovieColourText(0xFF0000u), "0x0000FF");  // the dialog's blue
    EXPECT_EQ(MovieColourText(0x123456u), "0x563412");
    // The second flag adds the closing 1, but not when the first is set as well. The colour is
    // written as six digits in unchanged order, leading zeros included.
    EXPECT_EQ(FontCommandText("宋体", 12, 0x0000FF, false, true, false, false), "宋体&12&0000FF&1");
    EXPECT_EQ(FontCommandText("宋体", 12, 0x0000FF, true, true, false, false), "宋体&12&0000FF");
    EXPECT_EQ(FontCommandText("A", 9, 0xABCDEF, false, false, false, false), "A&9&ABCDEF");
}

TEST(PlanCommandRules, RightMenuVisibility)
{
    using Visible = std::map<std::string, bool>;
    struct Case {
        const char* object;
        const char* objectNow;
        const char* vomb;
        Visible expected;  // items checked
    };
    // The second text is the selected object, with null for none. Without a selection, freezing
    // and attaching are hidden even though the map starts with RMenuItemHitach shown. In the
    // second case the third text names a ceiling, and the two DD items appear.
    const Case cases[] = {
        {"name=文字1", "null", "",
         {{"RMenuItemFont", true}, {"RMenuItemOffset", false}, {"RMenuItemAllDD", false}, {"TMFreezeObj", false},
          {"RMenuItemHitach", false}, {"RMenuItemArray", false}, {"RMenuItemAlign", true}, {"RMenuItemColor", false},
          {"RMenuItemMirror", false}, {"RMenuItemRemap", false}}},
        {"name=多义线2", "多义线2", "吊顶1",
         {{"RMenuItemFont", false}, {"RMenuItemOffset", true}, {"RMenuItemArraw", true}, {"RMenuItemOffsetWall", true},
          {"RMenuItemAllDD", true}, {"RMenuItemOneDD", true}, {"TMFreezeObj", true}, {"RMenuItemMove", true},
          {"RMenuItemHitach", true}, {"RMenuItemAlign", false}, {"RMenuItemArray", false}, {"RMenuItemColor", true},
          {"RMenuItemMirror", false}, {"RMenuItemMirrorY", false}}},
        {"name=PNG图块1", "PNG图块1", "",
         {{"RMenuItemArray", true}, {"RMenuItemMirror", true}, {"RMenuItemMirrorY", true}, {"RMenuItemRemap", false}}},
        {"name=木门1", "木门1", "", {{"RMenuItemMirror", true}, {"RMenuItemArray", false}}},
        {"name=充填矩形1", "充填矩形1", "", {{"RMenuItemRemap", true}, {"RMenuItemHxresize", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Visible visible{{"RMenuItemHitach", true}};  // kept when an object is selected
        SetRightMenuVisibility(c.object, c.objectNow, c.vomb, visible);
        // An item that the rules never set is inserted here as false. It therefore passes where
        // hidden is expected, but fails where it should be shown.
        for (const auto& [item, shown] : c.expected)
            EXPECT_EQ(visible[item], shown) << item;
    }
}

}  // namespace
}  // namespace designer
