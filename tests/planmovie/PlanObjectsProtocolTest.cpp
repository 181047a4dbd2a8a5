// The host drives objects through variables and hears of the selection: a click, a window and
// Shift tell it the object (`PartsMessage`, from which its node type follows) or that none is
// left (`CloseFormpop`); the right button gives the object's text and `Object_Now`. Elements of
// both palettes are placed (the building palette's drop, the object palette's click), doors go
// into walls, the door and window dialog round-trips, the object commands are single undo steps,
// the select by name list chooses, texts are typed in place, and pictures dress floors and make
// the underlay.
#include "tests/planmovie/RecordingHost.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {

using namespace planmovie;
using test::RecordingHost;
using Commands = std::vector<std::pair<std::string, std::string>>;

const std::string Plan =
    "name=地面#1&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800!"
    "name=自由墙#1&pl1x=0&pl1y=-6&pr1x=200&pr1y=-6&pl2x=0&pl2y=0&pr2x=200&pr2y=0&xpos=100&ypos=-3&rot=0&width=200"
    "&length=6&zheight=2800&zpos=0!"
    "name=开口#1&xpos=40&ypos=-3&width=40&length=6&zheight=2100&zpos=0&rot=0!"
    "name=PNG图块#1&file=C:\\x\\门.png&xpos=150&ypos=40&width=30&length=10&rot=0&info=PartsName=推拉门,PSTypeName=推拉门!"
    "name=实多义线#1&type=1&array=20,60;60,60;60,100;20,100;A&area=1600!"
    "name=多义线#1&array=80,120;120,140;A&zpos=0!"
    "name=方柱#1&xpos=100&ypos=75&width=10&length=10&zheight=2800&zpos=0&rot=0!";

// The host's node type for a selection message (appended to what the editor sent).
std::string HostNodeType(const std::string& message)
{
    const protocol::PlanRecord record = protocol::PlanRecord::Parse(message);
    const std::string_view name = record.Value("objname");
    const auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    if (has("PNG图块") || has("DWG图块")) {
        const std::string_view type = record.Value("PSTypeName");
        return type.ends_with("门") || type.ends_with("窗") ? "4" : "0";
    }
    for (const auto& [part, type] : {std::pair{"门", "4"}, {"窗", "4"}, {"开口", "4"}, {"地面", "1"}, {"墙", "3"},
                                     {"实多义线", "2"}, {"圆形吊顶", "2"}, {"多义线", "5"}, {"方柱", "0"}})
        if (has(part))
            return type;
    return "";
}

class PlanObjectsProtocolTest : public testing::Test {
protected:
    void SetUp() override
    {
        movie.resize(800, 600);
        movie.show();
        host.Set("importqvd_str", Plan);
        ASSERT_TRUE(host.Take().empty());
    }
    QPoint At(double x, double y) { return movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint(); }
    // A plan point as the host's stage position.
    std::string Stage(double x, double y)
    {
        const QPointF control = movie.View().Viewport().ToControl().map(QPointF(x, y));
        const StageFit& fit = movie.View().Viewport().Fitted();
        return "xpos=" + std::to_string((control.x() - fit.offsetX) * fit.scale) + "&ypos="
               + std::to_string((control.y() - fit.offsetY) * fit.scale);
    }
    const PlanObject& Last() const { return movie.Document().Objects().back(); }
    std::string Saved()
    {
        host.Set("savedata_str", "1");
        return host.Take().at(0).second;
    }

    PlanMovieWidget movie;
    RecordingHost host{movie};
};

TEST_F(PlanObjectsProtocolTest, SelectionIsToldToTheHost)
{
    struct Case {
        const char* what;
        std::function<void()> gesture;
        std::string objectNow;
        std::string command;   // the command raised
        std::string nodeType;  // of the selection message
    };
    const auto click = [this](double x, double y, Qt::KeyboardModifiers keys = {}) {
        return [=, this] { QTest::mouseClick(&movie.View(), Qt::LeftButton, keys, At(x, y)); };
    };
    const Case cases[] = {
        {"a floor", click(180, 130), "地面#1", "PartsMessage", "1"},
        {"a wall", click(150, -3), "自由墙#1", "PartsMessage", "3"},
        {"an opening", click(40, -3), "开口#1", "PartsMessage", "4"},
        {"a door block", click(150, 40), "PNG图块#1", "PartsMessage", "4"},
        {"a ceiling", click(40, 80), "实多义线#1", "PartsMessage", "2"},
        {"a line", click(100, 130), "多义线#1", "PartsMessage", "5"},
        {"Shift adds a column", click(100, 75, Qt::ShiftModifier), "方柱#1", "PartsMessage", "0"},
        {"empty ground clears", click(300, 300), "null", "CloseFormpop", ""},
        {"a window from empty ground", [this] {
             QTest::mousePress(&movie.View(), Qt::LeftButton, {}, At(210, 160));
             QTest::mouseMove(&movie.View(), At(90, 30));
             QTest::mouseRelease(&movie.View(), Qt::LeftButton, {}, At(90, 30));
         }, "方柱#1", "PartsMessage", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.gesture();
        const Commands told = host.Take();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, c.command);
        if (c.command == "PartsMessage") {
            EXPECT_TRUE(told[0].second.starts_with("objname=" + c.objectNow + "&")) << told[0].second;
            EXPECT_EQ(HostNodeType(told[0].second), c.nodeType);
        }
        EXPECT_EQ(host.Get("Object_Now"), c.objectNow);
    }
    EXPECT_EQ(movie.Selected().Ids().size(), 2u);  // the window held the column and the block

    // Sizes and place in mm, the turn in degrees, the product keys.
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(300, 300));
    host.Take();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(150, 40));
    EXPECT_EQ(host.Take().at(0).second, "objname=PNG图块#1&objtype=&width=600&length=200&height=0&xpos=3000&ypos=800"
                                        "&zpos=0&zrot=0&PartsName=推拉门&PSTypeName=推拉门");

    // The right button: the object's text, or "null" over empty ground, and Object_Now with it.
    QTest::mouseClick(&movie.View(), Qt::RightButton, {}, At(100, 75));
    const Commands menu = host.Take();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].first, "PartsMessage");
    EXPECT_EQ(menu[1], (std::pair<std::string, std::string>{"RightMenu", movie.Document().Objects()[6].record.Text()}));
    EXPECT_EQ(host.Get("Object_Now"), "方柱#1");
    QTest::mouseClick(&movie.View(), Qt::RightButton, {}, At(300, 300));
    EXPECT_EQ(host.Take(), (Commands{{"CloseFormpop", ""}, {"RightMenu", "null"}}));
    EXPECT_EQ(host.Get("Object_Now"), "null");
}

TEST_F(PlanObjectsProtocolTest, PaletteElementsArePlaced)
{
    // The building palette: a door dragged over the wall and dropped.
    host.Set("createparts_command", "name1=木门&width1=45&length1=10&file1=C:\\x\\elements\\buildings\\木门\\木门"
                                    "&zheight1=2100&xpos1=0&ypos1=0&rot1=0&zpos1=0");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("qv2dname"), "木门");
    host.Set("dragmove_command", Stage(120, 5));
    host.Set("dragdrop_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("qv2dname"), "");
    EXPECT_EQ(host.Get("optionnow"), "选择物体");
    EXPECT_EQ(Last().Name(), "木门#1");
    EXPECT_EQ(Last().record.Value("ypos"), "-3");
    EXPECT_EQ(Last().record.Value("rot"), "0");
    EXPECT_EQ(movie.Document().Objects()[1].record.Value("holedata"),
              "height=2100,width=800,xpos=-1200,inx=-1200,outx=-1200,zpos=0,qv2dname=开口#1;"
              "height=2100,width=900,xpos=400,inx=400,outx=400,zpos=0,qv2dname=木门#1");
    EXPECT_EQ(host.Take().at(0).first, "PartsMessage");  // the new door is selected

    // The object palette sends no drop: the element follows the pointer and a click places it.
    host.Set("createparts_command", "name1=沙发&width1=100&length1=45&file1=C:\\x\\elements\\objects\\沙发\\沙发"
                                    "&zheight1=850&xpos1=0&ypos1=0&rot1=0&zpos1=0");
    host.Set("dragmove_command", Stage(60, 60));
    RecordingHost::Settle();
    QTest::mouseMove(&movie.View(), At(100, 110));
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(100, 110));
    RecordingHost::Settle();
    EXPECT_EQ(Last().Name(), "沙发#1");
    EXPECT_EQ(Last().record.Value("file"), "C:\\x\\elements\\objects\\沙发\\沙发");
    EXPECT_NEAR(Last().record.Number("xpos"), 100, 0.5);  // where the click was, to the pixel
    EXPECT_NEAR(Last().record.Number("ypos"), 110, 0.5);

    // A piece whose model has a plan block keeps its name; the block is its shape in the plan.
    host.Set("createparts_command", "name1=圆茶几900&width1=45&length1=45&file1=C:\\x\\圆茶几900.c3d"
                                    "&data1=0,50;50,0;100,50;50,100;0,50&zheight1=400&xpos1=0&ypos1=0&rot1=0&zpos1=0");
    host.Set("dragmove_command", Stage(60, 60));
    RecordingHost::Settle();
    QTest::mouseMove(&movie.View(), At(150, 110));
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(150, 110));
    RecordingHost::Settle();
    EXPECT_EQ(Last().Name(), "圆茶几900#1");
    EXPECT_EQ(Last().record.Value("data"), "0,50;50,0;100,50;50,100;0,50");

    // Esc drops the element; a broken record places nothing.
    const std::size_t count = movie.Document().Objects().size();
    host.Take();
    host.Set("createparts_command", "name1=床&width1=90&length1=100");
    RecordingHost::Settle();
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    host.Set("createparts_command", "name1=床&width1=inf&length1=100");
    EXPECT_EQ(host.Take().at(0).first, "ResetButtons");
    EXPECT_EQ(host.Take().size(), 0u);
    EXPECT_EQ(movie.Document().Objects().size(), count);
}

TEST_F(PlanObjectsProtocolTest, AnElementWhoseTextEndsARecordIsRefused)
{
    const std::size_t count = movie.Document().Objects().size();
    for (const std::string part : {"name1=床!name=自由墙#9&width1=90&length1=100",
                                   "name1=床&width1=90&length1=100&info1=PartsName=床!name=方柱#9"}) {
        host.Take();
        host.Set("createparts_command", part);
        RecordingHost::Settle();
        const Commands told = host.Take();
        EXPECT_NE(std::find(told.begin(), told.end(), Commands::value_type{"showmessage", "元素的记录中不能有“!”。"}),
                  told.end())
            << part;
        EXPECT_EQ(host.Get("qv2dname"), "") << part;
    }
    EXPECT_EQ(movie.Document().Objects().size(), count);
    EXPECT_EQ(Saved().find("#9"), std::string::npos);
}

TEST_F(PlanObjectsProtocolTest, DoorDialogAnswersTheOpeningThatAsked)
{
    QTest::mouseDClick(&movie.View(), Qt::LeftButton, {}, At(40, -3));
    Commands asked = host.Take();
    ASSERT_EQ(asked.back(), (std::pair<std::string, std::string>{
                                "windoorprop", "target=开口#1&width=800&height=2100&zpos=0&hasbt=0&btheight=20&hasframe=0"
                                               "&framewidth=100&disleft=400&disright=2800"}));
    // The dialog leaves out the target when the width changed.
    host.Set("windoorprop_command", "width=1000&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=1&framewidth=60"
                                    "&disleft=200");
    RecordingHost::Settle();
    const PlanObject& opening = movie.Document().Objects()[2];
    EXPECT_EQ(opening.record.Text(), "name=开口#1&xpos=50&ypos=-3&width=50&length=6&zheight=2100&zpos=0&rot=0"
                                     "&btheight=20&framewidth=60");
    EXPECT_EQ(movie.Document().Objects()[1].record.Value("holedata"),
              "height=2100,width=1000,xpos=-1000,inx=-1000,outx=-1000,zpos=0,qv2dname=开口#1");
    host.Set("undo_command", "1");
    EXPECT_EQ(Saved(), Plan);
}

TEST_F(PlanObjectsProtocolTest, ObjectCommandsAreSingleSteps)
{
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(100, 75));
    host.Take();
    struct Case {
        const char* name;
        const char* value;
        std::string changed;  // the column's record afterwards, or the last object's
    };
    const Case cases[] = {
        {"copyobj_command", "1", "name=方柱#2&xpos=125&ypos=100&width=10&length=10&zheight=2800&zpos=0&rot=0"},
        {"rotate_command", "1", "name=方柱#1&xpos=100&ypos=75&width=10&length=10&zheight=2800&zpos=0&rot=90"},
        {"moveobj_command", "&offsetx=100&offsety=-50", "name=方柱#1&xpos=105&ypos=72.5&width=10&length=10&zheight=2800"
                                                         "&zpos=0&rot=0"},
        {"setcolor_command", "0x00ff00", "name=方柱#1&xpos=100&ypos=75&width=10&length=10&zheight=2800&zpos=0&rot=0"
                                         "&wbmpc=65280"},
        {"widthvalue_command", "400", "name=方柱#1&xpos=100&ypos=75&width=20&length=10&zheight=2800&zpos=0&rot=0"},
        {"gotop_command", "1", "name=方柱#1&xpos=100&ypos=75&width=10&length=10&zheight=2800&zpos=0&rot=0"},
        {"freeze_command", "1", "name=方柱#1&xpos=100&ypos=75&width=10&length=10&zheight=2800&zpos=0&rot=0&freeze=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(100, 75));
        host.Set("Object_Change", "方柱#1");
        host.Set(c.name, c.value);
        host.Take();
        const auto& objects = movie.Document().Objects();
        const bool onColumn = std::any_of(objects.begin(), objects.end(), [&](const PlanObject& o) {
            return o.record.Text() == c.changed;
        });
        EXPECT_TRUE(onColumn);
        host.Set("undo_command", "1");
        host.Take();
        EXPECT_EQ(Saved(), Plan);
    }

    // Colour and font read back as the host asks for them.
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(100, 75));
    host.Set("setcolor_command", "0xff8000");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("CurrentColor"), "16744448");

    // An array the host did not check is refused.
    host.Take();
    host.Set("arrayobj_command", "CountX=2.5&CountY=1&DisX=100&DisY=0");
    const Commands refused = host.Take();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].first, "showmessage");
    host.Set("arrayobj_command", "CountX=3&CountY=1&DisX=400&DisY=0");
    RecordingHost::Settle();
    EXPECT_EQ(Last().record.Value("xpos"), "140");

    host.Set("delete_command", "1");
    EXPECT_EQ(host.Take(), (Commands{{"CloseFormpop", ""}}));
    EXPECT_EQ(host.Get("Object_Now"), "null");
}

TEST_F(PlanObjectsProtocolTest, TextsAreTypedInPlaceAndTakeTheFont)
{
    host.Set("optionnow", "文字");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(100, 40));
    QLineEdit* editor = movie.View().TextEditor();
    ASSERT_NE(editor, nullptr);
    editor->insert(QStringLiteral("客厅"));  // typed through an input method
    QTest::keyClicks(editor, QStringLiteral(" & "));
    editor->insert(QStringLiteral("餐厅"));
    QTest::keyClick(editor, Qt::Key_Return);
    RecordingHost::Settle();
    EXPECT_EQ(movie.View().TextEditor(), nullptr);
    EXPECT_EQ(Last().Name(), "文字#1");
    EXPECT_EQ(Last().record.FreeText("text"), "客厅 & 餐厅");
    EXPECT_EQ(host.Get("Object_Now"), "文字#1");
    host.Set("font_command", "黑体&24&0000FF&1");
    RecordingHost::Settle();
    const std::pair<const char*, const char*> reads[] = {
        {"fontname_str", "黑体"}, {"fontsize_str", "24"}, {"fontcolor_str", "255"}, {"fontitalic_str", "1"}};
    for (const auto& [name, value] : reads)
        EXPECT_EQ(host.Get(name), value) << name;

    // A double click types new words; Esc keeps the old ones.
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    QTest::mouseDClick(&movie.View(), Qt::LeftButton, {}, At(100, 40));
    ASSERT_NE(movie.View().TextEditor(), nullptr);
    QTest::keyClick(movie.View().TextEditor(), Qt::Key_Escape);
    EXPECT_EQ(Last().record.FreeText("text"), "客厅 & 餐厅");
}

TEST_F(PlanObjectsProtocolTest, SelectByNameChoosesTheListedObject)
{
    host.Set("wizardroom_command", "height=2800&length=3000&width=3000");
    RecordingHost::Settle();
    host.Take();
    QTest::keyClick(&movie.View(), Qt::Key_F, Qt::ControlModifier);
    const Commands asked = host.Take();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "SelectByName");
    EXPECT_TRUE(asked[0].second.starts_with("name1=地面#1&file1=&visible1=true&parent1=0!name2=自由墙#1&"))
        << asked[0].second;
    // The wizard room is listed before its walls, which name it as their parent.
    EXPECT_NE(asked[0].second.find("!name8=roomobj_1&file8=&visible8=true&parent8=0!name9=自由墙#2&file9=&visible9=true"
                                   "&parent9=8!"),
              std::string::npos)
        << asked[0].second;
    host.Set("selbyname_str", "6");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("Object_Now"), "方柱#1");
    host.Set("selbyname_str", "7");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Selected().Ids().size(), 5u);  // four walls and the floor
    host.Set("selbyname_str", "99");               // past the list: nothing changes
    RecordingHost::Settle();
    EXPECT_EQ(movie.Selected().Ids().size(), 5u);
}

TEST_F(PlanObjectsProtocolTest, PicturesDressFloorsAndMakeTheUnderlay)
{
    // A picture for the selected floor: the host's picture dialog answers, the change mark last.
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(180, 130));
    host.Take();
    QTest::keyClick(&movie.View(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(host.Take(), (Commands{{"GetJpg", ""}}));
    host.Set("bmpfile_now", "C:\\prog\\maps\\oak.jpg");
    host.Set("bmpfile_w", "400");
    host.Set("bmpfile_h", "200");
    host.Set("ftime_bmp", "10:20:30");
    EXPECT_EQ(host.Take(), (Commands{{"NormalImage", "C:\\prog\\maps\\oak.jpg"}}));
    const PlanObject& floor = movie.Document().Objects()[0];
    EXPECT_EQ(floor.record.Value("bitmap"), "C:\\prog\\maps\\oak.jpg");
    EXPECT_EQ(floor.record.Value("bmpw"), "600");
    EXPECT_EQ(floor.record.Value("bmpl"), "300");
    host.Set("ftime_bmp", "10:20:31");  // a change mark nobody asked for does nothing
    EXPECT_TRUE(host.Take().empty());

    // Without a floor selected the picture makes a picture block (the host answers with a part).
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(300, 300));
    host.Take();
    QTest::keyClick(&movie.View(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(host.Take(), (Commands{{"CreateHximage", ""}}));

    // The floor-plan underlay: top left at the origin, under everything, scaled and restored.
    host.Set("hximport_command", "name1=充填矩形&width1=300&length1=150&file1=\\户型图\\充填矩形\\充填矩形"
                                 "&bitmap1=C:\\plans\\a.jpg&bmpw1=6000&bmpl1=3000");
    RecordingHost::Settle();
    EXPECT_EQ(Last().record.Text(), "name=充填矩形#1&file=\\户型图\\充填矩形\\充填矩形&xpos=150&ypos=75&width=300"
                                    "&length=150&zheight=1000&zpos=0&rot=0&bitmap=C:\\plans\\a.jpg&bmpw=6000&bmpl=3000"
                                    "&hxsize=300*150");
    host.Set("hxscale_str", "0.5");
    RecordingHost::Settle();
    EXPECT_EQ(Last().record.Value("width"), "150");
    EXPECT_EQ(Last().record.Value("xpos"), "75");
    EXPECT_EQ(Last().record.Value("bmpl"), "1500");
    host.Set("reloadhximg_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(Last().record.Value("width"), "300");
    EXPECT_EQ(Last().record.Value("bmpw"), "6000");
    host.Set("hxscale_str", "-2");
    EXPECT_EQ(host.Take().at(0).first, "showmessage");
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(250, 100));
    EXPECT_EQ(host.Get("Object_Now"), "充填矩形#1");  // only where nothing lies over it
    host.Take();
    host.Set("objprop_command", "1");
    EXPECT_EQ(host.Take(), (Commands{{"mapscale", ""}}));

    // A catalogue picture: dropped on the floor it dresses it, elsewhere it lies on the plan.
    host.Set("bitmappos_command", Stage(100, 20) + "&bitmap=C:\\w\\P9.jpg&width=800&length=600&info=PartsNumber=P9");
    EXPECT_EQ(host.Take(), (Commands{{"NormalImage", "C:\\w\\P9.jpg"}}));
    EXPECT_EQ(movie.Document().Objects()[0].record.Value("bmpw"), "800");
    // A picture laid in 3D comes back with the floor maps: its thumbnail is asked for.
    host.Set("updatemap_command", "qv2dname=" + std::string(movie.Document().Objects()[0].PlanName())
                                      + "&bitmap=C:\\prog\\temp\\pavork\\f1.jpg&bmpw=5000&bmpl=4000");
    const Commands asked = host.Take();
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair<std::string, std::string>{"NormalImage", "C:\\prog\\temp\\pavork\\f1.jpg"}),
              asked.end());
    host.Set("bitmappos_command", Stage(250, 200) + "&bitmap=C:\\w\\P9.jpg&width=800&length=600&info=PartsNumber=P9");
    RecordingHost::Settle();
    EXPECT_EQ(Last().Name(), "充填矩形#2");
    EXPECT_EQ(Last().record.Value("width"), "40");
    host.Set("bitmapobj_command", "target=实多义线#1&width=500&length=500&bitmap=C:\\w\\Q1.jpg&info=PartsNumber=Q1");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Objects()[4].record.Value("bitmap"), "C:\\w\\Q1.jpg");
}

TEST_F(PlanObjectsProtocolTest, AFloorDressedWithAJpegAsksForItsThumbnail)
{
    // The file name's own extension decides, without case; a name that is only ".jpg" counts too.
    const std::pair<std::string, bool> cases[] = {{"C:\\w\\P9.JPG", true},
                                                  {"C:\\w\\.jpg", true},
                                                  {"C:\\w\\P9.png", false},
                                                  {"C:\\w.jpg\\P9", false}};
    host.Take();
    for (const auto& [bitmap, asked] : cases) {
        SCOPED_TRACE(bitmap);
        host.Set("bitmappos_command", Stage(100, 20) + "&bitmap=" + bitmap + "&width=800&length=600");
        EXPECT_EQ(host.Take(), (asked ? Commands{{"NormalImage", bitmap}} : Commands{}));
        EXPECT_EQ(movie.Document().Objects()[0].record.Value("bitmap"), bitmap);
    }
}

TEST_F(PlanObjectsProtocolTest, BlocksAskForTheirData)
{
    host.Set("importqvd_str", "name=DWG图块#1&file=D:\\lib\\a.qvw&xpos=10&ypos=10&width=20&length=20!");
    EXPECT_EQ(host.Take(), (Commands{{"get_dwgdata", "D:\\lib\\a.qvw"}}));
    host.Set("Dlibaqvw", "0,0;10,0;10,10$0,10;10,0");
    RecordingHost::Settle();
    EXPECT_EQ(movie.Document().Objects()[0].record.Value("data"), "0,0;10,0;10,10$0,10;10,0");
}

}  // namespace
