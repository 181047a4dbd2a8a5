// The light record's file form, written byte by byte so that it does not depend on the
// compiler's struct layout or the machine's byte order.
#include "lib3d/records/LightRecord.h"

#include "lib3d/records/FixedRecordBytes.h"
#include "lib3d/records/GbkText.h"
#include "platform/text/Encoding.h"

#include <cstdint>

namespace lib3d {
namespace {

constexpr std::size_t NameOffset = 92;
constexpr std::size_t NameBytes = 128;

}  // namespace

std::string WriteLightRecord(const SLight& light)
{
    FixedRecordWriter out(LightRecordFileSize);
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
    out.PutText(NameOffset, NameBytes, light.Name);
    out.PutS32(220, light.ParentIndex);
    return out.Take();
}

std::optional<SLight> ReadLightRecord(std::string_view bytes)
{
    if (bytes.size() < LightRecordFileSize)
        return std::nullopt;
    const FixedRecordReader in(bytes);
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
    light.Name = in.GetText(NameOffset, NameBytes);
    light.ParentIndex = in.GetS32(220);
    return light;
}

}  // namespace lib3d
