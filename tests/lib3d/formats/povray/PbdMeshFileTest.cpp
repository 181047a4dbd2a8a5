/*
 * Checks the binary mesh file that holds a node's geometry for the ray tracer. The tests build
 * small meshes in code, get the bytes either from a written file or straight from PbdFileBytes,
 * and read single fields at fixed offsets. The layout they rely on is a 28-byte header, then 36
 * bytes per vertex (position at 0, normal at 12, colour at 24, texture coordinates at 28), then 4
 * bytes per index. The last test covers when a file on disk still matches its node.
 */
#include "lib3d/formats/PbdMeshFile.h"
#include "platform/fs/Files.h"
#include "tests/lib3d/formats/povray/PovFixture.h"

#include <SMeshBuffer.h>

#include <cstring>

namespace lib3d::test {
namespace {

class PbdMeshFileTest : public PovFixture {
protected:
    static float FloatAt(const std::string& bytes, std::size_t at)
    {
        float value = 0;
        // Copied rather than cast, since a field in a byte string need not be aligned for its
        // type. Nothing checks the range: at + 4 must not pass the end of bytes.
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    static std::uint32_t U32At(const std::string& bytes, std::size_t at)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    std::string Path(std::string_view name) const { return Folder() + "/" + std::string(name); }
};

TEST_F(PbdMeshFileTest, FourVerticesAndSixIndicesMakeA196ByteFile)
{
    quvavr::MeshNode* quad = AddQuad();
    ASSERT_TRUE(writePbdFile(Path("q.pbd"), *quad, false));
    const std::string bytes = platform::fs::ReadFile(Path("q.pbd")).value();
    // 28 + 4 * 36 + 6 * 4 = 196. A wrong size ends the test here, before the fixed offsets below
    // are read.
    ASSERT_EQ(bytes.size(), 196u);
    EXPECT_EQ(U32At(bytes, 0), 2012731u);
    // The length is given because the ninth byte is the terminating zero, which a plain C string
    // comparison would drop.
    EXPECT_EQ(std::string(bytes.data() + 4, 9), std::string("QUVA.PBD\0", 9));
    EXPECT_EQ(bytes[13], 11);
    EXPECT_EQ(U32At(bytes, 16), 1u);
    EXPECT_EQ(U32At(bytes, 20), 4u);
    EXPECT_EQ(U32At(bytes, 24), 6u);
    EXPECT_EQ(FloatAt(bytes, 28 + 36 * 2), 1.0f);      // vertex 2: (1, 1, 0)
    EXPECT_EQ(FloatAt(bytes, 28 + 36 * 2 + 20), -1.0f);  // its normal z
    EXPECT_EQ(U32At(bytes, 28 + 36 * 4 + 20), 3u);       // the last index
}

TEST_F(PbdMeshFileTest, MirrorAndTextureTransform)
{
    quvavr::MeshNode* quad = AddQuad();
    quvavr::SMaterial& m = quad->Materials()[0];
    m.TextureScaleU = 2;
    m.TextureRotation = 90;
    const std::string plain = PbdFileBytes(*quad, false);
    const std::string flipped = PbdFileBytes(*quad, true);
    ASSERT_EQ(plain.size(), flipped.size());
    // Vertex 1 is (1, 0, 0) with texture (1, 0): turned first to (0, 1), then scaled.
    EXPECT_EQ(FloatAt(plain, 28 + 36), 1.0f);
    EXPECT_EQ(FloatAt(flipped, 28 + 36), -1.0f);
    EXPECT_NEAR(FloatAt(plain, 28 + 36 + 28), 0.0f, 1e-6);
    // The order shows in V: scaling first would give (2, 0) and then (0, 2), so V would be 2
    // instead of 1.
    EXPECT_NEAR(FloatAt(plain, 28 + 36 + 32), 1.0f, 1e-6);
    EXPECT_EQ(plain.substr(plain.size() - 24), flipped.substr(flipped.size() - 24));  // same index order
}

TEST_F(PbdMeshFileTest, TwoTextureCoordinateVerticesLoseTheSecond)
{
    quvavr::IrrPtr<irr::scene::SMeshBufferLightMap> buffer(new irr::scene::SMeshBufferLightMap);
    for (const float x : {0.0f, 1.0f, 0.0f})
        buffer->Vertices.push_back(irr::video::S3DVertex2TCoords({x, 1 - x, 0}, {0, 0, 1}, 0xFF102030, {x, 0.5f}, {7, 7}));
    for (const irr::u16 index : {0, 1, 2})
        buffer->Indices.push_back(index);
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    mesh->addMeshBuffer(buffer.get());
    quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
    const std::string bytes = PbdFileBytes(*node, false);
    // 28 + 108 + 12 = 148 bytes: a vertex still takes 36, so the second pair (7, 7) has no room.
    ASSERT_EQ(bytes.size(), 20u + 8 + 3 * 36 + 3 * 4);
    EXPECT_EQ(U32At(bytes, 28 + 36 + 24), 0xFF102030u);
    EXPECT_EQ(FloatAt(bytes, 28 + 36 + 28), 1.0f);
    EXPECT_EQ(FloatAt(bytes, 28 + 36 + 32), 0.5f);
}

TEST_F(PbdMeshFileTest, AFileIsCurrentOnlyWithTheSameContent)
{
    quvavr::MeshNode* quad = AddQuad();
    const std::string path = Path("c.pbd");
    EXPECT_FALSE(IsPbdFileCurrent(*quad, path, false));  // missing
    ASSERT_TRUE(writePbdFile(path, *quad, false));
    EXPECT_TRUE(IsPbdFileCurrent(*quad, path, false));
    EXPECT_FALSE(IsPbdFileCurrent(*quad, path, true));  // the mirrored mesh differs

    // Same counts, moved vertex: the file is out of date.
    auto* buffer = static_cast<irr::scene::SMeshBuffer*>(quad->getMesh()->getMeshBuffer(0));
    // The file size stays 196, so only a comparison of the content can notice this.
    buffer->Vertices[2].Pos.X = 5;
    EXPECT_FALSE(IsPbdFileCurrent(*quad, path, false));
    // Written again so that the offset is the only difference left for the next check.
    ASSERT_TRUE(writePbdFile(path, *quad, false));
    quad->Materials()[0].TextureOffsetU = 0.25f;  // an offset alone changes the file too
    EXPECT_FALSE(IsPbdFileCurrent(*quad, path, false));

    ASSERT_TRUE(platform::fs::WriteFile(path, "short"));
    EXPECT_FALSE(IsPbdFileCurrent(*quad, path, false));
}

}  // namespace
}  // namespace lib3d::test
