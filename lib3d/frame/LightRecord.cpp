// The light record's file form, written byte by byte so that it does not depend on the
// compiler's struct layout or the machine's byte order.
#include "lib3d/frame/LightRecord.h"

#include "lib3d/frame/GbkText.h"
#include "platform/text/Encoding.h"

#include <bit>
#include <cstdint>

namespace lib3d {
namespace {

constexpr std::size_t NameOffset = 92;
constexpr std::size_t NameBytes = 128;

class RecordWriter {
public:
    RecordWriter() : bytes_(LightRecordFileSize, '\0') {}

    void PutU8(std::size_t offset, irr::u8 value) { bytes_[offset] = static_cast<char>(value); }
    void PutU32(std::size_t offset, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void PutS32(std::size_t offset, irr::s32 value) { PutU32(offset, static_cast<std::uint32_t>(value)); }
    void PutF32(std::size_t offset, float value) { PutU32(offset, std::bit_cast<std::uint32_t>(value)); }
    void PutColour(std::size_t offset, const irr::video::SColorf& c)
    {
        PutF32(offset, c.r);
        PutF32(offset + 4, c.g);
        PutF32(offset + 8, c.b);
        PutF32(offset + 12, c.a);
    }
    void PutVector(std::size_t offset, const irr::core::vector3df& v)
    {
        PutF32(offset, v.X);
        PutF32(offset + 4, v.Y);
        PutF32(offset + 8, v.Z);
    }
    void PutText(std::size_t offset, std::string_view text) { bytes_.replace(offset, text.size(), text); }

    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    irr::u8 GetU8(std::size_t offset) const { return static_cast<irr::u8>(bytes_[offset]); }
    std::uint32_t GetU32(std::size_t offset) const
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[offset + i])) << (8 * i);
        return value;
    }
    irr::s32 GetS32(std::size_t offset) const { return static_cast<irr::s32>(GetU32(offset)); }
    float GetF32(std::size_t offset) const { return std::bit_cast<float>(GetU32(offset)); }
    irr::video::SColorf GetColour(std::size_t offset) const
    {
        return {GetF32(offset), GetF32(offset + 4), GetF32(offset + 8), GetF32(offset + 12)};
    }
    irr::core::vector3df GetVector(std::size_t offset) const
    {
        return {GetF32(offset), GetF32(offset + 4), GetF32(offset + 8)};
    }
    // The zero-terminated text of a fixed field; a field without a zero ends with the field.
    std::string_view GetText(std::size_t offset, std::size_t size) const
    {
        const std::string_view field = bytes_.substr(offset, size);
        return field.substr(0, field.find('\0'));
    }

private:
    std::string_view bytes_;
};

}  // namespace

std::string WriteLightRecord(const SLight& light)
{
    RecordWriter out;
    out.PutColour(0, light.AmbientColor);
    out.PutColour(16, light.DiffuseColor);
    out.PutColour(32, light.SpecularColor);
    out.PutVector(48, light.Position);
    out.PutF32(60, light.Radius);
    out.PutU8(64, light.CastShadows);
    out.PutU8(65, light.Off);
    out.PutU8(66, light.OutSide);
    out.PutS32(68, light.Type);
    out.PutVector(72, light.Direction);
    out.PutF32(84, light.Theta);
    out.PutF32(88, light.Phi);
    // One byte of the field stays for the terminating zero.
    out.PutText(NameOffset, platform::text::Utf8ToGbkTruncated(light.Name, NameBytes - 1));
    out.PutS32(220, light.ParentIndex);
    return out.Take();
}

std::optional<SLight> ReadLightRecord(std::string_view bytes)
{
    if (bytes.size() < LightRecordFileSize)
        return std::nullopt;
    const RecordReader in(bytes);
    SLight light;
    light.AmbientColor = in.GetColour(0);
    light.DiffuseColor = in.GetColour(16);
    light.SpecularColor = in.GetColour(32);
    light.Position = in.GetVector(48);
    light.Radius = in.GetF32(60);
    light.CastShadows = in.GetU8(64);
    light.Off = in.GetU8(65);
    light.OutSide = in.GetU8(66);
    light.Type = in.GetS32(68);
    light.Direction = in.GetVector(72);
    light.Theta = in.GetF32(84);
    light.Phi = in.GetF32(88);
    light.Name = TextFromGbk(in.GetText(NameOffset, NameBytes));
    light.ParentIndex = in.GetS32(220);
    return light;
}

}  // namespace lib3d
