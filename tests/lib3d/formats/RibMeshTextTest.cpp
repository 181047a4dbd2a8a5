// Mesh text makes one buffer per usable polygon line with the material of the last material line
// before it; short lists repeat their last values, indices keep 16 bits and never point past the
// vertices; lines may end in CR LF. Written text reads back, placed on the floor when asked.
#include "MaterialFormatsFixture.h"
#include "MeshFileFixtures.h"

#include "lib3d/formats/RibMeshText.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/MeshType.h"

#include <ITexture.h>

#include <filesystem>

namespace {

using namespace lib3d;
using quvavr::IrrPtr;
using quvavr::SMaterial;
using irr::core::vector2df;
using irr::core::vector3df;

// A triangle whose lists the caller may shorten.
std::string Polygon(const std::string& indices = "0 1 2", const std::string& uvs = "0 0 1 0 0 1",
                    const std::string& normals = " \"N\" [ 0 0 1  0 0 1  0 0 1 ]")
{
    // The index and uv texts go inside brackets written here, so an empty uv text still leaves an
    // empty list. The normals text brings its own mark and brackets, so passing an empty one
    // removes the N list altogether. The three positions are fixed, so only indices 0 to 2 are
    // usable.
    return "PointsPolygons [ 3 ] [" + indices + " ] \"P\" [ 0 0 0  1 0 0  0 1 0 ] \"st\" [ " + uvs + " ]" + normals;
}

// Each test writes mesh text into the fixture's folder, reads it through the shared context, then
// looks at the mesh, the cache and the recorded messages.
class RibMeshTextTest : public test::MaterialFormatsFixture {
protected:
    void SetUp() override
    {
        // The base runs first, so that services is handed to the context only after the base has
        // set itself up.
        MaterialFormatsFixture::SetUp();
        // The context holds a pointer, so the cache must outlive it and tests can look at the
        // entries after a read.
        context.cache = &cache;
        context.services = services;
    }

    IrrPtr<irr::scene::IAnimatedMesh> Read(const std::string& text, const std::string& name = "old.c3d")
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the reader opens the file. Binary mode keeps the mix of CR LF and LF as the
        // test wrote it.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return ReadRibMesh(InFolder(name), context);
    }

    static const SMaterial& MaterialOf(const irr::scene::IMesh& mesh, std::size_t i)
    {
        // A mesh of another class throws at the reference cast and a missing material throws in
        // at(), so a wrong result fails the test instead of reading stray memory.
        return dynamic_cast<const quvavr::SystemMesh&>(mesh).materials.at(i);
    }

    static const irr::video::S3DVertex& VertexOf(const irr::scene::IMesh& mesh, irr::u32 buffer, irr::u32 i)
    {
        // Nothing is checked here: the buffer must exist and hold plain S3DVertex records, so
        // callers assert the mesh first.
        return static_cast<const irr::video::S3DVertex*>(mesh.getMeshBuffer(buffer)->getVertices())[i];
    }

    // WriteRibMesh is never handed this object, yet its messages land here, so it has to be alive
    // while the code under test runs.
    platform::ui::ScriptedUi ui;
    test::ListMeshCache cache;
    MeshReadContext context;
};

TEST_F(RibMeshTextTest, EachBufferTakesTheLastMaterialLineBeforeIt)
{
    // The order is polygon, material, polygon, polygon, material, polygon. Buffer 0 has no
    // material line before it and keeps the defaults, buffers 1 and 2 share the first line, and
    // buffer 3 takes the second. The first line stops after 13 fields and the second has 19, so
    // the trailing ones are optional.
    const auto mesh = Read(Polygon() + "\r\n" + "#smaterial=1,1,255,0,0,,1,0,0,0,0,0,0\r\n\r\n" + Polygon() + "\r\n" +
                           Polygon() + "\n" + "#smaterial=2,3,4294967295,0,1,,0,0,1,0,0,0,0,0.5,0.25,90,0.5,1,1\n" +
                           Polygon());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
    EXPECT_TRUE(MaterialOf(*mesh, 0) == SMaterial{});
    EXPECT_EQ(MaterialOf(*mesh, 1).DiffuseColor.color, 255u);
    EXPECT_EQ(MaterialOf(*mesh, 2).DiffuseColor.color, 255u);
    const SMaterial& last = MaterialOf(*mesh, 3);
    // 4294967295 is the largest unsigned 32-bit value, so the colour field can't be read as a
    // signed int.
    EXPECT_EQ(last.DiffuseColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(last.TextureScaleV, 3.0f);
    EXPECT_EQ(last.MaterialType, quvavr::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(last.CastShadow);
    EXPECT_TRUE(last.SelfIllumination);
    EXPECT_EQ(last.TextureOffsetV, 0.25f);
    EXPECT_EQ(last.TextureRotation, 90.0f);
    EXPECT_TRUE(last.Hidden);
    EXPECT_TRUE(last.ColorMix);
    // Four buffers still make one entry, because the whole mesh is cached and not its parts; the
    // second read then returns the same pointer.
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(ReadRibMesh(InFolder("old.c3d"), context), mesh);
    // Kept by the path as given: another spelling, which could name a twin folder's file, reads
    // the file it finds.
    EXPECT_NE(ReadRibMesh(InFolder("OLD.c3d"), context), mesh);
}

TEST_F(RibMeshTextTest, ShortListsRepeatTheirLastValues)
{
    // The single uv pair has to serve all three vertices. With no N list at all there is no last
    // value to repeat, so the normals stay zero.
    const auto mesh = Read(Polygon("0 1 2", "0.5 0.25", ""));
    ASSERT_TRUE(mesh);
    for (irr::u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(VertexOf(*mesh, 0, i).TCoords, vector2df(0.5f, 0.25f));
        EXPECT_EQ(VertexOf(*mesh, 0, i).Normal, vector3df(0, 0, 0));
        EXPECT_EQ(VertexOf(*mesh, 0, i).Color.color, 0xFFFFFFFFu);
    }
    EXPECT_EQ(VertexOf(*mesh, 0, 1).Pos, vector3df(1, 0, 0));
    EXPECT_EQ(mesh->getBoundingBox(), irr::core::aabbox3df(0, 0, 0, 1, 1, 0));
}

TEST_F(RibMeshTextTest, IndicesKeepSixteenBitsAndStayInsideTheVertices)
{
    // Cut to 16 bits, 65536 becomes 0 and 65537 becomes 1, so the triangle is 0 1 2. The range
    // check must come after the cut, since the raw numbers lie far past three vertices.
    const auto kept = ParsePointsPolygonsLine(Polygon("65536 65537 2"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getIndexType(), irr::video::EIT_32BIT);
    // getIndices returns a 16-bit pointer whatever the buffer holds, so the type is checked above
    // before the data is read as 32-bit.
    const auto* indices = static_cast<const irr::u32*>(static_cast<const void*>(kept->getIndices()));
    EXPECT_EQ(indices[0], 0u);
    EXPECT_EQ(indices[1], 1u);

    const char* unusable[] = {
        "PointsPolygons [ 3 ] [0 1 3 ] \"P\" [ 0 0 0  1 0 0  0 1 0 ] \"st\" [ ]",  // index past the vertices
        "PointsPolygons [ 3 ] [0 1 2 ] [ 0 0 0  1 0 0  0 1 0 ] \"st\" [ ]",        // no P mark
        "PointsPolygons [ 3 ] [0 1 2 ] \"P\" [ 0 0 0  1 0 0  0 1 0 ]",             // no st list
        "PointsPolygons [ 3 ] [0 1 2 ] \"P\" [ 0 0 0 ] \"st\" [ ] \"N\" [ 0 0 1",   // N list not closed
        "PointsPolygons [ 3 ]",
    };
    for (const char* line : unusable) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParsePointsPolygonsLine(line));
    }
    // A file of unusable lines gives no mesh and keeps nothing.
    EXPECT_FALSE(Read(std::string(unusable[0]) + "\n" + unusable[1]));
    EXPECT_TRUE(cache.entries.empty());
    // A file that can be read but holds nothing usable is passed over silently, unlike a missing
    // file, which gives a message.
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(RibMeshTextTest, MaterialPictureIsLookedForBesideTheMesh)
{
    Picture(folder.Path() / "wood.jpg");
    test::WriteTga(folder.Path() / "glass.tga");
    const std::string mesh = InFolder("old.c3d");
    // Only the base name of the stored path counts: the foreign folder and the BMP extension are
    // dropped, letter case is ignored, and wood.jpg beside the mesh is found.
    const SMaterial wood =
        MaterialFromRibText(mesh, "1,1,0,0,0,D:\\elsewhere\\Wood.BMP,1,0,0,0,0,0,0", services.driver);
    ASSERT_TRUE(wood.Texture1);
    EXPECT_TRUE(std::string(wood.Texture1->getName().getPath().c_str()).ends_with("wood.jpg"));

    // A tga picture also changes the material: it turns to alpha channel transparency with
    // lighting off.
    const SMaterial glass = MaterialFromRibText(mesh, "1,1,0,0,0,glass.tga,1,0,0,0,0,0,0", services.driver);
    EXPECT_TRUE(glass.Texture1);
    EXPECT_EQ(glass.MaterialType, quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_FALSE(glass.Lighting);

    const SMaterial none = MaterialFromRibText(mesh, "1,1,0,0,0,stone.png,1,0,0,0,0,0,0", services.driver);
    EXPECT_EQ(none.Texture1, nullptr);
    EXPECT_EQ(MaterialFromRibText(mesh, "1,1,0,0,0,,1,0,0,0,0,0,0", services.driver).Texture1, nullptr);

    // A mesh in a folder "Room" beside a twin "room" takes the picture beside itself.
    for (const char* side : {"Room", "room"}) {
        // create_directories accepts a folder that already exists, so the loop also works where
        // the two spellings name one folder.
        std::filesystem::create_directories(folder.Path() / side);
        test::WritePicture(folder.Path() / side / "oak.jpg");
    }
    const SMaterial oak = MaterialFromRibText(InFolder("Room/old.c3d"), "1,1,0,0,0,oak.jpg,1,0,0,0,0,0,0", services.driver);
    ASSERT_TRUE(oak.Texture1);
    EXPECT_EQ(std::string(oak.Texture1->getName().getPath().c_str()), InFolder("Room") + "\\oak.jpg");
}

TEST_F(RibMeshTextTest, UnreadableFileIsReported)
{
    const std::string missing = InFolder("missing.c3d");
    EXPECT_FALSE(ReadRibMesh(missing, context));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "网格文件" + missing + "无法读取！");
}

TEST_F(RibMeshTextTest, WrittenTextReadsBackPlacedOnTheFloor)
{
    quvavr::MeshNode* node = AddBox({-1, -1, -1}, {1, 3, 1}, 2);
    node->setName(InFolder("box.3ds").c_str());
    // Only the second material is coloured, so a mix-up of material lines and buffers would show
    // after reading back.
    node->Materials()[1].DiffuseColor = 0xFF00FF00;
    // The position lies far from the origin on all axes, so any of it left in the placed text
    // would show in the box checked below.
    node->setPosition({100, 50, 100});
    node->setRotation({0, 90, 0});
    node->setScale({2, 1, 1});

    const std::string path = InFolder("box.c3d");
    WriteRibMesh(path, node, true);
    const auto mesh = ReadRibMesh(path, context);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    // Turned and scaled, then centred on the origin with its bottom at y = 0: 2 deep, 4 wide.
    const irr::core::aabbox3df box = mesh->getBoundingBox();
    // The box is 2 x 4 x 2. Scaling x by 2 gives 4 x 4 x 2, and the quarter turn about y swaps x
    // and z to 2 x 4 x 4, hence x from -1 to 1 and z from -2 to 2.
    EXPECT_NEAR(box.MinEdge.X, -1, 1e-4);
    EXPECT_NEAR(box.MaxEdge.X, 1, 1e-4);
    EXPECT_NEAR(box.MinEdge.Y, 0, 1e-4);
    EXPECT_NEAR(box.MaxEdge.Y, 4, 1e-4);
    EXPECT_NEAR(box.MinEdge.Z, -2, 1e-4);
    EXPECT_NEAR(box.MaxEdge.Z, 2, 1e-4);
    // The scale is uneven, so normals carried through it must be brought back to length 1.
    EXPECT_NEAR(VertexOf(*mesh, 0, 0).Normal.getLength(), 1.0f, 1e-5);
    EXPECT_EQ(MaterialOf(*mesh, 1).DiffuseColor.color, 0xFF00FF00u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getIndexCount(), node->getMesh()->getMeshBuffer(0)->getIndexCount());

    // Without placing, the values are written as stored.
    WriteRibMesh(InFolder("raw.c3d"), node, false);
    const auto raw = ReadRibMesh(InFolder("raw.c3d"), context);
    ASSERT_TRUE(raw);
    // The position, turn and scale of the node are all left out here, so the box equals the one
    // given to AddBox.
    EXPECT_EQ(raw->getBoundingBox(), irr::core::aabbox3df(-1, -1, -1, 1, 3, 1));
}

TEST_F(RibMeshTextTest, UnwritableFileIsReported)
{
    // The writer doesn't create the absent folder; the failure shows only as a message.
    WriteRibMesh(InFolder("missing") + "\\box.c3d", AddBox(), false);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "无法写c3d文件。");
}

TEST_F(RibMeshTextTest, ALinkAtTheNameIsRefusedAndItsTargetKept)
{
    const std::string victim = InFolder("victim.txt");
    ASSERT_TRUE(platform::fs::WriteFile(victim, "kept"));
    // Opening the link for writing would follow it and empty victim.txt, so the writer has to
    // refuse the name before it opens anything.
    std::filesystem::create_symlink(victim, InFolder("link.c3d"));
    WriteRibMesh(InFolder("link.c3d"), AddBox(), false);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "无法写c3d文件。");
    EXPECT_EQ(platform::fs::ReadFile(victim), "kept");
}

}  // namespace
