// The floor under a point, as a frame finds it for its camera and lamps: the same floor as a
// test of every floor's triangles, for floors on two storeys, a turned floor and floors moved,
// added and removed between searches; and a search of a flat tests only the floors under the point.
#include "lib3d/session/FloorSearch.h"
#include "lib3d/mesh/HitTests.h"
#include "tests/support/ControllerScene.h"

#include <string>

namespace {

using namespace lib3d;
using irr::core::vector3df;

class FloorSearchTest : public test::ControllerScene {
protected:
    // A plate of side 4 facing up, its corner at the origin of its node, which stands at `at`.
    quvavr::MeshNode* AddPlate(const std::string& name, vector3df at, float turnY = 0.0f)
    {
        const auto mesh = quvavr::test::MakeQuadMesh(
            {vector3df(-2, 0, -2), vector3df(-2, 0, 2), vector3df(2, 0, 2), vector3df(2, 0, -2)});
        quvavr::MeshNode* plate = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        plate->setName(name.c_str());
        plate->setPosition(at);
        plate->setRotation({0, turnY, 0});
        plate->updateAbsolutePosition();
        quvavr::SetNodeKind(plate, NodeKindFloor);
        controller.session.document.nodeList.push_back(plate);
        return plate;
    }

    // A flat of 10 x 10 plates centred on (4i + 2, 0, 4j + 2), named "i,j".
    void AddFlat()
    {
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                AddPlate(std::to_string(i) + "," + std::to_string(j), vector3df(4.0f * i + 2, 0, 4.0f * j + 2));
    }

    // Every floor's triangles tested: the nearest hit within 10 below the point.
    std::string EveryFloorTested(vector3df point) const
    {
        const irr::core::line3df segment(point, point - vector3df(0, 10, 0));
        std::string best;
        float nearest = -1.0f;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            const float hit = quvavr::GetNodeKind(node) == NodeKindFloor ? TriangleHitOnMesh(segment, *node) : -1.0f;
            if (hit > 0.0f && (nearest < 0.0f || hit < nearest)) {
                nearest = hit;
                best = node->getName();
            }
        }
        return best;
    }

    static std::string Name(const irr::scene::ISceneNode* node) { return node ? node->getName() : ""; }
};

TEST_F(FloorSearchTest, FindsTheFloorEveryTriangleTestFindsAndTestsOnlyTheFloorsUnderThePoint)
{
    AddFlat();
    AddPlate("upstairs", {10, 3, 10});
    AddPlate("turned", {100, 0, 100}, 45.0f);  // reaches 2.83 from its centre along x and z
    const struct {
        vector3df point;
        const char* floor;
    } cases[] = {
        {{6, 1, 6}, "1,1"},
        {{10, 4, 10}, "upstairs"},  // the nearer of two storeys
        {{10, 2, 10}, "2,2"},       // under the upper storey
        {{6, 11.5f, 6}, ""},        // more than 10 above
        {{-1, 1, 2}, ""},           // beside the flat
        {{102.6f, 0.5f, 100}, "turned"},
        {{100, 0.5f, 97.4f}, "turned"},
        {{102.5f, 0.5f, 102.5f}, ""},  // inside its box, outside its turned square
    };
    const FloorSearch search(controller.session);
    EXPECT_EQ(search.KindCount(), 102);
    for (const auto& c : cases) {
        EXPECT_EQ(EveryFloorTested(c.point), c.floor) << "the case itself, at " << c.point.X << "," << c.point.Z;
        EXPECT_EQ(Name(search.Under(c.point)), c.floor) << c.point.X << "," << c.point.Y << "," << c.point.Z;
        EXPECT_EQ(Name(controller.session.FindFloorUnderPoint(c.point)), c.floor);
    }
    EXPECT_LE(search.Tested(), 2 * static_cast<int>(std::size(cases)))
        << "each search tests the floors around its point, not the 102 of the flat";
}

TEST_F(FloorSearchTest, FloorsMovedAddedOrRemovedAfterASearchAreFoundWhereTheyAreNow)
{
    AddFlat();
    quvavr::MeshNode* upstairs = AddPlate("upstairs", {10, 3, 10});
    EXPECT_EQ(Name(controller.session.FindFloorUnderPoint({10, 4, 10})), "upstairs");

    upstairs->setPosition({30, 3, 30});
    upstairs->updateAbsolutePosition();
    EXPECT_EQ(Name(controller.session.FindFloorUnderPoint({10, 4, 10})), "2,2") << "moved away";
    EXPECT_EQ(Name(controller.session.FindFloorUnderPoint({30, 4, 30})), "upstairs") << "moved here";

    AddPlate("landing", {18, 1, 18});
    EXPECT_EQ(Name(controller.session.FindFloorUnderPoint({18, 2, 18})), "landing") << "added";

    std::erase(controller.session.document.nodeList, upstairs);
    EXPECT_EQ(Name(controller.session.FindFloorUnderPoint({30, 4, 30})), "7,7") << "removed from the list";
}

}  // namespace
