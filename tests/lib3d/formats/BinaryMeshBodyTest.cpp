// The binary mesh body reader trusts nothing a file says: every count is checked against the
// bytes that remain before anything is allocated, every index against its buffer's vertices,
// and a damaged body is refused whole. What it accepts comes back exactly as the file held it,
// and the writer's bodies read back unchanged.
#include "MeshFileFixtures.h"

#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/MaterialDiskRecord.h"

#include <CMeshBuffer.h>
#include <SMesh.h>
#include <gtest/gtest.h>

namespace {

using namespace lib3d;
using test::FanBuffer;
using test::FileBytes;
using test::FixtureBuffer;
using test::MeshFile;

// The body of a fixture file (its header read and checked first).
std::optional<std::vector<MeshFileBuffer>> ReadFileBody(const std::string& bytes, bool skipGeometry = false)
{
    MemoryInput input(bytes);
    const std::optional<MeshFileHeader> header = ReadMeshFileHeader(input);
    if (!header)
        return std::nullopt;
    return ReadMeshBody(input, header->bufferCount, BodyLayoutOfVersion(header->version), skipGeometry);
}

TEST(BinaryMeshBodyTest, HeaderFieldsAndTags)
{
    const std::string c3d = FileBytes().Header(2008115, "QUVA.C3D", 11, 2).bytes;
    MemoryInput input(c3d);
    const std::optional<MeshFileHeader> header = ReadMeshFileHeader(input);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->version, 11);
    EXPECT_EQ(header->bufferCount, 2);
    EXPECT_TRUE(header->IsKind(MeshFileKind::C3d));
    EXPECT_FALSE(header->IsKind(MeshFileKind::Z3d));

    const std::string z3dBytes = FileBytes().Header(20120910, "QUVA.Z3D", 4, 1).bytes;
    MemoryInput z3d(z3dBytes);
    EXPECT_TRUE(ReadMeshFileHeader(z3d)->IsKind(MeshFileKind::Z3d));

    // The tag is a NUL-terminated text: a ninth character makes it another tag.
    const struct {
        std::uint32_t magic;
        const char* tag;
    } others[] = {{2008115, "QUVA.C3DX"}, {2008115, "QUVA.C3"}, {20120910, "QUVA.C3D"}, {2008116, "QUVA.C3D"}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.tag);
        const std::string bytes = FileBytes().Header(other.magic, other.tag, 11, 1).bytes;
        MemoryInput input(bytes);
        EXPECT_FALSE(ReadMeshFileHeader(input)->IsKind(MeshFileKind::C3d));
    }

    const std::string cut = c3d.substr(0, 19);
    MemoryInput shortFile(cut);
    EXPECT_FALSE(ReadMeshFileHeader(shortFile));
}

TEST(BinaryMeshBodyTest, VersionsChooseTheirLayout)
{
    const std::pair<int, MeshBodyLayout> cases[] = {
        {0, MeshBodyLayout::Table},           {1, MeshBodyLayout::Table},   {2, MeshBodyLayout::Heads},
        {3, MeshBodyLayout::HeadsRecordA},    {4, MeshBodyLayout::Heads32}, {7, MeshBodyLayout::Heads32},
        {8, MeshBodyLayout::Heads32RecordsE}, {11, MeshBodyLayout::Heads32RecordsE},
        {255, MeshBodyLayout::Heads32RecordsE}};
    for (const auto& [version, layout] : cases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(BodyLayoutOfVersion(static_cast<std::uint8_t>(version)), layout);
    }
    EXPECT_EQ(MeshRecordABytes, MaterialRecordSize(MaterialRecordLayout::A));
    EXPECT_EQ(MeshRecordEBytes, MaterialRecordSize(MaterialRecordLayout::E));
}

TEST(BinaryMeshBodyTest, BuffersComeBackAsStored)
{
    FixtureBuffer first = FanBuffer(4, 0, true);
    first.record = std::string(MeshRecordEBytes, 'e');
    FixtureBuffer second = FanBuffer(70000, 5);  // past what 16-bit indices reach
    second.record = "short";                      // the file ends inside the last record
    const auto buffers = ReadFileBody(MeshFile(11, {first, second}));
    ASSERT_TRUE(buffers);
    ASSERT_EQ(buffers->size(), 2u);

    const irr::scene::IMeshBuffer& a = *(*buffers)[0].buffer;
    EXPECT_TRUE((*buffers)[0].twoCoords);
    EXPECT_EQ(a.getVertexType(), irr::video::EVT_2TCOORDS);
    EXPECT_EQ(a.getIndexType(), irr::video::EIT_32BIT);
    ASSERT_EQ(a.getVertexCount(), 4u);
    const auto* vertices = static_cast<const irr::video::S3DVertex2TCoords*>(a.getVertices());
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&vertices[i], &first.vertices[i], 44), 0) << i;
    EXPECT_EQ((*buffers)[0].record, first.record);

    const irr::scene::IMeshBuffer& b = *(*buffers)[1].buffer;
    EXPECT_EQ(b.getVertexType(), irr::video::EVT_STANDARD);
    ASSERT_EQ(b.getIndexCount(), second.indices.size());
    const auto* indices = static_cast<const std::uint32_t*>(static_cast<const void*>(b.getIndices()));
    EXPECT_EQ(indices[b.getIndexCount() - 1], 69999u);
    EXPECT_EQ(b.getBoundingBox().MinEdge, irr::core::vector3df(0, 5, -69999));
    EXPECT_EQ((*buffers)[1].record, "short");
}

// Each damaged file in its smallest form: a count past the file's end (huge ones would ask for
// gigabytes if they were believed), an index past its buffer's vertices, a body cut short.
TEST(BinaryMeshBodyTest, DamagedBodiesAreRefused)
{
    const FixtureBuffer fan = FanBuffer(4);
    FixtureBuffer badIndex = fan;
    badIndex.indices[4] = 4;
    FixtureBuffer noVertices;
    noVertices.indices = {0, 0, 0};
    FixtureBuffer recorded = fan;
    recorded.record = std::string(MeshRecordABytes, 'a');
    const std::string good2 = MeshFile(2, {fan});
    const std::string good11 = MeshFile(11, {fan});

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"vertex count past the end",
         FileBytes().Header(2008115, "QUVA.C3D", 4, 1).U32(0xFFFFFFFF).U32(3).U32(1).bytes},
        {"index count past the end", FileBytes().Header(2008115, "QUVA.C3D", 4, 1).U32(3).U32(0xFFFFFFFF).U32(2).bytes},
        {"table past the end", FileBytes().Header(2008115, "QUVA.C3D", 0, 1000).U32(3).U32(3).bytes},
        {"more buffers than any model", FileBytes().Header(2008115, "QUVA.C3D", 4, MaxMeshBuffers + 1).bytes
                                            + std::string(16 * (MaxMeshBuffers + 1), '\0')},
        {"negative buffer count", FileBytes().Header(2008115, "QUVA.C3D", 4, -1).bytes},
        {"index past the vertices (16 bits)", MeshFile(2, {badIndex})},
        {"index past the vertices (32 bits)", MeshFile(11, {badIndex})},
        {"indices without vertices", MeshFile(0, {noVertices})},
        {"cut inside the vertices", good2.substr(0, 20 + 12 + 50)},
        {"cut inside the indices", good11.substr(0, good11.size() - 2)},
        {"cut before the second head", MeshFile(3, {recorded, recorded}).substr(0, 20 + 12 + 4 * 36 + 6 * 2 + 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadFileBody(c.bytes));
    }
}

TEST(BinaryMeshBodyTest, PassingOverGeometryReadsTheRecordsOnly)
{
    FixtureBuffer first = FanBuffer(5, 0, true);
    first.record = std::string(MeshRecordABytes, 'a');
    FixtureBuffer second = FanBuffer(3);
    second.record = std::string(MeshRecordABytes, 'b');
    const auto buffers = ReadFileBody(MeshFile(3, {first, second}), true);
    ASSERT_TRUE(buffers);
    ASSERT_EQ(buffers->size(), 2u);
    EXPECT_FALSE((*buffers)[0].buffer);
    EXPECT_TRUE((*buffers)[0].twoCoords);
    EXPECT_EQ((*buffers)[1].record, second.record);

    // Counts are checked when passing over too.
    EXPECT_FALSE(ReadFileBody(MeshFile(3, {first, second}).substr(0, 200), true));
}

TEST(BinaryMeshBodyTest, WrittenBuffersReadBack)
{
    // A buffer of 16-bit indices is written with 32-bit ones.
    quvavr::IrrPtr<irr::scene::SMeshBuffer> narrow(new irr::scene::SMeshBuffer());
    for (const FixtureBuffer fan = FanBuffer(5); const auto& vertex : fan.vertices)
        narrow->Vertices.push_back(irr::video::S3DVertex(vertex.Pos, vertex.Normal, vertex.Color, vertex.TCoords));
    for (const irr::u16 index : {0, 1, 2, 0, 3, 4})
        narrow->Indices.push_back(index);
    quvavr::IrrPtr<irr::scene::SMeshBufferLightMap> twoCoords(new irr::scene::SMeshBufferLightMap());
    for (const FixtureBuffer fan = FanBuffer(3); const auto& vertex : fan.vertices)
        twoCoords->Vertices.push_back(vertex);
    for (const irr::u16 index : {2, 1, 0})
        twoCoords->Indices.push_back(index);
    irr::scene::SMesh mesh;
    mesh.addMeshBuffer(narrow.get());
    mesh.addMeshBuffer(twoCoords.get());

    StringOutput output;
    ASSERT_TRUE(WriteMeshFileHeader(output, MeshFileKind::C3d, 2));
    ASSERT_TRUE(WriteMeshBuffers(output, mesh));
    EXPECT_EQ(output.Bytes().size(), 20 + (12 + 5 * 36 + 6 * 4) + (12 + 3 * 44 + 3 * 4));
    EXPECT_EQ(output.Bytes()[13], 11);

    const auto buffers = ReadFileBody(output.Bytes());
    ASSERT_TRUE(buffers);
    for (irr::u32 b = 0; b < 2; ++b) {
        const irr::scene::IMeshBuffer& written = *mesh.getMeshBuffer(b);
        const irr::scene::IMeshBuffer& read = *(*buffers)[b].buffer;
        SCOPED_TRACE(b);
        ASSERT_EQ(read.getVertexType(), written.getVertexType());
        ASSERT_EQ(read.getVertexCount(), written.getVertexCount());
        EXPECT_EQ(std::memcmp(read.getVertices(), written.getVertices(),
                              written.getVertexCount() * irr::video::getVertexPitchFromType(written.getVertexType())),
                  0);
        ASSERT_EQ(read.getIndexCount(), written.getIndexCount());
        const auto* indices = static_cast<const std::uint32_t*>(static_cast<const void*>(read.getIndices()));
        for (irr::u32 i = 0; i < written.getIndexCount(); ++i)
            EXPECT_EQ(indices[i], written.getIndices()[i]);
        EXPECT_TRUE((*buffers)[b].record.empty());
    }
}

}  // namespace
