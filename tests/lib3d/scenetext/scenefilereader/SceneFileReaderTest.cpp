// ".cvr" files laid out by hand, added to a controller's scene on the null driver.
#include "CvrFileFixture.h"

#include "lib3d/scene/SceneLights.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scenetext/scenetext/SceneTextLoadScene.h"

#include <ILightSceneNode.h>

#include <gtest/gtest.h>

namespace lib3d::test {
namespace {

using irr::scene::ISceneNode;

class SceneFileReaderTest : public SceneTextLoadScene {
protected:
    void TearDown() override
    {
        TemplateFile.clear();
        SceneTextLoadScene::TearDown();
    }

    std::string Write(std::string_view name, const std::string& bytes) const
    {
        return folder.WriteBytes("\\scenes\\" + std::string(name), bytes).string();
    }

    void Read(const FixtureFile& file) { ReadIntoSession(controller.session, ReadSceneFile, Write("hall.cvr", CvrFileBytes(file))); }

    [[nodiscard]] std::span<quvavr::SMaterial> Materials(ISceneNode* node) const
    {
        return quvavr::AsMeshNode(node)->Materials();
    }

    [[nodiscard]] ISceneNode* ParentOfLight(std::size_t index) const
    {
        if (index >= controller.session.document.lights.size()) {
            ADD_FAILURE() << "no light " << index;
            return nullptr;
        }
        ISceneNode* parent = controller.session.document.lights[index].node->getParent();
        return parent == controller.Engine()->Scene().getRootSceneNode() ? nullptr : parent;
    }

    platform::ui::ScriptedUi ui;
};

// One triangle in the plane y = 0: a box without volume.
FixtureBuffer FlatBuffer()
{
    FixtureBuffer buffer;
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(10, 0, 0), vector3df(10, 0, 10)})
        buffer.vertices.emplace_back(p, vector3df(0, 1, 0), irr::video::SColor(0xFFFFFFFF),
                                     irr::core::vector2df(0, 0), irr::core::vector2df(0, 0));
    buffer.indices = {0, 1, 2};
    return buffer;
}

TEST_F(SceneFileReaderTest, BuildsNodesWithTheirMeshesMaterialsTextsAndLights)
{
    Read(FullScene());

    // The entry without a mesh is not built; the others in entry order.
    ASSERT_EQ(controller.session.document.nodeList.size(), 3u);
    ISceneNode* table = controller.session.document.nodeList[0];
    ISceneNode* chair = controller.session.document.nodeList[1];
    ISceneNode* chair2 = controller.session.document.nodeList[2];
    EXPECT_STREQ(table->getName(), "桌子");
    EXPECT_EQ(table->getPosition(), vector3df(1, 0, 2));
    EXPECT_EQ(table->getRotation(), vector3df(0, 90, 0));
    EXPECT_EQ(table->getScale(), vector3df(2, 1, 1));
    EXPECT_EQ(table->getID(), 1);

    // Mesh positions, not the index fields that restart with the second list.
    irr::scene::IMesh* tableMesh = quvavr::AsMeshNode(table)->getMesh();
    ASSERT_EQ(tableMesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(tableMesh->getMeshBuffer(0)->getVertexCount(), 5u);
    EXPECT_EQ(quvavr::AsMeshNode(chair)->getMesh(), quvavr::AsMeshNode(chair2)->getMesh());
    EXPECT_EQ(quvavr::AsMeshNode(chair)->getMesh()->getMeshBuffer(0)->getVertexCount(), 4u);

    ASSERT_EQ(Materials(table).size(), 2u);
    EXPECT_EQ(Materials(table)[0].DiffuseColor.color & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(Materials(table)[1].DiffuseColor.color & 0xFFFFFF, 0x405060u);
    EXPECT_EQ(Materials(table)[0].ProductRecord, "款式=A");
    EXPECT_EQ(Materials(table)[1].ProductRecord, "款式=B");
    EXPECT_EQ(Materials(chair)[0].DiffuseColor.color & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(quvavr::GetNodeText(table, "Info"), "PartsName=桌子&Price=100");

    // Cameras: the active record's camera is the main and active one, its view saved.
    ASSERT_TRUE(controller.session.document.mainCamera);
    EXPECT_STREQ(controller.session.document.mainCamera->getName(), "相机2");
    EXPECT_EQ(controller.Engine()->Scene().getActiveCamera(), controller.session.document.mainCamera);
    EXPECT_EQ(controller.session.settings.initialEye, vector3df(10, 20, 30));
    EXPECT_NEAR(controller.session.settings.initialFov, 90.0f * 3.14159f / 180.0f, 1e-5f);
    EXPECT_EQ(controller.session.document.mainCamera->getFarValue(), 100000.0f);

    // Lights: the first on the table, the second free; each record whole on its light.
    ASSERT_EQ(controller.session.document.lights.size(), 2u);
    EXPECT_EQ(ParentOfLight(0), table);
    EXPECT_EQ(controller.session.document.lights[0].name, "台灯");
    EXPECT_EQ(controller.session.document.lights[0].record.Radius, 250.0f);
    EXPECT_EQ(controller.session.document.lights[0].record.Type, 2);
    EXPECT_EQ(controller.session.document.lights[0].record.DiffuseColor.g, 0.5f);
    EXPECT_EQ(controller.session.document.lights[0].record.ParentIndex, 0);
    EXPECT_EQ(controller.session.document.lights[0].node->getPosition(), vector3df(0, 5, 0));
    EXPECT_EQ(ParentOfLight(1), nullptr);
    EXPECT_EQ(controller.session.document.lights[1].record.Off, 1);
    EXPECT_EQ(controller.session.document.lights[1].record.ParentIndex, -1);

    EXPECT_EQ(TemplateFile, "样板间");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"command=LoadProgress&Percent=25",
                                                    "command=LoadProgress&Percent=50",
                                                    "command=LoadProgress&Percent=75",
                                                    "command=LoadProgress&Percent=100"}));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(SceneFileReaderTest, ThreeEntriesPostThirds)
{
    FixtureFile file;
    file.meshes = {{0, {FanBuffer(3)}}};
    file.nodes = {MakeNode("a", 0), MakeNode("b", 0), MakeNode("c", 0)};
    Read(file);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"command=LoadProgress&Percent=33",
                                                    "command=LoadProgress&Percent=66",
                                                    "command=LoadProgress&Percent=100"}));
}

TEST_F(SceneFileReaderTest, WithoutAnActiveRecordTheMainCameraStaysOrTheLastBecomesIt)
{
    FixtureFile file;
    file.cameras = {{"一", {1, 0, 0}, {0, 0, 0}, 80.0f, 0}, {"二", {2, 0, 0}, {0, 0, 0}, 80.0f, 0}};
    Read(file);
    ASSERT_TRUE(controller.session.document.mainCamera);
    EXPECT_STREQ(controller.session.document.mainCamera->getName(), "二");

    irr::scene::ICameraSceneNode* existing = controller.session.document.mainCamera;
    Read(file);
    EXPECT_EQ(controller.session.document.mainCamera, existing);
    EXPECT_EQ(controller.Engine()->Scene().getActiveCamera(), existing);
}

TEST_F(SceneFileReaderTest, FlatSingleMaterialPiecesJoinTheStructureByKindOrName)
{
    struct Case {
        std::string name;
        std::int32_t kind;
        bool flat;
        int materials;
        std::int32_t kindAfter;
        bool structure;
    };
    const Case cases[] = {
        {"墙面1", 0, true, 1, 3, true},  {"墙面1", 0, false, 1, 0, false}, {"地面a", 0, true, 1, 1, true},
        {"顶面", 0, true, 1, 2, true},   {"桌", 1, true, 1, 1, true},      {"桌", 3, false, 1, 3, false},
        {"桌", 0, true, 1, 0, false},    {"墙面2", 0, true, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.kind));
        controller.session.document.nodeList.clear();
        controller.session.document.structureList.clear();
        FixtureFile file;
        FixtureMesh mesh;
        for (int i = 0; i < c.materials; ++i)
            mesh.buffers.push_back(c.flat ? FlatBuffer() : FanBuffer(4));
        file.meshes = {mesh};
        FixtureNode node = MakeNode(c.name, 0);
        node.kind = c.kind;
        file.nodes = {node};
        Read(file);
        ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
        EXPECT_EQ(quvavr::GetNodeKind(controller.session.document.nodeList[0]), c.kindAfter);
        EXPECT_EQ(InStructure(controller.session.document.nodeList[0]), c.structure);
    }
}

TEST_F(SceneFileReaderTest, OldFilesMarkTwoSidedModelsAndCarryThePictureSizeInTheFirstMaterial)
{
    tests::support::MaterialRecordFixture blended;
    blended.blendColor = 1;
    blended.textureOffsetU = 0.5f;
    blended.textureOffsetV = 1.25f;
    for (const std::uint8_t version : {std::uint8_t{2}, std::uint8_t{3}}) {
        SCOPED_TRACE(static_cast<int>(version));
        controller.session.document.nodeList.clear();
        FixtureFile file;
        file.header.version = version;
        file.meshes = {{0, {FanBuffer(3), FanBuffer(3)}}};
        FixtureNode node = MakeNode("desk-2SIDE", 0);
        node.materials = {tests::support::MaterialRecordBytes(blended, FixtureLayout(version)),
                          MaterialBytes(version, 0xFFFFFFFF)};
        FixtureNode leading = MakeNode("-2SIDE", 0);  // only after the first character
        leading.materials = {MaterialBytes(version, 0xFFFFFFFF)};
        file.nodes = {node, leading};
        Read(file);
        ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
        const std::span<quvavr::SMaterial> materials = Materials(controller.session.document.nodeList[0]);
        EXPECT_EQ(materials[0].BackfaceCulling, version == 3);
        EXPECT_EQ(materials[1].BackfaceCulling, version == 3);
        EXPECT_TRUE(Materials(controller.session.document.nodeList[1])[0].BackfaceCulling);
        if (version == 2) {
            EXPECT_EQ(quvavr::GetNodeText(controller.session.document.nodeList[0], "VemoNum"), "bmpw=50.000000&bmpl=125.000000");
            EXPECT_FALSE(materials[0].ColorMix);
            EXPECT_EQ(materials[0].TextureOffsetU, 0.0f);
            EXPECT_EQ(materials[0].TextureOffsetV, 0.0f);
        } else {
            EXPECT_EQ(quvavr::GetNodeText(controller.session.document.nodeList[0], "VemoNum"), "");
            EXPECT_TRUE(materials[0].ColorMix);
            EXPECT_EQ(materials[0].TextureOffsetU, 0.5f);
        }
    }
}

TEST_F(SceneFileReaderTest, TheTransformModeChoosesWhatOfThePlacementIsApplied)
{
    struct Case {
        std::uint32_t mode;
        vector3df position, rotation, scale;
    };
    const vector3df p{1, 2, 3}, r{0, 45, 0}, s{2, 2, 2}, zero{0, 0, 0}, one{1, 1, 1};
    const Case cases[] = {{0, p, r, s}, {1, p, zero, one}, {2, p, r, one}, {3, p, zero, s}, {4, zero, zero, one}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        controller.session.document.nodeList.clear();
        FixtureFile file;
        file.header.transformMode = c.mode;
        file.meshes = {{0, {FanBuffer(3)}}};
        file.nodes = {MakeNode("n", 0, p, r, s)};
        Read(file);
        ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
        EXPECT_EQ(controller.session.document.nodeList[0]->getPosition(), c.position);
        EXPECT_EQ(controller.session.document.nodeList[0]->getRotation(), c.rotation);
        EXPECT_EQ(controller.session.document.nodeList[0]->getScale(), c.scale);
    }
}

TEST_F(SceneFileReaderTest, LightsOfEntriesNotBuiltAreFreeAndASecondLightOfANodeReplacesTheFirst)
{
    FixtureFile file;
    file.meshes = {{0, {FanBuffer(3)}}};
    file.nodes = {MakeNode("无网格", 5), MakeNode("灯", 0)};
    file.lights = {{"甲", {0, 1, 0}, {1, 1, 1, 1}, 100.0f, 0, 1, 1},
                   {"乙", {0, 2, 0}, {1, 1, 1, 1}, 300.0f, 0, 1, 1},
                   {"丙", {0, 3, 0}, {1, 1, 1, 1}, 100.0f, 0, 1, 0}};
    Read(file);
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    ASSERT_EQ(controller.session.document.lights.size(), 2u);
    EXPECT_EQ(ParentOfLight(0), controller.session.document.nodeList[0]);
    EXPECT_EQ(controller.session.document.lights[0].name, "乙");
    EXPECT_EQ(controller.session.document.lights[0].record.Radius, 300.0f);
    EXPECT_EQ(ParentOfLight(1), nullptr);  // its entry (0) was not built
    EXPECT_EQ(controller.session.document.lights[1].name, "丙");
}

TEST_F(SceneFileReaderTest, DamagedFilesAreToldAndChangeNothingOtherFilesAreLeftSilently)
{
    irr::scene::ISceneNode* sky = controller.Engine()->Scene().addEmptySceneNode();
    controller.session.document.skyBox = sky;
    TemplateFile = "原样板";

    const std::string full = CvrFileBytes(FullScene());
    const std::string damaged = Write("cut.cvr", full.substr(0, full.size() - 3));
    ReadIntoSession(controller.session, ReadSceneFile, damaged);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "CVR文件" + damaged + "无法读取！");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.document.lights.empty());
    EXPECT_FALSE(controller.session.document.mainCamera);
    EXPECT_EQ(TemplateFile, "原样板");

    ui.ClearRecords();
    FixtureFile export3dc = FullScene();
    export3dc.header.formatName = "QUVA.3DQV";
    ReadIntoSession(controller.session, ReadSceneFile, Write("export.3dc", CvrFileBytes(export3dc)));
    ReadIntoSession(controller.session, ReadSceneFile, Write("short.cvr", full.substr(0, 200)));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_TRUE(controller.session.document.nodeList.empty());

    const std::string missing = folder.OnDisk("\\scenes\\missing.cvr").string();
    ReadIntoSession(controller.session, ReadSceneFile, missing);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "CVR文件" + missing + "无法读取！");

    // A file without a sky texture leaves the sky box as it is.
    Read(FixtureFile{});
    EXPECT_EQ(controller.session.document.skyBox, sky);
    EXPECT_TRUE(Commands().empty());
}

// The host's scene of type 3 names the file; its "TempleFile" wins over the file's template name.
TEST_F(SceneFileReaderTest, HostSceneOfType3ReadsTheNamedFile)
{
    const std::string path = Write("Hall.cvr", CvrFileBytes(FullScene()));
    controller.session.settings.sceneType = 3;
    controller.session.settings.sceneText = "scenefile=" + path + "!TempleFile=新样板";
    ASSERT_EQ(controller.LoadHostScene(), CSceneController::HostSceneLoad::Loaded);
    EXPECT_TRUE(Listed("桌子"));
    EXPECT_TRUE(Listed("椅子b"));
    EXPECT_EQ(TemplateFile, "新样板");
    EXPECT_TRUE(ui.Records().empty());
}

// Command 5065: the file picked is read and the nodes it added become the selection.
TEST_F(SceneFileReaderTest, OpenCommandSelectsTheNodesTheFileAdded)
{
    Read(FullScene());  // three nodes already there
    const std::string path = Write("more.cvr", CvrFileBytes(FullScene()));
    ui.AnswerFileDialog(path);
    controller.session.selection.nodes.clear();
    controller.SceneCommand(5065, "hall.cvr");

    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].file.fileName, "hall.cvr");
    ASSERT_EQ(controller.session.document.nodeList.size(), 6u);
    EXPECT_EQ(controller.session.document.scenePath, path);
    EXPECT_EQ(controller.session.selection.nodes, (std::vector<ISceneNode*>(controller.session.document.nodeList.begin() + 3, controller.session.document.nodeList.end())));
    EXPECT_EQ(controller.session.selection.node, controller.session.document.nodeList[3]);
    EXPECT_EQ(quvavr::GetNodeSelected(controller.session.document.nodeList[5]), 1);
    EXPECT_EQ(quvavr::GetNodeSelected(controller.session.document.nodeList[0]), 0);
    controller.session.selection.nodes.clear();
}

}  // namespace
}  // namespace lib3d::test
