// A wardrobe made by scene command 5143 against the room's north wall, changed by scene command
// 5144: it slides to either end of its wall, keeps every size the text does not give, takes a
// new board thickness alone and is laid out again for it, and takes several variables before one
// evaluation.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/WallSpans.h"
#include "protocol/HostProtocol.h"

#include <cmath>
#include <tuple>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

class CompositionParamsTest : public NorthWallTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NorthWallTest::SetUp());
        std::tie(first, second) = GetWallFloorEnds(Realiser(), *wall);
        along = (second - first).normalize();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, "WallNodeID=" + Id(wall) +
                                                                 "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                                                 "&PosType=1&Distance=500&Width=2000"));
        ASSERT_EQ(Lists().compositions.size(), 1u);
        wardrobe = Lists().compositions.front().get();
        body = AsGroup(wardrobe->Child(0));
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->GoodsType, "柜体");
    }

    std::string Id(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    bool Change(const std::string& keys)
    {
        return controller.SceneCommand(protocol::CommandCompositionParams, "NodeID=" + Id(Board("左侧板").sceneNode) + "&" + keys);
    }

    CCabinetPart& Board(std::string_view name) { return *body->FindPartByName(name); }

    [[nodiscard]] vector3df Origin() const
    {
        const ObjectPlacement& p = wardrobe->placement;
        return PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
    }

    vector3df first, second, along;
    CComposeGroup* wardrobe = nullptr;
    CGuiGroup* body = nullptr;
};

TEST_F(CompositionParamsTest, ItSlidesToAnEndOfItsWallAndKeepsTheSizesNotGiven)
{
    struct Case {
        const char* name;
        std::string keys;
        vector3df at;
        double width;
    };
    const Case cases[] = {
        {"from the first end", "PosType=1&Distance=300", first + along * 3.0f, 2000},
        {"from the second end, its own width", "PosType=2&Distance=100", second - along * 21.0f, 2000},
        {"narrower where it stands", "Width=1800", second - along * 21.0f, 1800},
        {"from the second end, a width given", "PosType=2&Distance=0&Width=1800", second - along * 18.0f, 1800},
        {"another type stays", "PosType=3&Distance=700", second - along * 18.0f, 1800},
        {"no type stays", "Distance=700", second - along * 18.0f, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Change(c.keys));
        EXPECT_TRUE(Origin().equals(c.at, 1e-3f)) << Origin().X << "," << Origin().Z;
        EXPECT_NEAR(wardrobe->placement.SizeX, c.width, 1e-3);
        EXPECT_EQ(wardrobe->placement.SizeY, 600);
        EXPECT_EQ(wardrobe->placement.SizeZ, 2400);
    }
    ASSERT_TRUE(Change("Name=主卧衣柜&Zpos=100"));
    EXPECT_EQ(wardrobe->placement.ObjectName, "主卧衣柜");
    EXPECT_EQ(wardrobe->placement.PositionZ, 100);
    EXPECT_NEAR(wardrobe->placement.SizeX, 1800, 1e-3);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(CompositionParamsTest, TypedSizesArriveAsTheWholeMillimetresTyped)
{
    // Passing through float scene units on the way made 1834 into 1833.99997.
    ASSERT_TRUE(Change("Width=1834&Depth=567&Height=2345"));
    EXPECT_EQ(wardrobe->placement.SizeX, 1834);
    EXPECT_EQ(wardrobe->placement.SizeY, 567);
    EXPECT_EQ(wardrobe->placement.SizeZ, 2345);
}

TEST_F(CompositionParamsTest, ANewThicknessAloneBecomesItsBoardsAndLaysItOutAgain)
{
    // A space width changed behind the composition's back shows whether it was evaluated.
    CCabinetPart& middle = Board("中侧板");
    const double before = middle.placement.PositionX;
    wardrobe->SetVarValue("L1", 500);
    ASSERT_TRUE(Change("ThickNess=18&Width=2000&Depth=600&Height=2400"));
    EXPECT_EQ(middle.placement.PositionX, before);
    ASSERT_TRUE(Change("ThickNess=25"));
    EXPECT_EQ(middle.placement.PositionX, 25 + 500);
    EXPECT_EQ(Board("右侧板").placement.PositionX, 2000 - 25);
    double t = 0;
    ASSERT_TRUE(wardrobe->GetVarValue("T", t));
    EXPECT_EQ(t, 25);
    EXPECT_NEAR(wardrobe->placement.SizeX, 2000, 1e-3);
}

TEST_F(CompositionParamsTest, SeveralVariablesBeforeOneEvaluation)
{
    ASSERT_TRUE(Change("Params=W,1200;H,2000"));
    EXPECT_NEAR(wardrobe->placement.SizeX, 1200, 1e-3);
    EXPECT_NEAR(wardrobe->placement.SizeZ, 2000, 1e-3);
    EXPECT_NEAR(Board("右侧板").placement.PositionX, 1200 - 18, 1e-3);
    EXPECT_NEAR(Board("右侧板").placement.SizeZ, 2000, 1e-3);
    // The nodes follow: the right board's node is 1200 mm from the left one's along the wall.
    const vector3df gap = Board("右侧板").sceneNode->getAbsolutePosition() - Board("左侧板").sceneNode->getAbsolutePosition();
    EXPECT_NEAR(std::abs(gap.dotProduct(along)), 11.82f, 0.05f);
}

}  // namespace
}  // namespace lib3d::test
