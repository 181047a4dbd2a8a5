// The carved lintels of the sample style ("\定制产品\模型\示例坊\"), made by code and written as
// the library's mesh text, the older form of its ".c3d" files (a ".c3d" name is what the
// wardrobe templates ask for).
#pragma once

#include "Writer3ds.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

// Each lintel as (file name, mesh): a board 18 mm deep and 150 mm high in the engine's axes
// (x along the width from 0, y up from 0, z the depth from 0), its front (z = 0.18) carved with
// raised rosettes, more of them the wider the lintel: 650, 960 and 1800 mm wide.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> LintelModels();

// The mesh as mesh text: one "#smaterial" line with its colour, then one "PointsPolygons" line of
// its triangles.
[[nodiscard]] std::string EncodeMeshText(const Mesh3ds& mesh);

// Writes every lintel into the folder (which must exist); false when one cannot be written.
[[nodiscard]] bool WriteLintelModels(const std::filesystem::path& folder);

}  // namespace mkmedia
