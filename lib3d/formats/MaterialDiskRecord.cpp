// The material record of the binary files: byte layouts, and the material it stands for.
#include "lib3d/formats/MaterialDiskRecord.h"

#include "lib3d/records/FixedRecordBytes.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/text/Encoding.h"

#include <ITexture.h>

#include <algorithm>
#include <optional>

namespace lib3d {

namespace {

using quvavr::SMaterial;

// Where a layout keeps the fields that not all layouts hold; nothing for a field it lacks.
struct LayoutPlan {
    // The whole record in bytes; the other members are offsets from its start.
    std::size_t size;
    std::optional<std::size_t> backfaceCulling;
    std::size_t texture1;
    std::size_t texture2;
    std::optional<std::size_t> materialName;
    std::optional<std::size_t> colorReplaced;
    std::optional<std::size_t> showTexture;
    std::optional<std::size_t> naturalSize;
    std::optional<std::size_t> textureWidthMm;
    std::optional<std::size_t> textureHeightMm;
};

// Layout E shows the room these fields have: 63 to 323 and 323 to 583 are 260 bytes per texture
// name, and 583 to 711 are 128 for the material name. A longer field would run into the next one.
constexpr std::size_t TextureNameField = MaterialRecordTextureNameBytes + 1;
constexpr std::size_t MaterialNameField = MaterialRecordNameBytes + 1;

const LayoutPlan& PlanOf(MaterialRecordLayout layout)
{
    // The values follow the member order of LayoutPlan, so a new member must go at the same place
    // in every row. Layout A has no culling byte, which is why its texture names start one byte
    // earlier than in the others, at 62 and 322.
    static const LayoutPlan a{584, {}, 62, 322, {}, {}, {}, {}, {}, {}};
    static const LayoutPlan b{584, 62, 63, 323, {}, {}, {}, {}, {}, {}};
    static const LayoutPlan c{712, 62, 63, 323, 583, {}, {}, {}, {}, {}};
    static const LayoutPlan d{716, 62, 63, 323, 583, 711, 712, {}, {}, {}};
    // The three single bytes at 711, 712 and 713 end at 714, and the two 32-bit sizes start at the
    // next multiple of four, 716. The second one, at 720, ends the record at 724.
    static const LayoutPlan e{724, 62, 63, 323, 583, 711, 712, 713, 716, 720};
    switch (layout) {
    case MaterialRecordLayout::A:
        return a;
    case MaterialRecordLayout::B:
        return b;
    case MaterialRecordLayout::C:
        return c;
    case MaterialRecordLayout::D:
        return d;
    case MaterialRecordLayout::E:
        // E is returned after the switch, so the function has a result on every path.
        break;
    }
    return e;
}

// Null when there is no name, no resolver, no driver or no resolved path. A material can therefore
// be read without services, just without its textures.
irr::video::ITexture* FindTexture(const std::string& name, const MaterialTextServices& services)
{
    if (name.empty() || !services.resolveTextureFile || !services.driver)
        return nullptr;
    const std::string path = services.resolveTextureFile(name);
    return path.empty() ? nullptr : LoadTextureFile(*services.driver, path);
}

// Only the file name is kept, not the folder, so reading the record back depends on
// resolveTextureFile to find the file again. No texture gives an empty name, which FindTexture
// turns back into null.
std::string FileNameOfTexture(const irr::video::ITexture* texture)
{
    return texture ? GetFileNamePart(texture->getName().getPath().c_str()) : std::string();
}

// Decodes the bytes and builds the material with the same layout. Both steps need it: the first
// for the offsets, the second to know which fields were really stored.
SMaterial MaterialFromRecord(std::string_view bytes, MaterialRecordLayout layout,
                             const MaterialTextServices& services)
{
    return MaterialOfRecord(DecodeMaterialRecord(bytes, layout), layout, services);
}

}  // namespace

std::size_t MaterialRecordSize(MaterialRecordLayout layout)
{
    return PlanOf(layout).size;
}

MaterialDiskRecord DecodeMaterialRecord(std::string_view bytes, MaterialRecordLayout layout)
{
    const LayoutPlan& plan = PlanOf(layout);
    // A short read fills the front of a buffer that holds the record defaults.
    std::string buffer = EncodeMaterialRecord(MaterialDiskRecord{}, layout);
    // Bytes beyond the record are ignored. With 100 bytes for layout A, those 100 are copied and
    // the other 484 keep the encoded defaults; a field cut in the middle mixes both.
    const std::size_t read = std::min(bytes.size(), plan.size);
    std::copy_n(bytes.begin(), read, buffer.begin());
    const FixedRecordReader in(buffer);

    MaterialDiskRecord r;
    r.MaterialType = in.GetU32(0);
    r.AmbientColor = in.GetU32(4);
    r.DiffuseColor = in.GetU32(8);
    r.EmissiveColor = in.GetU32(12);
    r.SpecularColor = in.GetU32(16);
    r.Shininess = in.GetF32(20);
    r.TextureScaleU = in.GetF32(24);
    r.TextureScaleV = in.GetF32(28);
    r.TextureOffsetU = in.GetF32(32);
    r.TextureOffsetV = in.GetF32(36);
    r.TextureRotation = in.GetF32(40);
    r.Reflection = in.GetF32(44);
    r.BumpAmount = in.GetF32(48);
    r.CastShadows = in.GetU8(52);
    r.SelfIllumination = in.GetU8(53);
    // The float starts at 56, a multiple of four; bytes 54 and 55 between it and the flag at 53
    // belong to no field.
    r.SelfIlluminationLevel = in.GetF32(56);
    r.Hidden = in.GetU8(60);
    r.BlendColor = in.GetU8(61);
    // A field the layout lacks is not read and keeps the default of MaterialDiskRecord, here and
    // in the tests below.
    if (plan.backfaceCulling)
        r.BackfaceCulling = in.GetU8(*plan.backfaceCulling);
    r.Texture1Name = in.GetText(plan.texture1, TextureNameField);
    r.Texture2Name = in.GetText(plan.texture2, TextureNameField);
    if (plan.materialName)
        r.MaterialName = in.GetText(*plan.materialName, MaterialNameField);
    if (plan.colorReplaced)
        r.ColorReplaced = in.GetU8(*plan.colorReplaced);
    if (plan.showTexture)
        r.ShowTexture = in.GetU8(*plan.showTexture);
    if (plan.naturalSize)
        r.NaturalSize = in.GetU8(*plan.naturalSize);
    if (plan.textureWidthMm)
        r.TextureWidthMm = in.GetU32(*plan.textureWidthMm);
    if (plan.textureHeightMm)
        r.TextureHeightMm = in.GetU32(*plan.textureHeightMm);
    return r;
}

// The mirror of DecodeMaterialRecord: a changed offset or type must be changed in both. Decoding
// also calls this for its default bytes, so a change here affects short reads as well.
std::string EncodeMaterialRecord(const MaterialDiskRecord& r, MaterialRecordLayout layout)
{
    const LayoutPlan& plan = PlanOf(layout);
    FixedRecordWriter out(plan.size);
    out.PutU32(0, r.MaterialType);
    out.PutU32(4, r.AmbientColor);
    out.PutU32(8, r.DiffuseColor);
    out.PutU32(12, r.EmissiveColor);
    out.PutU32(16, r.SpecularColor);
    out.PutF32(20, r.Shininess);
    out.PutF32(24, r.TextureScaleU);
    out.PutF32(28, r.TextureScaleV);
    out.PutF32(32, r.TextureOffsetU);
    out.PutF32(36, r.TextureOffsetV);
    out.PutF32(40, r.TextureRotation);
    out.PutF32(44, r.Reflection);
    out.PutF32(48, r.BumpAmount);
    out.PutU8(52, r.CastShadows);
    out.PutU8(53, r.SelfIllumination);
    out.PutF32(56, r.SelfIlluminationLevel);
    out.PutU8(60, r.Hidden);
    out.PutU8(61, r.BlendColor);
    // Fields without a place in the layout are left out silently, so encoding to a smaller layout
    // loses them.
    if (plan.backfaceCulling)
        out.PutU8(*plan.backfaceCulling, r.BackfaceCulling);
    out.PutText(plan.texture1, TextureNameField, r.Texture1Name);
    out.PutText(plan.texture2, TextureNameField, r.Texture2Name);
    if (plan.materialName)
        out.PutText(*plan.materialName, MaterialNameField, r.MaterialName);
    if (plan.colorReplaced)
        out.PutU8(*plan.colorReplaced, r.ColorReplaced);
    if (plan.showTexture)
        out.PutU8(*plan.showTexture, r.ShowTexture);
    if (plan.naturalSize)
        out.PutU8(*plan.naturalSize, r.NaturalSize);
    if (plan.textureWidthMm)
        out.PutU32(*plan.textureWidthMm, r.TextureWidthMm);
    if (plan.textureHeightMm)
        out.PutU32(*plan.textureHeightMm, r.TextureHeightMm);
    return out.Take();
}

// Fills every field without regard to a layout; EncodeMaterialRecord later picks those the chosen
// layout holds.
MaterialDiskRecord RecordOfMaterial(const SMaterial& m)
{
    MaterialDiskRecord r;
    r.MaterialType = static_cast<std::uint32_t>(m.MaterialType);
    // The color member is the packed 32-bit value, stored as it is.
    r.AmbientColor = m.AmbientColor.color;
    r.DiffuseColor = m.DiffuseColor.color;
    r.EmissiveColor = m.EmissiveColor.color;
    r.SpecularColor = m.SpecularColor.color;
    r.Shininess = m.Shininess;
    r.TextureScaleU = m.TextureScaleU;
    r.TextureScaleV = m.TextureScaleV;
    r.TextureOffsetU = m.TextureOffsetU;
    r.TextureOffsetV = m.TextureOffsetV;
    r.TextureRotation = m.TextureRotation;
    r.Reflection = m.Reflection;
    r.BumpAmount = m.Bumpiness;
    r.CastShadows = m.CastShadow;
    r.SelfIllumination = m.SelfIllumination;
    r.SelfIlluminationLevel = m.SelfIlluminationLevel;
    r.Hidden = m.Hidden;
    r.BlendColor = m.ColorMix;
    r.BackfaceCulling = m.BackfaceCulling;
    // Textures are recorded by file name, as a pointer would mean nothing in a file.
    r.Texture1Name = FileNameOfTexture(m.Texture1);
    r.Texture2Name = FileNameOfTexture(m.Texture2);
    r.MaterialName = m.MaterialName;
    r.ColorReplaced = m.ColorOnly;
    r.ShowTexture = m.ShowTexture;
    r.NaturalSize = m.KeepPictureSize;
    r.TextureWidthMm = m.PictureWidth;
    r.TextureHeightMm = m.PictureHeight;
    return r;
}

// Needs the layout the record was decoded with, since the record itself does not tell a stored
// value from a default one.
SMaterial MaterialOfRecord(const MaterialDiskRecord& r, MaterialRecordLayout layout,
                           const MaterialTextServices& services)
{
    // Starts from the defaults of SMaterial. Fields the layout lacks keep these, not the defaults
    // of MaterialDiskRecord, which is why the optional ones are tested again below.
    SMaterial m;
    m.MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(r.MaterialType);
    m.AmbientColor = r.AmbientColor;
    m.DiffuseColor = r.DiffuseColor;
    m.EmissiveColor = r.EmissiveColor;
    m.SpecularColor = r.SpecularColor;
    m.Shininess = r.Shininess;
    m.TextureScaleU = r.TextureScaleU;
    m.TextureScaleV = r.TextureScaleV;
    m.TextureOffsetU = r.TextureOffsetU;
    m.TextureOffsetV = r.TextureOffsetV;
    m.TextureRotation = r.TextureRotation;
    m.Reflection = r.Reflection;
    m.Bumpiness = r.BumpAmount;
    // The record keeps flags as bytes. Comparing with 0 takes any other value as true, so 1 and
    // 255 mean the same.
    m.CastShadow = r.CastShadows != 0;
    m.SelfIllumination = r.SelfIllumination != 0;
    m.SelfIlluminationLevel = r.SelfIlluminationLevel;
    m.Hidden = r.Hidden != 0;
    m.ColorMix = r.BlendColor != 0;
    const LayoutPlan& plan = PlanOf(layout);
    // Any byte but 0 means single-sided, whatever value an old writer left there.
    if (plan.backfaceCulling)
        m.BackfaceCulling = r.BackfaceCulling != 0;
    // The one step that reaches outside the record: the services resolve the name and the driver
    // loads the file. A texture that is not found leaves null here and the rest of the material is
    // still filled.
    m.Texture1 = FindTexture(r.Texture1Name, services);
    m.Texture2 = FindTexture(r.Texture2Name, services);
    if (plan.materialName)
        m.MaterialName = r.MaterialName;
    if (plan.colorReplaced)
        m.ColorOnly = r.ColorReplaced != 0;
    if (plan.showTexture)
        m.ShowTexture = r.ShowTexture != 0;
    if (plan.naturalSize)
        m.KeepPictureSize = r.NaturalSize != 0;
    if (plan.textureWidthMm)
        m.PictureWidth = r.TextureWidthMm;
    if (plan.textureHeightMm)
        m.PictureHeight = r.TextureHeightMm;
    return m;
}

// The five functions from here on differ only in the layout they fix. The bytes carry no mark that
// is checked, so the caller must know which one wrote them.
SMaterial MaterialFromRecordA(std::string_view bytes, const MaterialTextServices& services)
{
    return MaterialFromRecord(bytes, MaterialRecordLayout::A, services);
}

SMaterial MaterialFromRecordB(std::string_view bytes, const MaterialTextServices& services)
{
    return MaterialFromRecord(bytes, MaterialRecordLayout::B, services);
}

SMaterial MaterialFromRecordC(std::string_view bytes, const MaterialTextServices& services)
{
    return MaterialFromRecord(bytes, MaterialRecordLayout::C, services);
}

SMaterial MaterialFromRecordD(std::string_view bytes, const MaterialTextServices& services)
{
    return MaterialFromRecord(bytes, MaterialRecordLayout::D, services);
}

SMaterial MaterialFromRecordE(std::string_view bytes, const MaterialTextServices& services)
{
    return MaterialFromRecord(bytes, MaterialRecordLayout::E, services);
}

// Layout A has no place for the culling flag, the material name or the later fields. Reading such
// a record back gives the defaults of SMaterial for them.
std::string RecordAFromMaterial(const SMaterial& material)
{
    return EncodeMaterialRecord(RecordOfMaterial(material), MaterialRecordLayout::A);
}

// Layout E has a place for each field of the record, so none is left out, though textures are
// still kept by file name only.
std::string RecordEFromMaterial(const SMaterial& material)
{
    return EncodeMaterialRecord(RecordOfMaterial(material), MaterialRecordLayout::E);
}

}  // namespace lib3d
