// The material record of the binary files: byte layouts, and the material it stands for.
#include "lib3d/formats/MaterialDiskRecord.h"

#include "lib3d/frame/GbkText.h"
#include "lib3d/frame/PathText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/text/Encoding.h"

#include <ITexture.h>

#include <algorithm>
#include <bit>
#include <optional>

namespace lib3d {

namespace {

using quvavr::SMaterial;

// Where a layout keeps the fields that not all layouts hold; nothing for a field it lacks.
struct LayoutPlan {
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

constexpr std::size_t TextureNameField = MaterialRecordTextureNameBytes + 1;
constexpr std::size_t MaterialNameField = MaterialRecordNameBytes + 1;

const LayoutPlan& PlanOf(MaterialRecordLayout layout)
{
    static const LayoutPlan a{584, {}, 62, 322, {}, {}, {}, {}, {}, {}};
    static const LayoutPlan b{584, 62, 63, 323, {}, {}, {}, {}, {}, {}};
    static const LayoutPlan c{712, 62, 63, 323, 583, {}, {}, {}, {}, {}};
    static const LayoutPlan d{716, 62, 63, 323, 583, 711, 712, {}, {}, {}};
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
        break;
    }
    return e;
}

class RecordWriter {
public:
    explicit RecordWriter(std::size_t size) : bytes(size, '\0') {}

    void U32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
    void F32(std::size_t at, float value) { U32(at, std::bit_cast<std::uint32_t>(value)); }
    void Byte(std::size_t at, std::uint8_t value) { bytes[at] = static_cast<char>(value); }
    void Text(std::size_t at, std::size_t field, std::string_view utf8)
    {
        const std::string gbk = platform::text::Utf8ToGbkTruncated(utf8, field - 1);
        std::copy(gbk.begin(), gbk.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }

    std::string bytes;
};

class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes(bytes) {}

    [[nodiscard]] std::uint32_t U32(std::size_t at) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return value;
    }
    [[nodiscard]] float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }
    [[nodiscard]] std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes[at]); }
    [[nodiscard]] std::string Text(std::size_t at, std::size_t field) const
    {
        const std::string_view stored = bytes.substr(at, field);
        return TextFromGbk(stored.substr(0, stored.find('\0')));
    }

private:
    std::string_view bytes;
};

irr::video::ITexture* FindTexture(const std::string& name, const MaterialTextServices& services)
{
    if (name.empty() || !services.resolveTextureFile || !services.driver)
        return nullptr;
    const std::string path = services.resolveTextureFile(name);
    return path.empty() ? nullptr : LoadTextureFile(*services.driver, path);
}

std::string FileNameOfTexture(const irr::video::ITexture* texture)
{
    return texture ? GetFileNamePart(texture->getName().getPath().c_str()) : std::string();
}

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
    const std::size_t read = std::min(bytes.size(), plan.size);
    std::copy_n(bytes.begin(), read, buffer.begin());
    const RecordReader in(buffer);

    MaterialDiskRecord r;
    r.MaterialType = in.U32(0);
    r.AmbientColor = in.U32(4);
    r.DiffuseColor = in.U32(8);
    r.EmissiveColor = in.U32(12);
    r.SpecularColor = in.U32(16);
    r.Shininess = in.F32(20);
    r.TextureScaleU = in.F32(24);
    r.TextureScaleV = in.F32(28);
    r.TextureOffsetU = in.F32(32);
    r.TextureOffsetV = in.F32(36);
    r.TextureRotation = in.F32(40);
    r.Reflection = in.F32(44);
    r.BumpAmount = in.F32(48);
    r.CastShadows = in.Byte(52);
    r.SelfIllumination = in.Byte(53);
    r.SelfIlluminationLevel = in.F32(56);
    r.Hidden = in.Byte(60);
    r.BlendColor = in.Byte(61);
    if (plan.backfaceCulling)
        r.BackfaceCulling = in.Byte(*plan.backfaceCulling);
    r.Texture1Name = in.Text(plan.texture1, TextureNameField);
    r.Texture2Name = in.Text(plan.texture2, TextureNameField);
    if (plan.materialName)
        r.MaterialName = in.Text(*plan.materialName, MaterialNameField);
    if (plan.colorReplaced)
        r.ColorReplaced = in.Byte(*plan.colorReplaced);
    if (plan.showTexture)
        r.ShowTexture = in.Byte(*plan.showTexture);
    if (plan.naturalSize)
        r.NaturalSize = in.Byte(*plan.naturalSize);
    if (plan.textureWidthMm)
        r.TextureWidthMm = in.U32(*plan.textureWidthMm);
    if (plan.textureHeightMm)
        r.TextureHeightMm = in.U32(*plan.textureHeightMm);
    return r;
}

std::string EncodeMaterialRecord(const MaterialDiskRecord& r, MaterialRecordLayout layout)
{
    const LayoutPlan& plan = PlanOf(layout);
    RecordWriter out(plan.size);
    out.U32(0, r.MaterialType);
    out.U32(4, r.AmbientColor);
    out.U32(8, r.DiffuseColor);
    out.U32(12, r.EmissiveColor);
    out.U32(16, r.SpecularColor);
    out.F32(20, r.Shininess);
    out.F32(24, r.TextureScaleU);
    out.F32(28, r.TextureScaleV);
    out.F32(32, r.TextureOffsetU);
    out.F32(36, r.TextureOffsetV);
    out.F32(40, r.TextureRotation);
    out.F32(44, r.Reflection);
    out.F32(48, r.BumpAmount);
    out.Byte(52, r.CastShadows);
    out.Byte(53, r.SelfIllumination);
    out.F32(56, r.SelfIlluminationLevel);
    out.Byte(60, r.Hidden);
    out.Byte(61, r.BlendColor);
    if (plan.backfaceCulling)
        out.Byte(*plan.backfaceCulling, r.BackfaceCulling);
    out.Text(plan.texture1, TextureNameField, r.Texture1Name);
    out.Text(plan.texture2, TextureNameField, r.Texture2Name);
    if (plan.materialName)
        out.Text(*plan.materialName, MaterialNameField, r.MaterialName);
    if (plan.colorReplaced)
        out.Byte(*plan.colorReplaced, r.ColorReplaced);
    if (plan.showTexture)
        out.Byte(*plan.showTexture, r.ShowTexture);
    if (plan.naturalSize)
        out.Byte(*plan.naturalSize, r.NaturalSize);
    if (plan.textureWidthMm)
        out.U32(*plan.textureWidthMm, r.TextureWidthMm);
    if (plan.textureHeightMm)
        out.U32(*plan.textureHeightMm, r.TextureHeightMm);
    return std::move(out.bytes);
}

MaterialDiskRecord RecordOfMaterial(const SMaterial& m)
{
    MaterialDiskRecord r;
    r.MaterialType = static_cast<std::uint32_t>(m.MaterialType);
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

SMaterial MaterialOfRecord(const MaterialDiskRecord& r, MaterialRecordLayout layout,
                           const MaterialTextServices& services)
{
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
    m.CastShadow = r.CastShadows != 0;
    m.SelfIllumination = r.SelfIllumination != 0;
    m.SelfIlluminationLevel = r.SelfIlluminationLevel;
    m.Hidden = r.Hidden != 0;
    m.ColorMix = r.BlendColor != 0;
    const LayoutPlan& plan = PlanOf(layout);
    // Any byte but 0 means single-sided, whatever value an old writer left there.
    if (plan.backfaceCulling)
        m.BackfaceCulling = r.BackfaceCulling != 0;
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

std::string RecordAFromMaterial(const SMaterial& material)
{
    return EncodeMaterialRecord(RecordOfMaterial(material), MaterialRecordLayout::A);
}

std::string RecordEFromMaterial(const SMaterial& material)
{
    return EncodeMaterialRecord(RecordOfMaterial(material), MaterialRecordLayout::E);
}

}  // namespace lib3d
