// The accessories command on the bundled wardrobe of the null-driver room, with the bays its own
// boards give: the bundled plan's storage boxes stand on the floor of each section between side
// boards, placing them again replaces them, undo takes them out; without a selected cabinet the
// user is told.
#include "lib3d/commands/selection/Undo.h"
#include "tests/lib3d/cabinet/realise/CabinetHostFixture.h"

#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/records/PathText.h"

namespace lib3d::test {
namespace {

class AccessoryCommandTest : public CabinetHostTest {
protected:
    void SetUp() override
    {
        CabinetHostTest::SetUp();
        ASSERT_TRUE(LoadProgramAccessories());
    }
    void TearDown() override
    {
        AccessoryList().clear();
        CabinetHostTest::TearDown();
    }

    std::vector<irr::scene::ISceneNode*> NodesSince(std::size_t before) const
    {
        const auto& list = controller.session.document.nodeList;
        return {list.begin() + static_cast<std::ptrdiff_t>(before), list.end()};
    }
};

TEST_F(AccessoryCommandTest, TheSelectedWardrobesSectionsGetTheirBoxesAndUndoTakesThemOut)
{
    BuildWardrobe();
    CCabinetPart* side = FindPart(Wardrobe(), "右侧板");
    ASSERT_NE(side, nullptr);
    controller.session.selection.node = side->sceneNode;
    const std::size_t before = controller.session.document.nodeList.size();
    const std::size_t texts = controller.session.undo.texts.size();

    EXPECT_TRUE(controller.SceneCommand(protocol::CommandPlaceAccessories, ""));
    const std::vector<irr::scene::ISceneNode*> made = NodesSince(before);
    // The right section, 846 mm between the middle and the right side board, takes two 400 mm
    // boxes standing on the bottom board with 23 mm to spare at each end.
    ASSERT_GE(made.size(), 2u);
    for (irr::scene::ISceneNode* node : made)
        EXPECT_EQ(GetFileBaseName(node->getName()), "收纳盒");
    const auto standsAt = [&](double x) {
        const irr::core::vector3df at = GroupPointToWorld(Wardrobe(), {x, 300, 98});
        return std::ranges::any_of(made, [&](irr::scene::ISceneNode* node) { return node->getPosition().equals(at, 1e-3f); });
    };
    EXPECT_TRUE(standsAt(936 + 23 + 200));
    EXPECT_TRUE(standsAt(936 + 23 + 600));
    // On the bottom board's top face, as its own frame places it.
    CCabinetPart* bottom = FindPart(Wardrobe(), "底板");
    ASSERT_NE(bottom, nullptr);
    const irr::core::vector3df onBottom = PartFrameToWorld(*bottom, {936 + 23 + 200 - 18, 300, 18});
    EXPECT_TRUE(std::ranges::any_of(made, [&](irr::scene::ISceneNode* node) { return node->getPosition().equals(onBottom, 1e-3f); }));
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 1);
    EXPECT_TRUE(controller.session.undo.texts.back().starts_with("command=CreateObjs&handle="));

    // Again, the side board still picked (a box is no pick of the user's): the boxes inside are
    // replaced.
    EXPECT_EQ(controller.session.selection.node, side->sceneNode);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandPlaceAccessories, ""));
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 3);
    EXPECT_EQ(controller.session.document.nodeList.size(), before + made.size());
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList.size(), before);
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList.size(), before + made.size());
    EXPECT_EQ(controller.session.undo.texts.size(), texts + 1);
}

TEST_F(AccessoryCommandTest, WithoutASelectedCabinetTheUserIsToldAndNothingIsPlaced)
{
    BuildWardrobe();
    controller.session.selection.node = nullptr;
    const std::size_t before = controller.session.document.nodeList.size();

    EXPECT_TRUE(controller.SceneCommand(protocol::CommandPlaceAccessories, ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"操作提示:请先选择柜体。"});
    EXPECT_EQ(controller.session.document.nodeList.size(), before);
}

}  // namespace
}  // namespace lib3d::test
