// Reading and writing the header and bodies of the binary mesh files in whole blocks.
#include "lib3d/formats/BinaryMeshBody.h"

#include <CDynamicMeshBuffer.h>
#include <S3DVertex.h>

#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

namespace lib3d {
namespace {

using irr::u16;
using irr::u32;
using irr::video::S3DVertex;
using irr::video::S3DVertex2TCoords;

// Vertices are stored as the engine holds them: the files are the engine's memory, little-endian.
// Irrlicht's vertices are plain floats and colours without padding (their vectors only declare
// copy constructors), so their bytes go to and from the files in blocks.
static_assert(std::endian::native == std::endian::little, "the mesh files are little-endian");
static_assert(sizeof(S3DVertex) == 36 && std::is_standard_layout_v<S3DVertex>);
static_assert(sizeof(S3DVertex2TCoords) == 44);

constexpr std::uint32_t TwoCoordsTypeCode = 2;

std::uint32_t U32At(const unsigned char* bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A record's bytes: as many as the input still has, up to the record's size.
std::string ReadRecord(MeshInput& input, std::size_t size)
{
    std::string record(size, '\0');
    record.resize(input.ReadSome(record.data(), size));
    return record;
}

// One buffer's vertices and indices, or false when they cannot be read or an index points past
// the vertices. The byte count is checked first, so nothing is allocated for counts the input
// cannot hold.
bool ReadBuffer(MeshInput& input, u32 vertexCount, u32 indexCount, bool twoCoords, bool wideIndices,
                bool skipGeometry, MeshFileBuffer& out)
{
    const std::uint64_t vertexBytes = std::uint64_t{vertexCount} * (twoCoords ? 44 : 36);
    const std::uint64_t indexBytes = std::uint64_t{indexCount} * (wideIndices ? 4 : 2);
    if (vertexBytes + indexBytes > input.Remaining())
        return false;
    out.twoCoords = twoCoords;
    if (skipGeometry)
        return input.Skip(vertexBytes + indexBytes);

    quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(new irr::scene::CDynamicMeshBuffer(
        twoCoords ? irr::video::EVT_2TCOORDS : irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
    irr::scene::IVertexBuffer& vertices = buffer->getVertexBuffer();
    vertices.set_used(vertexCount);
    if (!input.Read(vertices.getData(), static_cast<std::size_t>(vertexBytes)))
        return false;

    irr::scene::IIndexBuffer& indices = buffer->getIndexBuffer();
    indices.set_used(indexCount);
    auto* wide = static_cast<u32*>(indices.getData());
    if (wideIndices) {
        if (!input.Read(wide, static_cast<std::size_t>(indexBytes)))
            return false;
    } else {
        std::vector<u16> narrow(indexCount);
        if (!input.Read(narrow.data(), static_cast<std::size_t>(indexBytes)))
            return false;
        std::copy(narrow.begin(), narrow.end(), wide);
    }
    for (u32 i = 0; i < indexCount; ++i) {
        if (wide[i] >= vertexCount)
            return false;
    }
    buffer->recalculateBoundingBox();
    out.buffer = quvavr::IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
    return true;
}

bool ReadBuffers(MeshInput& input, std::size_t count, MeshBodyLayout layout, bool skipGeometry,
                 std::vector<MeshFileBuffer>& buffers)
{
    // Each buffer takes 8 (table entry) or 12 (head) bytes at least.
    if (std::uint64_t{count} * (layout == MeshBodyLayout::Table ? 8 : 12) > input.Remaining())
        return false;
    buffers.resize(count);
    if (layout == MeshBodyLayout::Table) {
        std::vector<unsigned char> table(count * 8);
        if (!input.Read(table.data(), table.size()))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!ReadBuffer(input, U32At(&table[8 * i]), U32At(&table[8 * i + 4]), false, false, skipGeometry,
                            buffers[i]))
                return false;
        }
        return true;
    }
    const bool wideIndices = layout == MeshBodyLayout::Heads32 || layout == MeshBodyLayout::Heads32RecordsE;
    for (MeshFileBuffer& buffer : buffers) {
        std::array<unsigned char, 12> head{};
        if (!input.Read(head.data(), head.size()))
            return false;
        const bool twoCoords = U32At(&head[8]) == TwoCoordsTypeCode;
        if (!ReadBuffer(input, U32At(&head[0]), U32At(&head[4]), twoCoords, wideIndices, skipGeometry, buffer))
            return false;
        if (layout == MeshBodyLayout::HeadsRecordA)
            buffer.record = ReadRecord(input, MeshRecordABytes);
    }
    if (layout == MeshBodyLayout::Heads32RecordsE) {
        for (MeshFileBuffer& buffer : buffers)
            buffer.record = ReadRecord(input, MeshRecordEBytes);
    }
    return true;
}

// The standard part of every vertex of a buffer whose vertices are of another type.
std::vector<S3DVertex> StandardParts(const irr::scene::IMeshBuffer& buffer)
{
    const u32 pitch = irr::video::getVertexPitchFromType(buffer.getVertexType());
    const auto* bytes = static_cast<const unsigned char*>(buffer.getVertices());
    std::vector<S3DVertex> vertices;
    vertices.reserve(buffer.getVertexCount());
    // Every vertex type of the engine derives from S3DVertex, which it starts with.
    for (u32 i = 0; i < buffer.getVertexCount(); ++i)
        vertices.push_back(*reinterpret_cast<const S3DVertex*>(bytes + std::size_t{i} * pitch));
    return vertices;
}

bool WriteU32(MeshOutput& output, std::uint32_t value) { return output.Write(&value, sizeof value); }

}  // namespace

bool MeshFileHeader::IsKind(MeshFileKind kind) const
{
    return kind == MeshFileKind::C3d ? magic == C3dMagic && tag == C3dTag : magic == Z3dMagic && tag == Z3dTag;
}

std::optional<MeshFileHeader> ReadMeshFileHeader(MeshInput& input)
{
    std::array<unsigned char, MeshFileHeaderBytes> bytes{};
    if (!input.Read(bytes.data(), bytes.size()))
        return std::nullopt;
    MeshFileHeader header;
    header.magic = U32At(&bytes[0]);
    const auto* tag = reinterpret_cast<const char*>(&bytes[4]);
    header.tag.assign(tag, strnlen(tag, 9));
    header.version = bytes[13];
    header.bufferCount = static_cast<std::int32_t>(U32At(&bytes[16]));
    return header;
}

bool WriteMeshFileHeader(MeshOutput& output, MeshFileKind kind, std::int32_t bufferCount)
{
    std::array<unsigned char, MeshFileHeaderBytes> bytes{};
    const std::uint32_t magic = kind == MeshFileKind::C3d ? C3dMagic : Z3dMagic;
    const std::string_view tag = kind == MeshFileKind::C3d ? C3dTag : Z3dTag;
    std::memcpy(&bytes[0], &magic, sizeof magic);
    std::memcpy(&bytes[4], tag.data(), tag.size());  // its NUL is already there
    bytes[13] = MeshFileVersion;
    std::memcpy(&bytes[16], &bufferCount, sizeof bufferCount);
    return output.Write(bytes.data(), bytes.size());
}

MeshBodyLayout BodyLayoutOfVersion(std::uint8_t version)
{
    if (version <= 1)
        return MeshBodyLayout::Table;
    if (version == 2)
        return MeshBodyLayout::Heads;
    if (version == 3)
        return MeshBodyLayout::HeadsRecordA;
    return version <= 7 ? MeshBodyLayout::Heads32 : MeshBodyLayout::Heads32RecordsE;
}

std::optional<std::vector<MeshFileBuffer>> ReadMeshBody(MeshInput& input, std::int32_t bufferCount,
                                                        MeshBodyLayout layout, bool skipGeometry)
{
    if (bufferCount < 1 || bufferCount > MaxMeshBuffers)
        return std::nullopt;
    try {
        std::vector<MeshFileBuffer> buffers;
        if (!ReadBuffers(input, static_cast<std::size_t>(bufferCount), layout, skipGeometry, buffers))
            return std::nullopt;
        return buffers;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool WriteMeshBuffers(MeshOutput& output, const irr::scene::IMesh& mesh)
{
    for (u32 b = 0; b < mesh.getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer* buffer = mesh.getMeshBuffer(b);
        if (!buffer) {
            for (int i = 0; i < 3; ++i)
                WriteU32(output, i == 2 ? 1 : 0);
            continue;
        }
        const irr::video::E_VERTEX_TYPE type = buffer->getVertexType();
        const u32 vertexCount = buffer->getVertexCount();
        const u32 indexCount = buffer->getIndexCount();
        WriteU32(output, vertexCount);
        WriteU32(output, indexCount);
        WriteU32(output, type == irr::video::EVT_2TCOORDS ? TwoCoordsTypeCode : 1);

        if (type == irr::video::EVT_STANDARD || type == irr::video::EVT_2TCOORDS) {
            output.Write(buffer->getVertices(), std::size_t{vertexCount} * irr::video::getVertexPitchFromType(type));
        } else {
            const std::vector<S3DVertex> standard = StandardParts(*buffer);
            output.Write(standard.data(), standard.size() * sizeof(S3DVertex));
        }

        if (buffer->getIndexType() == irr::video::EIT_32BIT) {
            output.Write(buffer->getIndices(), std::size_t{indexCount} * 4);
        } else {
            const auto* narrow = static_cast<const u16*>(static_cast<const void*>(buffer->getIndices()));
            const std::vector<u32> wide(narrow, narrow + indexCount);
            output.Write(wide.data(), wide.size() * 4);
        }
    }
    return output.Write(nullptr, 0);
}

}  // namespace lib3d
