// A group file placed into the scene: its models made beside it at their offsets and turns, a
// node group of two or more, nothing for a file that does not read.
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/scene/models/GroupFileNodes.h"
#include "lib3d/scene/models/GroupXml.h"
#include "lib3d/records/NodeSize.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/quvavr/TestMeshes.h"

namespace lib3d::test {
namespace {

class GroupFileNodesTest : public SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
        auto mesh = quvavr::test::MakeBoxMesh(scene, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 1);
        quvavr::MeshNode* box = quvavr::AddMeshNode(scene, mesh.get(), nullptr, 1);
        folder.MakeFolder("\\groups");
        for (const char* file : {"\\groups\\sofa.c3d", "\\groups\\table.c3d"})
            EXPECT_TRUE(WriteBinaryMesh(ModuleFolder + file, box));
        box->remove();
    }

    irr::scene::ISceneNode* Load(const std::string& path)
    {
        SessionSceneHost services(Controller().session);
        SceneBuild build = MakeSceneBuild(Controller().session, services);
        return LoadNodeGroupFile(build, path);
    }
};

TEST_F(GroupFileNodesTest, ModelsAtTheirOffsetsInOneNodeGroup)
{
    GroupFileRecord record;
    record.groupname = "客厅组";
    record.info = "说明";
    record.objects.push_back({"1", "沙发", "", "sofa.c3d", 2000, 900, 800, {0, 0, 0}, {0, 0, 0}});
    record.objects.push_back({"2", "茶几", "", "table.c3d", 1000, 500, 400, {1000, 2000, 500}, {0, 0, 90}});
    record.objects.push_back({"3", "缺", "", "missing.c3d", 1, 1, 1, {0, 0, 0}, {0, 0, 0}});
    record.objects.push_back({"4", "外", "", "..\\groups\\sofa.c3d", 1, 1, 1, {0, 0, 0}, {0, 0, 0}});
    const std::string path = ModuleFolder + "\\groups\\living.grp";
    ASSERT_TRUE(WriteGroupXml(record, path));

    CSceneController& controller = Controller();
    irr::scene::ISceneNode* first = Load(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(first, "PartsName"), "沙发");
    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 1u);
    const CNodeGroup& group = *controller.session.document.nodeGroupList[0];
    EXPECT_EQ(group.name, "客厅组");
    EXPECT_EQ(group.info, "说明");
    ASSERT_EQ(group.nodes.size(), 2u);  // the missing model and the one outside the folder are skipped
    irr::scene::ISceneNode* table = group.nodes[1];
    EXPECT_EQ(quvavr::GetNodeText(table, "PartsName"), "茶几");
    const irr::core::vector3df at = table->getPosition();
    EXPECT_NEAR(at.X, -10, 1e-4);
    EXPECT_NEAR(at.Y, 5, 1e-4);
    EXPECT_NEAR(at.Z, 20, 1e-4);
    EXPECT_NEAR(table->getRotation().Y, 90, 1e-4);
    EXPECT_NEAR(GetNodeSize(*table).X, 1000, 1e-2);

    // One object: its node and no group; a file that does not read: nothing.
    record.objects.resize(1);
    ASSERT_TRUE(WriteGroupXml(record, ModuleFolder + "\\groups\\one.grp"));
    EXPECT_NE(Load(ModuleFolder + "\\groups\\one.grp"), nullptr);
    EXPECT_EQ(controller.session.document.nodeGroupList.size(), 1u);
    EXPECT_EQ(Load(ModuleFolder + "\\groups\\none.grp"), nullptr);
}

}  // namespace
}  // namespace lib3d::test
