// The name picker's lines are the pieces a designer placed, over a plan of four free walls and a
// wardrobe: each wall built as two faces is one line, the wardrobe of some thirty boards one, and
// what the room builds by itself (wall tops and ends, the room's ceiling) none.
#include "lib3d/commands/selection/PlacedPieces.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/support/CabinetRoom.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace lib3d;

class PlacedPiecesTest : public tests::support::CabinetRoom {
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

TEST_F(PlacedPiecesTest, OneLineForEachWallAndCabinetAndNoneForTheRoomsOwnPieces)
{
    const PlacedPieces pieces = ListPlacedPieces(Nodes(), Realiser());
    EXPECT_EQ(pieces.names, (std::vector<std::string>{"卧室", "北墙", "南墙", "西墙", "东墙", "两门衣柜"}));
    ASSERT_EQ(pieces.nodes.size(), pieces.names.size());
    ASSERT_EQ(pieces.places.size(), pieces.names.size());
    for (std::size_t line = 0; line < pieces.nodes.size(); ++line)
        EXPECT_EQ(Nodes()[pieces.places[line]], pieces.nodes[line]);

    // Both faces of a wall and every board of the wardrobe find the line of their piece.
    const NodeArray walls = OfKind(NodeKindWall);
    ASSERT_EQ(walls.size(), 8u);
    EXPECT_EQ(pieces.LineOf(walls[0]), 1);
    EXPECT_EQ(pieces.LineOf(walls[1]), 1);
    EXPECT_EQ(pieces.LineOf(walls[7]), 4);
    const NodeArray leaves = Named("门芯");
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(pieces.LineOf(leaves[1]), 5);
    for (const int kind : {NodeKindCeiling, NodeKindOpeningFace}) {
        SCOPED_TRACE(kind);
        const NodeArray own = OfKind(kind);
        ASSERT_FALSE(own.empty());
        for (const irr::scene::ISceneNode* node : own)
            EXPECT_EQ(pieces.LineOf(node), -1) << node->getName();
    }
}

}  // namespace
