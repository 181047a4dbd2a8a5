// The bundled catalogue's files, laid out as the online catalogue leaves a downloaded product:
// the model "\WebBase\files\<PartsNumber>.c3d" with its material file "<PartsNumber>.qvm", and
// the report picture "\product\xjpg\<PartsNumber>.jpg"; and the object palette's element of
// each piece under "\elements\objects\<category>\": its picture "<caption>.jpg", its model
// "<caption>.c3d" and material file "<caption>.qvm", its product record "<caption>.info" and,
// for a round piece, its plan block "<caption>.qvw".
// The element's files are hard links to the catalogue's where the file system allows, so the
// bundle holds each model and picture once.
#pragma once

#include "FurnitureCatalogue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mkpalette {

// The product record of a piece: the "&"-joined pairs the catalogue's drop carries.
[[nodiscard]] std::string ProductRecord(const FurniturePiece& piece, int id);

// The model as mesh text: a material line and a polygon line per part, in scene units (100 mm).
// The parts named in `glowing` light themselves in their own colour and cast no shadow.
[[nodiscard]] std::string MeshText(const std::vector<mkmedia::Mesh3ds>& parts,
                                   const std::vector<std::string>& glowing = {});

// The model's material file (".qvm" beside the ".c3d"): the shadow kind in its head (0 none,
// 1 rectangular, 2 round), then the full record of every part, which alone carries the part's
// name, so that the object's materials are listed by name; glowing parts as in MeshText, every
// other part lighting itself by a third of its colour, which the scene takes over the mesh's.
[[nodiscard]] std::string MaterialFileText(const std::vector<mkmedia::Mesh3ds>& parts,
                                           const std::vector<std::string>& glowing = {}, int shadow = 1);

// The plan block data of a piece on a round footprint (`DwgData` of "<caption>.qvw" beside its
// element, `data` of a sample room's record): a circle, which the plan stretches over the
// piece's box; "" for a piece the plan draws as its box.
[[nodiscard]] std::string PlanBlockData(Shape shape);

// Writes every piece under the program folder; false when a file cannot be written.
[[nodiscard]] bool WriteFurnitureFiles(const std::filesystem::path& programFolder,
                                       const std::vector<FurniturePiece>& pieces);

}  // namespace mkpalette
