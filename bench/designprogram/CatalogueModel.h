// A catalogue folder as the design program's downloads fill it, made by code for the benches:
// many pieces side by side, each a model with the companions a save carries with it.
#pragma once

#include <filesystem>

namespace bench {

// Pieces downloaded into a catalogue folder besides the one a bench places.
inline constexpr int CataloguePieces = 300;

// Writes into `folder` (which must exist) the pieces "C-001" to "C-300", each a copy of `mesh`
// (".c3d") and of `materials` (".qvm"), its outline (".wir": the edges of a unit box as pairs
// of little-endian float points) and its plan picture (".png", 64 x 64); a piece with a plan
// picture has no plan block (".qvw"). False when a file could not be written.
[[nodiscard]] bool WriteCatalogue(const std::filesystem::path& folder, const std::filesystem::path& mesh,
                                  const std::filesystem::path& materials);

// The model of piece `number` (1 to CataloguePieces) of such a folder.
[[nodiscard]] std::filesystem::path CataloguePiece(const std::filesystem::path& folder, int number);

}  // namespace bench
