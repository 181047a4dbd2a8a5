// The binary mesh files read as their version lays them out, with the materials of their records
// and the pictures beside them; damaged and short files give no mesh (damaged ones with the
// message), the cache gives a mesh once per path, and a node written and read again has the
// same vertices, indices and materials.
#include "MaterialFormatsFixture.h"
#include "MeshFileFixtures.h"

#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/MeshType.h"
#include "tests/support/MaterialRecordFixtures.h"

#include <CDynamicMeshBuffer.h>
#include <CMeshBuffer.h>
#include <ITexture.h>
#include <SMesh.h>

namespace {

using namespace lib3d;
using quvavr::IrrPtr;
using quvavr::SMaterial;
using test::FanBuffer;
using test::FileBytes;
using test::FixtureBuffer;
using test::MeshFile;
using tests::support::MaterialRecordBytes;
using tests::support::MaterialRecordFixture;
using RecordLayout = tests::support::MaterialRecordFixtureLayout;

class C3dMeshFileTest : public test::MaterialFormatsFixture {
protected:
    void SetUp() override
    {
        MaterialFormatsFixture::SetUp();
        context.cache = &cache;
        context.services = services;
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
        return InFolder(name);
    }

    static const SMaterial& MaterialOf(const irr::scene::IMesh& mesh, std::size_t i)
    {
        return dynamic_cast<const quvavr::SystemMesh&>(mesh).materials.at(i);
    }

    // The buffer holds the fixture's vertices (their standard part, or all 44 bytes) and indices.
    static void ExpectBuffer(const irr::scene::IMeshBuffer& buffer, const FixtureBuffer& fixture)
    {
        const bool two = buffer.getVertexType() == irr::video::EVT_2TCOORDS;
        ASSERT_EQ(buffer.getVertexCount(), fixture.vertices.size());
        const auto* bytes = static_cast<const char*>(buffer.getVertices());
        for (std::size_t i = 0; i < fixture.vertices.size(); ++i)
            EXPECT_EQ(std::memcmp(bytes + i * (two ? 44 : 36), &fixture.vertices[i], two ? 44 : 36), 0) << i;
        ASSERT_EQ(buffer.getIndexCount(), fixture.indices.size());
        for (std::size_t i = 0; i < fixture.indices.size(); ++i)
            EXPECT_EQ(IndexOf(buffer, i), fixture.indices[i]) << i;
    }

    static std::uint32_t IndexOf(const irr::scene::IMeshBuffer& buffer, std::size_t i)
    {
        if (buffer.getIndexType() == irr::video::EIT_32BIT)
            return static_cast<const std::uint32_t*>(static_cast<const void*>(buffer.getIndices()))[i];
        return buffer.getIndices()[i];
    }

    platform::ui::ScriptedUi ui;
    test::ListMeshCache cache;
    MeshReadContext context;
};

TEST_F(C3dMeshFileTest, ReadsEveryVersion)
{
    MaterialRecordFixture red;
    red.diffuseColor = 0xFFFF0000;
    MaterialRecordFixture green;
    green.diffuseColor = 0xFF00FF00;
    green.textureScaleU = 4.0f;

    for (const int version : {0, 1, 2, 3, 4, 11}) {
        SCOPED_TRACE(version);
        FixtureBuffer first = FanBuffer(4, 0, version >= 2);
        FixtureBuffer second = FanBuffer(5, 10);
        if (version == 3) {
            first.record = MaterialRecordBytes(red, RecordLayout::A);
            second.record = MaterialRecordBytes(green, RecordLayout::A);
        } else if (version == 11) {
            first.record = MaterialRecordBytes(red, RecordLayout::E);
            second.record = MaterialRecordBytes(green, RecordLayout::E);
        }
        const std::string path = Write("v" + std::to_string(version) + ".c3d",
                                       MeshFile(static_cast<std::uint8_t>(version), {first, second}));
        const IrrPtr<irr::scene::IAnimatedMesh> mesh = ReadBinaryMesh(path, context);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexType(),
                  version >= 2 ? irr::video::EVT_2TCOORDS : irr::video::EVT_STANDARD);
        ExpectBuffer(*mesh->getMeshBuffer(0), first);
        ExpectBuffer(*mesh->getMeshBuffer(1), second);
        EXPECT_EQ(mesh->getMeshBuffer(1)->getBoundingBox(), irr::core::aabbox3df(0, 10, -4, 4, 26, 0));
        EXPECT_EQ(mesh->getBoundingBox(), irr::core::aabbox3df(0, 0, -4, 4, 26, 0));
        EXPECT_EQ(quvavr::GetMeshType(mesh.get()), 0);

        const bool recorded = version == 3 || version == 11;
        EXPECT_EQ(MaterialOf(*mesh, 0).DiffuseColor.color, recorded ? 0xFFFF0000u : SMaterial{}.DiffuseColor.color);
        EXPECT_EQ(MaterialOf(*mesh, 1).TextureScaleU, recorded ? 4.0f : 1.0f);
        EXPECT_EQ(mesh->getMeshBuffer(1)->getMaterial().DiffuseColor.color,
                  recorded ? 0xFF00FF00u : SMaterial{}.DiffuseColor.color);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(C3dMeshFileTest, Version3PicturesMissingFromTheMapsAreFoundBesideTheMesh)
{
    Picture(folder.Path() / "oak.jpg");
    Picture(folder.Path() / "baked.jpg");
    Picture(Maps() / "maple.jpg");
    Picture(folder.Path() / "maple.jpg");
    MaterialRecordFixture oak;
    oak.texture1 = "oak.jpg";
    oak.texture2 = "baked.jpg";
    MaterialRecordFixture maple;
    maple.texture1 = "maple.jpg";
    maple.texture2 = "baked.jpg";
    FixtureBuffer twoCoords = FanBuffer(3, 0, true);
    twoCoords.record = MaterialRecordBytes(oak, RecordLayout::A);
    FixtureBuffer standard = FanBuffer(3);
    standard.record = MaterialRecordBytes(maple, RecordLayout::A);

    const IrrPtr<irr::scene::IAnimatedMesh> mesh =
        ReadBinaryMesh(Write("chair.c3d", MeshFile(3, {twoCoords, standard})), context);
    ASSERT_TRUE(mesh);
    const auto nameOf = [](const irr::video::ITexture* texture) {
        return texture ? std::filesystem::path(texture->getName().getPath().c_str()).filename().string() : "";
    };
    EXPECT_EQ(nameOf(MaterialOf(*mesh, 0).Texture1), "oak.jpg");
    EXPECT_EQ(nameOf(MaterialOf(*mesh, 0).Texture2), "baked.jpg");
    // The map folders found maple.jpg: that one stays. A standard buffer has no second picture.
    EXPECT_NE(std::string(MaterialOf(*mesh, 1).Texture1->getName().getPath().c_str()).find("maps"), std::string::npos);
    EXPECT_EQ(MaterialOf(*mesh, 1).Texture2, nullptr);
}

TEST_F(C3dMeshFileTest, ShortAndEmptyFilesGiveNoMeshSilently)
{
    const std::string header = FileBytes().Header(2008115, "QUVA.C3D", 11, 0).bytes;
    EXPECT_FALSE(ReadBinaryMesh(Write("short.c3d", header.substr(0, 19)), context));
    EXPECT_FALSE(ReadBinaryMesh(Write("none.c3d", header), context));
    EXPECT_FALSE(ReadBinaryMeshZ3d(Write("none.z3d", FileBytes().Header(20120910, "QUVA.Z3D", 11, 0).bytes), context));
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_TRUE(cache.entries.empty());

    const std::string missing = InFolder("missing.c3d");
    EXPECT_FALSE(ReadBinaryMesh(missing, context));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "网格文件" + missing + "无法读取！");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
}

// The counts and indices of these files must never reach memory (the fuzz target of the reader
// runs under AddressSanitizer; so can these tests, in a sanitizer build).
TEST_F(C3dMeshFileTest, HostileFilesAreRefusedWithTheMessage)
{
    FixtureBuffer pastVertices = FanBuffer(4);
    pastVertices.indices[5] = 1000;
    const std::string files[] = {
        Write("counts.c3d",
              FileBytes().Header(2008115, "QUVA.C3D", 11, 2).U32(0x10000000).U32(0x30000000).U32(1).bytes),
        Write("indices.c3d", MeshFile(2, {pastVertices})),
        Write("indices.z3d", MeshFile(11, {pastVertices}, test::kZ3dMagic, "QUVA.Z3D")),
        Write("indices.c2d", MeshFile(0, {pastVertices})),
    };
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        ui.ClearRecords();
        const bool z3d = path.ends_with(".z3d");
        const bool c2d = path.ends_with(".c2d");
        EXPECT_FALSE(z3d ? ReadBinaryMeshZ3d(path, context)
                         : c2d ? ReadBinaryMeshWithTextures(path, context) : ReadBinaryMesh(path, context));
        ASSERT_EQ(ui.Records().size(), 1u);
        EXPECT_EQ(ui.Records()[0].message.text, "网格文件" + path + "无法读取！");
    }
    EXPECT_TRUE(cache.entries.empty());
}

TEST_F(C3dMeshFileTest, CacheGivesAMeshOncePerPathUnlessReloadsAreAsked)
{
    const std::string path = Write("Chair.c3d", MeshFile(4, {FanBuffer(3)}));
    const IrrPtr<irr::scene::IAnimatedMesh> first = ReadBinaryMesh(path, context);
    ASSERT_TRUE(first);
    EXPECT_EQ(ReadBinaryMesh(path, context), first);
    ASSERT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(cache.entries[0].name, path);
    // Another spelling is another key: lowered, a path could name a twin folder's mesh.
    const IrrPtr<irr::scene::IAnimatedMesh> spelt = ReadBinaryMesh(InFolder("CHAIR.C3D"), context);
    ASSERT_TRUE(spelt);
    EXPECT_NE(spelt, first);
    ASSERT_EQ(cache.entries.size(), 2u);

    context.alwaysReload = true;
    const IrrPtr<irr::scene::IAnimatedMesh> second = ReadBinaryMesh(path, context);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.entries.size(), 3u);
}

TEST_F(C3dMeshFileTest, CacheHitWithoutCompanionPutsTheVersion3RecordsBack)
{
    MaterialRecordFixture red;
    red.diffuseColor = 0xFFFF0000;
    FixtureBuffer buffer = FanBuffer(3);
    buffer.record = MaterialRecordBytes(red, RecordLayout::A);
    const std::string path = Write("lamp.c3d", MeshFile(3, {buffer}));
    IrrPtr<irr::scene::IAnimatedMesh> mesh = ReadBinaryMesh(path, context);
    ASSERT_TRUE(mesh);
    auto& records = dynamic_cast<quvavr::SystemMesh&>(*mesh).materials;

    records[0].DiffuseColor = 0xFF0000FF;
    EXPECT_EQ(ReadBinaryMesh(path, context), mesh);
    EXPECT_EQ(records[0].DiffuseColor.color, 0xFFFF0000u);

    std::ofstream(folder.Path() / "lamp.qvm") << "1,0";
    records[0].DiffuseColor = 0xFF0000FF;
    EXPECT_EQ(ReadBinaryMesh(path, context), mesh);
    EXPECT_EQ(records[0].DiffuseColor.color, 0xFF0000FFu);
}

TEST_F(C3dMeshFileTest, C3dWithoutBinaryHeaderIsMeshText)
{
    for (const char* text :
         {"PointsPolygons [ 3 ] [0 1 2 ] \"P\" [ 0 0 0  1 0 0  0 1 0 ] \"st\" [ 0 0 1 0 0 1 ]\n",
          "#smaterial=1,1,255,0,0,,1,0,0,0,0,0,0\r\nPointsPolygons [ 3 ] [0 1 2 ] \"P\" [ 0 0 0  1 0 "
          "0  0 1 0 ] \"st\" [ 0 0 1 0 0 1 ]\r\n"}) {
        SCOPED_TRACE(text);
        cache.entries.clear();
        const IrrPtr<irr::scene::IAnimatedMesh> mesh = ReadBinaryMesh(Write("old.c3d", text), context);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->getMeshBufferCount(), 1u);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 3u);
    }
}

TEST_F(C3dMeshFileTest, Z3dFiles)
{
    const IrrPtr<irr::scene::IAnimatedMesh> old =
        ReadBinaryMeshZ3d(Write("old.z3d", MeshFile(3, {FanBuffer(3)}, test::kZ3dMagic, "QUVA.Z3D")), context);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->getMeshBufferCount(), 0u);

    FixtureBuffer fan = FanBuffer(4, 0, true);
    const IrrPtr<irr::scene::IAnimatedMesh> mesh =
        ReadBinaryMeshZ3d(Write("new.z3d", MeshFile(4, {fan}, test::kZ3dMagic, "QUVA.Z3D")), context);
    ASSERT_TRUE(mesh);
    ExpectBuffer(*mesh->getMeshBuffer(0), fan);

    // A Z3D reader does not fall back to mesh text, nor take a C3D header.
    EXPECT_FALSE(
        ReadBinaryMeshZ3d(Write("text.z3d", "PointsPolygons [ 3 ] [0 1 2 ] \"P\" [ 0 0 0 ] \"st\" [ ]"), context));
    EXPECT_FALSE(ReadBinaryMeshZ3d(Write("c3d.z3d", MeshFile(4, {fan})), context));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(C3dMeshFileTest, C2dTakesThePictureBesideItAsSecondTexture)
{
    test::WritePicture(folder.Path() / "floor.bmp");
    test::WritePicture(folder.Path() / "floor.jpg");
    const FixtureBuffer fan = FanBuffer(4);
    FixtureBuffer points = FanBuffer(3);
    points.indices.clear();
    // The body of versions 0 and 1 whatever the version byte says.
    std::string bytes = MeshFile(0, {fan, points});
    bytes[13] = 7;
    const IrrPtr<irr::scene::IAnimatedMesh> mesh = ReadBinaryMeshWithTextures(Write("floor.c2d", bytes), context);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getVertexCount(), 3u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getIndexCount(), 0u);
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(0);
    ASSERT_EQ(buffer.getVertexType(), irr::video::EVT_2TCOORDS);
    const auto* vertices = static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices());
    for (std::size_t i = 0; i < fan.vertices.size(); ++i) {
        EXPECT_EQ(vertices[i].Pos, fan.vertices[i].Pos);
        EXPECT_EQ(vertices[i].TCoords, fan.vertices[i].TCoords);
        EXPECT_EQ(vertices[i].TCoords2, fan.vertices[i].TCoords);
    }
    const SMaterial& material = MaterialOf(*mesh, 0);
    EXPECT_EQ(material.MaterialType, quvavr::EMT_LIGHTMAP_ADD);
    ASSERT_TRUE(material.Texture2);
    EXPECT_TRUE(std::string(material.Texture2->getName().getPath().c_str()).ends_with(".bmp"));
    EXPECT_TRUE(cache.entries.empty());
}

class C3dMeshWriterTest : public C3dMeshFileTest {
protected:
    // A node of a 44-byte buffer with 16-bit indices and a standard buffer with 32-bit ones.
    quvavr::MeshNode* AddMixedNode()
    {
        IrrPtr<irr::scene::SMeshBufferLightMap> first(new irr::scene::SMeshBufferLightMap());
        for (const auto& vertex : FanBuffer(5, 0, true).vertices)
            first->Vertices.push_back(vertex);
        for (const irr::u16 index : {0, 1, 2, 0, 2, 3, 0, 3, 4})
            first->Indices.push_back(index);
        first->recalculateBoundingBox();
        const FixtureBuffer fan = FanBuffer(4, 3);
        std::vector<irr::video::S3DVertex> standard;
        for (const auto& vertex : fan.vertices)
            standard.emplace_back(vertex.Pos, vertex.Normal, vertex.Color, vertex.TCoords);
        IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh());
        mesh->addMeshBuffer(first.get());
        mesh->addMeshBuffer(CreateStandardBufferForTest(standard, fan.indices).get());
        mesh->recalculateBoundingBox();
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        node->setName(InFolder("chair.c3d").c_str());
        return node;
    }

    static void ExpectSameRecord(const MaterialDiskRecord& read, const MaterialDiskRecord& written)
    {
        EXPECT_EQ(read.MaterialType, written.MaterialType);
        EXPECT_EQ(read.DiffuseColor, written.DiffuseColor);
        EXPECT_EQ(read.EmissiveColor, written.EmissiveColor);
        EXPECT_EQ(read.TextureRotation, written.TextureRotation);
        EXPECT_EQ(read.Reflection, written.Reflection);
        EXPECT_EQ(read.Texture1Name, written.Texture1Name);
        EXPECT_EQ(read.Texture2Name, written.Texture2Name);
        EXPECT_EQ(read.MaterialName, written.MaterialName);
        EXPECT_EQ(read.NaturalSize, written.NaturalSize);
        EXPECT_TRUE(read == written);
    }

    static IrrPtr<irr::scene::IMeshBuffer> CreateStandardBufferForTest(
        const std::vector<irr::video::S3DVertex>& vertices, const std::vector<std::uint32_t>& indices);

    static void ExpectSameMesh(const irr::scene::IMesh& written, const irr::scene::IMesh& read)
    {
        ASSERT_EQ(read.getMeshBufferCount(), written.getMeshBufferCount());
        for (irr::u32 b = 0; b < written.getMeshBufferCount(); ++b) {
            SCOPED_TRACE(b);
            const irr::scene::IMeshBuffer& w = *written.getMeshBuffer(b);
            const irr::scene::IMeshBuffer& r = *read.getMeshBuffer(b);
            ASSERT_EQ(r.getVertexType(), w.getVertexType());
            ASSERT_EQ(r.getVertexCount(), w.getVertexCount());
            EXPECT_EQ(std::memcmp(r.getVertices(), w.getVertices(),
                                  w.getVertexCount() * irr::video::getVertexPitchFromType(w.getVertexType())),
                      0);
            ASSERT_EQ(r.getIndexCount(), w.getIndexCount());
            for (irr::u32 i = 0; i < w.getIndexCount(); ++i)
                EXPECT_EQ(IndexOf(r, i), IndexOf(w, i));
            EXPECT_EQ(r.getBoundingBox(), w.getBoundingBox());
        }
    }
};

IrrPtr<irr::scene::IMeshBuffer> C3dMeshWriterTest::CreateStandardBufferForTest(
    const std::vector<irr::video::S3DVertex>& vertices, const std::vector<std::uint32_t>& indices)
{
    IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(
        new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
    for (const auto& vertex : vertices)
        buffer->getVertexBuffer().push_back(vertex);
    for (const std::uint32_t index : indices)
        buffer->getIndexBuffer().push_back(index);
    buffer->recalculateBoundingBox();
    return IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
}

TEST_F(C3dMeshWriterTest, WrittenNodeReadsBackWithItsVerticesIndicesAndMaterials)
{
    // The readers find the pictures of the records through the library's picture look-up.
    irr::video::ITexture* oak = Picture(Maps() / "oak.jpg");
    quvavr::MeshNode* node = AddMixedNode();
    SMaterial& first = node->Materials()[0];
    first.DiffuseColor = 0x80C86432;
    first.Texture1 = oak;
    first.MaterialName = "橡木";
    first.TextureRotation = 90;
    first.KeepPictureSize = true;
    node->Materials()[1].MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
    node->Materials()[1].Reflection = 20;

    for (const bool z3d : {false, true}) {
        SCOPED_TRACE(z3d);
        cache.entries.clear();
        const std::string path = InFolder(z3d ? "chair.z3d" : "chair.c3d");
        ASSERT_TRUE(z3d ? WriteBinaryMeshZ3d(path, node) : WriteBinaryMesh(path, node));
        const IrrPtr<irr::scene::IAnimatedMesh> read =
            z3d ? ReadBinaryMeshZ3d(path, context) : ReadBinaryMesh(path, context);
        ASSERT_TRUE(read);
        ExpectSameMesh(*node->getMesh(), *read);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ExpectSameRecord(RecordOfMaterial(MaterialOf(*read, i)), RecordOfMaterial(node->Materials()[i]));
        }

        // The companion holds the node's material text; its picture was copied beside the mesh.
        const std::string companion = ReadAll(folder.Path() / "chair.qvm");
        EXPECT_TRUE(companion.starts_with("2,0;")) << companion;
        EXPECT_NE(companion.find(GbkBytesOf("橡木")), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "oak.jpg"));
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(C3dMeshWriterTest, BasicFileHasNoRecordsAndReadsBackWithTheirDefaults)
{
    quvavr::MeshNode* node = AddMixedNode();
    node->Materials()[0].DiffuseColor = 0x80C86432;
    node->Materials()[0].Texture1 = Picture(folder.Path() / "oak.jpg");
    const std::string path = InFolder("basic.c3d");
    ASSERT_TRUE(WriteBinaryMeshBasic(path, node));
    EXPECT_EQ(std::filesystem::file_size(path), 20u + (12 + 5 * 44 + 9 * 4) + (12 + 4 * 36 + 6 * 4));

    const IrrPtr<irr::scene::IAnimatedMesh> read = ReadBinaryMesh(path, context);
    ASSERT_TRUE(read);
    ExpectSameMesh(*node->getMesh(), *read);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(MaterialOf(*read, i).DiffuseColor.color, 0xFFFFFFFFu);
        EXPECT_EQ(MaterialOf(*read, i).Texture1, nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "basic.qvm"));
}

TEST_F(C3dMeshWriterTest, WriterFailures)
{
    quvavr::MeshNode* node = AddMixedNode();
    EXPECT_FALSE(WriteBinaryMesh(InFolder("missing") + "\\chair.c3d", node));
    EXPECT_TRUE(ui.Records().empty());

    // A folder in the companion's place: the mesh is written, the companion is reported.
    std::filesystem::create_directory(folder.Path() / "desk.qvm");
    EXPECT_TRUE(WriteBinaryMesh(InFolder("desk.c3d"), node));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "desk.c3d"));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "无法写材料文件。");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");

    // Links planted at either name are refused, never written through.
    const std::filesystem::path secret = folder.Path() / "secret.txt";
    std::ofstream(secret) << "not yours";
    std::filesystem::create_symlink(secret, folder.Path() / "bed.c3d");
    std::filesystem::create_symlink(folder.Path() / "nowhere.txt", folder.Path() / "sofa.qvm");
    ui.ClearRecords();
    EXPECT_FALSE(WriteBinaryMesh(InFolder("bed.c3d"), node));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "bed.qvm"));
    EXPECT_TRUE(WriteBinaryMesh(InFolder("sofa.c3d"), node));
    EXPECT_FALSE(WriteMaterialFile(node, InFolder("sofa.qvm")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nowhere.txt"));
    EXPECT_EQ(std::filesystem::file_size(secret), 9u);
    ASSERT_EQ(ui.Records().size(), 2u);
    EXPECT_EQ(ui.Records()[0].message.text, "无法写材料文件。");
    EXPECT_EQ(ui.Records()[1].message.text, "无法写qvm文件。");
}

TEST_F(C3dMeshWriterTest, TranslateMeshMovesEveryNodeOfTheMesh)
{
    const IrrPtr<irr::scene::IAnimatedMesh> mesh =
        ReadBinaryMesh(Write("stool.c3d", MeshFile(11, {FanBuffer(4, 20), FanBuffer(3, 30, true)})), context);
    ASSERT_TRUE(mesh);
    quvavr::MeshNode* a = quvavr::AddMeshNode(Scene(), mesh.get());
    quvavr::MeshNode* b = quvavr::AddMeshNode(Scene(), mesh.get());
    const irr::core::aabbox3df before = a->getBoundingBox();
    const irr::core::vector3df corner = mesh->getMeshBuffer(1)->getPosition(2);

    TranslateMesh(a, 0, -10, 0);
    EXPECT_EQ(a->getBoundingBox().MinEdge.Y, before.MinEdge.Y - 10);
    EXPECT_EQ(b->getBoundingBox().MaxEdge.Y, before.MaxEdge.Y - 10);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getPosition(2), corner - irr::core::vector3df(0, 10, 0));
    EXPECT_EQ(mesh->getMeshBuffer(0)->getBoundingBox().MinEdge.Y, 10.0f);
    EXPECT_EQ(ReadBinaryMesh(InFolder("stool.c3d"), context), mesh);  // later loads share the move
}

TEST(WidenIndicesTest, KeepsEveryValue)
{
    const irr::u16 indices[] = {0, 1, 65535};
    EXPECT_EQ(WidenIndices(indices), (std::vector<irr::u32>{0, 1, 65535}));
}

}  // namespace
