// The binary scene file writer: the exact bytes of small scenes in both variants (header,
// cameras, lights, meshes once each, node entries, closing sections), the node choice, light
// names and parents, the mirrored mesh list, cabinet meshes in world space, and files that parse
// and read back into another scene.
#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/SceneFileParse.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/LightRecord.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileBytes.h"
#include "tests/lib3d/scenetext/scenefilewriter/SceneFileWriterScene.h"

namespace lib3d::test {
namespace {

using SceneFileWriterTest = SceneFileWriterScene;

// Writes small scenes and walks the result from front to back with a ByteCursor, so each skip must
// match the bytes of the fields it passes. Sections come as header, cameras, lights, meshes, node
// entries and a closing part, and the counts in the header tell how far the middle ones reach.
// Links between sections are positions: a node names its mesh and a light its parent by index in
// the file. The last two tests read written scenes back, first through the parser and then into a
// second controller.
TEST_F(SceneFileWriterTest, AnEmptySceneIsTheHeaderAndTheClosingSection)
{
    struct Case {
        std::string_view file;
        std::string_view formatName;
    };
    // The upper-case .3DC shows that the extension is compared without regard to case; it alone
    // decides the format name here.
    for (const Case& c : {Case{"\\save\\empty.cvr", "QUVA.QV3D"}, Case{"\\save\\empty.3DC", "QUVA.3DQV"}}) {
        SCOPED_TRACE(c.file);
        const std::string bytes = Write(c.file);
        // The header takes 4 + 10 + 1 + 1 bytes, four counts of 4, a 260-byte field and a 4-byte
        // mode, which makes 296. The closing 4 bytes are a zero in both variants: an empty text's
        // length or a band count.
        ASSERT_EQ(bytes.size(), 296u + 4u);
        ByteCursor file(bytes);
        EXPECT_EQ(file.U32(), 2008115u);
        EXPECT_EQ(file.FixedText(10), c.formatName);
        EXPECT_EQ(file.Byte(), 11);
        file.Skip(1);
        for (int count = 0; count < 4; ++count)
            EXPECT_EQ(file.U32(), 0u);  // nodes, cameras, lights, meshes
        EXPECT_EQ(file.FixedText(260), "");
        EXPECT_EQ(file.U32(), 0u);  // transform mode
        EXPECT_EQ(file.U32(), 0u);  // empty template name / no light bands
        // The side folder is made even when there is no texture to copy; its path is the file's
        // without the four characters of the extension.
        EXPECT_TRUE(std::filesystem::is_directory(program.OnDisk(std::string(c.file.substr(0, c.file.size() - 4)))));
    }
}

TEST_F(SceneFileWriterTest, WritesEverySectionOfASmallSceneByteForByte)
{
    program.WriteBytes("\\pictures\\oak.jpg", "oak");
    TemplateFile = "模板1";

    quvavr::MeshNode* desk = AddListedBox("models\\oak desk.c3d", {0, 0, 0}, {2, 1, 1});
    desk->setPosition({1, 2, 3});
    desk->setRotation({0, 90, 0});
    desk->setScale({2, 2, 2});
    quvavr::SetNodeKind(desk, NodeKindModel);
    quvavr::SetNodeText(desk, "Info", "name=书桌&price=100");
    quvavr::SMaterial& material = quvavr::NodeMaterials(desk)[0];
    material.Texture1 = Picture("\\pictures\\oak.jpg");
    material.ProductRecord = "编号=7";
    material.DiffuseColor = irr::video::SColor(0xFF102030);

    irr::scene::ICameraSceneNode* camera = CreateCameraNode(Scene(), {0, 1.6f, -5}, {0, 1, 0});
    camera->setName("主相机");
    camera->setFOV(1.0f);
    AddLight(desk, "灯\\吊灯.c3d", {0, 3, 0}).record.Radius = 50.0f;

    const std::string bytes = Write("\\save\\hall.cvr");
    ByteCursor file(bytes);
    file.Skip(16);
    EXPECT_EQ(file.U32(), 1u);  // nodes
    EXPECT_EQ(file.U32(), 1u);  // cameras
    EXPECT_EQ(file.U32(), 1u);  // lights
    EXPECT_EQ(file.U32(), 1u);  // meshes
    file.Skip(264);

    EXPECT_EQ(file.FixedText(128), "主相机");
    EXPECT_EQ(file.Vector(), irr::core::vector3df(0, 1.6f, -5));
    EXPECT_EQ(file.Vector(), irr::core::vector3df(0, 1, 0));
    // The field of view goes from radians to degrees with 3.14159, and a more exact pi would fail
    // here: 57.29583 and 57.29578 differ by more than EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(file.F32(), 1.0f * 180.0f / 3.14159f);
    EXPECT_EQ(file.Byte(), 1);  // the active camera
    // These bytes complete the camera record: 128 + 12 + 12 + 4 + 1 + 3 makes the 160 that
    // NodeNames skips per camera.
    file.Skip(3);

    SLight light;
    light.Radius = 50.0f;
    // The position is stored relative to the parent: in the world, the desk's scale of 2 and its
    // place would make it (1, 8, 3).
    light.Position = {0, 3, 0};
    light.Name = "吊灯";  // the light-list name without folder and extension
    light.ParentIndex = 0;
    // The whole record is compared, so fields left at the defaults of SLight must match as well.
    EXPECT_EQ(file.Take(224), WriteLightRecord(light));

    const irr::scene::IMeshBuffer& buffer = *desk->getMesh()->getMeshBuffer(0);
    EXPECT_EQ(file.U32(), 0u);  // index within list A
    EXPECT_EQ(file.U32(), 1u);  // buffers
    ASSERT_EQ(file.U32(), buffer.getVertexCount());
    ASSERT_EQ(file.U32(), buffer.getIndexCount());
    EXPECT_EQ(file.U32(), 1u);  // plain vertices
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    // One plain vertex is 36 bytes: position 12, normal 12, colour 4 and texture coordinates 8.
    for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
        EXPECT_EQ(file.Vector(), vertices[i].Pos);
        EXPECT_EQ(file.Vector(), vertices[i].Normal);
        EXPECT_EQ(file.U32(), vertices[i].Color.color);
        EXPECT_EQ(file.F32(), vertices[i].TCoords.X);
        EXPECT_EQ(file.F32(), vertices[i].TCoords.Y);
    }
    // Indices are 16-bit in the mesh buffer but take 4 bytes each in the file.
    for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i)
        EXPECT_EQ(file.U32(), buffer.getIndices()[i]);

    EXPECT_EQ(file.FixedText(128), "models\\oakdesk.c3d");  // blanks dropped
    EXPECT_EQ(file.Vector(), irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(file.Vector(), irr::core::vector3df(0, 90, 0));
    EXPECT_EQ(file.Vector(), irr::core::vector3df(2, 2, 2));
    EXPECT_EQ(file.I32(), 0);   // mesh
    EXPECT_EQ(file.U32(), 1u);  // materials
    EXPECT_EQ(file.I32(), 0);   // kind
    EXPECT_EQ(file.I32(), 0);   // shadow kind
    // The material is a 724-byte record in layout E followed by its product text; the node's Info
    // text comes next and the template name ends the file.
    EXPECT_EQ(file.Take(724), EncodeMaterialRecord(RecordOfMaterial(material), MaterialRecordLayout::E));
    EXPECT_EQ(file.LengthText(), "编号=7");
    EXPECT_EQ(file.LengthText(), "name=书桌&price=100");
    EXPECT_EQ(file.LengthText(), "模板1");
    EXPECT_TRUE(file.AtEnd());

    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\hall\\oak.jpg")), "oak");
}

TEST_F(SceneFileWriterTest, StoresASharedMeshOnceAndAMirroredCopyForFlippedNodes)
{
    // Three nodes use one mesh, but only two forms of it are stored, plain and mirrored; the
    // fourth node adds its own mesh, which makes 3.
    quvavr::MeshNode* first = AddListedBox("a");
    AddSharing(*first, "b");
    quvavr::SetNodeFlip(AddSharing(*first, "mirrored"), 1);
    AddListedBox("other");

    const std::string bytes = Write("\\save\\shared.cvr");
    ByteCursor file(bytes);
    file.Skip(28);
    ASSERT_EQ(file.U32(), 3u);  // list A: the shared mesh and the other; list B: the mirrored one
    file.Skip(264);

    // The flipped node still shares the unmirrored mesh in memory, so that data is the reference
    // for the mirrored record.
    const irr::scene::IMeshBuffer& buffer = *first->getMesh()->getMeshBuffer(0);
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    std::vector<std::uint32_t> meshIndexFields;
    for (int record = 0; record < 3; ++record) {
        meshIndexFields.push_back(file.U32());
        ASSERT_EQ(file.U32(), 1u);
        const std::uint32_t vertexCount = file.U32();
        const std::uint32_t indexCount = file.U32();
        ASSERT_EQ(file.U32(), 1u);
        if (record < 2) {
            file.Skip(vertexCount * 36 + indexCount * 4);
            continue;
        }
        for (std::uint32_t i = 0; i < vertexCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(file.Vector(), irr::core::vector3df(-vertices[i].Pos.X, vertices[i].Pos.Y, vertices[i].Pos.Z));
            EXPECT_EQ(file.Vector(),
                      irr::core::vector3df(-vertices[i].Normal.X, vertices[i].Normal.Y, vertices[i].Normal.Z));
            file.Skip(12);
        }
        // Mirroring turns a triangle inside out, so its second and third index trade places: 0, 1,
        // 2 is stored as 0, 2, 1. Otherwise the faces would point the wrong way.
        for (std::uint32_t i = 0; i < indexCount; i += 3) {
            EXPECT_EQ(file.U32(), buffer.getIndices()[i]);
            EXPECT_EQ(file.U32(), buffer.getIndices()[i + 2]);
            EXPECT_EQ(file.U32(), buffer.getIndices()[i + 1]);
        }
    }
    // The second list numbers its records from 0 again.
    EXPECT_EQ(meshIndexFields, (std::vector<std::uint32_t>{0, 1, 0}));

    std::vector<std::int32_t> nodeMeshes;
    for (int node = 0; node < 4; ++node) {
        file.Skip(164);
        nodeMeshes.push_back(file.I32());
        const std::uint32_t materials = file.U32();
        file.Skip(8 + materials * 724);
        for (std::uint32_t m = 0; m < materials; ++m)
            file.LengthText();
        file.LengthText();
    }
    // Node entries count through both lists: list A holds 2 meshes, so the mirrored one, numbered
    // 0 in its own list, is mesh 2 here. Nodes stay in the order added, which is why 2 comes
    // before 1.
    EXPECT_EQ(nodeMeshes, (std::vector<std::int32_t>{0, 0, 2, 1}));
}

// The node names of the entries in the file, in order.
std::vector<std::string> NodeNames(std::string_view bytes)
{
    // This walk fits the .cvr variant only, since it takes 724 bytes per material and reads the
    // texts after them. The names are returned as strings of their own, so callers can pass
    // Write's temporary result directly.
    ByteCursor file(bytes);
    file.Skip(16);
    const std::uint32_t nodes = file.U32();
    const std::uint32_t cameras = file.U32();
    const std::uint32_t lights = file.U32();
    const std::uint32_t meshes = file.U32();
    // The rest of the header, then 160 bytes per camera and 224 per light.
    file.Skip(264 + cameras * 160 + lights * 224);
    SkipMeshRecords(file, meshes);
    std::vector<std::string> names;
    for (std::uint32_t n = 0; n < nodes; ++n) {
        names.push_back(file.FixedText(128));
        file.Skip(40);
        const std::uint32_t materials = file.U32();
        file.Skip(8 + materials * 724);
        for (std::uint32_t m = 0; m < materials; ++m)
            file.LengthText();
        file.LengthText();
    }
    return names;
}

TEST_F(SceneFileWriterTest, TheSelectionTextChoosesTheNodes)
{
    quvavr::MeshNode* first = AddListedBox("first");
    quvavr::MeshNode* hidden = AddListedBox("hidden");
    quvavr::NodeMaterials(hidden)[0].Hidden = true;
    quvavr::MeshNode* third = AddListedBox("third");

    // No multi-selection and no selection: every node that is not hidden.
    EXPECT_EQ(NodeNames(Write("\\save\\a.cvr", "1")), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(NodeNames(Write("\\save\\b.cvr", "")), (std::vector<std::string>{"first", "third"}));
    // No active camera: "2" takes every listed node, hidden ones too.
    EXPECT_EQ(NodeNames(Write("\\save\\c.cvr", "2")), (std::vector<std::string>{"first", "hidden", "third"}));

    controller.session.selection.node = third;
    EXPECT_EQ(NodeNames(Write("\\save\\d.cvr", "1")), (std::vector<std::string>{"third"}));
    // The multi-selection wins over the single one, which is still third, and its own order is
    // kept: third, first rather than the list's first, third.
    controller.session.selection.nodes = {third, first};
    EXPECT_EQ(NodeNames(Write("\\save\\e.cvr", "1")), (std::vector<std::string>{"third", "first"}));
}

TEST_F(SceneFileWriterTest, ALightTakesItsParentsPartsNameOnlyWhenTheParentIsWritten)
{
    quvavr::MeshNode* lamp = AddListedBox("lamp");
    quvavr::SetNodeText(lamp, "PartsName", "灯具\\水晶灯.c3d");
    quvavr::MeshNode* other = AddListedBox("other");
    AddLight(lamp, "灯光1", {0, 1, 0});
    // This node stays selected for both writes, yet the empty selection text still writes the lamp
    // too; only "1" leaves it out.
    controller.session.selection.node = other;

    const auto lightOf = [](std::string_view bytes) {
        ByteCursor file(bytes);
        // With no camera in the scene the light record starts right after the 296-byte header.
        file.Skip(296);
        return ReadLightRecord(file.Take(224));
    };
    const std::optional<SLight> all = lightOf(Write("\\save\\all.cvr"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Name, "水晶灯");
    EXPECT_EQ(all->ParentIndex, 0);
    // The light is written even without its parent; it then keeps its list name, and -1 stands for
    // no parent in the file.
    const std::optional<SLight> chosen = lightOf(Write("\\save\\chosen.cvr", "1"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Name, "灯光1");
    EXPECT_EQ(chosen->ParentIndex, -1);
}

TEST_F(SceneFileWriterTest, ACabinetMeshIsStoredInWorldSpace)
{
    quvavr::MeshNode* cabinet = AddListedBox("cabinet");
    quvavr::SetNodeKind(cabinet, NodeKindCabinetBoard);
    cabinet->setPosition({10, 0, 0});
    cabinet->setScale({2, 1, 1});

    const std::string bytes = Write("\\save\\cabinet.cvr");
    ByteCursor file(bytes);
    file.Skip(296 + 8);
    const std::uint32_t vertexCount = file.U32();
    const std::uint32_t indexCount = file.U32();
    file.Skip(4);
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(cabinet->getMesh()->getMeshBuffer(0)->getVertices());
    // Scale and position are worked into the vertices, so x becomes 2x + 10: an x of 1 would be
    // stored as 12.
    EXPECT_EQ(file.Vector(), irr::core::vector3df(vertices[0].Pos.X * 2 + 10, vertices[0].Pos.Y, vertices[0].Pos.Z));
    file.Skip((vertexCount - 1) * 36 + 24 + indexCount * 4);
    file.Skip(128);
    // With the transform already in the vertices, the entry holds the identity; the real values
    // would apply it a second time.
    EXPECT_EQ(file.Vector(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(file.Vector(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(file.Vector(), irr::core::vector3df(1, 1, 1));
    EXPECT_EQ(file.I32(), 0);
    file.Skip(4);
    EXPECT_EQ(file.I32(), 18);
}

TEST_F(SceneFileWriterTest, TheExportVariantWritesLayoutARecordsAndLightBands)
{
    quvavr::MeshNode* board = AddListedBox("models\\board.c3d");
    quvavr::SetNodeText(board, "VemoNum", "bmpw=250&bmpl=50");
    quvavr::SMaterial& material = quvavr::NodeMaterials(board)[0];
    material.TextureRotation = 270.0f;
    material.TextureScaleU = 2.0f;
    material.TextureScaleV = 3.0f;
    quvavr::MeshNode* band = AddListedBox("band");
    quvavr::SetNodeKind(band, NodeKindLightBand);
    quvavr::SetNodeText(band, "Info", "kind=1&verts=1&2&3");
    quvavr::MeshNode* plainBand = AddListedBox("band2");
    quvavr::SetNodeKind(plainBand, NodeKindLightBand);
    quvavr::SetNodeText(plainBand, "Info", "nothing=1");

    const std::string bytes = Write("\\save\\export.3dc");
    ByteCursor file(bytes);
    file.Skip(28);
    ASSERT_EQ(file.U32(), 3u);
    file.Skip(264);
    SkipMeshRecords(file, 3);

    EXPECT_EQ(file.FixedText(128), "board");  // the file base name
    file.Skip(40);
    ASSERT_EQ(file.U32(), 1u);
    file.Skip(8);
    // Layout A takes 584 bytes instead of 724, and no product or Info text follows in this
    // variant, so the loop below skips none.
    const MaterialDiskRecord record = DecodeMaterialRecord(file.Take(584), MaterialRecordLayout::A);
    EXPECT_EQ(record.BlendColor, 1);
    // The bmpw and bmpl numbers are divided by 100 and land in the texture offsets: 250 gives 2.5
    // and 50 gives 0.5.
    EXPECT_FLOAT_EQ(record.TextureOffsetU, 2.5f);
    EXPECT_FLOAT_EQ(record.TextureOffsetV, 0.5f);
    // The two scales trade places here: U 2 and V 3 are stored as U 3 and V 2.
    EXPECT_FLOAT_EQ(record.TextureScaleU, 3.0f);
    EXPECT_FLOAT_EQ(record.TextureScaleV, 2.0f);
    EXPECT_FLOAT_EQ(record.TextureRotation, -90.0f);  // 180 - 270
    for (int node = 0; node < 2; ++node) {
        file.Skip(168);
        const std::uint32_t materials = file.U32();
        file.Skip(8 + materials * 584);
    }
    EXPECT_EQ(file.U32(), 1u);  // only the band with "verts"
    EXPECT_EQ(file.U32(), 1u);  // its node position
    // Ampersands inside verts become commas, since the ampersand also separates the parameters;
    // the stored text ends with one.
    EXPECT_EQ(file.LengthText(), "kind=1&verts=1,2,3&");
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(SceneFileWriterTest, WhatIsWrittenParsesBack)
{
    quvavr::MeshNode* table = AddListedBox("table", {0, 0, 0}, {2, 1, 1});
    table->setPosition({3, 0, 4});
    quvavr::SetNodeText(table, "Info", "name=餐桌");
    quvavr::NodeMaterials(table)[0].ProductRecord = "产品=1";
    quvavr::SetNodeFlip(AddSharing(*table, "mirror"), 1);
    static_cast<void>(CreateCameraNode(Scene(), {1, 2, 3}, {0, 0, 0}));
    AddLight(table, "灯", {0, 2, 0});
    TemplateFile = "样板间";

    const std::string bytes = Write("\\save\\back.cvr");
    MemoryInput input(bytes);
    const CvrParseResult parsed = ParseCvrSceneFile(input);
    ASSERT_EQ(parsed.status, CvrParseStatus::Ok);
    const CvrSceneFileContent& content = *parsed.content;
    EXPECT_EQ(content.cameras.size(), 1u);
    ASSERT_EQ(content.lights.size(), 1u);
    EXPECT_EQ(content.lights[0].ParentIndex, 0);
    ASSERT_EQ(content.meshes.size(), 2u);
    ASSERT_EQ(content.nodes.size(), 2u);
    EXPECT_EQ(content.nodes[0].record.name, "table");
    EXPECT_EQ(content.nodes[0].record.position, irr::core::vector3df(3, 0, 4));
    EXPECT_EQ(content.nodes[0].record.meshIndex, 0);
    // The table's mesh is the only one in the plain list, so the mirrored copy comes next, at 1.
    EXPECT_EQ(content.nodes[1].record.meshIndex, 1);
    EXPECT_EQ(content.nodes[0].info, "name=餐桌");
    ASSERT_EQ(content.nodes[0].materialExtraTexts.size(), 1u);
    EXPECT_EQ(content.nodes[0].materialExtraTexts[0], "产品=1");
    EXPECT_EQ(content.templateName, "样板间");
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(SceneFileWriterTest, AWrittenSceneReadsBackIntoAnotherScene)
{
    quvavr::MeshNode* table = AddListedBox("table", {0, 0, 0}, {2, 1, 1});
    table->setPosition({3, 0, 4});
    quvavr::SetNodeText(table, "Info", "name=餐桌");
    quvavr::SMaterial& material = quvavr::NodeMaterials(table)[0];
    material.DiffuseColor = irr::video::SColor(0xFF405060);
    quvavr::MeshNode* mirror = AddSharing(*table, "mirror");
    quvavr::SetNodeFlip(mirror, 1);
    AddLight(table, "灯", {0, 2, 0});
    const std::string path = PathOf("\\save\\back.cvr");
    ASSERT_TRUE(WriteSceneFile(SessionSceneHost(controller.session).Scene(), path, ""));

    CSceneController other;
    // A device of its own gives the second controller a separate scene, so the nodes checked below
    // came from the file.
    other.SetDevice(quvavr::CreateNullEngineDevice());
    other.session.document.scenePath = path;
    ReadIntoSession(other.session, ReadSceneFile, path);
    ASSERT_EQ(other.session.document.nodeList.size(), 2u);
    irr::scene::ISceneNode* back = other.session.document.nodeList[0];
    EXPECT_EQ(std::string(back->getName()), "table");
    EXPECT_EQ(back->getPosition(), irr::core::vector3df(3, 0, 4));
    EXPECT_EQ(quvavr::GetNodeText(back, "Info"), "name=餐桌");
    ASSERT_EQ(quvavr::NodeMaterials(back).size(), 1u);
    EXPECT_EQ(quvavr::NodeMaterials(back)[0].DiffuseColor, material.DiffuseColor);

    // The mirrored copy comes back mirrored.
    const auto firstX = [](irr::scene::ISceneNode* node) {
        return static_cast<const irr::video::S3DVertex*>(NodeMesh(node)->getMeshBuffer(0)->getVertices())[0].Pos.X;
    };
    // The mirroring has to be in the vertices themselves: a first x of 2 would come back as -2.
    EXPECT_EQ(firstX(other.session.document.nodeList[1]), -firstX(table));
    ASSERT_EQ(other.session.document.lights.size(), 1u);
    // The stored parent index 0 is turned back into a link to the new scene's first node, not to
    // the old table.
    EXPECT_EQ(other.session.document.lights[0].node->getParent(), back);
}

}  // namespace
}  // namespace lib3d::test
