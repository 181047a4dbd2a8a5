// `CvrSceneFile`: the byte layout of the binary scene files, ".cvr" (virtual display scenes,
// written and read) and ".3dc" (an export variant, only written). Records are packed and
// little-endian; fixed text fields are GBK up to their NUL, length-prefixed texts a u32 byte count
// and that many GBK bytes. Texts are UTF-8 on this side of these functions.
//
// Sections in order: CvrHeader; cameraCount camera records; lightCount light records; meshCount
// mesh records; nodeCount node entries (node record, its material entries, then for ".cvr" of
// version 3 and later its Info text); ".cvr" of version 10 and later: the template name as a
// length-prefixed text; ".3dc" of version 9 and later: the light-band block.
#pragma once

#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/MeshFileIo.h"
#include "lib3d/records/LightRecord.h"

#include <IMesh.h>
#include <vector3d.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The same number opens the binary mesh files.
inline constexpr std::uint32_t CvrMagic = 2008115;
// Format names, compared as NUL-terminated texts.
inline constexpr std::string_view CvrFormatName = "QUVA.QV3D";
inline constexpr std::string_view Cvr3dcFormatName = "QUVA.3DQV";
// The only version written.
inline constexpr std::uint8_t CvrFileVersion = 11;

inline constexpr std::size_t CvrHeaderBytes = 296;
inline constexpr std::size_t CvrCameraRecordBytes = 160;
inline constexpr std::size_t CvrLightRecordBytes = LightRecordFileSize;  // 224
inline constexpr std::size_t CvrNodeRecordBytes = 180;
// Fixed text fields, the NUL included: a text keeps at most one byte less.
inline constexpr std::size_t CvrFormatNameBytes = 10;
inline constexpr std::size_t CvrSkyTextureBytes = 260;
inline constexpr std::size_t CvrNameBytes = 128;
// The extra text of a material holds at most this many bytes.
inline constexpr std::size_t CvrMaterialExtraTextBytes = 2047;

// Vertex types of a mesh record's buffer: 2 is 44 bytes with two coordinate pairs; any other
// value (1 written) is the plain 36-byte vertex.
inline constexpr std::uint32_t CvrVertexTypePlain = 1;
inline constexpr std::uint32_t CvrVertexType2TCoords = 2;

enum class CvrVariant { Cvr, Export3dc };

// Transform modes of the header: which of a node record's placement a reader applies.
enum class CvrTransformMode : std::uint32_t {
    All = 0,                 // scale, rotation and position
    Position = 1,
    PositionRotation = 2,
    PositionScale = 3,
};

// `CvrHeader` (296 bytes): magic at 0, format name char[10] at 4, version at 14, byte 15
// reserved, the node, camera, light and mesh counts at 16, 20, 24, 28, the sky texture path
// char[260] at 32, the transform mode at 292 (any value other than 0 to 3 applies nothing).
struct CvrHeader {
    std::uint32_t magic = CvrMagic;
    std::string formatName{CvrFormatName};  // up to its NUL (or the field's end)
    std::uint8_t version = CvrFileVersion;
    std::uint32_t nodeCount = 0;
    std::uint32_t cameraCount = 0;
    std::uint32_t lightCount = 0;
    std::uint32_t meshCount = 0;
    std::string skyTexture;  // full path, "" for none
    std::uint32_t transformMode = 0;

    // Magic and format name of the variant.
    [[nodiscard]] bool IsVariant(CvrVariant variant) const;
};

// `CvrCameraRecord` (160 bytes): name char[128] at 0, position at 128, target at 140, field of
// view in degrees at 152, active byte at 156, 3 bytes reserved. A new record has the defaults a
// reader puts in place before reading one.
struct CvrCameraRecord {
    std::string name;
    irr::core::vector3df position{0.0f, 0.0f, 0.0f};  // relative to the camera's parent
    irr::core::vector3df target{0.0f, 0.0f, 1.0f};
    float fieldOfViewDegrees = 80.0f;
    bool active = false;
};

// `CvrLightRecord` (224 bytes): the engine light description field for field, the light name
// and the parent index (position among the file's node entries, -1 for none). Its bytes are
// those of WriteLightRecord / ReadLightRecord (lib3d/frame/LightRecord.h).
using CvrLightRecord = SLight;

// `CvrNodeRecord` (180 bytes): name char[128] at 0, position (world) at 128, rotation in
// degrees at 140, scale at 152, mesh index at 164 (position among all mesh records, -1 none),
// material count at 168, node kind at 172, shadow kind at 176. Reader defaults as below.
struct CvrNodeRecord {
    std::string name;
    irr::core::vector3df position{0.0f, 0.0f, 0.0f};
    irr::core::vector3df rotation{0.0f, 0.0f, 0.0f};
    irr::core::vector3df scale{1.0f, 1.0f, 1.0f};
    std::int32_t meshIndex = -1;
    std::uint32_t materialCount = 0;
    std::int32_t kind = 0;
    std::int32_t shadowKind = 0;
};

// One entry of the ".3dc" light-band block: a light-band node's position among the node
// entries and its Info text prepared for export.
struct CvrLightBandEntry {
    std::uint32_t nodePosition = 0;
    std::string infoText;
};

// ---- What the version byte changes.

// The material record layout of a ".cvr" of that version: A to 2, B 3 and 4, C 5, D 6, E 7 on.
// (".3dc" always writes layout A.)
[[nodiscard]] MaterialRecordLayout CvrMaterialLayout(std::uint8_t version);
// Mesh records: 16-bit indices to version 3 (MeshBodyLayout::Heads), 32-bit later (Heads32).
[[nodiscard]] MeshBodyLayout CvrMeshBodyLayout(std::uint8_t version);
// ".cvr" only: the node's Info text from version 3, the template name from 10, the material
// extra text after each record from 11; up to version 2 the first material carries the node's
// texture size.
[[nodiscard]] constexpr bool CvrHasInfoText(std::uint8_t version) { return version >= 3; }
[[nodiscard]] constexpr bool CvrHasTemplateName(std::uint8_t version) { return version >= 10; }
[[nodiscard]] constexpr bool CvrHasMaterialExtraText(std::uint8_t version) { return version >= 11; }
[[nodiscard]] constexpr bool CvrHasTextureSizeInMaterial(std::uint8_t version) { return version <= 2; }
// ".3dc": the light-band block from version 9.
[[nodiscard]] constexpr bool CvrHasLightBandBlock(std::uint8_t version) { return version >= 9; }

// ---- Fixed records. Encoders give exactly the record's bytes: texts as GBK cut at a character
// boundary to leave room for the NUL (GB18030 for a character GBK lacks), reserved bytes and
// the bytes after a NUL zero. Decoders read the first bytes of `bytes` and give nullopt when fewer
// than the record's size are given; a text without a NUL takes its whole field, and bytes that
// are not GBK end a text.

[[nodiscard]] std::string EncodeCvrHeader(const CvrHeader& header);
[[nodiscard]] std::optional<CvrHeader> DecodeCvrHeader(std::string_view bytes);

[[nodiscard]] std::string EncodeCvrCameraRecord(const CvrCameraRecord& record);
[[nodiscard]] std::optional<CvrCameraRecord> DecodeCvrCameraRecord(std::string_view bytes);

[[nodiscard]] std::string EncodeCvrNodeRecord(const CvrNodeRecord& record);
[[nodiscard]] std::optional<CvrNodeRecord> DecodeCvrNodeRecord(std::string_view bytes);

// ---- Records read from and written to a stream.

// A length-prefixed text: u32 byte count, then the GBK bytes of `text`, no terminator.
bool WriteCvrText(MeshOutput& output, std::string_view text);
// Reads one; nullopt when the count is larger than what remains (the input is then left where
// the count ended).
[[nodiscard]] std::optional<std::string> ReadCvrText(MeshInput& input);

// `CvrMeshRecord`: u32 mesh index (the writer's running number within its mesh list; readers
// pass over it), u32 buffer count, then per buffer the vertex count, index count and vertex type,
// the vertices and the indices (32-bit; see CvrMeshBodyLayout for old files). Writes the buffers
// of `mesh` (type 2 for 44-byte vertices, else 1; the standard part of any other vertex type).
bool WriteCvrMeshRecord(MeshOutput& output, std::uint32_t meshIndex, const irr::scene::IMesh& mesh);
// A record with no buffers stands for "no mesh".
bool WriteCvrEmptyMeshRecord(MeshOutput& output, std::uint32_t meshIndex);

struct CvrMeshRecordRead {
    std::uint32_t meshIndex = 0;
    std::vector<MeshFileBuffer> buffers;  // empty: the record stands for no mesh
};
// Reads one mesh record of a file of that version. Every count is checked against what remains
// and every index against its buffer's vertices before anything is built; a damaged record, or
// more buffers than MaxMeshBuffers, gives nullopt.
[[nodiscard]] std::optional<CvrMeshRecordRead> ReadCvrMeshRecord(MeshInput& input, std::uint8_t version);

// The ".3dc" light-band block: u32 entry count, per entry the u32 node position and the text.
bool WriteCvrLightBandBlock(MeshOutput& output, std::span<const CvrLightBandEntry> entries);

// Little-endian 32-bit values on a stream.
bool WriteCvrU32(MeshOutput& output, std::uint32_t value);
[[nodiscard]] std::optional<std::uint32_t> ReadCvrU32(MeshInput& input);

}  // namespace lib3d
