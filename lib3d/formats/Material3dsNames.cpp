/*
 * Walks the nested chunks of a 3DS file and gathers two things in one Contents: the declared
 * material names, in order, and the names that face lists use. Read3dsMaterialNames opens the main
 * chunk, ReadEditor goes through its materials and objects, and ReadFaceList reads the material
 * groups of a mesh. Each level runs its own ChunkReader over the body of its parent. Names are
 * matched as raw bytes and converted only for the result, which is empty once the broken flag of
 * Contents is set.
 */
#include "lib3d/formats/Material3dsNames.h"

#include "platform/text/Encoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

namespace lib3d {
namespace {

constexpr std::uint16_t MainChunk = 0x4D4D;
constexpr std::uint16_t EditorChunk = 0x3D3D;
constexpr std::uint16_t MaterialChunk = 0xAFFF;
constexpr std::uint16_t MaterialNameChunk = 0xA000;
constexpr std::uint16_t ObjectChunk = 0x4000;
constexpr std::uint16_t TriangleMeshChunk = 0x4100;
constexpr std::uint16_t FaceListChunk = 0x4120;
constexpr std::uint16_t FaceMaterialChunk = 0x4130;
// Two bytes of id and four of length. The stored length counts these six bytes too.
constexpr std::size_t HeaderSize = 6;

// The body excludes the header and is a view into the caller's bytes, which must outlive it.
struct Chunk {
    std::uint16_t id = 0;
    std::string_view body;
};

class ChunkReader {
public:
    explicit ChunkReader(std::string_view bytes) : bytes(bytes) {}

    // The next chunk; nothing at the end, and `broken` set for a chunk that does not fit.
    std::optional<Chunk> Next()
    {
        // Fewer than six bytes left over count as the end, not as a broken chunk.
        if (at + HeaderSize > bytes.size())
            return std::nullopt;
        const std::uint16_t id = U16(at);
        const std::uint32_t length = U32(at + 2);
        // A length below 6 would wrap the subtraction below. At offset 10, a length of 20 needs at
        // least 30 bytes in all and leaves a body of 14.
        if (length < HeaderSize || length > bytes.size() - at) {
            broken = true;
            return std::nullopt;
        }
        Chunk chunk{id, bytes.substr(at + HeaderSize, length - HeaderSize)};
        at += length;
        return chunk;
    }

    bool broken = false;

private:
    std::uint16_t U16(std::size_t i) const
    {
        // The casts keep a byte of 0x80 or more from being widened as a negative number.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    std::uint32_t U32(std::size_t i) const
    {
        return static_cast<std::uint32_t>(U16(i)) | static_cast<std::uint32_t>(U16(i + 2)) << 16;
    }

    std::string_view bytes;
    std::size_t at = 0;
};

// A zero-ended name at the start of a body; the part after it through `rest`.
std::string NameAt(std::string_view body, std::string_view* rest = nullptr)
{
    // Without a zero byte the whole body is the name and the rest is empty.
    const std::size_t end = body.find('\0');
    const std::string_view name = body.substr(0, end);
    if (rest)
        *rest = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    return std::string(name);
}

std::string Utf8Name(const std::string& raw)
{
    const auto converted = platform::text::GbkToUtf8(raw);
    return converted.ok() ? converted.text : raw;
}

struct Contents {
    std::vector<std::string> declared;
    std::set<std::string> used;
    bool broken = false;
};

void ReadFaceList(std::string_view body, Contents& contents)
{
    if (body.size() < 2)
        return;
    const std::size_t faces = static_cast<unsigned char>(body[0]) | static_cast<unsigned char>(body[1]) << 8;
    // Each face takes 8 bytes after the two-byte count, so with 3 faces the sub-chunks start at
    // 26. A shorter body must stop here, as substr throws for a start past the end.
    if (2 + faces * 8 > body.size())
        return;
    ChunkReader reader(body.substr(2 + faces * 8));
    while (const auto chunk = reader.Next()) {
        if (chunk->id != FaceMaterialChunk)
            continue;
        std::string_view rest;
        const std::string name = NameAt(chunk->body, &rest);
        // The name is followed by a two-byte face count; a group with a count of 0 does not make
        // its material used.
        if (rest.size() >= 2 && (rest[0] != 0 || rest[1] != 0))
            contents.used.insert(name);
    }
    contents.broken = contents.broken || reader.broken;
}

void ReadEditor(std::string_view body, Contents& contents)
{
    ChunkReader reader(body);
    while (const auto chunk = reader.Next()) {
        if (chunk->id == MaterialChunk) {
            ChunkReader material(chunk->body);
            while (const auto part = material.Next()) {
                if (part->id == MaterialNameChunk)
                    contents.declared.push_back(NameAt(part->body));
            }
        } else if (chunk->id == ObjectChunk) {
            // An object's sub-chunks begin only after its zero-ended name, so the name is read
            // just to find where they start.
            std::string_view rest;
            (void)NameAt(chunk->body, &rest);
            ChunkReader object(rest);
            while (const auto part = object.Next()) {
                if (part->id != TriangleMeshChunk)
                    continue;
                ChunkReader mesh(part->body);
                while (const auto piece = mesh.Next()) {
                    if (piece->id == FaceListChunk)
                        ReadFaceList(piece->body, contents);
                }
            }
        }
    }
    contents.broken = contents.broken || reader.broken;
}

}  // namespace

std::vector<std::string> Read3dsMaterialNames(std::string_view bytes)
{
    ChunkReader file(bytes);
    const auto main = file.Next();
    if (!main || main->id != MainChunk)
        return {};
    Contents contents;
    ChunkReader reader(main->body);
    while (const auto chunk = reader.Next()) {
        if (chunk->id == EditorChunk)
            ReadEditor(chunk->body, contents);
    }
    if (reader.broken || contents.broken)
        return {};
    std::vector<std::string> names;
    // Going through the declared list, not the sorted set, keeps the declaration order.
    for (const std::string& name : contents.declared) {
        if (contents.used.contains(name))
            names.push_back(Utf8Name(name));
    }
    return names;
}

}  // namespace lib3d
