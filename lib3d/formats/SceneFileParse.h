// A ".cvr" binary scene file read whole into memory before anything of it reaches a scene, so
// that a damaged file changes nothing.
#pragma once

#include "lib3d/formats/MeshFileIo.h"
#include "lib3d/formats/SceneFileFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace lib3d {

// One node entry: its record, the bytes of its material records in the file's layout (one per
// material entry; CvrMaterialLayout gives the layout), their extra texts (".cvr" version 11 and
// later, else empty) and its Info text (version 3 and later, else empty).
struct CvrNodeEntry {
    CvrNodeRecord record;
    std::vector<std::string> materialRecords;
    std::vector<std::string> materialExtraTexts;
    std::string info;
};

// The sections of a ".cvr" in file order. Meshes are by record position; a record without
// buffers is kept as an entry with no buffers.
struct CvrSceneFileContent {
    CvrHeader header;
    std::vector<CvrCameraRecord> cameras;
    std::vector<CvrLightRecord> lights;
    std::vector<CvrMeshRecordRead> meshes;
    std::vector<CvrNodeEntry> nodes;
    std::string templateName;  // "" before version 10
};

// What came of reading a file.
enum class CvrParseStatus {
    Ok,
    NotCvr,   // shorter than the header, wrong magic, or another format name (".3dc" too)
    Damaged,  // a count or length past the end of the file, a mesh index past its vertices
};

struct CvrParseResult {
    CvrParseStatus status = CvrParseStatus::NotCvr;
    std::optional<CvrSceneFileContent> content;  // set with Ok
};

// Reads a ".cvr" of any version from the input. Counts that read as negative 32-bit numbers
// (the header's four counts, a node's material count) count as 0, as they always have. Every
// other count and length is checked against the bytes that remain before it is used.
[[nodiscard]] CvrParseResult ParseCvrSceneFile(MeshInput& input);

}  // namespace lib3d
