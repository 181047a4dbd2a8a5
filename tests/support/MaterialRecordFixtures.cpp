// Material record bytes for tests, field by field at the documented offsets.
#include "tests/support/MaterialRecordFixtures.h"

#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tests::support {

namespace {

class Bytes {
public:
    Bytes(std::size_t size, char filler) : bytes(size, filler) {}

    void U32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.at(at + i) = static_cast<char>(value >> (8 * i));
    }
    void F32(std::size_t at, float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(at, bits);
    }
    void U8(std::size_t at, std::uint8_t value) { bytes.at(at) = static_cast<char>(value); }
    // NUL-terminated GBK; what follows the NUL keeps the filler.
    void Text(std::size_t at, std::size_t field, const std::string& utf8)
    {
        const auto gbk = platform::text::Utf8ToGbk(utf8);
        EXPECT_TRUE(gbk.ok()) << utf8;
        EXPECT_LT(gbk.text.size(), field) << utf8;
        bytes.replace(at, gbk.text.size(), gbk.text);
        bytes.at(at + gbk.text.size()) = '\0';
    }

    std::string bytes;
};

}  // namespace

std::string MaterialRecordBytes(const MaterialRecordFixture& f, MaterialRecordFixtureLayout layout, char filler)
{
    using enum MaterialRecordFixtureLayout;
    const std::size_t size = layout == E ? 724 : layout == D ? 716 : layout == C ? 712 : 584;
    Bytes out(size, filler);

    // Offsets 0 to 61: the same in every layout; 54 and 55 are reserved.
    out.U32(0, f.materialType);
    out.U32(4, f.ambientColor);
    out.U32(8, f.diffuseColor);
    out.U32(12, f.emissiveColor);
    out.U32(16, f.specularColor);
    out.F32(20, f.shininess);
    out.F32(24, f.textureScaleU);
    out.F32(28, f.textureScaleV);
    out.F32(32, f.textureOffsetU);
    out.F32(36, f.textureOffsetV);
    out.F32(40, f.textureRotation);
    out.F32(44, f.reflection);
    out.F32(48, f.bumpAmount);
    out.U8(52, f.castShadows);
    out.U8(53, f.selfIllumination);
    out.F32(56, f.selfIlluminationLevel);
    out.U8(60, f.hidden);
    out.U8(61, f.blendColor);

    if (layout == A) {
        // No culling byte: the texture names move one byte down; 582 and 583 are reserved.
        out.Text(62, 260, f.texture1);
        out.Text(322, 260, f.texture2);
        return out.bytes;
    }
    out.U8(62, f.backfaceCulling);
    out.Text(63, 260, f.texture1);
    out.Text(323, 260, f.texture2);
    if (layout == B)
        return out.bytes;  // 583 reserved
    out.Text(583, 128, f.materialName);
    if (layout == C)
        return out.bytes;  // 711 reserved
    out.U8(711, f.colorReplaced);
    out.U8(712, f.showTexture);
    if (layout == D)
        return out.bytes;  // 713 to 715 reserved
    out.U8(713, f.naturalSize);
    out.U32(716, f.textureWidthMm);
    out.U32(720, f.textureHeightMm);
    return out.bytes;  // 714 and 715 reserved
}

}  // namespace tests::support
