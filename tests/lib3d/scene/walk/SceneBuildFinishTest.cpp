// The final passes of a scene description build: coinciding wall end pieces, and the restore of
// materials and lights from the previous scene's records (MatLightByLast).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/GlobalState.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/LibraryBuilders.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/LightNodes.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneBuildFinish.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"

#include <ISceneManager.h>

#include <algorithm>

namespace {

using namespace lib3d;

class SceneBuildFinishTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        Controller().builders = LibrarySceneBuilders();
        (void)folder.MakeFolder("\\media");
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        LastNodeRecords.clear();
        LastLightRecords.clear();
        WallRecordList.ClearWallRecords();
        SurfaceRecordList.ClearSurfaceRecords();
    }

    irr::scene::ISceneNode* Column()
    {
        for (irr::scene::ISceneNode* node : Controller().nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == "柱1")
                return node;
        return nullptr;
    }
    const SceneLight* LightOn(const irr::scene::ISceneNode* node)
    {
        for (const SceneLight& light : Controller().lights)
            if (light.node->getParent() == node)
                return &light;
        return nullptr;
    }

    static constexpr const char* kColumn = "name=方柱_1#1&qv2dname=柱1&xpos=0&ypos=0&width=20&length=20&zheight=2800";
};

TEST_F(SceneBuildFinishTest, CoincidingEndPiecesGoInWholeGroups)
{
    irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
    std::vector<irr::scene::ISceneNode*> list;
    const auto piece = [&](const char* name, irr::core::vector3df at) {
        irr::scene::ISceneNode* node = scene.addEmptySceneNode(nullptr, -999);
        node->setName(name);
        node->setPosition(at);
        list.push_back(node);
        return node;
    };
    piece("c:\\p\\media\\wallside.3ds", {1, 0, 1});
    irr::scene::ISceneNode* apart = piece("c:\\p\\media\\wallside.3ds", {1, 0, 1.0001f});
    piece("c:\\p\\media\\wallside.3ds", {1, 0, 1});
    irr::scene::ISceneNode* other = piece("c:\\p\\media\\tjline.3ds", {1, 0, 1});
    piece("c:\\p\\media\\wallside.3ds", {1, 0, 1});
    std::vector<irr::scene::ISceneNode*> removed;
    RemoveCoincidentWallEnds(list, [&](irr::scene::ISceneNode* node) { removed.push_back(node); });
    EXPECT_EQ(list, (std::vector<irr::scene::ISceneNode*>{apart, other}));
    EXPECT_EQ(removed.size(), 3u);
}

TEST_F(SceneBuildFinishTest, MatLightByLastRestoresMaterialsAndLightsFromTheLastRecords)
{
    ASSERT_TRUE(ShowHostScene(Controller(), kColumn, 0, 0));
    ASSERT_NE(Column(), nullptr);
    quvavr::NodeMaterials(Column())[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    const std::string summary = NodeMaterialSummary(Column());
    ASSERT_EQ(summary.find('&'), std::string::npos);

    LastNodeRecords.push_back("qv2dname=柱1&smaterial=" + summary);
    LastLightRecords.push_back("parent=0&xpos=0&ypos=0&zpos=2000&color=255,255,255&Radius=33");
    ASSERT_TRUE(ShowHostScene(Controller(), std::string("MatLightByLast=1!") + kColumn, 0, 0));
    ASSERT_NE(Column(), nullptr);
    EXPECT_EQ(quvavr::NodeMaterials(Column())[0].DiffuseColor.color & 0xffffffu, 0x0a141eu);
    const SceneLight* light = LightOn(Column());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->record.Radius, 33.0f);
    EXPECT_EQ(LastNodeRecords.size(), 0u);  // used once
    EXPECT_EQ(LastLightRecords.size(), 0u);
}

TEST_F(SceneBuildFinishTest, WithoutMatLightByLastTheRecordsAreDroppedUnused)
{
    LastNodeRecords.push_back("qv2dname=柱1&smaterial=1,0;x");
    LastLightRecords.push_back("parent=0&xpos=0&ypos=0&zpos=2000&Radius=33");
    ASSERT_TRUE(ShowHostScene(Controller(), kColumn, 0, 0));
    EXPECT_EQ(LightOn(Column()), nullptr);
    EXPECT_EQ(LastNodeRecords.size(), 0u);
    EXPECT_EQ(LastLightRecords.size(), 0u);
}

TEST_F(SceneBuildFinishTest, ProductInfoIsFoundOnNamedModules)
{
    ASSERT_TRUE(ShowHostScene(Controller(),
                              "name=充填矩形#1&xpos=0&ypos=0&width=30&length=30&zheight=10&zpos=2600"
                              "&info=PartsNumber=M1,SubType=3",
                              0, 0));
    const std::string info = InfoOfProductByPartsNumber(Controller().nodeList, "M1");
    EXPECT_EQ(info, "PartsNumber=M1&SubType=3");
    EXPECT_EQ(InfoOfProductByPartsNumber(Controller().nodeList, "M2"), "");
}

}  // namespace
