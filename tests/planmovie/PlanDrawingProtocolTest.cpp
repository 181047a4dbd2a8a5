// The host drives the drawing through variables and gets the plan text it expects: the 5000 x
// 4000 wizard room and an L room turned 90 beside it, each with its walls outside the room and
// grouped with its floor; property and wall size answers applied (a confirmed thickness is never
// thinner); typed pieces; the commands that ask for dialogs; and what cannot be made is refused
// with a message and no change. The room dialog's preview draws the wizard's shapes.
#include "planmovie/model/PlanDimensions.h"
#include "planmovie/protocol/RoomShapePreview.h"
#include "tests/planmovie/RecordingHost.h"

#include <QDir>
#include <QTest>

namespace {

using namespace planmovie;
using test::RecordingHost;
using Commands = std::vector<std::pair<std::string, std::string>>;

class PlanDrawingProtocolTest : public testing::Test {
protected:
    void SetUp() override
    {
        movie.resize(800, 600);
        movie.show();
    }
    std::string Text(std::size_t index) const { return std::string(movie.Document().Objects()[index].record.Text()); }
    std::string Value(std::size_t index, std::string_view key) const
    {
        return std::string(movie.Document().Objects()[index].record.Value(key));
    }
    QPoint At(double x, double y) { return movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint(); }
    void AddWizardRoom()
    {
        host.Set("thick_value", "120");
        host.Set("zpos_value", "0");
        host.Set("wizardroom_command", "height=2800&length=5000&width=4000");
        RecordingHost::Settle();
    }

    PlanMovieWidget movie;
    RecordingHost host{movie};
};

TEST_F(PlanDrawingProtocolTest, WizardRoomsGiveTheirWallsAndFloors)
{
    host.Set("hideface_command", "1");  // sent by the host's timer: the floors stay filled
    AddWizardRoom();
    host.Set("wizardlroom_command", "height=2800&sidea=5000&sideb=4000&sidec=5000&sided=2000&rot=90");
    const Commands asked{{"GetRoomName", "地面#1"}, {"GetRoomName", "地面#2"}};
    EXPECT_FALSE(movie.View().Options().hideFaces);
    EXPECT_EQ(host.Take(), asked);
    const auto& objects = movie.Document().Objects();
    ASSERT_EQ(objects.size(), 13u);  // 4 walls, floor, total area, 6 walls, floor
    EXPECT_EQ(Text(0), "name=自由墙#1&pl1x=-6&pl1y=-6&pr1x=256&pr1y=-6&pl2x=0&pl2y=0&pr2x=250&pr2y=0&xpos=125"
                       "&ypos=-3&rot=0&width=256&length=6&zheight=2800&zpos=0&drawside=-1&joinl=自由墙#4"
                       "&joinr=自由墙#2&parent=roomobj_1&xl=1&xr=1");
    EXPECT_EQ(Text(4), "name=地面#1&array=0,0;250,0;250,200;0,200;A&area=50000&zpos=0&topzpos=2800&rname="
                       "&parent=roomobj_1");
    // The L room stands 1 m right of the first, its arm turned down.
    EXPECT_EQ(Text(12), "name=地面#2&array=506,-6;506,494;406,494;406,244;306,244;306,-6;A&area=75000&zpos=0"
                        "&topzpos=2800&rname=&parent=roomobj_2");
    EXPECT_EQ(Value(6, "parent"), "roomobj_2");
    EXPECT_EQ(Value(6, "pl2x"), "506");  // its first wall's room face runs down the arm's right side
    EXPECT_EQ(Value(6, "pr2y"), "494");
    EXPECT_EQ(Text(5), "RoomSumArea=50");  // square metres of both rooms

    // Refused: nothing made, the host told why.
    const std::pair<const char*, const char*> refused[] = {
        {"wizardroom_command", "height=2800&length=0&width=4000"},
        {"wizardroom_command", "height=2800&length=abc&width=4000"},
        {"wizardlroom_command", "height=2800&sidea=5000&sideb=2000&sidec=5000&sided=2000&rot=0"},
        {"wizardlroom_command", "height=2800&sidea=5000&sideb=4000&sidec=5000&sided=2000&rot=45"},
        {"wizardlroom_command", "height=2800&sidea=5000&sideb=4000&sidec=5000&sided=2000&rot=9e68"},
        {"autowallbz_str", "5&1"},
    };
    for (const auto& [name, value] : refused) {
        SCOPED_TRACE(value);
        host.Set(name, value);
        const auto said = host.Take();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].first, "showmessage");
        EXPECT_FALSE(said[0].second.empty());
    }
    EXPECT_EQ(objects.size(), 13u);
}

TEST_F(PlanDrawingProtocolTest, PropertyAndWallSizeAnswersApply)
{
    AddWizardRoom();
    (void)host.Take();
    // The room's properties: floor keys and the first wall's, the thickness in mm.
    host.Set("roomdata_command", "地面#1");
    host.Set("objprop_command", "1");
    const auto asked = host.Take();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "RoomData");
    EXPECT_EQ(asked[1], (std::pair<std::string, std::string>{"property", "name=roomobj_1&topzpos=2800&rname=&wallthick=120"}));

    // The dialog's answer: 120 mm comes back as 6 plan units and leaves the walls as they are.
    host.Set("property_str", "name=roomobj_1&wbitmap=&tbitmap=&tjxian=1&thxian=0&yaoxian=0&autobool=1&wbmpc=255"
                             "&tbmpc=16777215&bmpw=600&bmpl=600&wbmpw=600&wbmpl=600&tbmpw=600&tbmpl=600&twoside=1"
                             "&wallthick=6&topzpos=NaN&rname=客厅&topline=0");
    RecordingHost::Settle();
    EXPECT_EQ(Value(4, "topzpos"), "");  // no ceiling
    EXPECT_EQ(Value(4, "rname"), "客厅");
    EXPECT_EQ(Value(4, "tjxian"), "");  // floors take floor keys only
    for (std::size_t wall = 0; wall < 4; ++wall) {
        EXPECT_EQ(Value(wall, "tjxian"), "1");
        EXPECT_EQ(Value(wall, "wbmpc"), "255");
        EXPECT_EQ(Value(wall, "length"), "6");
        EXPECT_EQ(Value(wall, "topzpos"), "");
    }

    // One wall thicker: drawn along its room face, it grows outward and its neighbours follow.
    host.Set("property_str", "name=自由墙#1&wbitmap=&tjxian=0&wallthick=12");
    RecordingHost::Settle();
    EXPECT_EQ(Value(0, "pl2y"), "0");
    EXPECT_EQ(Value(0, "pl1y"), "-12");
    EXPECT_EQ(Value(0, "length"), "12");
    EXPECT_EQ(Value(1, "pl1y"), "-12");  // the right wall now reaches the thicker wall's outer face

    // A double click on a wall asks for its size; the answer resizes it from its start.
    QTest::mouseDClick(&movie.View(), Qt::LeftButton, {}, At(253, 100));
    const auto size = host.Take();
    ASSERT_EQ(size.size(), 2u);
    EXPECT_EQ(size[0].first, "PartsMessage");  // the click picked the wall
    EXPECT_EQ(size[1], (std::pair<std::string, std::string>{"wallsize", "length=4180&thick=120"}));
    host.Set("wallsize_command", "length=4400&thick=120&side=0");
    RecordingHost::Settle();
    EXPECT_EQ(Value(1, "width"), "220");
    EXPECT_EQ(Value(2, "xl"), "1");  // the bottom wall still meets it
    host.Set("wallsize_command", "length=5&thick=120&side=0");
    EXPECT_EQ(host.Take().at(0).first, "showmessage");

    // O asks for the selected wall's offset; the answer moves it 200 mm to its room side.
    QTest::keyClick(&movie.View(), Qt::Key_O);
    EXPECT_EQ(host.Take(), (Commands{{"offsetwall", ""}}));
    host.Set("offsetwall_command", "200");
    RecordingHost::Settle();
    EXPECT_EQ(Value(1, "xpos"), "243");
}

TEST_F(PlanDrawingProtocolTest, TypedPiecesAndDialogRequests)
{
    host.Set("setorth_command", "0");
    host.Set("freewall_command", "2700");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "自由墙");
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(0, 300));
    QTest::mouseMove(&movie.View(), At(100, 400));
    EXPECT_EQ(host.Get("rotate_value"), "45");
    host.Set("distance_value", "3000");
    host.Set("rotate_value", "0");
    host.Set("disline_command", "1");
    host.Set("lineset_command", "Length=2000&Thickness=240&Rotation=90");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::RightButton, {}, At(150, 400));
    QTest::mouseMove(&movie.View(), At(150, 450));
    QTest::keyClick(&movie.View(), Qt::Key_Return);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    EXPECT_EQ(host.Take(), (Commands{{"RightMenu", "0"}, {"lineset", ""}, {"endline", ""}}));
    const auto& objects = movie.Document().Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(Value(0, "width"), "150");
    EXPECT_EQ(Value(0, "zheight"), "2700");
    EXPECT_EQ(Value(1, "rot"), "90");
    EXPECT_EQ(Value(1, "length"), "12");

    // Structural dimensions: a click beside the walls asks the host, the answer adds the row.
    host.Set("hxbiaozhu_command", "1");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(75, 200));
    EXPECT_EQ(host.Take(), (Commands{{"autoWallBz", "4"}}));
    host.Set("autowallbz_str", "4&2");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Objects().back().record.Text(), "name=尺寸标注#1&array=0,297;150,297;A&dimoff=30");
    // Zoomed in on the walls, the next row (and the one before) comes into view.
    movie.View().Viewport().ShowRect(movie.Document().Bounds());
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(75, 200));
    host.Set("autowallbz_str", "2&2");
    RecordingHost::Settle();
    const QRectF seen = movie.View().Viewport().ToControl().inverted().mapRect(QRectF(movie.View().rect()));
    for (const PlanObject& object : movie.Document().Objects()) {
        const PlanRect extent = DimensionExtent(object);
        EXPECT_TRUE(seen.contains(QRectF(extent.left, extent.top, extent.right - extent.left, extent.bottom - extent.top)))
            << object.record.Text();
    }
    EXPECT_EQ(host.Take().size(), 1u);  // the question only

    // Grid and snapping settings read back as the host set them.
    host.Set("GridSize", "12");
    host.Set("GridExtent", "500");
    host.Set("SnapMinDis", "25");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("GridSize"), "12");
    EXPECT_EQ(host.Get("GridExtent"), "500");
    EXPECT_EQ(movie.Drawing().snapper.Settings().distance, 25);
    EXPECT_EQ(movie.View().Options().gridSize, 12);
}

TEST(RoomShapePreviewTest, DrawsTheChosenShapeTurned)
{
    RoomShapePreview preview;
    preview.resize(191, 191);
    preview.SetVariable("roomtype_command", "1");
    preview.SetVariable("rotate_command", "90");
    RecordingHost::Settle();
    EXPECT_EQ(preview.Kind(), RoomShapeKind::LShape);
    EXPECT_EQ(preview.Turn(), 90);
    const QImage image = preview.grab().toImage();
    QDir().mkpath("artifacts");
    image.save("artifacts/room-shape-preview.png");
    // Turned 90 the arm runs down the right: filled there, empty where the block is not.
    const QColor fill(0xf4, 0xf0, 0xe6);
    EXPECT_EQ(image.pixelColor(112, 150), fill);
    EXPECT_EQ(image.pixelColor(75, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(90, 40), fill);
}

}  // namespace
