// The node material text: building it from a node's material records and reading it back.
#include "lib3d/scene/NodeMaterialText.h"

#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/LightBandTexture.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lib3d {

namespace {

using quvavr::SMaterial;
namespace fs = platform::fs;
namespace text = platform::text;

// Bytes of the material name's GBK form that the files hold.
constexpr std::size_t MaterialNameBytes = 127;

// The fields of a material record, each appended after a "," but the first: a scene's records
// format a few fields for every material of every node, so no field is a text of its own.
class MaterialRecordWriter {
public:
    // The expected size only reserves memory; a longer record still grows as needed.
    explicit MaterialRecordWriter(std::size_t expected) { record.reserve(expected); }

    // "%.2f": a whole number (most fields are) without the general conversion, which gives the
    // same digits ("-0.00" for minus zero).
    void Fixed2(float value)
    {
        Separate();
        const double number = static_cast<double>(value);
        // The bound keeps the cast to long long in range. 2.0 takes this path and becomes "2.00";
        // 0.5, infinities and NaN go to FormatFixed.
        if (std::isfinite(number) && std::fabs(number) < 1e15 && number == std::trunc(number)) {
            // The sign is written apart because minus zero loses it in the integer: -0.0 becomes
            // "-" and then "0.00".
            if (std::signbit(number))
                record += '-';
            Integer(static_cast<long long>(std::fabs(number)));
            record += ".00";
            return;
        }
        record += text::FormatFixed(number, 2);
    }
    void Unsigned(irr::video::SColor colour)
    {
        Separate();
        // The 32-bit colour widens to long long, so a high alpha does not turn it negative:
        // 0xFFFFFFFF is written as 4294967295.
        Integer(colour.color);
    }
    void Int(long long value)
    {
        Separate();
        Integer(value);
    }
    void Flag(bool value)
    {
        Separate();
        record += value ? '1' : '0';
    }
    void Text(std::string_view value)
    {
        Separate();
        record += value;
    }

    // Moves the text out, so the writer is finished after this call.
    [[nodiscard]] std::string Take() { return std::move(record); }

private:
    void Separate()
    {
        // Counts fields rather than looking at the text, so an empty field still gets its comma
        // and the fields after it keep their index.
        if (fields++ > 0)
            record += ',';
    }
    void Integer(long long value)
    {
        // A long long needs at most 20 characters with its sign, so to_chars cannot run out of
        // room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        record.append(digits, end);
    }

    std::string record;
    int fields = 0;
};

// Gives the path to write in field 5. The returned path is the source picture's, not the one in
// the copy folder.
std::string FirstTexturePath(const SMaterial& material, const irr::scene::ISceneNode& node,
                             std::string_view copyFolder)
{
    std::string path = RelocatedBesideModel(TexturePathOf(material.Texture1), node);
    if (path.empty())
        return path;
    // Record syntax in the name would break the text: the picture goes by its content's name.
    path = ContentNamedTexturePath(path);
    // Comes after the content naming, so the copy in the folder bears the same file name as the
    // one in the text.
    if (!copyFolder.empty() && fs::Exists(path))
        CopyTextureWithoutOverwrite(path, JoinTexturePath(copyFolder, GetFileNamePart(path)));
    return path;
}

std::string SecondTexturePath(const SMaterial& material, const irr::scene::ISceneNode& node,
                              std::string_view copyFolder)
{
    // A solid material's second picture is not written. The empty field also matters on reading,
    // where any text in field 20 calls ApplySecondTexture.
    if (material.MaterialType == quvavr::EMT_SOLID || !material.Texture2)
        return {};
    const std::string path = RelocatedBesideModel(TexturePathOf(material.Texture2), node);
    if (!copyFolder.empty())
        CopyTextureWithoutOverwrite(path, JoinTexturePath(copyFolder, GetFileNamePart(path)));
    return path;
}

// ---- Reading ----

// The fields of one record; a field the record does not have is absent.
class RecordFields {
public:
    // Splits the record once; the accessors below then only convert single fields.
    explicit RecordFields(const std::string& record) : fields(SplitByDelimiter(record, ",")) {}

    [[nodiscard]] irr::u32 Count() const { return fields.size(); }
    [[nodiscard]] bool Has(irr::u32 index) const { return index < fields.size(); }
    // This and the converting accessors index without a test of their own, so callers check Has or
    // Count first.
    [[nodiscard]] const std::string& Text(irr::u32 index) const { return fields[index]; }
    [[nodiscard]] int Int(irr::u32 index) const { return text::ParseInt(fields[index]); }
    [[nodiscard]] float Real(irr::u32 index) const { return static_cast<float>(ParseRecordNumber(fields[index])); }

    [[nodiscard]] irr::video::SColor Colour(irr::u32 index) const { return ParseColourField(fields[index]); }

private:
    TextList fields;
};

// Passes the name through GBK and back, so that what stays in memory is what fits the files: 127
// bytes hold 63 two-byte characters. If the way back fails, the UTF-8 text is cut at the same
// number of bytes instead.
std::string CutMaterialName(std::string_view name)
{
    const std::string gbk = text::Utf8ToGbkTruncated(name, MaterialNameBytes);
    const text::Converted back = text::GbkToUtf8(gbk);
    return back.ok() ? back.text : std::string(text::TruncateUtf8(name, MaterialNameBytes));
}

// Applies the records of one text to one node. It keeps references to the node and the services,
// so both must outlive it, and it remembers the model folder from one record to the next.
class MaterialTextReader {
public:
    MaterialTextReader(irr::scene::ISceneNode& node, const MaterialTextServices& services)
        : node(node), services(services)
    {
    }

    // Fields are applied by dependence, not by index: shininess before the type, the type before
    // the pictures, and the recorded type after everything that infers one. Fields the record
    // lacks are skipped, so older records stay readable.
    void ApplyRecord(SMaterial& material, const std::string& record) const
    {
        const RecordFields f(record);
        const irr::u32 n = f.Count();
        // Read ahead of field 4, which compares the shininess with 200 to choose between the solid
        // and the reflecting type.
        if (n > 10)
            material.Shininess = f.Real(10);
        if (n > 11)
            material.AmbientColor = f.Colour(11);
        if (n > 12)
            material.SpecularColor = f.Colour(12);
        if (f.Has(2))
            material.DiffuseColor = f.Colour(2);
        if (f.Has(3))
            material.EmissiveColor = f.Colour(3);

        // Needs the diffuse colour of field 2 already in place, since only its alpha is changed
        // here. In a 21-field record with a non-zero field 4, an alpha of 200 becomes 55; in a
        // 28-field record it stays 200.
        if (f.Has(4)) {
            if (f.Int(4) == 0) {
                material.MaterialType =
                    material.Shininess >= 200.0f ? quvavr::EMT_REFLECTION_2_LAYER : quvavr::EMT_SOLID;
                material.DiffuseColor.setAlpha(0);
            } else {
                material.MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
                // Records of up to 21 fields held the opacity there, longer ones the transparency.
                if (n <= 21)
                    material.DiffuseColor.setAlpha(255 - material.DiffuseColor.getAlpha());
            }
        }
        if (f.Has(5))
            ApplyFirstTexture(material, f.Text(5), n);
        // Must come before the offsets and the rotation, because on a wall the scale resets them
        // and would wipe out fields 13 to 15.
        if (f.Has(1))
            ApplyTextureScale(material, f.Real(0), f.Real(1));
        if (n > 13)
            material.TextureOffsetU = f.Real(13);
        if (n > 14)
            material.TextureOffsetV = f.Real(14);
        if (n > 15)
            material.TextureRotation = f.Real(15);
        if (n > 16)
            material.SelfIlluminationLevel = f.Real(16);
        if (n > 17)
            material.Hidden = f.Int(17) == 1;
        if (n > 18)
            material.ColorMix = f.Int(18) == 1;
        if (n > 19)
            material.Texture1Flag = f.Int(19) == 1;
        // An empty field leaves both the second picture and the type alone.
        if (n > 20 && !f.Text(20).empty())
            ApplySecondTexture(material, f.Text(20));
        if (f.Has(6))
            material.CastShadow = f.Int(6) > 0;
        if (f.Has(7))
            material.Bumpiness = f.Real(7);
        if (f.Has(8))
            material.SelfIllumination = f.Int(8) > 0;
        if (f.Has(9))
            material.Reflection = f.Real(9);
        // The written type has the last word over those inferred from field 4, a .tga picture or a
        // second picture. Records of up to 21 fields keep the inferred one.
        if (n > 21)
            material.MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(f.Int(21));
        if (n > 22)
            material.BackfaceCulling = f.Int(22) == 1;
        if (n > 23)
            material.MaterialName = CutMaterialName(f.Text(23));
        // Anything but "0" shows the texture, even an empty field, whereas the next flag is set by
        // "1" alone.
        if (n > 24)
            material.ShowTexture = f.Text(24) != "0";
        if (n > 25)
            material.KeepPictureSize = f.Text(25) == "1";
        // Written as a signed number and cast back here, so a width above 2147483647 survives:
        // 4294967295 is written as -1 and read as 4294967295 again.
        if (n > 26)
            material.PictureWidth = static_cast<std::uint32_t>(f.Int(26));
        if (n > 27)
            material.PictureHeight = static_cast<std::uint32_t>(f.Int(27));
        // Comes last so that the shared light band picture replaces whatever field 5 put there.
        if (quvavr::GetNodeKind(&node) == NodeKindLightBand && services.document && services.driver)
            material.Texture1 = GetLightBandTexture(*services.driver, services.document->lightBandTexture);
    }

private:
    // Pictures the text names by a path that does not exist are looked for in the folder of the
    // model file the node was loaded from. Found on first need: most records name no picture,
    // and a design's thousands of built meshes are named by no file.
    [[nodiscard]] const std::string& ModelFolder() const
    {
        // An unset optional means not looked up yet; an empty string means looked up without
        // result. The file checks therefore run once per reader, even when there is no folder.
        if (!modelFolder) {
            const std::string name = node.getName();
            std::string folder = GetFolderPart(name);
            // The node's name counts as a model path only if it has a folder part and that file
            // exists.
            modelFolder = !folder.empty() && fs::Exists(name) ? std::move(folder) : std::string();
        }
        return *modelFolder;
    }

    [[nodiscard]] irr::video::ITexture* Load(const std::string& path) const
    {
        return services.driver ? LoadTextureFile(*services.driver, path) : nullptr;
    }

    // Looks for the picture at the written path, then under its file name in the model folder,
    // then through resolveTextureFile, which gets the field as written. An empty field or a search
    // without result clears the picture.
    void ApplyFirstTexture(SMaterial& material, const std::string& field, irr::u32 n) const
    {
        if (field.empty()) {
            material.Texture1 = nullptr;
            return;
        }
        std::string path = field;
        if (!fs::Exists(path) && !ModelFolder().empty())
            path = JoinTexturePath(ModelFolder(), GetFileNamePart(path));
        if (!fs::Exists(path)) {
            path = services.resolveTextureFile ? services.resolveTextureFile(field) : std::string();
            if (path.empty()) {
                material.Texture1 = nullptr;
                return;
            }
        }
        // Reached with a missing file when the resolver names one that is not on disk; the
        // material then keeps the picture it had.
        if (!fs::Exists(path))
            return;
        if (fs::HasExtension(path, ".tga")) {
            // Set even without a driver, because the type follows from the file's extension and
            // not from the loaded picture.
            material.MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
            if (services.driver) {
                // A .tga picture with mip maps shows seams at its cut-out edges.
                const bool mipMaps = services.driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
                // The flag belongs to the driver and affects later textures too, so its old value
                // is put back right after this load.
                services.driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
                material.Texture1 = Load(path);
                services.driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
            }
            material.DiffuseColor.setAlpha(0);
        } else {
            material.Texture1 = IsReadableImageFile(path) ? Load(path) : nullptr;
        }
        // Short records end before the type field, so for the two reflecting types the first
        // picture also serves as the second layer. A .tga picture never gets here with such a
        // type, as it was changed above.
        if (n <= 21 && (material.MaterialType == quvavr::EMT_REFLECTION_2_LAYER
                        || material.MaterialType == quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER))
            material.Texture2 = IsReadableImageFile(path) ? Load(path) : nullptr;
    }

    // Sets the type even if no picture is found. A search without result leaves Texture2 as it
    // was, while a file that is found but not readable clears it.
    void ApplySecondTexture(SMaterial& material, const std::string& field) const
    {
        material.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
        std::string path = field;
        if (!fs::Exists(path) && !ModelFolder().empty()) {
            path = JoinTexturePath(ModelFolder(), GetFileNamePart(field));
            // A last try with another extension: for "glow.png" the model folder is searched for
            // glow.png and then for glow.jpg.
            if (!fs::Exists(path))
                path = JoinTexturePath(ModelFolder(), GetFileBaseName(field) + ".jpg");
        }
        if (fs::Exists(path))
            material.Texture2 = IsReadableImageFile(path) ? Load(path) : nullptr;
    }

    // On a wall the material passed in is not used by itself: the loop reaches it along with the
    // node's other materials.
    void ApplyTextureScale(SMaterial& material, float u, float v) const
    {
        if (quvavr::GetNodeKind(&node) != NodeKindWall) {
            material.TextureScaleU = u;
            material.TextureScaleV = v;
            return;
        }
        // A wall takes the scale as its node-wide texture transform: every material gets the
        // scale, no offset, and no turn (a half turn for a negative u).
        for (SMaterial& each : quvavr::NodeMaterials(&node)) {
            each.TextureScaleU = u;
            each.TextureScaleV = v;
            each.TextureOffsetU = 0.0f;
            each.TextureOffsetV = 0.0f;
            // A u of -2 keeps its sign in the scale and also turns the picture by 180 degrees.
            each.TextureRotation = u < 0.0f ? 180.0f : 0.0f;
        }
    }

    irr::scene::ISceneNode& node;
    const MaterialTextServices& services;
    // Mutable so that the const reading methods can fill it on first need.
    mutable std::optional<std::string> modelFolder;
};

}  // namespace

irr::video::SColor ParseColourField(std::string_view field)
{
    if (field.starts_with("0x") || field.starts_with("0X")) {
        irr::u32 value = 0;
        // from_chars stops at the first character that is not a hexadecimal digit. Without digits,
        // or with a value beyond 32 bits, it leaves the value at 0.
        std::from_chars(field.data() + 2, field.data() + field.size(), value, 16);
        return value;
    }
    const double value = text::ParseDouble(field);
    if (!std::isfinite(value))
        return 0u;
    // The clamp keeps the cast to 64 bits defined, and the narrowing then keeps the low 32 bits:
    // -16777216 and 4278190080 both give 0xFF000000.
    return static_cast<irr::u32>(static_cast<std::int64_t>(std::clamp(value, -4294967296.0, 4294967296.0)));
}

// The order of the calls is the format, since ApplyRecord reads by index. A new field belongs at
// the end, with its own count test there.
std::string FormatMaterialRecord(const SMaterial& m, std::string_view texture1Path, std::string_view texture2Path)
{
    // Reading does not turn these back, so a name "a,b" returns with the full-width comma.
    const std::string name = text::ReplaceAll(text::ReplaceAll(m.MaterialName, ",", "，"), ";", "；");
    MaterialRecordWriter fields(160 + texture1Path.size() + texture2Path.size() + name.size());
    fields.Fixed2(m.TextureScaleU);
    fields.Fixed2(m.TextureScaleV);
    fields.Unsigned(m.DiffuseColor);
    fields.Unsigned(m.EmissiveColor);
    fields.Flag(quvavr::IsTransparentMaterialType(m.MaterialType));
    fields.Text(texture1Path);
    fields.Flag(m.CastShadow);
    fields.Fixed2(m.Bumpiness);
    fields.Flag(m.SelfIllumination);
    fields.Fixed2(m.Reflection);
    fields.Fixed2(m.Shininess);
    fields.Unsigned(m.AmbientColor);
    fields.Unsigned(m.SpecularColor);
    fields.Fixed2(m.TextureOffsetU);
    fields.Fixed2(m.TextureOffsetV);
    fields.Fixed2(m.TextureRotation);
    fields.Fixed2(m.SelfIlluminationLevel);
    fields.Flag(m.Hidden);
    fields.Flag(m.ColorMix);
    // The flag counts only together with a picture: without Texture1 a "0" is written, and the
    // flag reads back as false.
    fields.Flag(m.Texture1Flag && m.Texture1);
    fields.Text(texture2Path);
    fields.Int(m.MaterialType);
    fields.Flag(m.BackfaceCulling);
    fields.Text(name);
    fields.Flag(m.ShowTexture);
    fields.Flag(m.KeepPictureSize);
    fields.Int(static_cast<std::int32_t>(m.PictureWidth));
    fields.Int(static_cast<std::int32_t>(m.PictureHeight));
    return fields.Take();
}

std::string BuildMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder)
{
    const auto materials = quvavr::NodeMaterials(node);
    // The sign is tested first, because a negative slot cast to size_t would turn into a huge
    // index.
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return {};
    const SMaterial& material = materials[static_cast<std::size_t>(slot)];
    return FormatMaterialRecord(material, FirstTexturePath(material, *node, copyFolder),
                                SecondTexturePath(material, *node, copyFolder));
}

std::string NodeMaterialSummary(irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    // The head for a node with two materials and shadow kind 1 is "2,1".
    std::string summary = text::FormatInt(static_cast<long long>(materials.size())) + ","
        + text::FormatInt(ShadowKindOfNode(node));
    for (std::size_t slot = 0; slot < materials.size(); ++slot) {
        summary += ';';
        // The empty copy folder switches off the folder copies in both path helpers.
        summary += BuildMaterialText(node, static_cast<int>(slot), "");
    }
    return summary;
}

void LoadMeshTextures(irr::scene::ISceneNode* node, std::string_view materialText,
                      const MaterialTextServices& services)
{
    if (!node)
        return;
    const TextList records = SplitByDelimiter(materialText, ";");
    if (records.empty())
        return;
    const TextList head = SplitByDelimiter(records[0], ",");
    // A head without a second field asks for shadow kind 1, not for none. The head's material
    // count is not used; the loop below goes by the records and slots present.
    if (services.attachShadow)
        services.attachShadow(*node, head.size() >= 2 ? text::ParseInt(head[1]) : 1);

    const MaterialTextReader reader(*node, services);
    // Taken after attachShadow, which may change the node, so that the slots are those the node
    // has now.
    const auto materials = quvavr::NodeMaterials(node);
    // Record 0 is the head, hence the shift by one: with "2,1;A;B;C" on a node of two slots, A
    // goes to slot 0, B to slot 1, and C is left out.
    for (irr::u32 r = 1; r < records.size() && r <= materials.size(); ++r)
        reader.ApplyRecord(materials[r - 1], records[r]);
}

}  // namespace lib3d
