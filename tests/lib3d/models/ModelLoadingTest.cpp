// Loading a model makes a selected node of it with the library's material rules and its
// companion material file; unreadable models are reported, missing ones are not. The media
// models stand upright as Irrlicht's 3DS loader reads them, so only meshes tagged z-up turn.
// Objects get a shadow plane under them, once.
#include "lib3d/scene/SceneNodeKind.h"
#include "tests/lib3d/formats/MeshFileFixtures.h"

#include "lib3d/models/ModelLoading.h"
#include "protocol/Units.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/models/ModelLamps.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/ShadowNodes.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshNode.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/MaterialRecordFixtures.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/Writer3ds.h"

#include <ITexture.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>

namespace {

using namespace lib3d;
using irr::core::vector3df;
using test::FanBuffer;
using test::FixtureBuffer;
using test::MeshFile;
using tests::support::MaterialRecordBytes;
using tests::support::MaterialRecordFixture;

class ModelLoadingTest : public test::ControllerScene {
protected:
    void TearDown() override { controller.session.selection.nodes.clear(); }

    ModelLoadScene Models() { return {controller.session.document, *controller.Engine(), controller.session.settings.sceneType, false}; }

    // A version-11 model whose material records have these emissive colours.
    std::string WriteModel(const std::string& subPath, std::vector<std::uint32_t> emissive = {0xFF000000})
    {
        std::vector<FixtureBuffer> buffers;
        for (const std::uint32_t colour : emissive) {
            MaterialRecordFixture record;
            record.emissiveColor = colour;
            FixtureBuffer buffer = FanBuffer(4);
            buffer.record = MaterialRecordBytes(record, tests::support::MaterialRecordFixtureLayout::E);
            buffers.push_back(buffer);
        }
        program.WriteBytes(subPath, MeshFile(11, buffers));
        return platform::fs::ProgramPath(subPath);
    }

    void WriteMedia() const
    {
        std::filesystem::create_directories(program.OnDisk("\\media"));
        ASSERT_TRUE(mkmedia::WriteMediaFiles(program.OnDisk("\\media")));
    }

#ifdef PROGRAM_FOLDER
    // A palette piece's model and material file copied from the built program folder into the
    // test's own under "\\objects\\": the model path there without extension, "" when one is missing.
    std::string CopyBundledPiece(const char* category, const char* name) const
    {
        const std::filesystem::path from = std::filesystem::path(PROGRAM_FOLDER) / "elements" / "objects" / category / name;
        const std::string model = std::string("\\objects\\") + name;
        for (const char* extension : {".c3d", ".qvm"}) {
            std::ifstream file(from.string() + extension, std::ios::binary);
            if (!file)
                return {};
            program.WriteBytes(model + extension,
                               std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
        }
        return model;
    }
#endif

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.text);
        return texts;
    }

    tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi ui;
};

TEST_F(ModelLoadingTest, FindsAMixedCaseModelFromALowerCaseSubPath)
{
    program.WriteBytes("\\Models\\Chairs\\Chair.C3D", MeshFile(11, {FanBuffer(4)}));
    const std::string path = platform::fs::ProgramPath("\\models\\chairs\\chair.c3d");
    irr::scene::ISceneNode* node = controller.session.LoadModelNode(path);
    ASSERT_TRUE(node);
    EXPECT_EQ(std::string(node->getName()), path);
    EXPECT_EQ(node->getID(), 1);
    EXPECT_EQ(node->getParent(), Scene().getRootSceneNode());
    EXPECT_EQ(node->getRotation(), vector3df(0, 0, 0));
    ASSERT_EQ(controller.session.document.meshCache.size(), 1u);
    EXPECT_EQ(controller.session.document.meshCache[0].name, path);  // as given, not as on disk
    EXPECT_TRUE(controller.session.document.nodeList.empty());  // the caller lists it

    // The second node shares the mesh.
    irr::scene::ISceneNode* again = controller.session.LoadModelNode(path);
    EXPECT_EQ(quvavr::AsMeshNode(again)->getMesh(), quvavr::AsMeshNode(node)->getMesh());
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(ModelLoadingTest, NewNodeBecomesTheOnlySelection)
{
    irr::scene::ISceneNode* before = Scene().addEmptySceneNode();
    irr::scene::ISceneNode* multi = Scene().addEmptySceneNode();
    controller.session.selection.node = before;
    quvavr::SetNodeSelected(before, 1);
    quvavr::SetNodeSelected(multi, 1);
    controller.session.selection.nodes = {multi};

    irr::scene::ISceneNode* node = controller.session.LoadModelNode(WriteModel("\\lib\\chair.c3d"));
    ASSERT_TRUE(node);
    EXPECT_EQ(controller.session.selection.node, node);
    EXPECT_EQ(quvavr::GetNodeSelected(node), 1);
    EXPECT_EQ(controller.session.selection.previous, before);
    EXPECT_EQ(quvavr::GetNodeSelected(before), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(multi), 0);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
}

TEST_F(ModelLoadingTest, MaterialsAreLitWithAnEmissiveColourOfFiftyAtLeast)
{
    irr::scene::ISceneNode* node =
        controller.session.LoadModelNode(WriteModel("\\lib\\chair.c3d", {0x801E283C, 0xFF5A1E1E, 0x00000000}));
    ASSERT_TRUE(node);
    const auto materials = quvavr::NodeMaterials(node);
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].EmissiveColor.color, 0x80323232u);  // (30, 40, 60) is raised, its alpha kept
    EXPECT_EQ(materials[1].EmissiveColor.color, 0xFF5A1E1Eu);  // (90, 30, 30) averages 50
    EXPECT_EQ(materials[2].EmissiveColor.color, 0x00323232u);
    for (const quvavr::SMaterial& material : materials)
        EXPECT_TRUE(material.Lighting);
}

TEST_F(ModelLoadingTest, CompanionMaterialFile)
{
    // Written from the node's materials for a plan scene only.
    const std::string chair = WriteModel("\\lib\\chair.c3d");
    controller.session.settings.sceneType = 1;
    ASSERT_TRUE(controller.session.LoadModelNode(chair));
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\lib\\chair.qvm")));
    controller.session.settings.sceneType = 0;
    ASSERT_TRUE(controller.session.LoadModelNode(chair));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\lib\\chair.qvm")));

    // An existing one wins over the file's records.
    const std::string desk = WriteModel("\\lib\\desk.c3d");
    program.WriteBytes("\\lib\\desk.qvm", "1,0;1.00,1.00,65280,0,0,,1,0.00,0,0.00");
    irr::scene::ISceneNode* node = controller.session.LoadModelNode(desk);
    ASSERT_TRUE(node);
    EXPECT_EQ(quvavr::NodeMaterials(node)[0].DiffuseColor.color & 0xFFFFFF, 0x00FF00u);
}

TEST_F(ModelLoadingTest, ReaderIsChosenByTheNameAfterItsFirstCharacter)
{
    WriteMedia();
    // A name that starts with ".c3d" is no ".c3d" file: the engine reads it as the 3DS it is.
    std::filesystem::copy_file(program.OnDisk("\\media\\wallbt.3ds"), program.OnDisk("\\media\\.c3d-box.3ds"));
    irr::scene::ISceneNode* node = controller.session.LoadModelNode(platform::fs::ProgramPath("\\media\\.c3d-box.3ds"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getBoundingBox().getExtent(), vector3df(1, 1, 1));
    EXPECT_TRUE(controller.session.document.meshCache.empty());
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(ModelLoadingTest, UnreadableModelsAreReportedMissingOnesAreNot)
{
    EXPECT_FALSE(controller.session.LoadModelNode(platform::fs::ProgramPath("\\lib\\missing.c3d")));
    EXPECT_TRUE(ui.Records().empty());

    FixtureBuffer damaged = FanBuffer(4);
    damaged.indices[0] = 7;
    program.WriteBytes("\\lib\\Chair.c3d", MeshFile(11, {damaged}));
    const std::string chair = platform::fs::ProgramPath("\\lib\\Chair.c3d");
    EXPECT_FALSE(controller.session.LoadModelNode(chair));
    const std::string shown = program.OnDisk("\\lib\\Chair.c3d").string();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"网格文件" + shown + "无法读取！", "chair.c3d模型文件读取错误。"}));
    EXPECT_EQ(ui.Records()[1].message.caption, "软件提示");

    ui.ClearRecords();
    program.WriteBytes("\\lib\\lamp.x", "not a model");
    EXPECT_FALSE(controller.session.LoadModelNode(platform::fs::ProgramPath("\\lib\\lamp.x")));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"lamp.x模型文件读取错误。重新加载场景可能可以解决。"}));
}

// A scene may name a FIFO as its model: every reader gives up at once.
TEST_F(ModelLoadingTest, AModelThatIsAFifoIsRefusedAtOnce)
{
    for (const char* name : {"\\lib\\chair.c3d", "\\lib\\chair.z3d", "\\lib\\floor.c2d", "\\lib\\lamp.3ds"}) {
        SCOPED_TRACE(name);
        const tests::support::Fifo fifo(program.OnDisk(name));
        tests::support::ExpectRefused(
            [&] { return controller.session.LoadModelNode(platform::fs::ProgramPath(name)) != nullptr; }, fifo);
    }
}

// The media models are written in the 3DS convention, z up (the height along the file's z), as
// 3D Studio writes its files; Irrlicht's 3DS loader turns them onto y: they need no turn.
TEST_F(ModelLoadingTest, MediaModelsStandUprightWithoutATurn)
{
    WriteMedia();
    std::ifstream file(program.OnDisk("\\media\\wall.3ds"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t list = bytes.find(std::string("\x10\x41", 2));  // the vertex list chunk
    ASSERT_NE(list, std::string::npos);
    float highest = 0;
    const std::uint16_t count =
        static_cast<std::uint8_t>(bytes[list + 6]) | static_cast<std::uint8_t>(bytes[list + 7]) << 8;
    for (std::uint16_t i = 0; i < count; ++i) {
        float z = 0;
        std::memcpy(&z, bytes.data() + list + 8 + 12 * i + 8, sizeof z);
        highest = std::max(highest, z);
    }
    EXPECT_EQ(highest, 30.0f);

    const struct {
        const char* file;
        irr::core::aabbox3df box;
    } models[] = {
        {"wall.3ds", {-50, 0, 0, 50, 30, 1.2f}},     {"floorplane.3ds", {-50, 0, -50, 50, 0, 50}},
        {"topplane.3ds", {-50, 0, -50, 50, 0, 50}},  {"tjline.3ds", {-50, 0, -0.1f, 50, 1, 0.1f}},
        {"thline.3ds", {-50, -2, -1, 50, 0, 1}},     {"wallside.3ds", {-0.5f, 0, -0.5f, 0.5f, 1, 0.5f}},
        {"shadow.3ds", {-50, 0, -50, 50, 0, 50}},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.file);
        irr::scene::ISceneNode* node = controller.session.LoadModelNode(platform::fs::ProgramPath("\\media\\") + model.file);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getRotation(), vector3df(0, 0, 0));
        EXPECT_EQ(quvavr::GetMeshType(quvavr::AsMeshNode(node)->getMesh()), 0);
        EXPECT_TRUE(node->getBoundingBox().MinEdge.equals(model.box.MinEdge, 1e-5f));
        EXPECT_TRUE(node->getBoundingBox().MaxEdge.equals(model.box.MaxEdge, 1e-5f));
    }
    // The floor faces up: its first triangle's normal, and the one the loader gave its vertices.
    irr::scene::ISceneNode* floor = controller.session.LoadModelNode(platform::fs::ProgramPath("\\media\\floorplane.3ds"));
    EXPECT_TRUE(GetFacePlane(floor, 0).Normal.equals(vector3df(0, 1, 0)));
    EXPECT_TRUE(ui.Records().empty());
}

// The engine's 3DS reader drops the material names: every node of the model gets them from its
// file, and a model loaded after the scene was cleared gets those its file holds then.
TEST_F(ModelLoadingTest, A3dsModelsMaterialNamesComeFromItsFile)
{
    const auto write = [&](const std::vector<std::string>& names) {
        std::vector<mkmedia::Mesh3ds> parts;
        for (const std::string& name : names) {
            mkmedia::Mesh3ds part;
            part.objectName = "part" + std::to_string(parts.size());
            part.materialName = name;
            part.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
            part.indices = {0, 1, 2};
            parts.push_back(part);
        }
        program.WriteBytes("\\lib\\sofa.3ds", mkmedia::Encode3ds(parts));
    };
    const auto names = [](irr::scene::ISceneNode* node) {
        std::vector<std::string> texts;
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            texts.push_back(material.MaterialName);
        return texts;
    };
    const std::string sofa = platform::fs::ProgramPath("\\lib\\sofa.3ds");
    write({"frame", "布艺"});
    for (int placed = 0; placed < 2; ++placed)
        EXPECT_EQ(names(controller.session.LoadModelNode(sofa)), (std::vector<std::string>{"frame", "布艺"}));

    controller.ClearScene();
    write({"oak", "linen"});
    EXPECT_EQ(names(controller.session.LoadModelNode(sofa)), (std::vector<std::string>{"oak", "linen"}));
    EXPECT_TRUE(ui.Records().empty());
}

// Glass lets the view through by its own transparency: the record's diffuse alpha, drawn with
// vertex alpha at the opacity left; an opaque part stays solid.
TEST_F(ModelLoadingTest, A3dsMaterialsTransparencyIsItsAlpha)
{
    std::vector<mkmedia::Mesh3ds> parts;
    for (const std::uint8_t transparency : {std::uint8_t{0}, std::uint8_t{60}}) {
        mkmedia::Mesh3ds part;
        part.objectName = part.materialName = transparency ? "玻璃" : "窗框";
        part.transparency = transparency;
        part.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
        part.indices = {0, 1, 2};
        parts.push_back(part);
    }
    program.WriteBytes("\\lib\\window.3ds", mkmedia::Encode3ds(parts));
    irr::scene::ISceneNode* window = controller.session.LoadModelNode(platform::fs::ProgramPath("\\lib\\window.3ds"));
    ASSERT_TRUE(window);
    const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(window);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(materials[0].DiffuseColor.getAlpha(), 255u);
    EXPECT_EQ(materials[1].MaterialType, quvavr::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(materials[1].DiffuseColor.getAlpha(), 153u);
    const irr::video::SMaterial drawn = quvavr::ToEngineMaterial(materials[1]);
    EXPECT_EQ(drawn.MaterialType, irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(drawn.DiffuseColor.getAlpha(), 102u);
}

TEST_F(ModelLoadingTest, MeshTaggedZUpIsTurned)
{
    const std::string path = WriteModel("\\lib\\statue.c3d");
    quvavr::IrrPtr<quvavr::SystemMesh> tagged =
        quvavr::CreateSystemMesh(quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 2, 3}).get());
    tagged->meshType = quvavr::MeshTypeZUp;
    controller.session.document.meshCache.push_back({path, quvavr::IrrPtr<irr::scene::IMesh>::Grab(tagged.get())});

    irr::scene::ISceneNode* node = controller.session.LoadModelNode(path);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getRotation(), vector3df(-90, 0, 0));

    // Given a place, a turn and a size, the tag still decides the turn.
    node = LoadModelNodeAt(Models(), path, {5, 0, 5}, {0, 45, 0}, {2, 4, 6});
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getPosition(), vector3df(5, 0, 5));
    EXPECT_EQ(node->getRotation(), vector3df(-90, 0, 0));
    EXPECT_EQ(node->getScale(), vector3df(2, 2, 2));
}

TEST_F(ModelLoadingTest, MeshLoaderSwitchReadsNoC2dAndWritesNoCompanion)
{
    const std::string chair = WriteModel("\\lib\\chair.c3d");
    controller.session.settings.sceneType = 0;
    ASSERT_TRUE(LoadModelMeshNode(Models(), chair));
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\lib\\chair.qvm")));

    program.WriteBytes("\\lib\\floor.c2d", MeshFile(0, {FanBuffer(4)}));
    EXPECT_FALSE(LoadModelMeshNode(Models(), platform::fs::ProgramPath("\\lib\\floor.c2d")));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"不可辨认的文件类型。"}));
    EXPECT_TRUE(controller.session.LoadModelNode(platform::fs::ProgramPath("\\lib\\floor.c2d")));
}

class ShadowNodeTest : public ModelLoadingTest {
protected:
    // An object of kind 0 and engine id 1 over the box (0, 0, 0) to (2, 1, 4), scaled 2 in y.
    quvavr::MeshNode* AddObject(const char* name = "chair.c3d")
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {2, 1, 4});
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        node->setName(name);
        node->setScale({1, 2, 1});
        return node;
    }

    static std::string PictureOf(irr::scene::ISceneNode* shadow)
    {
        const irr::video::ITexture* texture = quvavr::NodeMaterials(shadow)[0].Texture1;
        return texture ? GetFileNamePart(texture->getName().getPath().c_str()) : "";
    }
};

TEST_F(ShadowNodeTest, ShadowSpansTheObjectJustAboveItsBase)
{
    WriteMedia();
    quvavr::MeshNode* object = AddObject();
    irr::scene::ISceneNode* shadow = AttachShadowNode(object, 1);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->getParent(), object);
    EXPECT_EQ(shadow->getID(), 1);
    EXPECT_EQ(FindShadowNode(object), shadow);
    EXPECT_TRUE(shadow->getScale().equals({2.0f / 100, 1, 4.0f / 100}));
    EXPECT_TRUE(shadow->getPosition().equals({1, 0.025f, 2}));
    const quvavr::SMaterial& material = quvavr::NodeMaterials(shadow)[0];
    EXPECT_EQ(material.MaterialType, quvavr::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(quvavr::ToEngineMaterial(material).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL)
        << "the picture shapes it";
    EXPECT_EQ(material.SpecularColor.color, 0u);
    EXPECT_EQ(PictureOf(shadow), "shadow.tga");
    EXPECT_EQ(ShadowKindOfNode(object), 1);

    // A second shadow only renews the picture.
    EXPECT_FALSE(AttachShadowNode(object, 2));
    EXPECT_EQ(object->getChildren().size(), 1u);
    EXPECT_EQ(PictureOf(shadow), "shadowc.tga");
}

TEST_F(ShadowNodeTest, NoShadowWhereNoneBelongs)
{
    WriteMedia();
    quvavr::MeshNode* wall = AddObject("D:\\x\\media\\wallside.3ds");
    EXPECT_FALSE(AttachShadowNode(wall, 1));
    quvavr::MeshNode* floor = AddObject();
    quvavr::SetNodeKind(floor, NodeKindFloor);
    EXPECT_FALSE(AttachShadowNode(floor, 1));
    quvavr::MeshNode* hidden = AddObject();
    hidden->setID(-1);
    EXPECT_FALSE(AttachShadowNode(hidden, 1));
    quvavr::MeshNode* object = AddObject();
    EXPECT_FALSE(AttachShadowNode(object, 0));
    for (const quvavr::MeshNode* node : {wall, floor, hidden, object})
        EXPECT_TRUE(node->getChildren().empty());

    std::filesystem::remove(program.OnDisk("\\media\\shadow.tga"));
    EXPECT_FALSE(AttachShadowNode(object, 1));
    // A transparent-picture object takes the round shadow, which is still there.
    quvavr::NodeMaterials(object)[0].MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
    irr::scene::ISceneNode* shadow = AttachShadowNode(object, 1);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(PictureOf(shadow), "shadowc.tga");
}

#ifdef PROGRAM_FOLDER
// The bundled lamps as the palette leaves them: a lamp casts no shadow plane (a floor lamp's drew
// a dark square round its stand, a hanging lamp's floated under it), and the diffuser or bulb of
// a hanging lamp, which its own light a metre below cannot reach, glows in its colour and counts
// as a bright part that follows the lamp's switch. Other furniture keeps its shadow.
TEST_F(ShadowNodeTest, BundledLampsGlowWhereTheirLightCannotReachAndCastNoShadow)
{
    WriteMedia();
    const struct {
        const char* category;  // folders under "\\elements\\objects\\"
        const char* name;
        const char* glowingPart;
        bool shadow;
    } cases[] = {
        {"灯具", "吸顶灯500", "灯罩", false}, {"灯具", "吊灯白", "灯泡", false}, {"灯具", "落地灯白", "灯泡", false},
        {"灯具", "台灯黑", nullptr, false},   {"床", "双人床", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string model = CopyBundledPiece(c.category, c.name);
        ASSERT_FALSE(model.empty());
        irr::scene::ISceneNode* node = controller.session.LoadModelNode(platform::fs::ProgramPath(model + ".c3d"));
        ASSERT_TRUE(node);
        EXPECT_EQ(FindShadowNode(node) != nullptr, c.shadow);
        int glowing = 0;
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            const irr::video::SColor e = material.EmissiveColor;
            const bool bright = e.getRed() >= 190 && e.getGreen() >= 190 && e.getBlue() >= 190;
            EXPECT_EQ(bright, c.glowingPart && material.MaterialName == c.glowingPart) << material.MaterialName;
            EXPECT_EQ(material.SelfIllumination, bright) << material.MaterialName;
            glowing += bright;
        }
        EXPECT_EQ(glowing > 0, c.glowingPart != nullptr);
    }
}

// The bundled hanging and floor lamps where the catalogue mounts them get their light at their
// bulb. A pendant modelled standing on its base and hung by its base put its light 0.7 m above
// the floor, among the furniture, where it left the rug in shade and lit a glare spot.
TEST_F(ShadowNodeTest, BundledLampsLightFromTheirBulb)
{
    WriteMedia();
    const struct {
        const char* name;
        const char* type;
        float mount;  // mm
    } cases[] = {{"吊灯白", "吊灯", 2800}, {"大吊灯", "吊灯", 2800}, {"落地灯白", "落地灯", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string model = CopyBundledPiece("灯具", c.name);
        ASSERT_FALSE(model.empty());
        const std::string path = platform::fs::ProgramPath(model + ".c3d");
        irr::scene::ISceneNode* node = controller.session.LoadModelNode(path);
        ASSERT_TRUE(node);
        node->setPosition({10, protocol::MmToScene(c.mount), 20});
        node->updateAbsolutePosition();
        controller.session.document.lights.clear();
        const float height = node->getTransformedBoundingBox().getExtent().Y;
        ASSERT_NE(AddCreatedLampLight(controller.session.document, Scene(), *node, {path, c.type, c.name}, height, {}),
                  LampKind::None);
        ASSERT_EQ(controller.session.document.lights.size(), 1u);
        irr::scene::ILightSceneNode& light = *controller.session.document.lights.begin()->node;
        light.updateAbsolutePosition();

        const auto materials = quvavr::NodeMaterials(node);
        irr::scene::IMesh* mesh = NodeMesh(node);
        ASSERT_TRUE(mesh);
        std::optional<irr::core::aabbox3df> bulb;
        for (irr::u32 i = 0; i < mesh->getMeshBufferCount() && i < materials.size(); ++i) {
            if (materials[i].MaterialName == "灯泡")
                bulb = mesh->getMeshBuffer(i)->getBoundingBox();
        }
        ASSERT_TRUE(bulb);
        node->getAbsoluteTransformation().transformBoxEx(*bulb);
        bulb->MinEdge -= vector3df(0.05f);  // the light may sit on the bulb's face
        bulb->MaxEdge += vector3df(0.05f);
        EXPECT_TRUE(bulb->isPointInside(light.getAbsolutePosition()))
            << "light at " << light.getAbsolutePosition().Y << ", bulb " << bulb->MinEdge.Y << " to " << bulb->MaxEdge.Y;
        EXPECT_GT(light.getAbsolutePosition().Y, 15.0f) << "over the furniture";
    }
}
#endif

}  // namespace
