// Bytes of the material records of the binary mesh and scene files, laid out by hand from the
// documented tables of the five layouts, independently of the library's own writer.
#pragma once

#include <cstdint>
#include <string>

namespace tests::support {

enum class MaterialRecordFixtureLayout { A, B, C, D, E };

// The stored fields, with the record defaults. Texts are UTF-8 and are written as GBK.
struct MaterialRecordFixture {
    std::uint32_t materialType = 0;
    std::uint32_t ambientColor = 0;
    std::uint32_t diffuseColor = 0xFFFFFFFF;
    std::uint32_t emissiveColor = 0;
    std::uint32_t specularColor = 0;
    float shininess = 0.0f;
    float textureScaleU = 1.0f;
    float textureScaleV = 1.0f;
    float textureOffsetU = 0.0f;
    float textureOffsetV = 0.0f;
    float textureRotation = 0.0f;
    float reflection = 0.0f;
    float bumpAmount = 0.0f;
    std::uint8_t castShadows = 1;
    std::uint8_t selfIllumination = 0;
    float selfIlluminationLevel = 1.0f;
    std::uint8_t hidden = 0;
    std::uint8_t blendColor = 0;
    std::uint8_t backfaceCulling = 1;
    std::string texture1;
    std::string texture2;
    std::string materialName;
    std::uint8_t colorReplaced = 0;
    std::uint8_t showTexture = 1;
    std::uint8_t naturalSize = 0;
    std::uint32_t textureWidthMm = 600;
    std::uint32_t textureHeightMm = 600;
};

// The record's bytes in the layout (584, 584, 712, 716 or 724 bytes). Reserved bytes and the
// bytes after each text's terminating NUL hold `filler`, which no reader may interpret; fields
// the layout lacks are not written. A text that does not fit its field fails the test.
[[nodiscard]] std::string MaterialRecordBytes(const MaterialRecordFixture& fixture, MaterialRecordFixtureLayout layout,
                                              char filler = '\xA5');

}  // namespace tests::support
