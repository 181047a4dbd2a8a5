// The byte layout of the binary mesh files (".c3d", ".z3d", ".c2d"): the 20-byte header and the
// bodies of the file versions, read into engine mesh buffers and written from them. Everything a
// file says is checked before it is used: a file is refused rather than trusted.
#pragma once

#include "lib3d/formats/MeshFileIo.h"
#include "quvavr/IrrPtr.h"

#include <IMesh.h>
#include <IMeshBuffer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

inline constexpr std::uint32_t C3dMagic = 2008115;
inline constexpr std::uint32_t Z3dMagic = 20120910;
inline constexpr std::string_view C3dTag = "QUVA.C3D";
inline constexpr std::string_view Z3dTag = "QUVA.Z3D";
// `MeshFileVersion`: the version every writer stamps.
inline constexpr std::uint8_t MeshFileVersion = 11;
inline constexpr std::size_t MeshFileHeaderBytes = 20;
// The material records of versions 3 (layout A) and 8 and later (layout E).
inline constexpr std::size_t MeshRecordABytes = 584;
inline constexpr std::size_t MeshRecordEBytes = 724;

// Limits past which a file is refused unread: larger files than any model, and more buffers
// than any model has materials (each buffer costs far more memory than its bytes on disk).
inline constexpr std::uint64_t MaxMeshFileBytes = std::uint64_t{1} << 30;
inline constexpr std::int32_t MaxMeshBuffers = 1 << 16;

enum class MeshFileKind { C3d, Z3d };

struct MeshFileHeader {
    std::uint32_t magic = 0;
    std::string tag;  // bytes 4 up to the first NUL, at most the 9 bytes of the field
    std::uint8_t version = 0;
    std::int32_t bufferCount = 0;

    // Magic and tag of the kind.
    [[nodiscard]] bool IsKind(MeshFileKind kind) const;
};

// The header, or nullopt when fewer than 20 bytes remain (the input is then used up).
[[nodiscard]] std::optional<MeshFileHeader> ReadMeshFileHeader(MeshInput& input);

// The header of a file of that kind, version MeshFileVersion; the reserved bytes are zero.
bool WriteMeshFileHeader(MeshOutput& output, MeshFileKind kind, std::int32_t bufferCount);

// How a body is laid out; the version chooses it (the .c2d reader always reads Table).
enum class MeshBodyLayout {
    Table,            // versions 0 and 1: a table of {vertex count, index count}, then per buffer
                      // the 36-byte vertices and 16-bit indices
    Heads,            // version 2: per buffer a head {vertex count, index count, vertex type},
                      // its vertices (44 bytes for type 2, else 36) and 16-bit indices
    HeadsRecordA,     // version 3: as Heads, a 584-byte record after each buffer
    Heads32,          // versions 4 to 7: as Heads with 32-bit indices
    Heads32RecordsE,  // 8 and later: as Heads32, then one 724-byte record per buffer
};

[[nodiscard]] MeshBodyLayout BodyLayoutOfVersion(std::uint8_t version);

struct MeshFileBuffer {
    // A buffer of 36-byte (EVT_STANDARD) or 44-byte (EVT_2TCOORDS) vertices with 32-bit indices,
    // its box computed, the engine's default material; null when the geometry was passed over.
    quvavr::IrrPtr<irr::scene::IMeshBuffer> buffer;
    bool twoCoords = false;
    // The bytes of the buffer's material record as read: a record the file ends in is short
    // (the reader keeps the record defaults for the rest); empty when the layout has none.
    std::string record;
};

// Reads a body of `bufferCount` buffers (1 to MaxMeshBuffers). Each count is checked against the
// bytes that remain before anything is allocated for it, and every index against its buffer's
// vertex count; a body that fails either, or for which memory cannot be had, is refused
// (nullopt) and nothing of it is kept. With `skipGeometry` vertices and indices are passed over
// (their counts still checked) and only the records are read.
[[nodiscard]] std::optional<std::vector<MeshFileBuffer>> ReadMeshBody(MeshInput& input, std::int32_t bufferCount,
                                                                      MeshBodyLayout layout,
                                                                      bool skipGeometry = false);

// The buffers of the mesh as a body of version 11 without its records: per buffer the head
// (type 2 for 44-byte vertices, else 1), the vertices (the standard part of any other vertex
// type) and the indices as 32-bit values. False when the output fails.
bool WriteMeshBuffers(MeshOutput& output, const irr::scene::IMesh& mesh);

}  // namespace lib3d
