// Board layouts over an opening between 18 mm boards on the null-driver room: the cover rules
// and the gap SD size and place the board, two leaves share the opening (a hinged door's second
// leaf of the other hand), the template's W limits clamp with their message, a view from behind
// turns the board round; scene command 5180 finds its composition only by a listed registry id.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include "lib3d/cabinet/realise/BoardLayouts.h"
#include "protocol/HostProtocol.h"

#include <ICameraSceneNode.h>

#include <fstream>

namespace lib3d::test {
namespace {

// The tests build a bare cabinet with OpeningCabinet, write a one-panel template to a temporary
// file, lay it over the opening by a direct call or by scene command, and read the resulting
// groups back with Laid. The expected numbers follow from the 18 mm boards: an opening of 600
// spans x 18 to 618 in a cabinet 636 wide. The camera must be placed before the layout, because
// the side it looks from decides which way the board faces.
class BoardLayoutsTest : public BayCabinetTest {
protected:
    // A cabinet whose opening between its side boards is `inner` wide, 2000 high overall; the
    // camera looks at it from the front (or from behind).
    CComposeGroup& OpeningCabinet(double inner, bool fromBehind = false)
    {
        CComposeGroup& c = AddCabinet();
        const double w = inner + 36;
        c.placement.SizeX = w;
        CGuiGroup& body = Place(c, "柜体", {0, 0, 0}, {w, 600, 2000});
        Board(body, "顶板", {18, 0, 1982}, {inner, 600, 18});
        Board(body, "左侧板", {0, 0, 0}, {18, 600, 2000});
        Board(body, "右侧板", {w - 18, 0, 0}, {18, 600, 2000});
        Board(body, "底板", {18, 0, 0}, {inner, 600, 18});
        Realise(c);
        irr::scene::ICameraSceneNode* camera = Scene().getActiveCamera();
        // A fatal ASSERT needs a void function, and this one returns a reference, so a missing
        // camera is only recorded here and the check below keeps it from being dereferenced.
        EXPECT_TRUE(camera);
        if (camera) {
            camera->setPosition(At(c, {w / 2, fromBehind ? -2000.0 : 2600.0, 1200}));
            // Moving an Irrlicht node changes only its relative position; without this call the
            // absolute one would stay stale until the next frame is rendered.
            camera->updateAbsolutePosition();
        }
        return c;
    }

    // A board template of the kind, 18 deep, with the W limit given.
    std::string Template(std::string_view kind, std::string_view minWidth = "")
    {
        const std::string xml =
            R"(<?xml version="1.0" encoding="UTF-8"?><SingleGroup Name="板" GoodsType=")" + std::string(kind) +
            R"("><VarList><Var NickName="W" Value="400" Min=")" + std::string(minWidth) +
            R"("/><Var NickName="H" Value="700"/><Var NickName="D" Value="18"/></VarList><ObjectList>)"
            R"(<Object class="panel" Name="门板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/>)"
            R"(<Var Name="size_z" Value="H"/></Object></ObjectList></SingleGroup>)";
        const std::string path = files.path().toStdString() + "/layout" + std::to_string(++written) + ".xml";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed on.
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    static std::vector<CGuiGroup*> Laid(const CComposeGroup& c)
    {
        std::vector<CGuiGroup*> groups;
        // Child 0 is the body, so the search starts behind it; what remains, in child order, is
        // the boards laid, first leaf before second.
        for (std::size_t i = 1; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)))
                groups.push_back(group);
        return groups;
    }

    int written = 0;
};

TEST_F(BoardLayoutsTest, CoversAndGapSizeAndPlaceTheBoard)
{
    struct Case {
        const char* cover;
        const char* count;
        bool fromBehind;
        double x, z, width, height, y, rotation;
        double secondX;  // -1: one leaf
    };
    // Cover 2 sets a side inside the opening less 1 mm, 1 covers half the 18 mm board, 0 covers it
    // whole: x is 18 + 1 = 19, 18 - 9 = 9 or 0, and the width 600 - 2 = 598, 600 + 18 = 618 or
    // 636. Two leaves share 598 less a 2 mm gap, so each is 298 wide and the second starts at 319.
    // Sides left out of the text act like 0. From behind, the board is turned by 180 degrees, so
    // its origin moves to the far end, 19 + 598 = 617, and to y 0.
    const Case cases[] = {
        {"up=0&down=0&left=2&right=2", "", false, 19, 0, 598, 2000, 600, 0, -1},
        {"up=0&down=0&left=2&right=2", "1", false, 19, 0, 298, 2000, 600, 0, 19 + 298 + 2},
        {"up=1&down=1&left=1&right=1", "", false, 9, 9, 618, 1982, 600, 0, -1},
        {"left=0&right=0", "", false, 0, 0, 636, 2000, 600, 0, -1},
        // Inset on all four sides: behind the boards' front, less a gap on each side.
        {"up=2&down=2&left=2&right=2", "", false, 19, 19, 598, 1962, 582, 0, -1},
        {"up=0&down=0&left=2&right=2", "", true, 19 + 598, 0, 598, 2000, 0, 180, -1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.cover) + " count " + t.count + (t.fromBehind ? " behind" : ""));
        CComposeGroup& c = OpeningCabinet(600, t.fromBehind);
        ASSERT_TRUE(LayoutBoardAtPoint(Realiser(), c, At(c, {318, 300, 1000}), Template("门板"), t.cover, t.count));
        const std::vector<CGuiGroup*> laid = Laid(c);
        ASSERT_EQ(laid.size(), t.secondX < 0 ? 1u : 2u);
        const ObjectPlacement& p = laid[0]->placement;
        EXPECT_DOUBLE_EQ(p.PositionX, t.x);
        EXPECT_DOUBLE_EQ(p.PositionZ, t.z);
        EXPECT_DOUBLE_EQ(p.PositionY, t.y);
        EXPECT_DOUBLE_EQ(p.SizeX, t.width);
        EXPECT_DOUBLE_EQ(p.SizeZ, t.height);
        EXPECT_DOUBLE_EQ(p.RotationZ, t.rotation);
        EXPECT_EQ(laid[0]->GroupType, 1);
        EXPECT_TRUE(laid[0]->Child(0)->sceneNode);
        if (t.secondX >= 0) {
            EXPECT_DOUBLE_EQ(laid[1]->placement.PositionX, t.secondX);
            EXPECT_DOUBLE_EQ(laid[1]->placement.SizeX, t.width);
            EXPECT_TRUE(laid[1]->Child(0)->sceneNode);
        }
        (void)Realiser().DeleteComposition(c, false);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BoardLayoutsTest, WidthBelowTheTemplatesMinimumIsClampedAndTold)
{
    CComposeGroup& c = OpeningCabinet(252);
    // The fitted width would be 252 - 2 = 250; the template's minimum of 300 wins, even though the
    // board is then wider than the opening.
    ASSERT_TRUE(LayoutBoardAtPoint(Realiser(), c, At(c, {144, 300, 1000}), Template("门板", "300"),
                                   "left=2&right=2", ""));
    EXPECT_DOUBLE_EQ(Laid(c).at(0)->placement.SizeX, 300);
    EXPECT_EQ(Messages(), std::vector<std::string>{"提示:宽度值按最小值300处理"});
}

TEST_F(BoardLayoutsTest, HingedDoorsSecondLeafOpensTheOtherWay)
{
    CComposeGroup& c = OpeningCabinet(600);
    const std::string path = files.path().toStdString() + "/掩门.xml";
    std::ofstream(path, std::ios::binary)
        << R"(<?xml version="1.0" encoding="UTF-8"?><SingleGroup Name="掩门" GoodsType="掩门" OpenDir="0">)"
           R"(<VarList><Var NickName="W" Value="400"/><Var NickName="H" Value="700"/><Var NickName="D" Value="18"/>)"
           R"(</VarList><ObjectList><Object class="panel" Name="门芯"><Var Name="size_x" Value="W"/>)"
           R"(<Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object></ObjectList></SingleGroup>)";
    ASSERT_TRUE(LayoutBoardAtPoint(Realiser(), c, At(c, {318, 300, 1000}), path, "left=2&right=2", "1"));
    const std::vector<CGuiGroup*> laid = Laid(c);
    ASSERT_EQ(laid.size(), 2u);
    auto* first = dynamic_cast<CPivotDoor*>(laid[0]);
    auto* second = dynamic_cast<CPivotDoor*>(laid[1]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->OpenDir, second->OpenDir);
    EXPECT_DOUBLE_EQ(second->placement.PositionX, 19 + 298 + 2);
}

TEST_F(BoardLayoutsTest, CommandFindsTheCompositionByItsListedId)
{
    CComposeGroup& c = OpeningCabinet(600);
    const std::string file = Template("门板");
    const std::string id = PartNodeIDText(c);
    // Inside CoverType the sides are parted by commas, since '&' already parts the command's own
    // parameters.
    const std::string overCabinet = "XmlFile=" + file + "&CoverType=left=2,right=2&FindType=1&CountType=";
    struct Case {
        std::string text;
        bool done;
    };
    // The refused texts lack a cabinet, lack a template, name an unknown id or name the body
    // instead of the composition. The accepted one comes last, so the single board counted below
    // also proves that the refused ones laid nothing.
    const Case cases[] = {
        {"XmlFile=" + file + "&FindType=1", false},
        {"GuiNode=" + id + "&FindType=1", false},
        {"GuiNode=999999&" + overCabinet, false},
        {"GuiNode=" + PartNodeIDText(*c.Child(0)) + "&" + overCabinet, false},
        {"GuiNode=" + id + "&" + overCabinet, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(controller.SceneCommand(protocol::CommandBoardLayout, t.text), t.done);
    }
    const std::vector<CGuiGroup*> laid = Laid(c);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_DOUBLE_EQ(laid[0]->placement.PositionX, 19);
    EXPECT_DOUBLE_EQ(laid[0]->placement.SizeX, 598);

    // At a point given in scene units.
    const irr::core::vector3df at = At(c, {318, 300, 1000});
    const std::string atPoint = "GuiNode=" + id + "&XmlFile=" + file + "&xpos=" + std::to_string(at.X) +
                                "&ypos=" + std::to_string(at.Y) + "&zpos=" + std::to_string(at.Z) +
                                "&CoverType=up=0,down=0,left=2,right=2&CountType=1";
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandBoardLayout, atPoint));
    // One board from before plus two leaves now; index 2 is therefore the second leaf, and the
    // earlier board does not narrow the opening for it.
    EXPECT_EQ(Laid(c).size(), 3u);
    EXPECT_DOUBLE_EQ(Laid(c)[2]->placement.PositionX, 19 + 298 + 2);
}

}  // namespace
}  // namespace lib3d::test
