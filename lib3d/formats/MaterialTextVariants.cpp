// The render, basic and mesh-line variants of the material record text.
#include "lib3d/formats/MaterialTextVariants.h"

#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SurfaceTests.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

using quvavr::SMaterial;
namespace text = platform::text;

constexpr std::size_t FullRecordFields = 28;
constexpr std::size_t BasicRecordFields = 24;
constexpr std::size_t MeshLineFields = 13;
constexpr std::size_t MeshLineTextureFields = 16;

enum Field : std::size_t {
    ScaleU = 0,
    ScaleV = 1,
    Diffuse = 2,
    Emissive = 3,
    Texture1Path = 5,
    ReflectionField = 9,
    Ambient = 11,
    Specular = 12,
    OffsetU = 13,
    OffsetV = 14,
    Rotation = 15,
    Texture2Path = 20,
};

// The fields of the full record without texture paths. Only the two path fields can hold a
// "," (the material name is written with wide separators), so splitting this text is exact.
std::vector<std::string> FullFields(const SMaterial& material)
{
    const TextList split = SplitByDelimiter(FormatMaterialRecord(material, "", ""), ",");
    std::vector<std::string> fields;
    for (irr::u32 i = 0; i < split.size(); ++i)
        fields.push_back(split[i]);
    assert(fields.size() == FullRecordFields);
    return fields;
}

std::string JoinFields(const std::vector<std::string>& fields, std::size_t count)
{
    std::string record;
    for (std::size_t i = 0; i < count && i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        record += fields[i];
    }
    return record;
}

const SMaterial* SlotOf(irr::scene::ISceneNode* node, int slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return nullptr;
    return &materials[static_cast<std::size_t>(slot)];
}

// The full form writes a second picture only for a type other than 0.
bool WritesSecondTexture(const SMaterial& material)
{
    return material.MaterialType != quvavr::EMT_SOLID && material.Texture2;
}

std::string SignedColour(irr::video::SColor colour)
{
    return text::FormatInt(static_cast<std::int32_t>(colour.color));
}

bool CopiesForRender(int copyMode, const irr::scene::ISceneNode* node,
                     std::span<irr::scene::ISceneNode* const> structureNodes)
{
    if (copyMode <= 0)
        return false;
    return copyMode >= 2 || IndexInNodeArray(structureNodes, node) >= 0;
}

// Basic copies are named with ASCII only; the record names the copy.
std::string BasicCopy(const std::string& path, std::string_view copyFolder)
{
    const std::string copy = JoinTexturePath(copyFolder, HexEscapeNonAscii(GetFileNamePart(path)));
    CopyTextureWithoutOverwrite(path, copy);
    return copy;
}

}  // namespace

std::string BuildNodeMaterialText(irr::scene::ISceneNode* node,
                                  const std::function<std::string(int slot)>& recordOfSlot)
{
    const std::size_t count = quvavr::NodeMaterials(node).size();
    std::string materialText =
        text::FormatInt(static_cast<long long>(count)) + "," + text::FormatInt(ShadowKindOfNode(node));
    for (std::size_t slot = 0; slot < count; ++slot)
        materialText += ";" + recordOfSlot(static_cast<int>(slot));
    return materialText;
}

std::string BuildRenderMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder, int copyMode,
                                    std::span<irr::scene::ISceneNode* const> structureNodes)
{
    const SMaterial* material = SlotOf(node, slot);
    if (!material)
        return {};
    std::vector<std::string> fields = FullFields(*material);

    const bool singleAlpha = IsSingleAlphaMaterialNode(node);
    float u = material->TextureScaleU;
    float v = material->TextureScaleV;
    if (material->KeepPictureSize) {
        const irr::core::vector2df repeat = TextureScaleOfNode(node, slot);
        u *= repeat.X;
        v *= repeat.Y;
    }
    if (material->TextureRotation == 90.0f || material->TextureRotation == 270.0f)
        std::swap(u, v);
    if (singleAlpha)
        u = v = 1.0f;
    fields[ScaleU] = text::FormatFixed(u, 2);
    fields[ScaleV] = text::FormatFixed(v, 2);
    fields[Diffuse] = SignedColour(material->DiffuseColor);
    fields[Emissive] = SignedColour(material->EmissiveColor);
    fields[Ambient] = SignedColour(material->AmbientColor);
    fields[Specular] = SignedColour(material->SpecularColor);

    std::string path = ContentNamedTexturePath(RelocatedBesideModel(TexturePathOf(material->Texture1), *node));
    if (!path.empty() && !copyFolder.empty() && CopiesForRender(copyMode, node, structureNodes)
        && platform::fs::Exists(path))
        CopyTextureWithoutOverwrite(path, JoinTexturePath(copyFolder, GetFileNamePart(path)));
    fields[Texture1Path] = path;

    if (quvavr::GetNodeKind(node) == NodeKindCeilingModule && slot == 0 && material->Reflection == 0.0f)
        fields[ReflectionField] = "20.00";
    if (singleAlpha)
        fields[OffsetU] = fields[OffsetV] = fields[Rotation] = "0";
    if (WritesSecondTexture(*material))
        fields[Texture2Path] = RelocatedBesideModel(TexturePathOf(material->Texture2), *node);
    return JoinFields(fields, FullRecordFields);
}

std::string BuildBasicMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder)
{
    const SMaterial* material = SlotOf(node, slot);
    if (!material)
        return {};
    std::vector<std::string> fields = FullFields(*material);

    std::string path = RelocatedBesideModel(TexturePathOf(material->Texture1), *node);
    if (!path.empty() && !copyFolder.empty() && platform::fs::Exists(path))
        path = BasicCopy(path, copyFolder);
    fields[Texture1Path] = path;

    if (WritesSecondTexture(*material)) {
        std::string second = RelocatedBesideModel(TexturePathOf(material->Texture2), *node);
        if (!copyFolder.empty())
            second = BasicCopy(second, copyFolder);
        fields[Texture2Path] = second;
    }
    return JoinFields(fields, BasicRecordFields);
}

std::string WriteMeshMaterialLine(std::FILE& file, irr::scene::ISceneNode* node, int slot,
                                  std::string_view copyFolder)
{
    const SMaterial* material = SlotOf(node, slot);
    if (!material)
        return {};
    std::vector<std::string> fields = FullFields(*material);
    const std::string path = RelocatedBesideModel(TexturePathOf(material->Texture1), *node);
    fields[Texture1Path] = path;

    const bool textured = material->Texture1 != nullptr;
    const std::string line =
        "#smaterial=" + JoinFields(fields, textured ? MeshLineTextureFields : MeshLineFields) + "\n";
    const std::string bytes = GbkBytesOf(line);
    (void)std::fwrite(bytes.data(), 1, bytes.size(), &file);

    // Without a copy folder there is no place for the copy: "\" + name would be the root.
    if (!textured || copyFolder.empty())
        return {};
    std::string copy = JoinTexturePath(copyFolder, GetFileNamePart(path));
    CopyTextureWithoutOverwrite(path, copy);
    return copy;
}

}  // namespace lib3d
