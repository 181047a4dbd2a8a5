// The chunks of a .3ds file for one object and one material.
#include "Writer3ds.h"

#include "platform/text/Encoding.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace mkmedia {
namespace {

// Chunk ids of the format.
constexpr std::uint16_t kMain = 0x4D4D;
constexpr std::uint16_t kVersion = 0x0002;
constexpr std::uint16_t kEditor = 0x3D3D;
constexpr std::uint16_t kMeshVersion = 0x3D3E;
constexpr std::uint16_t kMaterial = 0xAFFF;
constexpr std::uint16_t kMaterialName = 0xA000;
constexpr std::uint16_t kAmbient = 0xA010;
constexpr std::uint16_t kDiffuse = 0xA020;
constexpr std::uint16_t kSpecular = 0xA030;
constexpr std::uint16_t kTransparency = 0xA050;
constexpr std::uint16_t kPercent16 = 0x0030;
constexpr std::uint16_t kColour24 = 0x0011;
constexpr std::uint16_t kObject = 0x4000;
constexpr std::uint16_t kTriangleMesh = 0x4100;
constexpr std::uint16_t kVertexList = 0x4110;
constexpr std::uint16_t kFaceList = 0x4120;
// Nested inside the face list, after the faces themselves.
constexpr std::uint16_t kFaceMaterial = 0x4130;
constexpr std::uint16_t kMapList = 0x4140;
constexpr std::uint16_t kLocalMatrix = 0x4160;

// Little-endian bytes of the chunks being built.
class Bytes {
public:
    void U16(std::uint16_t value)
    {
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    void F32(float value)
    {
        // Copies the bit pattern, not the number: 1.0f is 0x3F800000 and is written as 00 00 80
        // 3F.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    // The closing zero marks the end of the name for readers, as no length is stored.
    void Text(const std::string& text)
    {
        data += text;
        data.push_back('\0');
    }
    void Byte(std::uint8_t value) { data.push_back(static_cast<char>(value)); }

    // A chunk: its id, its whole length (the 6 header bytes included), then what `body` writes.
    template <class Body>
    void Chunk(std::uint16_t id, Body&& body)
    {
        // Kept as an offset, not a pointer, because `body` appends to the string and may move its
        // storage.
        const std::size_t start = data.size();
        U16(id);
        // Holds the place of the length, which is known only after `body` has run.
        U32(0);
        body();
        // Chunks nested in `body` are finished by now, so their headers count too: a colour of 3
        // bytes makes an inner chunk of 9 and an outer one of 15.
        const auto length = static_cast<std::uint32_t>(data.size() - start);
        for (int i = 0; i < 4; ++i)
            data[start + 2 + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }

    std::string data;
};

void ColourChunk(Bytes& out, std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    out.Chunk(id, [&] {
        out.Chunk(kColour24, [&] {
            out.Byte(r);
            out.Byte(g);
            out.Byte(b);
        });
    });
}

void MaterialChunk(Bytes& out, const Mesh3ds& mesh)
{
    out.Chunk(kMaterial, [&] {
        out.Chunk(kMaterialName, [&] { out.Text(mesh.materialName); });
        ColourChunk(out, kAmbient, mesh.red, mesh.green, mesh.blue);
        ColourChunk(out, kDiffuse, mesh.red, mesh.green, mesh.blue);
        // Black specular gives the material no highlight.
        ColourChunk(out, kSpecular, 0, 0, 0);
        // Opaque materials leave the chunk out altogether.
        if (mesh.transparency > 0)
            out.Chunk(kTransparency, [&] { out.Chunk(kPercent16, [&] { out.U16(mesh.transparency); }); });
    });
}

void ObjectChunk(Bytes& out, const Mesh3ds& mesh)
{
    // The counts fit 16 bits only because Encode3ds refuses larger meshes first; calling this
    // without that check would cut them short.
    const auto vertexCount = static_cast<std::uint16_t>(mesh.vertices.size());
    const auto faceCount = static_cast<std::uint16_t>(mesh.indices.size() / 3);
    out.Chunk(kObject, [&] {
        out.Text(mesh.objectName);
        out.Chunk(kTriangleMesh, [&] {
            out.Chunk(kVertexList, [&] {
                out.U16(vertexCount);
                for (const Vertex3ds& vertex : mesh.vertices) {
                    out.F32(vertex.x);
                    // The scene has y up and the format z up, so the two are swapped: (1, 2, 3) is
                    // written as 1, 3, 2. The swap mirrors the mesh, which the face list makes up
                    // for.
                    out.F32(vertex.z);
                    out.F32(vertex.y);
                }
            });
            out.Chunk(kMapList, [&] {
                out.U16(vertexCount);
                for (const Vertex3ds& vertex : mesh.vertices) {
                    out.F32(vertex.u);
                    // Turns the vertical texture direction round: v = 0.25 is written as 0.75.
                    out.F32(1.0f - vertex.v);
                }
            });
            out.Chunk(kLocalMatrix, [&] {
                // Three rows of an identity rotation, then an origin of zero, so the vertices
                // stand as written.
                const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
                for (const float value : identity)
                    out.F32(value);
            });
            out.Chunk(kFaceList, [&] {
                out.U16(faceCount);
                for (std::size_t face = 0; face < faceCount; ++face) {
                    out.U16(mesh.indices[3 * face]);
                    // The last two corners change places, so (0, 1, 2) becomes 0, 2, 1. This
                    // undoes the mirroring by the axis swap; without it the faces would point
                    // inwards. Change both or neither.
                    out.U16(mesh.indices[3 * face + 2]);
                    out.U16(mesh.indices[3 * face + 1]);
                    out.U16(0x0007);  // all three edges visible
                }
                // Assigns every face to the part's one material, by the same converted name that
                // MaterialChunk wrote.
                out.Chunk(kFaceMaterial, [&] {
                    out.Text(mesh.materialName);
                    out.U16(faceCount);
                    for (std::uint16_t face = 0; face < faceCount; ++face)
                        out.U16(face);
                });
            });
        });
    });
}

}  // namespace

std::string Encode3ds(const Mesh3ds& mesh)
{
    return Encode3ds(std::vector<Mesh3ds>{mesh});
}

// Checks all parts and converts all names before writing a byte, so the result is either a whole
// file or an empty string for failure. An empty list is no failure: it gives a file without
// objects.
std::string Encode3ds(const std::vector<Mesh3ds>& parts)
{
    // Vertex and face counts are stored in 16 bits, so 65535 is the most a part may have of
    // either.
    constexpr std::size_t limit = std::numeric_limits<std::uint16_t>::max();
    for (const Mesh3ds& mesh : parts) {
        if (mesh.vertices.size() > limit || mesh.indices.size() / 3 > limit || mesh.indices.size() % 3 != 0)
            return {};
        for (const std::uint16_t index : mesh.indices) {
            // An index equal to the vertex count is already out of range: 8 vertices allow 0 to 7.
            if (index >= mesh.vertices.size())
                return {};
        }
    }
    // Names are kept in GBK in the file, as the system's readers expect.
    std::vector<Mesh3ds> named(parts);
    // Works on the copy, so the caller's parts keep their UTF-8 names. One name that cannot be
    // converted fails the whole file.
    for (Mesh3ds& mesh : named) {
        for (std::string* name : {&mesh.objectName, &mesh.materialName}) {
            platform::text::Converted gbk = platform::text::Utf8ToGbk(*name);
            if (!gbk.ok())
                return {};
            *name = std::move(gbk.text);
        }
    }
    Bytes out;
    out.Chunk(kMain, [&] {
        out.Chunk(kVersion, [&] { out.U32(3); });
        out.Chunk(kEditor, [&] {
            out.Chunk(kMeshVersion, [&] { out.U32(3); });
            // All materials come before the first object, so a reader already knows each name when
            // a face list refers to it.
            for (const Mesh3ds& mesh : named)
                MaterialChunk(out, mesh);
            for (const Mesh3ds& mesh : named)
                ObjectChunk(out, mesh);
        });
    });
    return out.data;
}

bool Write3dsFile(const std::filesystem::path& file, const Mesh3ds& mesh)
{
    const std::string bytes = Encode3ds(mesh);
    // Returns before the file is opened, so a mesh that cannot be encoded does not truncate an
    // existing one.
    if (bytes.empty())
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace mkmedia
