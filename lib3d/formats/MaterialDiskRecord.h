// The binary image of one material slot in the mesh and scene files, in its five layouts, and
// the converters between it and the system's material record.
#pragma once

#include "lib3d/scene/NodeMaterialText.h"
#include "quvavr/SMaterial.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

// The five layouts, each a superset of the one before it; the version of the file that holds
// a record chooses the layout. Bytes 0 to 61 are the same in all of them.
enum class MaterialRecordLayout { A, B, C, D, E };

// Bytes of a record: A and B 584, C 712, D 716, E 724.
[[nodiscard]] std::size_t MaterialRecordSize(MaterialRecordLayout layout);

// Fixed text fields: bytes of GBK text before the terminating NUL.
inline constexpr std::size_t MaterialRecordTextureNameBytes = 259;
inline constexpr std::size_t MaterialRecordNameBytes = 127;

// `MaterialDiskRecord`: the fields of a record as stored, texts in UTF-8. A new record has the
// record defaults, which a reader puts into its buffer before reading: they differ from the
// material's own defaults in `DiffuseColor` (opaque white here). Flags keep the byte as stored.
struct MaterialDiskRecord {
    std::uint32_t MaterialType = 0;
    std::uint32_t AmbientColor = 0;
    std::uint32_t DiffuseColor = 0xFFFFFFFF;
    std::uint32_t EmissiveColor = 0;
    std::uint32_t SpecularColor = 0;
    float Shininess = 0.0f;
    float TextureScaleU = 1.0f;
    float TextureScaleV = 1.0f;
    float TextureOffsetU = 0.0f;
    float TextureOffsetV = 0.0f;
    float TextureRotation = 0.0f;
    float Reflection = 0.0f;
    float BumpAmount = 0.0f;
    std::uint8_t CastShadows = 1;
    std::uint8_t SelfIllumination = 0;
    float SelfIlluminationLevel = 1.0f;
    std::uint8_t Hidden = 0;
    std::uint8_t BlendColor = 0;
    std::uint8_t BackfaceCulling = 1;  // not in layout A
    std::string Texture1Name;          // file name and extension only; "" for none
    std::string Texture2Name;
    std::string MaterialName;          // layouts C to E
    std::uint8_t ColorReplaced = 0;    // layouts D and E
    std::uint8_t ShowTexture = 1;      // layouts D and E
    std::uint8_t NaturalSize = 0;      // layout E
    std::uint32_t TextureWidthMm = 600;   // layout E
    std::uint32_t TextureHeightMm = 600;  // layout E

    friend bool operator==(const MaterialDiskRecord&, const MaterialDiskRecord&) = default;
};

// The fields of a record read from `bytes`, little-endian. Fewer bytes than the layout holds
// (a file that ends inside the record) leave the rest of the record's bytes at the record
// defaults, as a reader's pre-filled buffer does; bytes beyond the record are not read. Texts
// end at their NUL (or the field's end); bytes that are not GBK end a text. Fields the layout
// does not hold keep their defaults.
[[nodiscard]] MaterialDiskRecord DecodeMaterialRecord(std::string_view bytes, MaterialRecordLayout layout);

// The record's bytes in the layout (exactly MaterialRecordSize bytes). Texts are written as GBK,
// cut at a character boundary to fit their field with its NUL (GB18030 for a character GBK
// lacks). Reserved bytes and the bytes after a text's NUL are zero.
[[nodiscard]] std::string EncodeMaterialRecord(const MaterialDiskRecord& record, MaterialRecordLayout layout);

// The record of a material: every field the layouts can hold, textures by the file name part of
// the path they were loaded from.
[[nodiscard]] MaterialDiskRecord RecordOfMaterial(const quvavr::SMaterial& material);

// The material of a record in that layout: the material's own defaults for what the layout does
// not hold (culling on for layout A; no name, texture shown, 600 by 600 mm before C, D and E).
// A texture name is looked up with services.resolveTextureFile and loaded with services.driver;
// an empty name asks nothing, and a name not found (or a missing service) leaves no texture.
[[nodiscard]] quvavr::SMaterial MaterialOfRecord(const MaterialDiskRecord& record, MaterialRecordLayout layout,
                                                 const MaterialTextServices& services);

// The converters of the file readers and writers. Readers take the bytes read (see
// DecodeMaterialRecord for a short read) and never fail; writers return the record's bytes.
[[nodiscard]] quvavr::SMaterial MaterialFromRecordA(std::string_view bytes, const MaterialTextServices& services);
[[nodiscard]] quvavr::SMaterial MaterialFromRecordB(std::string_view bytes, const MaterialTextServices& services);
[[nodiscard]] quvavr::SMaterial MaterialFromRecordC(std::string_view bytes, const MaterialTextServices& services);
[[nodiscard]] quvavr::SMaterial MaterialFromRecordD(std::string_view bytes, const MaterialTextServices& services);
[[nodiscard]] quvavr::SMaterial MaterialFromRecordE(std::string_view bytes, const MaterialTextServices& services);
[[nodiscard]] std::string RecordAFromMaterial(const quvavr::SMaterial& material);
[[nodiscard]] std::string RecordEFromMaterial(const quvavr::SMaterial& material);

}  // namespace lib3d
