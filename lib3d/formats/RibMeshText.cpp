// Reading and writing the mesh text of old ".c3d" files.
#include "lib3d/formats/RibMeshText.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/fs/StdioFile.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshType.h"

#include <CDynamicMeshBuffer.h>
#include <SMesh.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

namespace lib3d {
namespace {

using quvavr::IrrPtr;
using quvavr::SMaterial;
namespace text = platform::text;

// Reads and writes a line-based mesh text in which a material line applies to the polygon lines
// after it. ReadRibMesh walks the file once, holding one current material. It hands each polygon
// line to ParsePointsPolygonsLine and stores buffer and material together, so both lists share one
// index. WriteRibMesh goes the other way, one material line and one polygon line per mesh buffer,
// built in memory and stored in one go. The lists in a polygon line are found by searching forward
// only, so the writer must keep the order the parser expects: counts, indices, "P", "st", "N".
constexpr std::string_view MaterialKey = "#smaterial";
constexpr std::string_view PolygonStart = "PointsPolygons";

// The buffer of a memory stream (open_memstream), freed after the stream is closed.
struct MemoryText {
    MemoryText() = default;
    // The object frees its buffer, so a copy would free the same memory twice.
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;
    ~MemoryText() { std::free(data); }
    // The stream is given the addresses of both fields and fills them in when it is flushed or
    // closed, so this object must stay in place and outlive the stream.
    char* data = nullptr;
    std::size_t size = 0;
};

void ShowMessage(const std::string& message)
{
    platform::ui::MessageBox(message, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
}

// The text between the first "[" at or after `from` and the "]" after it; `from` moves past the
// "]". nullopt when either is missing.
std::optional<std::string_view> BracketList(std::string_view line, std::size_t& from)
{
    // `from` moves only when both brackets are found. With "[1 2] [3]" and `from` at 0 the result
    // is "1 2" and `from` becomes 5, so the next call gives "3".
    const std::size_t open = line.find('[', from);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find(']', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    from = close + 1;
    return TrimBlanks(line.substr(open + 1, close - open - 1));
}

// The list after a mark ("P" in double quotes and the like) at or after `from`.
std::optional<std::string_view> MarkedList(std::string_view line, std::string_view mark, std::size_t& from)
{
    const std::size_t at = line.find(mark, from);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The search for the bracket starts behind the mark. `from` has then moved even if no list
    // follows, so callers give up on the line after a nullopt.
    from = at + mark.size();
    return BracketList(line, from);
}

// A decimal colour: values of 2^31 and more come back modulo 2^32.
irr::video::SColor ColourField(const std::string& field)
{
    const double value = text::ParseDouble(field);
    // The limit lies just under 2^63, about 9.22e18: converting a larger value or a NaN to a
    // 64-bit integer is undefined. Such fields give colour 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return irr::video::SColor(0);
    // Going through a signed 64-bit value lets negative numbers wrap as well: "-1" and
    // "4294967295" both become 0xFFFFFFFF.
    return irr::video::SColor(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

// Tests only that a size can be had, so an empty file counts too.
bool IsFile(const std::string& path) { return platform::fs::FileSize(path).has_value(); }

}  // namespace

IrrPtr<irr::scene::IMeshBuffer> ParsePointsPolygonsLine(std::string_view line)
{
    std::size_t at = line.find('[');
    if (at == std::string_view::npos)
        return {};
    // Stepping inside the first "[" makes the next search find the second one. The first list, the
    // corner count of each polygon, is thereby passed over, and the indices are taken in the order
    // they stand.
    ++at;
    const std::optional<std::string_view> indexText = BracketList(line, at);
    const std::optional<std::string_view> positionText =
        indexText ? MarkedList(line, "\"P\"", at) : std::nullopt;
    // Each list is looked for behind the one before it. Once a list is missing, the later ones
    // stay nullopt, so the single test of `uvText` covers all three.
    const std::optional<std::string_view> uvText = positionText ? MarkedList(line, "\"st\"", at) : std::nullopt;
    if (!uvText)
        return {};
    std::optional<std::string_view> normalText;
    // Normals may be left out altogether, but a "N" mark without its list makes the whole line
    // unusable.
    if (line.find("\"N\"", at) != std::string_view::npos) {
        normalText = MarkedList(line, "\"N\"", at);
        if (!normalText)
            return {};
    }

    const irr::core::array<irr::u16> indices = ParseIndexListBlank(*indexText);
    const PointList positions = ParseVertexTriples(*positionText);
    const UvList uvs = ParseUvPairs(*uvText);
    const PointList normals = normalText ? ParseVertexTriples(*normalText) : PointList();

    IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(
        new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
    irr::scene::IVertexBuffer& vertices = buffer->getVertexBuffer();
    vertices.reallocate(positions.size());
    // One vertex serves the whole loop, so a short list repeats its last value: with three
    // positions and two coordinate pairs, the third vertex gets the second pair. A list with no
    // entries leaves the vertex's starting value.
    irr::video::S3DVertex vertex;
    vertex.Color = irr::video::SColor(0xFFFFFFFF);
    for (irr::u32 i = 0; i < positions.size(); ++i) {
        vertex.Pos = positions[i];
        if (i < uvs.size())
            vertex.TCoords = uvs[i];
        if (i < normals.size())
            vertex.Normal = normals[i];
        vertices.push_back(vertex);
    }
    irr::scene::IIndexBuffer& indexList = buffer->getIndexBuffer();
    indexList.reallocate(indices.size());
    for (irr::u32 i = 0; i < indices.size(); ++i) {
        // One bad index drops the whole buffer, not just its triangle. With three positions, 0 to
        // 2 are accepted and 3 gives null.
        if (indices[i] >= positions.size())
            return {};
        indexList.push_back(indices[i]);
    }
    // The box is not kept up to date by adding vertices, so it is worked out once they are all in.
    buffer->recalculateBoundingBox();
    return IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
}

SMaterial MaterialFromRibText(std::string_view meshPath, std::string_view value, irr::video::IVideoDriver* driver)
{
    const TextList fields = SplitByDelimiter(value, ",");
    // A missing field reads as empty text, so a short line cannot index past the list.
    const auto field = [&](irr::u32 i) { return i < fields.size() ? fields[i] : std::string(); };
    const auto real = [&](irr::u32 i) { return static_cast<float>(ParseRecordNumber(field(i))); };
    const auto integer = [&](irr::u32 i) { return text::ParseInt(field(i)); };

    SMaterial material;
    material.TextureScaleU = real(0);
    material.TextureScaleV = real(1);
    material.DiffuseColor = ColourField(field(2));
    material.EmissiveColor = ColourField(field(3));
    // Any number but zero selects the additive type. A ".tga" picture found further down overrides
    // this choice.
    material.MaterialType = integer(4) != 0 ? quvavr::EMT_TRANSPARENT_ADD_COLOR : quvavr::EMT_SOLID;
    material.CastShadow = integer(6) > 0;
    material.Bumpiness = real(7);
    material.SelfIllumination = integer(8) > 0;
    material.Reflection = real(9);
    material.Shininess = real(10);
    material.AmbientColor = ColourField(field(11));
    material.SpecularColor = ColourField(field(12));
    // Fields from 13 on are set only when present, so a shorter line keeps the defaults of
    // SMaterial for them. The fields before these are always assigned, even from empty text.
    if (fields.size() > 13)
        material.TextureOffsetU = real(13);
    if (fields.size() > 14)
        material.TextureOffsetV = real(14);
    if (fields.size() > 15)
        material.TextureRotation = real(15);
    if (fields.size() > 16)
        material.SelfIlluminationLevel = real(16);
    if (fields.size() > 17)
        material.Hidden = integer(17) == 1;
    if (fields.size() > 18)
        material.ColorMix = integer(18) == 1;

    const std::string picture = field(5);
    if (picture.empty())
        return material;
    // The picture beside the mesh as named: lowered, its path could name a twin folder.
    std::string candidate = BesideFile(meshPath, picture);
    // The second try replaces the extension: if "wood.bmp" is not beside the mesh, "wood.jpg" in
    // the same folder is tried. A missing ".jpg" is not tried again.
    if (!IsFile(candidate) && !platform::fs::HasExtension(candidate, ".jpg"))
        candidate = GetFolderPart(meshPath) + "\\" + GetFileBaseName(candidate) + ".jpg";
    // Without a picture file the material still counts, with the type from field 4 and no texture.
    if (!IsFile(candidate))
        return material;
    // Judged by the file found, not the name in the text, and done before the driver is looked at,
    // so the type and lighting are the same when no driver is given.
    if (platform::fs::HasExtension(candidate, ".tga")) {
        material.MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
        material.Lighting = false;
    }
    if (driver)
        material.Texture1 = LoadTextureFile(*driver, candidate);
    return material;
}

IrrPtr<irr::scene::IAnimatedMesh> ReadRibMesh(std::string_view path, const MeshReadContext& context)
{
    // As given, as the binary readers keep theirs: the key also finds the pictures beside the file.
    const std::string key(path);
    if (context.cache) {
        // A cached mesh that is not an animated one fails the cast, and the file is then read as
        // if nothing were cached.
        if (auto* cached = dynamic_cast<irr::scene::IAnimatedMesh*>(context.cache->FindCachedMesh(key)))
            return IrrPtr<irr::scene::IAnimatedMesh>::Grab(cached);
    }
    std::optional<std::string> content;
    try {
        const std::optional<std::uintmax_t> size = platform::fs::FileSize(path);
        // A file over the limit is refused before it is read, by way of the handler for a real
        // lack of memory, so both show the same message.
        if (size && *size > MaxMeshFileBytes)
            throw std::bad_alloc();
        content = platform::fs::ReadFile(path);
    } catch (const std::bad_alloc&) {
        ShowMessage("内存不够!");
        return {};
    }
    if (!content) {
        ShowMessage("网格文件" + platform::fs::DisplayPath(path) + "无法读取！");
        return {};
    }

    IrrPtr<irr::scene::SMesh> frame(new irr::scene::SMesh());
    std::vector<SMaterial> materials;
    // Lives across the loop: a polygon line without a material line of its own takes over the one
    // before it.
    SMaterial current;
    std::string_view rest = *content;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // `line` and `rest` are views into `content`, which must stay unchanged during the loop.
        // The last line may lack a line end; `rest` then becomes empty and the loop stops.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // The key may stand anywhere in the line, while a polygon line must begin with its word. A
        // line holding both is taken as a material.
        if (line.find(MaterialKey) != std::string_view::npos) {
            current = MaterialFromRibText(key, GetRecordValue(MaterialKey, line), context.services.driver);
        } else if (line.starts_with(PolygonStart)) {
            // An unusable polygon line adds neither buffer nor material, which keeps entry i of
            // `materials` matched to mesh buffer i.
            if (IrrPtr<irr::scene::IMeshBuffer> buffer = ParsePointsPolygonsLine(line)) {
                buffer->getMaterial() = quvavr::ToEngineMaterial(current);
                frame->addMeshBuffer(buffer.get());
                materials.push_back(current);
            }
        }
    }
    if (materials.empty())
        return {};
    IrrPtr<quvavr::SystemMesh> mesh = quvavr::CreateSystemMesh(frame.get());
    mesh->materials = std::move(materials);
    // Reached only by a mesh with at least one buffer, so a failed read is tried afresh on the
    // next call.
    if (context.cache)
        context.cache->AddCachedMesh(key, mesh.get());
    return IrrPtr<irr::scene::IAnimatedMesh>(mesh.Release());
}

void WriteRibMesh(std::string_view path, irr::scene::ISceneNode* node, bool placeOnFloor)
{
    // A c3d file is the user's own: a link at its name is refused, not written through.
    if (!platform::fs::CanWriteFile(path, platform::fs::AtLink::Refuse)) {
        ShowMessage("无法写c3d文件。");
        return;
    }
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    // The text is made in memory, then replaces the file whole, never half written.
    MemoryText text;
    platform::fs::FilePtr file(::open_memstream(&text.data, &text.size));
    if (!file) {
        ShowMessage("无法写c3d文件。");
        return;
    }

    irr::core::matrix4 turn;  // rotation and scale of the node, without its translation
    irr::core::vector3df offset(0, 0, 0);
    if (placeOnFloor) {
        // Brings the absolute transformation up to date before it is read.
        node->updateAbsolutePosition();
        turn = node->getAbsoluteTransformation();
        turn.setTranslation(irr::core::vector3df(0, 0, 0));
        // The box is turned as the vertices are, without the node's position: with it, a node
        // away from the origin would land at minus its position instead of on the origin.
        irr::core::vector3df low = node->getBoundingBox().MinEdge;
        irr::core::vector3df high = node->getBoundingBox().MaxEdge;
        turn.transformVect(low);
        turn.transformVect(high);
        // Turning can swap which corner is the lower one, so the box is built anew from both
        // points.
        irr::core::aabbox3df box(low);
        box.addInternalPoint(high);
        // Moves the middle in X and Z to 0 and the bottom to y = 0. A box from -1 to 3 in X with
        // its bottom at 2 gives an offset of -1 in X and -2 in Y.
        offset.set(-(box.MinEdge.X + box.MaxEdge.X) / 2, -box.MinEdge.Y, -(box.MinEdge.Z + box.MaxEdge.Z) / 2);
    }

    const std::string folder = GetFolderPart(path);
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        (void)WriteMeshMaterialLine(*file, node, static_cast<int>(b), folder);

        std::string line = "PointsPolygons [";
        // One "3" per triangle: six indices give two.
        for (irr::u32 t = 0; t < buffer->getIndexCount() / 3; ++t)
            line += " 3 ";
        line += "] [";
        for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
            line += text::FormatInt(IndexAt(*buffer, i)) + " ";
        line += "] ";
        const irr::video::E_VERTEX_TYPE type = buffer->getVertexType();
        if (type == irr::video::EVT_STANDARD || type == irr::video::EVT_2TCOORDS) {
            std::string uvs;
            std::string normals;
            line += "\"P\" [";
            for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i) {
                const irr::video::S3DVertex& vertex = *StandardVertex(*buffer, i);
                // Position and normal are copies, so placing the mesh on the floor leaves the
                // node's own vertices as they are.
                irr::core::vector3df position = vertex.Pos;
                irr::core::vector3df normal = vertex.Normal;
                if (placeOnFloor) {
                    turn.transformVect(position);
                    position += offset;
                    // A normal is a direction and takes no offset. The scale in `turn` changes its
                    // length, so it is brought back to 1; a zero normal stays zero.
                    turn.transformVect(normal);
                    if (normal.getLength() != 0.0f)
                        normal.normalize();
                }
                line += " " + text::FormatG(position.X) + " " + text::FormatG(position.Y) + " " +
                        text::FormatG(position.Z) + " ";
                // Collected on the side because the file lists all positions, then all
                // coordinates, then all normals, while the loop goes vertex by vertex.
                uvs += " " + text::FormatG(vertex.TCoords.X) + " " + text::FormatG(vertex.TCoords.Y) + " ";
                normals += " " + text::FormatG(normal.X) + " " + text::FormatG(normal.Y) + " " +
                           text::FormatG(normal.Z) + " ";
            }
            line += "] \"st\" [" + uvs + "] \"N\" [" + normals + "] ";
        }
        line += "\n";
        (void)std::fwrite(line.data(), 1, line.size(), file.get());
    }
    // `text.data` and `text.size` may be used only after this.
    file.reset();  // the stream's text is complete once it is closed
    if (!platform::fs::WriteFile(path, std::string_view(text.data, text.size), platform::fs::AtLink::Refuse))
        ShowMessage("无法写c3d文件。");
}

}  // namespace lib3d
