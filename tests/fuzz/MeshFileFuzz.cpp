// libFuzzer target of the binary mesh body reader: any bytes, read with every body layout, must be
// refused or give buffers whose indices stay inside their vertices; what is accepted, written
// again and read back, must be the same.
#include "lib3d/formats/BinaryMeshBody.h"

#include <SMesh.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

using namespace lib3d;

constexpr MeshBodyLayout kLayouts[] = {MeshBodyLayout::Table, MeshBodyLayout::Heads, MeshBodyLayout::HeadsRecordA,
                                       MeshBodyLayout::Heads32, MeshBodyLayout::Heads32RecordsE};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool SameBytes(const void* a, const void* b, std::size_t size)
{
    return size == 0 || std::memcmp(a, b, size) == 0;
}

std::uint32_t IndexAt(const irr::scene::IMeshBuffer& buffer, irr::u32 i)
{
    return static_cast<const std::uint32_t*>(static_cast<const void*>(buffer.getIndices()))[i];
}

// Touches every vertex an index names, so that the sanitizers see any index that leaves them.
void WalkTriangles(const irr::scene::IMeshBuffer& buffer)
{
    float sum = 0;
    for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i) {
        const std::uint32_t index = IndexAt(buffer, i);
        Check(index < buffer.getVertexCount());
        sum += buffer.getPosition(index).X;
    }
    volatile float sink = sum;
    (void)sink;
}

void RoundTrip(const std::vector<MeshFileBuffer>& buffers)
{
    irr::scene::SMesh mesh;
    for (const MeshFileBuffer& buffer : buffers)
        mesh.addMeshBuffer(buffer.buffer.get());
    StringOutput output;
    Check(WriteMeshFileHeader(output, MeshFileKind::C3d, static_cast<std::int32_t>(buffers.size())));
    Check(WriteMeshBuffers(output, mesh));

    MemoryInput input(output.Bytes());
    const std::optional<MeshFileHeader> header = ReadMeshFileHeader(input);
    Check(header && header->IsKind(MeshFileKind::C3d));
    const auto again = ReadMeshBody(input, header->bufferCount, BodyLayoutOfVersion(header->version));
    Check(again && again->size() == buffers.size());
    for (std::size_t b = 0; b < buffers.size(); ++b) {
        const irr::scene::IMeshBuffer& a = *buffers[b].buffer;
        const irr::scene::IMeshBuffer& c = *(*again)[b].buffer;
        Check(a.getVertexType() == c.getVertexType() && a.getVertexCount() == c.getVertexCount());
        Check(SameBytes(a.getVertices(), c.getVertices(),
                        a.getVertexCount() * irr::video::getVertexPitchFromType(a.getVertexType())));
        Check(a.getIndexCount() == c.getIndexCount());
        Check(SameBytes(a.getIndices(), c.getIndices(), std::size_t{a.getIndexCount()} * 4));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemoryInput headerInput(bytes);
    const std::optional<MeshFileHeader> header = ReadMeshFileHeader(headerInput);
    if (!header)
        return 0;
    for (const MeshBodyLayout layout : kLayouts) {
        for (const bool skip : {false, true}) {
            MemoryInput input(bytes.substr(MeshFileHeaderBytes));
            const auto buffers = ReadMeshBody(input, header->bufferCount, layout, skip);
            if (!buffers || skip)
                continue;
            for (const MeshFileBuffer& buffer : *buffers)
                WalkTriangles(*buffer.buffer);
            RoundTrip(*buffers);
        }
    }
    return 0;
}
