// The name picker's lines are the objects a designer placed, over a plan of four free walls and a
// wardrobe: each wall built as two faces is one line, each board of the wardrobe one (a drawer
// behind the doors is reached by its name), and what the room builds by itself (wall tops and
// ends, the room's ceiling) none.
#include "lib3d/commands/selection/NamePickerLines.h"

#include "lib3d/scene/NodeListName.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/support/CabinetRoom.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace lib3d;

class NamePickerLinesTest : public tests::support::CabinetRoom {
protected:
    void SetUp() override
    {
        CabinetRoom::SetUp();
        BuildPlan(tests::support::WardrobeRecord("衣柜A", 2000, 300));
    }

    [[nodiscard]] const NodeArray& Nodes() const { return controller.session.document.nodeList; }

    // The listed nodes named so, in list order.
    [[nodiscard]] NodeArray Named(std::string_view name) const
    {
        NodeArray found;
        std::copy_if(Nodes().begin(), Nodes().end(), std::back_inserter(found),
                     [name](const irr::scene::ISceneNode* node) { return std::string_view(node->getName()) == name; });
        return found;
    }
    [[nodiscard]] NodeArray OfKind(int kind) const
    {
        NodeArray found;
        std::copy_if(Nodes().begin(), Nodes().end(), std::back_inserter(found),
                     [kind](const irr::scene::ISceneNode* node) { return quvavr::GetNodeKind(node) == kind; });
        return found;
    }
};

TEST_F(NamePickerLinesTest, OneLineForEachWallAndBoardAndNoneForWhatTheRoomMakes)
{
    const NamePickerLines lines = ListNamePickerLines(Nodes(), Realiser());
    ASSERT_EQ(lines.nodes.size(), lines.names.size());
    ASSERT_EQ(lines.places.size(), lines.names.size());
    ASSERT_GT(lines.names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.names.begin(), lines.names.begin() + 5),
              (std::vector<std::string>{"卧室", "北墙", "南墙", "西墙", "东墙"}));
    for (std::size_t line = 0; line < lines.nodes.size(); ++line)
        EXPECT_EQ(Nodes()[lines.places[line]], lines.nodes[line]);

    // Both faces of a wall find the line of their wall.
    const NodeArray walls = OfKind(NodeKindWall);
    ASSERT_EQ(walls.size(), 8u);
    EXPECT_EQ(lines.LineOf(walls[0]), 1);
    EXPECT_EQ(lines.LineOf(walls[1]), 1);
    EXPECT_EQ(lines.LineOf(walls[7]), 4);
    // Every board of the wardrobe is a line of its own, by its name.
    const NodeArray leaves = Named("门芯");
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_NE(lines.LineOf(leaves[0]), lines.LineOf(leaves[1]));
    std::size_t boards = 0;
    for (irr::scene::ISceneNode* node : Nodes()) {
        if (!Realiser().FindCabinetGroupOfNode(node))
            continue;
        ++boards;
        const int line = lines.LineOf(node);
        ASSERT_GE(line, 5) << node->getName();
        EXPECT_EQ(lines.nodes[static_cast<std::size_t>(line)], node);
        EXPECT_EQ(lines.names[static_cast<std::size_t>(line)], NodeListName(*node));
    }
    EXPECT_EQ(lines.names.size(), 5 + boards);
    for (const int kind : {NodeKindCeiling, NodeKindOpeningFace}) {
        SCOPED_TRACE(kind);
        const NodeArray own = OfKind(kind);
        ASSERT_FALSE(own.empty());
        for (const irr::scene::ISceneNode* node : own)
            EXPECT_EQ(lines.LineOf(node), -1) << node->getName();
    }
}

}  // namespace
