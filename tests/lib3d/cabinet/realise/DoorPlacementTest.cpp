// Doors dropped onto a wardrobe body on the null-driver room (scene command 5142's operation):
// sliding leaves share the opening overlapping by a stile and alternate between the tracks;
// hinged leaves alternate their hands 2 mm apart, inset or over the carcass as last clicked;
// track space and size grade decide which doors a wardrobe takes; replacing a group of the same
// kind is asked only on a free wardrobe; a door that cannot fit is refused while the old doors
// still stand; a door dropped where no door goes is refused with the reason. The leaves a drop
// laid follow every later resize of the wardrobe, laid again as the drop lays them; the
// wardrobe's name and product picture then follow its leaves, and its partitions stand behind
// joints of hinged leaves, or the user is told why they cannot.
#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/commands/cabinet/DoorDrop.h"
#include "lib3d/commands/reports/ProductListReport.h"
#include "lib3d/records/RecordText.h"
#include "protocol/HostProtocol.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <fstream>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

class DoorPlacementTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        handle = BoxModel("拉手.3ds");
    }

    // A listed, realised wardrobe `width` wide (600 deep, 2400 high) of the grade with the track
    // space `gd`, side boards 18 thick; its body "柜体" holds the four carcass boards.
    CComposeGroup& Wardrobe(double width, double gd, int grade = 0, std::string_view bodyName = "柜体")
    {
        CComposeGroup& c = AddComposition();
        c.placement.SizeX = width;
        c.placement.PositionX = 500;
        c.placement.PositionY = 200;
        c.GroupType = grade;
        for (const auto& [nick, value] : {std::pair{"W", width}, {"H", 2400.0}, {"D", 600.0}, {"T", 18.0},
                                          {"TL", 18.0}, {"TR", 18.0}, {"GD", gd}})
            c.AddVar(nick, nick, "", value);
        CGuiGroup& body = AddGroup(c, bodyName);
        body.placement.SizeX = width;
        AddPart(body, "左侧板", 18, 600, 2400);
        AddPart(body, "右侧板", 18, 600, 2400).placement.PositionX = width - 18;
        AddPart(body, "底板", width - 36, 600, 18).placement.PositionX = 18;
        CPanelPart& top = AddPart(body, "顶板", width - 36, 600, 18);
        top.placement.PositionX = 18;
        top.placement.PositionZ = 2382;
        EXPECT_EQ(Realiser().RealiseComposition(c, false), 1);
        return c;
    }

    static CGuiGroup& Body(CComposeGroup& c) { return *AsGroup(c.Child(0)); }

    // A door template of the kind `width` wide (limits 0 to 9000, the grades' widths in
    // `selects`), 2000 high and 20 deep with the stile width `vw`: one leaf board, and for a
    // hinged door a handle.
    std::string DoorTemplate(std::string_view kind, double width, std::string_view selects = {}, double vw = 50)
    {
        const auto n = [](double v) { return std::to_string(v); };
        std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><SingleGroup Name=")" + std::string(kind) +
                          R"(" GoodsType=")" + std::string(kind) + R"(" OpenDir="0"><VarList>)" +
                          R"(<Var NickName="W" Value=")" + n(width) + R"(" Min="0" Max="9000" Selects=")" +
                          std::string(selects) + R"("/><Var NickName="H" Value="2000"/>)" +
                          R"(<Var NickName="D" Value="20"/><Var NickName="VW" Value=")" + n(vw) +
                          R"("/></VarList><ObjectList>)" +
                          R"(<Object class="panel" Name="门芯"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/>)" +
                          R"(<Var Name="size_z" Value="H"/></Object>)";
        if (kind == "掩门")
            xml += R"(<Object class="model" Name="拉手" modelfile=")" + handle +
                   R"("><Var Name="pos_x" Value="W-60"/><Var Name="size_x" Value="10"/><Var Name="size_y" Value="30"/>)"
                   R"(<Var Name="size_z" Value="150"/></Object>)";
        xml += "</ObjectList></SingleGroup>";
        const std::string path = files.path().toStdString() + "/" + std::string(kind) + std::to_string(++written) + ".xml";
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    // Drops the template on the body at the middle of its front.
    bool Drop(CComposeGroup& c, const std::string& path, CGuiGroup* on = nullptr)
    {
        CGuiGroup& picked = on ? *on : Body(c);
        const irr::core::vector3df point =
            GroupFrameToWorld(picked, {c.placement.SizeX / 2, c.placement.SizeY, 1000});
        return PlaceDoor(Realiser(), picked, path, point);
    }

    // The message boxes shown, "caption:text".
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : ui.Records())
            if (record.kind == ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    // Every wardrobe leaves the scene with its nodes.
    void ClearWardrobes()
    {
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        ui.ClearRecords();
    }

    static std::vector<CGuiGroup*> Doors(const CComposeGroup& c)
    {
        std::vector<CGuiGroup*> doors;
        for (std::size_t i = 0; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)); group && (group->GoodsType == "移门" || group->GoodsType == "掩门"))
                doors.push_back(group);
        return doors;
    }

    // Answers the count dialog: the radio clicked first (none for ""), the count typed (none for
    // ""), then OK or the window closed.
    void AnswerCount(const char* radio, const char* count, bool ok, int* shownMode = nullptr)
    {
        ui.AnswerModal([=](QDialog& shown) {
            if (shownMode)
                *shownMode = shown.findChild<QRadioButton*>("1130")->isVisibleTo(&shown) ? 2 : 1;
            if (*radio)
                shown.findChild<QRadioButton*>(radio)->click();
            if (*count)
                shown.findChild<QLineEdit*>("1101")->setText(count);
            if (!ok)
                return ui::ModalResult::Cancel;
            shown.findChild<QPushButton*>("1")->click();
            return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
        });
    }

    // The bundled two-door wardrobe `width` wide against the room's north wall, its sliding doors
    // swapped for `count` bundled hinged leaves over the carcass.
    CComposeGroup& HingedTwoDoorWardrobe(int width, const char* count)
    {
        irr::scene::ISceneNode* wall = PickNorthWall();
        EXPECT_NE(wall, nullptr);
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandWardrobe,
                                            "WallNodeID=" + IdOf(wall) + "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=" +
                                                std::to_string(width) + "&PosType=1&Distance=0"));
        CComposeGroup& c = *Lists().compositions.back();
        EXPECT_EQ(Doors(c).size(), 2u);
        AnswerCount("", count, true);
        EXPECT_TRUE(Drop(c, std::string(PROGRAM_FOLDER) + "/定制产品/柜门/掩门/掩门.xml", Doors(c).front()));
        return c;
    }

    std::string IdOf(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // "NodeID=" of a board of the wardrobe's body, as the windows send it.
    std::string BodyNode(CComposeGroup& c) { return "NodeID=" + IdOf(Body(c).Child(0)->sceneNode); }

    // The doors from left to right.
    static std::vector<CGuiGroup*> DoorsInRow(const CComposeGroup& c)
    {
        std::vector<CGuiGroup*> doors = Doors(c);
        std::ranges::sort(doors, {}, [](const CGuiGroup* door) { return door->placement.PositionX; });
        return doors;
    }

    // Whether a leaf's nodes in the scene stand in front of the point `x` mm along the
    // wardrobe, 1 m above its foot.
    static bool ShutAt(const CComposeGroup& c, double x)
    {
        for (const CGuiGroup* door : Doors(c)) {
            const CCabinetPart* leaf = door->FindPartByName("门芯");
            const double y = door->placement.PositionY + door->placement.SizeY / 2;
            if (leaf && leaf->sceneNode &&
                leaf->sceneNode->getTransformedBoundingBox().isPointInside(GroupFrameToWorld(*door, {x, y, 1000})))
                return true;
        }
        return false;
    }

    std::string handle;
    int written = 0;
};

TEST_F(DoorPlacementTest, SlidingLeavesShareTheOpeningAndAlternateTracks)
{
    CComposeGroup& c = Wardrobe(2036, 80);
    int mode = 0;
    AnswerCount("", "", false, &mode);  // closed: the computed count stands
    const std::size_t undoBefore = controller.session.undo.texts.size();
    ASSERT_TRUE(Drop(c, DoorTemplate("移门", 1000)));
    EXPECT_EQ(mode, 1);
    const std::vector<CGuiGroup*> doors = Doors(c);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->placement.PositionX, 18);
    EXPECT_EQ(doors[1]->placement.PositionX, 993);
    for (const CGuiGroup* door : doors) {
        EXPECT_EQ(door->placement.SizeX, 1025);
        EXPECT_NE(door->nodeGroup, nullptr);
        EXPECT_NE(dynamic_cast<const CSlidingDoor*>(door), nullptr);
    }
    EXPECT_NEAR(doors[0]->placement.PositionY, 580, 1e-3);
    EXPECT_NEAR(doors[1]->placement.PositionY, 560, 1e-3);
    EXPECT_EQ(controller.session.undo.texts.size(), undoBefore + 2);
    EXPECT_TRUE(Notices().empty());

    // Three asked for: each leaf (3 x 50 overlap + 2000) / 3 wide, the middle one at the back.
    AnswerCount("", "3", true);
    ASSERT_TRUE(Drop(c, DoorTemplate("移门", 1000)));
    const std::vector<CGuiGroup*> three = Doors(c);
    ASSERT_EQ(three.size(), 3u);
    const double leaf = (2 * 50 + 2000) / 3.0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(three[i]->placement.SizeX, leaf, 1e-3);
        EXPECT_NEAR(three[i]->placement.PositionX, 18 + i * (leaf - 50), 1e-3);
        EXPECT_NEAR(three[i]->placement.PositionY, i == 1 ? 560 : 580, 1e-3);
    }
}

TEST_F(DoorPlacementTest, HingedLeavesAlternateHandsInsetOrOverTheCarcassAsLastClicked)
{
    struct Case {
        const char* name;
        const char* radio;
        bool ok;
        bool overlay;
    };
    const Case cases[] = {
        {"inset clicked, closed", "1130", false, false},
        {"inset clicked, OK", "1130", true, false},
        {"nothing clicked, closed", "", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup& c = Wardrobe(1386, 0);
        int mode = 0;
        AnswerCount(k.radio, "", k.ok, &mode);
        ASSERT_TRUE(Drop(c, DoorTemplate("掩门", 450)));
        EXPECT_EQ(mode, 2);
        const std::vector<CGuiGroup*> doors = Doors(c);
        ASSERT_EQ(doors.size(), 3u);
        const double shared = k.overlay ? 1386 : 1350;
        const double leaf = (shared - 4) / 3;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto* door = dynamic_cast<const CPivotDoor*>(doors[i]);
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(door->OpenDir, i == 1 ? 1 : 0);
            EXPECT_NEAR(door->placement.SizeX, leaf, 1e-3);
            EXPECT_NEAR(door->placement.PositionX, (k.overlay ? 0 : 18) + i * (leaf + 2), 1e-3);
            EXPECT_NEAR(door->placement.PositionY, k.overlay ? 600 : 580, 1e-3);
            ASSERT_NE(door->Handle, nullptr);
            EXPECT_NE(door->nodeGroup, nullptr);
        }
        EXPECT_EQ(doors[1]->Child(1)->fx, "VW/2");
        // Inset doors set the boards behind them back by their depth.
        double inset = 0;
        EXPECT_EQ(c.GetVarValue("PD", inset), !k.overlay);
        EXPECT_EQ(c.FindVar("DH") >= 0, k.overlay);
    }
}

TEST_F(DoorPlacementTest, TheBundledHingedDoorsHandleStandsInFrontOfItsLeaf)
{
    CComposeGroup& c = Wardrobe(1386, 0);
    AnswerCount("", "", true);
    ASSERT_TRUE(Drop(c, std::string(PROGRAM_FOLDER) + "/定制产品/柜门/掩门/掩门.xml"));
    const std::vector<CGuiGroup*> doors = Doors(c);
    ASSERT_FALSE(doors.empty());
    for (const CGuiGroup* door : doors) {
        const auto* hinged = dynamic_cast<const CPivotDoor*>(door);
        ASSERT_NE(hinged, nullptr);
        ASSERT_NE(hinged->Handle, nullptr);
        const CCabinetPart* leaf = door->FindPartByName("门芯");
        ASSERT_NE(leaf, nullptr);
        // The doors face +y here: a handle behind the leaf would be inside the carcass.
        EXPECT_GE(hinged->Handle->placement.PositionY, leaf->placement.PositionY + leaf->placement.SizeY);
    }
}

TEST_F(DoorPlacementTest, TrackSpaceAndGradeDecideWhichDoorsAWardrobeTakes)
{
    struct Case {
        const char* kind;
        double gd;
        int grade;
        const char* told;  // "" when the door is placed
    };
    const Case cases[] = {
        {"掩门", 50, 0, ""},
        {"掩门", 50.5, 0, "提示:有轨道位，只能放移门。"},
        {"移门", 0, 0, "提示:没有轨道位，不能放移门。"},
        {"掩门", 0, 4, ""},
        {"掩门", 0, 5, "提示:掩门只适合2区半以下柜体。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " GD " + std::to_string(k.gd) + " grade " + std::to_string(k.grade));
        ClearWardrobes();
        CComposeGroup& c = Wardrobe(1386, k.gd, k.grade);
        const std::size_t before = c.ChildCount();
        const bool placed = Drop(c, DoorTemplate(k.kind, 450, "300|350|400|450|500"));
        EXPECT_EQ(placed, !*k.told);
        if (*k.told) {
            EXPECT_EQ(Notices(), std::vector<std::string>{k.told});
            EXPECT_EQ(c.ChildCount(), before);
        } else {
            EXPECT_GT(Doors(c).size(), 0u);
        }
    }
    // A graded wardrobe asks nothing: as many inset leaves as the width of its grade fits.
    ClearWardrobes();
    CComposeGroup& graded = Wardrobe(1386, 0, 4);
    ASSERT_TRUE(Drop(graded, DoorTemplate("掩门", 300, "300|350|400|450|500")));
    EXPECT_TRUE(ui.Records().empty());
    const std::vector<CGuiGroup*> doors = Doors(graded);
    ASSERT_EQ(doors.size(), 3u);  // 1350 / 450 rounded
    for (const CGuiGroup* door : doors)
        EXPECT_NEAR(door->placement.SizeX, (1350 - 4) / 3.0, 1e-3);
}

TEST_F(DoorPlacementTest, ReplacingIsAskedOnlyOnAFreeWardrobe)
{
    for (const int grade : {0, 1}) {
        SCOPED_TRACE(grade);
        ClearWardrobes();
        CComposeGroup& c = Wardrobe(2036, 80, grade);
        if (grade == 0)
            AnswerCount("", "", false);
        ASSERT_TRUE(Drop(c, DoorTemplate("移门", 1000, "1000")));
        ASSERT_EQ(Doors(c).size(), 2u);
        ui.ClearRecords();
        if (grade == 0)
            ui.AnswerMessageBox(ui::Answer::No);
        const bool replaced = Drop(c, DoorTemplate("移门", 1000, "1000"), Doors(c).front());
        const std::vector<std::string> asked = Notices();
        if (grade == 0) {
            EXPECT_FALSE(replaced);
            EXPECT_EQ(asked, std::vector<std::string>{"软件提示:是否替换现有物体？"});
            EXPECT_EQ(Doors(c).size(), 2u);
        } else {
            EXPECT_TRUE(replaced);
            EXPECT_TRUE(asked.empty());
            ASSERT_EQ(Doors(c).size(), 2u);
            EXPECT_NE(Doors(c).front()->nodeGroup, nullptr);
        }
        EXPECT_EQ(ui.PendingAnswers(), 0u);
    }
}

TEST_F(DoorPlacementTest, ADoorThatCannotFitIsRefusedWhileTheOldDoorsStand)
{
    struct Case {
        const char* name;
        int grade;
        double width;
        const char* selects;
        bool asked;  // the count dialog comes up (and is closed)
    };
    const Case cases[] = {
        {"no width", 0, 0, "", false},
        {"wider than twice the opening, count closed", 0, 5000, "", true},
        {"no width for the grade", 3, 1000, "900|1000", false},
        {"a zero width for the grade", 2, 1000, "900|0", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup& c = Wardrobe(2036, 80, k.grade);
        if (k.grade == 0)
            AnswerCount("", "", false);
        ASSERT_TRUE(Drop(c, DoorTemplate("移门", 1000, "1000|1000|1000")));
        const std::vector<CGuiGroup*> old = Doors(c);
        ASSERT_EQ(old.size(), 2u);
        ui.ClearRecords();
        if (k.asked)
            AnswerCount("", "", false);
        EXPECT_FALSE(Drop(c, DoorTemplate("移门", k.width, k.selects)));
        EXPECT_EQ(Doors(c), old);
        for (const CGuiGroup* door : old)
            EXPECT_NE(door->nodeGroup, nullptr);
        EXPECT_EQ(Notices(), std::vector<std::string>{"提示:门与柜体尺寸不匹配。"});
        EXPECT_EQ(ui.PendingAnswers(), 0u);
    }
}

TEST_F(DoorPlacementTest, AnotherTemplateTakesThePlaceFormulasAndSizeOfTheGroupItReplaces)
{
    CComposeGroup& c = Wardrobe(2036, 80);
    CGuiGroup& old = AddGroup(c, "旧层板", "层板");
    old.placement.PositionX = 18;
    old.placement.PositionY = 20;
    old.placement.PositionZ = 900;
    old.placement.SizeX = 1000;
    old.placement.SizeY = 560;
    old.placement.SizeZ = 18;
    old.fx = "T";
    old.fz = "H/2-300";
    old.fsx = "W/2-T";
    AddPart(old, "板", 1000, 560, 18);
    ASSERT_NE(Realiser().RealiseCabinetGroup(old, false), nullptr);
    const std::string shelf = files.path().toStdString() + "/层板.xml";
    std::ofstream(shelf, std::ios::binary)
        << R"(<?xml version="1.0" encoding="UTF-8"?><SingleGroup Name="新层板" GoodsType="层板"><VarList>)"
           R"(<Var NickName="W" Value="600"/><Var NickName="D" Value="300"/><Var NickName="H" Value="25"/></VarList>)"
           R"(<ObjectList><Object class="panel" Name="板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/>)"
           R"(<Var Name="size_z" Value="H"/></Object></ObjectList></SingleGroup>)";
    ui.AnswerMessageBox(ui::Answer::Yes);
    ASSERT_TRUE(Drop(c, shelf, &old));
    EXPECT_EQ(Notices(), std::vector<std::string>{"软件提示:是否替换现有物体？"});
    ASSERT_EQ(c.ChildCount(), 2u);
    const CGuiGroup& made = *AsGroup(c.Child(1));
    EXPECT_EQ(made.placement.ObjectName, "新层板");
    EXPECT_EQ((std::array{made.placement.PositionX, made.placement.PositionY, made.placement.PositionZ}),
              (std::array{18.0, 20.0, 900.0}));
    EXPECT_EQ((std::array{made.placement.SizeX, made.placement.SizeY, made.placement.SizeZ}),
              (std::array{1000.0, 560.0, 18.0}));
    EXPECT_EQ((std::array{made.fx, made.fz, made.fsx}), (std::array<std::string, 3>{"T", "H/2-300", "W/2-T"}));
    EXPECT_EQ(made.GroupType, 1);
    EXPECT_EQ(made.TemplateFile, shelf);
    EXPECT_NE(made.nodeGroup, nullptr);
}

TEST_F(DoorPlacementTest, OnlyABodyShelfOrGroupOfTheKindInAWardrobeTakesADoor)
{
    CComposeGroup& c = Wardrobe(2036, 80);
    CGuiGroup& drawer = AddGroup(c, "抽屉", "抽屉");
    CGuiGroup& divider = AddGroup(c, "中竖板", "中竖板");
    struct Case {
        const char* what;
        CGuiGroup* on;
        const char* told;
    };
    const Case cases[] = {
        {"a drawer", &drawer, "提示:请拖到衣柜的柜体或柜门上。"},
        {"a middle divider", &divider, "提示:中竖板上不能放移门，请拖到柜体上。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui.ClearRecords();
        EXPECT_FALSE(Drop(c, DoorTemplate("移门", 1000), k.on));
        EXPECT_EQ(Notices(), std::vector<std::string>{k.told});
    }
    CGuiGroup loose;
    loose.GoodsType = "柜体";
    EXPECT_FALSE(PlaceDoor(Realiser(), loose, DoorTemplate("移门", 1000), {}));
    EXPECT_FALSE(Drop(c, files.path().toStdString() + "/没有.xml"));
    EXPECT_TRUE(Doors(c).empty());
}

TEST_F(DoorPlacementTest, HingedDoorsSwappedOnAWardrobeFollowItsLaterSizesAsIfBuiltAtThem)
{
    // Two leaves over the carcass of the 1800 wardrobe, 899 wide.
    CComposeGroup& resized = HingedTwoDoorWardrobe(1800, "2");
    ASSERT_EQ(Doors(resized).size(), 2u);
    ASSERT_DOUBLE_EQ(Doors(resized).front()->placement.SizeX, 899);

    // "柜体尺寸" makes it 2400 wide: three leaves of about that width share the new front, of
    // alternating hands, shut in the scene over the whole front (the old doors ended at 1800).
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandCompositionParams,
                                        BodyNode(resized) + "&Width=2400&Height=2400&Depth=600&ThickNess=18"));
    ASSERT_DOUBLE_EQ(resized.placement.SizeX, 2400);
    std::vector<CGuiGroup*> doors = DoorsInRow(resized);
    ASSERT_EQ(doors.size(), 3u);
    const double leaf = (2400 - 4) / 3.0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* door = dynamic_cast<const CPivotDoor*>(doors[static_cast<std::size_t>(i)]);
        ASSERT_NE(door, nullptr);
        EXPECT_NEAR(door->placement.SizeX, leaf, 1e-6);
        EXPECT_NEAR(door->placement.PositionX, i * (leaf + 2), 1e-6);
        EXPECT_DOUBLE_EQ(door->placement.PositionY, 600);
        EXPECT_EQ(door->OpenDir, i == 1 ? 1 : 0);
        EXPECT_NE(door->nodeGroup, nullptr);
    }
    for (const double x : {10.0, 1200.0, 2100.0, 2390.0})
        EXPECT_TRUE(ShutAt(resized, x)) << x;

    // The report sells what a wardrobe built at 2400 with three such leaves is.
    const std::vector<ReportLine> lines = CompositionReportLines(controller.session);
    ASSERT_EQ(lines.size(), 1u);
    ClearWardrobes();
    HingedTwoDoorWardrobe(2400, "3");
    const std::vector<ReportLine> built = CompositionReportLines(controller.session);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(lines.front().size, "2400*600*2400");
    EXPECT_EQ(lines.front().size, built.front().size);
    EXPECT_EQ(GetRecordValue("PartsPrice", lines.front().info), GetRecordValue("PartsPrice", built.front().info));

    // Back to 1800 from "柜体参数": two leaves again.
    CComposeGroup& again = *Lists().compositions.back();
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandSetGroupValue, BodyNode(again) + "&Param=W,1800"));
    doors = DoorsInRow(again);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_DOUBLE_EQ(doors[1]->placement.PositionX + doors[1]->placement.SizeX, 1800);
    EXPECT_TRUE(ShutAt(again, 1790));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(DoorPlacementTest, HingedLeavesAreNamedAndPicturedAsBuiltAndEachLeafOrPairHasABay)
{
    // The bundled two-door wardrobe (one partition, its left bay "L1" 400 to 1200 wide) with
    // hinged leaves swapped over the carcass, then made 2400 wide from its size.
    struct Case {
        int width;
        const char* count;   // leaves asked for at the swap
        const char* named;   // the name the user gives it with the new width ("" none)
        std::size_t leaves;  // at 2400
        const char* name;
        const char* picture;
    };
    const Case cases[] = {
        {1800, "2", "", 3, "三门衣柜", "定制产品\\整体衣柜\\门样\\掩门3.jpg"},
        {1200, "2", "", 4, "四门衣柜", "定制产品\\整体衣柜\\门样\\掩门4.jpg"},
        {1800, "2", "主卧衣柜", 3, "主卧衣柜", "定制产品\\整体衣柜\\门样\\掩门3.jpg"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup& c = HingedTwoDoorWardrobe(k.width, k.count);
        const std::string named = *k.named ? std::string("&Name=") + k.named : std::string();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandCompositionParams,
                                            BodyNode(c) + named + "&Width=2400&Height=2400&Depth=600&ThickNess=18"));
        const std::vector<CGuiGroup*> doors = DoorsInRow(c);
        ASSERT_EQ(doors.size(), k.leaves);

        const std::vector<ReportLine> lines = CompositionReportLines(controller.session);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front().name, k.name);
        EXPECT_EQ(GetRecordValue("PartsName", lines.front().info), k.name);
        EXPECT_EQ(GetRecordValue("PicPath", lines.front().info), k.picture);

        // The partition stands behind a joint, with no more than a pair of leaves on either side.
        const CCabinetPart* partition = Body(c).FindPartByName("中侧板");
        ASSERT_NE(partition, nullptr);
        const double middle = Body(c).placement.PositionX + partition->placement.PositionX + partition->placement.SizeX / 2;
        std::size_t leftOfIt = 0;
        double nearestJoint = 1e9;
        for (std::size_t i = 0; i < doors.size(); ++i) {
            const ObjectPlacement& p = doors[i]->placement;
            leftOfIt += p.PositionX + p.SizeX / 2 < middle ? 1 : 0;
            if (i + 1 < doors.size())
                nearestJoint = std::min(nearestJoint, std::abs((p.PositionX + p.SizeX + doors[i + 1]->placement.PositionX) / 2 - middle));
        }
        EXPECT_LT(nearestJoint, 0.5);
        EXPECT_GE(leftOfIt, 1u);
        EXPECT_LE(leftOfIt, 2u);
        EXPECT_LE(doors.size() - leftOfIt, 2u);
        EXPECT_TRUE(Notices().empty());
    }

    // One leaf over both bays: the partition stays where it was, and the user is told why.
    ClearWardrobes();
    CComposeGroup& single = HingedTwoDoorWardrobe(1800, "1");
    double leftBay = 0;
    EXPECT_TRUE(single.GetVarValue("L1", leftBay));
    EXPECT_DOUBLE_EQ(leftBay, 900);
    EXPECT_EQ(single.placement.ObjectName, "单门衣柜");
    EXPECT_EQ(Notices(), std::vector<std::string>{"提示:柜门的门缝对不上柜体的中侧板：柜门的扇数少于柜体的开间数，中侧板留在原处。"});
}

TEST_F(DoorPlacementTest, DroppedLeavesAreLaidAgainOnlyWhenTheOpeningChanged)
{
    // Dropped on a wardrobe 2036 wide: five hinged leaves from a 400 wide template, two sliding
    // ones from a 1000 wide one.
    struct Case {
        const char* name;
        const char* kind;
        const char* radio;  // "1130": hinged leaves inset
        double gd;
        int command;
        const char* text;
        std::size_t count;        // leaves afterwards
        double first, last;       // x of the first leaf, right end of the last
        double y;                 // of the first leaf
        bool sizedAlone = false;  // the last leaf made narrower by hand before
    };
    const Case cases[] = {
        {"inset, narrower from the parameters", "掩门", "1130", 0, protocol::CommandSetGroupValue, "&Param=W,1386",
         3, 18, 1368, 580},
        {"over the carcass, wider from the composition value", "掩门", "", 0, protocol::CommandCompositionValue,
         "&Param=W,3036", 7, 0, 3036, 600},
        {"sliding, wider from the size", "移门", "", 80, protocol::CommandCompositionParams,
         "&Width=3036&Height=2400&Depth=600", 3, 18, 3018, 580},
        {"inset, deeper", "掩门", "1130", 0, protocol::CommandCompositionParams, "&Width=2036&Height=2400&Depth=650",
         5, 18, 2018, 630},
        {"the opening unchanged", "掩门", "1130", 0, protocol::CommandSetGroupValue, "&Param=T,25", 5, 18, 2018, 580},
        {"a leaf sized by hand", "掩门", "1130", 0, protocol::CommandSetGroupValue, "&Param=W,1386", 5, 18, 1960, 580,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup& c = Wardrobe(2036, k.gd);
        const bool sliding = k.kind == std::string_view("移门");
        AnswerCount(k.radio, "", true);
        ASSERT_TRUE(Drop(c, DoorTemplate(k.kind, sliding ? 1000 : 400)));
        const std::vector<CGuiGroup*> before = DoorsInRow(c);
        ASSERT_EQ(before.size(), sliding ? 2u : 5u);
        if (k.sizedAlone) {
            CGuiGroup& narrowed = *before.back();
            narrowed.SetSizeVariables(narrowed.placement.SizeX - 58, narrowed.placement.SizeZ, narrowed.placement.SizeY);
        }
        ASSERT_TRUE(controller.SceneCommand(k.command, BodyNode(c) + k.text));
        const std::vector<CGuiGroup*> doors = DoorsInRow(c);
        ASSERT_EQ(doors.size(), k.count);
        const ObjectPlacement& last = doors.back()->placement;
        EXPECT_NEAR(doors.front()->placement.PositionX, k.first, 1e-6);
        EXPECT_NEAR(last.PositionX + last.SizeX, k.last, 1e-6);
        EXPECT_NEAR(doors.front()->placement.PositionY, k.y, 1e-6);
        for (const CGuiGroup* door : doors)
            EXPECT_NE(door->nodeGroup, nullptr);
        // Leaves the opening still takes are the same leaves.
        for (std::size_t i = 0; i < std::min(doors.size(), before.size()); ++i)
            EXPECT_EQ(doors[i], before[i]) << i;
    }
}

}  // namespace
}  // namespace lib3d::test
