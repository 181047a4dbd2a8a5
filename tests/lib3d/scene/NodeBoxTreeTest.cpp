// The box tree finds exactly the boxes a test accepts, through builds, moves, additions,
// removals and tidying, and a visit tests few boxes beyond those it finds when the rest lie far
// away.
#include "lib3d/scene/NodeBoxTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using lib3d::NodeBoxTree;
using irr::core::aabbox3df;
using irr::core::vector3df;

aabbox3df BoxAt(float x, float z, float size = 1.0f)
{
    return aabbox3df(x, 0, z, x + size, size, z + size);
}

// The ids whose box meets the window, as a tree visit finds them: sorted.
std::vector<NodeBoxTree::Id> Found(const NodeBoxTree& tree, const aabbox3df& window)
{
    std::vector<NodeBoxTree::Id> found;
    const auto meets = [&window](const aabbox3df& box) { return box.intersectsWithBox(window); };
    tree.Visit(meets, [&meets](NodeBoxTree::Id, const aabbox3df& box) { return meets(box); }, found);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<NodeBoxTree::Id> Expected(const std::map<NodeBoxTree::Id, aabbox3df>& boxes, const aabbox3df& window)
{
    std::vector<NodeBoxTree::Id> expected;
    for (const auto& [id, box] : boxes) {
        if (box.intersectsWithBox(window))
            expected.push_back(id);
    }
    return expected;
}

TEST(NodeBoxTreeTest, FindsExactlyTheBoxesTheTestAcceptsThroughEveryChange)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-200.0f, 200.0f);
    std::uniform_real_distribution<float> size(0.1f, 30.0f);
    std::map<NodeBoxTree::Id, aabbox3df> boxes;
    std::vector<std::pair<NodeBoxTree::Id, aabbox3df>> built;
    for (NodeBoxTree::Id id = 0; id < 500; ++id) {
        boxes[id] = BoxAt(place(random), place(random), size(random));
        built.emplace_back(id, boxes[id]);
    }
    NodeBoxTree tree;
    tree.Build(built);
    const aabbox3df windows[] = {BoxAt(-20, -20, 40), BoxAt(150, -200, 60), BoxAt(-1000, -1000, 2000), BoxAt(500, 500)};
    // Rounds of changes, each checked: moves of boxes near and far (some many times over, as a
    // drag moves one), boxes added, boxes removed, ids set again after their removal.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 40; ++i) {
            const auto id = static_cast<NodeBoxTree::Id>(random() % 700);
            switch (random() % 3) {
            case 0:
                boxes[id] = BoxAt(place(random), place(random), size(random));
                tree.Set(id, boxes[id]);
                break;
            case 1:
                boxes.erase(id);
                tree.Remove(id);
                break;
            default:
                if (boxes.contains(id)) {
                    boxes[id] = BoxAt(boxes[id].MinEdge.X + 1, boxes[id].MinEdge.Z, 2);
                    tree.Set(id, boxes[id]);
                }
                break;
            }
        }
        if (round % 2)
            tree.Tidy();
        EXPECT_EQ(tree.size(), boxes.size());
        for (const aabbox3df& window : windows)
            EXPECT_EQ(Found(tree, window), Expected(boxes, window));
        for (NodeBoxTree::Id id = 0; id < 700; ++id)
            ASSERT_EQ(tree.Contains(id), boxes.contains(id)) << id;
    }
}

TEST(NodeBoxTreeTest, BoxesFarAwayCostAVisitAlmostNothing)
{
    const auto testedFor = [](int far) {
        std::vector<std::pair<NodeBoxTree::Id, aabbox3df>> boxes;
        for (NodeBoxTree::Id id = 0; id < 10; ++id)
            boxes.emplace_back(id, BoxAt(static_cast<float>(id), 0));
        for (int i = 0; i < far; ++i)
            boxes.emplace_back(static_cast<NodeBoxTree::Id>(10 + i), BoxAt(1000.0f + 40.0f * static_cast<float>(i), 0));
        NodeBoxTree tree;
        tree.Build(boxes);
        EXPECT_EQ(Found(tree, BoxAt(-1, -1, 12)).size(), 10u);
        return tree.BoxesTested();
    };
    const std::size_t near = testedFor(10);
    const std::size_t many = testedFor(100000);
    // Ten thousand times the boxes out of the window: a few more levels of the tree, no more.
    EXPECT_LE(many, near + 40) << near;
}

}  // namespace
