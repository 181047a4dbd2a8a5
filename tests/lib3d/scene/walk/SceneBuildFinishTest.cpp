// The final passes of a scene description build: the restore of materials and lights from the
// previous scene's records (MatLightByLast).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/walk/SceneBuildFinish.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"

#include <ISceneManager.h>

#include <algorithm>

namespace {

using namespace lib3d;

// Runs small scene descriptions through the controller and checks what the build leaves in its
// session. The restore tests plant records by hand in session.keptWork, then build a description
// whose leading settings record holds MatLightByLast=1, and look the nodes and lights up afresh
// afterwards. Where a test needs a real material text, a first build supplies it from a node
// painted by hand. The media models are written to the fixture's folder before each test, and a
// failed write there keeps the test body from running.
class SceneBuildFinishTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        (void)folder.MakeFolder("\\media");
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
    }

    // Searches the current node list on every call, so a test can ask again after a rebuild
    // instead of holding a node of the earlier scene. The first node with the plan name wins; null
    // means none was built.
    irr::scene::ISceneNode* Column()
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == "柱1")
                return node;
        return nullptr;
    }
    // Matches the light node's direct parent. The result points into the document's own light
    // list, so it must not be kept across another build.
    const SceneLight* LightOn(const irr::scene::ISceneNode* node)
    {
        for (const SceneLight& light : Controller().session.document.lights)
            if (light.node->getParent() == node)
                return &light;
        return nullptr;
    }

    static constexpr const char* kColumn = "name=方柱_1#1&qv2dname=柱1&xpos=0&ypos=0&width=20&length=20&zheight=2800";
};

TEST_F(SceneBuildFinishTest, MatLightByLastRestoresMaterialsAndLightsFromTheLastRecords)
{
    ASSERT_TRUE(ShowHostScene(Controller(), kColumn, 0, 0));
    ASSERT_NE(Column(), nullptr);
    quvavr::NodeMaterials(Column())[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    const std::string summary = NodeMaterialSummary(Column());
    // The summary is about to become one field of a record whose fields are parted by '&'; an '&'
    // inside it would cut the value short.
    ASSERT_EQ(summary.find('&'), std::string::npos);

    Controller().session.keptWork.nodeRecords.push_back("qv2dname=柱1&smaterial=" + summary);
    Controller().session.keptWork.lightRecords.push_back("parent=0&xpos=0&ypos=0&zpos=2000&color=255,255,255&Radius=33");
    ASSERT_TRUE(ShowHostScene(Controller(), std::string("MatLightByLast=1!") + kColumn, 0, 0));
    ASSERT_NE(Column(), nullptr);
    // The mask drops alpha and leaves the painted colour: 10, 20, 30 is 0x0a, 0x14, 0x1e.
    EXPECT_EQ(quvavr::NodeMaterials(Column())[0].DiffuseColor.color & 0xffffffu, 0x0a141eu);
    const SceneLight* light = LightOn(Column());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->record.Radius, 33.0f);
    EXPECT_EQ(Controller().session.keptWork.nodeRecords.size(), 0u);  // used once
    EXPECT_EQ(Controller().session.keptWork.lightRecords.size(), 0u);
}

TEST_F(SceneBuildFinishTest, WithoutMatLightByLastTheRecordsAreDroppedUnused)
{
    Controller().session.keptWork.nodeRecords.push_back("qv2dname=柱1&smaterial=1,0;x");
    Controller().session.keptWork.lightRecords.push_back("parent=0&xpos=0&ypos=0&zpos=2000&Radius=33");
    ASSERT_TRUE(ShowHostScene(Controller(), kColumn, 0, 0));
    EXPECT_EQ(LightOn(Column()), nullptr);
    EXPECT_EQ(Controller().session.keptWork.nodeRecords.size(), 0u);
    EXPECT_EQ(Controller().session.keptWork.lightRecords.size(), 0u);
}

TEST_F(SceneBuildFinishTest, OnlyNodesWithoutAPlanNameAreFoundByTheirRecordId)
{
    // Column 7's record had no plan name: the plan knows it by its id. Column 8 was named.
    const std::string columns = "name=方柱_1#1&NodeID=7&xpos=0&ypos=0&width=20&length=20&zheight=2800!"
                                "name=方柱_1#2&qv2dname=柱2&NodeID=8&xpos=100&ypos=0&width=20&length=20&zheight=2800";
    ASSERT_TRUE(ShowHostScene(Controller(), columns, 0, 0));
    ASSERT_EQ(Controller().session.document.nodeList.size(), 2u);
    irr::scene::ISceneNode* built = Controller().session.document.nodeList[0];
    // Copied before the repaint below, as the look of an unrestored column. It can stand for the
    // second column too, because both records give the same name stem and size.
    const irr::video::SColor plain = quvavr::NodeMaterials(built)[0].DiffuseColor;
    quvavr::NodeMaterials(built)[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    const std::string summary = NodeMaterialSummary(built);

    Controller().session.keptWork.nodeRecords.push_back("NodeID=7&smaterial=" + summary);
    // The id fits the second column but the plan name fits no node. A record that carries a plan
    // name must not fall back to its id, so this column stays plain.
    Controller().session.keptWork.nodeRecords.push_back("qv2dname=旧柱&NodeID=8&smaterial=" + summary);
    ASSERT_TRUE(ShowHostScene(Controller(), "MatLightByLast=1!" + columns, 0, 0));
    ASSERT_EQ(Controller().session.document.nodeList.size(), 2u);
    EXPECT_EQ(quvavr::NodeMaterials(Controller().session.document.nodeList[0])[0].DiffuseColor.color & 0xffffffu, 0x0a141eu);
    EXPECT_EQ(quvavr::NodeMaterials(Controller().session.document.nodeList[1])[0].DiffuseColor, plain);
}

TEST_F(SceneBuildFinishTest, FloorLightRecordUpdatesTheFloorsOwnMainLight)
{
    // The area agrees with the outline: 200 by 150 gives 30000.
    const std::string room = "name=地面#1&qv2dname=客厅&array=0,0;200,0;200,150;0,150&area=30000&zpos=0&topzpos=2800";
    for (const char* outLight : {"1", "0"}) {
        SCOPED_TRACE(outLight);
        const std::string settings = std::string("OutLightState=") + outLight;
        ASSERT_TRUE(ShowHostScene(Controller(), settings + "!" + room, 0, 0));
        // This record gives no parent or position, just the floor's plan name and the light's
        // name.
        Controller().session.keptWork.lightRecords.push_back("name=light&qv2dname=客厅&LightName=主光源&color=-1&Radius=7");
        ASSERT_TRUE(ShowHostScene(Controller(), "MatLightByLast=1&" + settings + "!" + room, 0, 0));
        const auto& lights = Controller().session.document.lights;
        // One match shows that the record changed the existing light and added no second one. It
        // also has to hold before the lookup below is used as an index.
        ASSERT_EQ(std::count_if(lights.begin(), lights.end(), [](const SceneLight& l) { return l.name == "主光源"; }),
                  1);
        const SceneLight& main = lights[static_cast<std::size_t>(FindLightByName(lights, "主光源"))];
        EXPECT_EQ(main.record.Radius, 7.0f);
        // The document's main light pointer must still lead to the updated entry's node, not to
        // one that was replaced.
        EXPECT_EQ(main.node.get(), Controller().session.document.mainLight);
        EXPECT_EQ(quvavr::GetNodeText(Controller().session.document.nodeList[0], LightNameText), "主光源");
    }
}

TEST_F(SceneBuildFinishTest, TheRoomShellBuiltAfterARestoringWalkKnowsIt)
{
    // The room shell's walls keep their texture transform for a restore that the last walk asked.
    const struct {
        std::string text;
        bool restoring;
    } cases[] = {{std::string("MatLightByLast=1!") + kColumn, true}, {kColumn, false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before every build, so that a false result has to come from the build itself. The
        // empty description must clear the request as well.
        MatLightByLast = 1;
        BuildSceneFromDescription(Controller(), c.text);
        SessionSceneHost services(Controller().session);
        EXPECT_EQ(MakeSceneBuild(Controller().session, services).matLightByLast, c.restoring);
    }
    // The global outlives the test. The check in the loop is non-fatal, so this reset is reached
    // even when a case fails.
    MatLightByLast = 0;
}

TEST_F(SceneBuildFinishTest, ProductInfoIsFoundOnNamedModules)
{
    // Inside the info value the pairs are parted by ',', since '&' would end the field; the lookup
    // hands them back joined by '&'. An unknown number yields an empty text.
    ASSERT_TRUE(ShowHostScene(Controller(),
                              "name=充填矩形#1&xpos=0&ypos=0&width=30&length=30&zheight=10&zpos=2600"
                              "&info=PartsNumber=M1,SubType=3",
                              0, 0));
    const std::string info = InfoOfProductByPartsNumber(Controller().session.document.nodeList, "M1");
    EXPECT_EQ(info, "PartsNumber=M1&SubType=3");
    EXPECT_EQ(InfoOfProductByPartsNumber(Controller().session.document.nodeList, "M2"), "");
}

}  // namespace
