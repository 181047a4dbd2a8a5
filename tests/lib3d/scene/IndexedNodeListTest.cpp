// The indexed node list answers "listed" exactly as a search of its nodes would, after every
// kind of change, a node listed twice included.
#include "NullScene.h"
#include "lib3d/scene/IndexedNodeList.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace lib3d;
using irr::scene::ISceneNode;

class IndexedNodeListTest : public test::NullScene {};

// The list is checked only after a change has run, so each case shows whether the lookup behind
// contains() was kept in step with Nodes() by that one operation.
TEST_F(IndexedNodeListTest, ListedAgreesWithTheNodesAfterEveryChange)
{
    ISceneNode* a = AddBox();
    ISceneNode* b = AddBox();
    ISceneNode* c = AddBox();
    struct Case {
        const char* name;
        // Taken by reference, so the change acts on the very list that is checked afterwards.
        std::function<void(IndexedNodeList&)> change;
    };
    // Each change starts from the list a, b, a, c.
    const std::vector<Case> cases = {
        {"push_back", [&](IndexedNodeList& list) { list.push_back(b); }},
        {"pop_back", [](IndexedNodeList& list) { list.pop_back(); }},
        {"pop_back twice leaves one a", [](IndexedNodeList& list) { list.pop_back(); list.pop_back(); }},
        {"resize to one", [](IndexedNodeList& list) { list.resize(1); }},
        {"resize to two", [](IndexedNodeList& list) { list.resize(2); }},
        {"erase one a", [](IndexedNodeList& list) { list.erase(list.begin()); }},
        {"erase a range", [](IndexedNodeList& list) { list.erase(list.begin() + 1, list.end()); }},
        {"Erase every a", [&](IndexedNodeList& list) { EXPECT_EQ(list.Erase(a), 2u); }},
        {"Erase a node not listed", [&](IndexedNodeList& list) { list.Erase(b); list.Erase(b); }},
        {"clear", [](IndexedNodeList& list) { list.clear(); }},
        {"Release", [](IndexedNodeList& list) { list.Release(); }},
        {"assign", [&](IndexedNodeList& list) { list = {c}; }},
        {"clear and refill", [&](IndexedNodeList& list) { list.clear(); list.push_back(b); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew for each case, so no change sees the result of another. Node a stands in it
        // twice because removing one copy must not unlist the other: erasing the first leaves b,
        // a, c, and a is still listed.
        IndexedNodeList list{a, b, a, c};
        test.change(list);
        // The expected answer is searched from the list itself, so a new case needs no expected
        // result. All three nodes are asked, which also catches a change that unlists a node it
        // should have left alone.
        for (const ISceneNode* node : {a, b, c})
            EXPECT_EQ(list.contains(node), std::ranges::find(list.Nodes(), node) != list.Nodes().end());
        EXPECT_FALSE(list.contains(nullptr));
    }
}

}  // namespace
