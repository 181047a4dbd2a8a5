// Seamless material pictures drawn by code: tileable noise, wood grain, planks, tile joints,
// stone veins, wallpaper motifs and weaves. Every pattern wraps at the picture's edges, so the
// picture repeats without a seam when a surface lays it tile after tile.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace mkmaterials {

enum class Pattern {
    Planks,     // wood floor: rows of planks with grain, staggered ends, dark joints
    Parquet,    // wood floor: basket weave of short staves, grain turned square by square
    Tiles,      // ceramic: countX x countY tiles with grout joints and a faint glaze mottle
    Marble,     // stone: veins from turbulent noise, optional joints
    Granite,    // stone: speckles of two colours on a mottled base
    Bricks,     // wall: running bond of bricks with mortar
    Stripes,    // wallpaper: vertical stripes
    Damask,     // wallpaper: a repeated ornament on a ground
    Dots,       // wallpaper: small dots on a half-drop grid
    Plaster,    // paint: a roller texture in one colour
    Weave,      // fabric: warp and weft threads
    Brushed,    // metal: fine streaks along one direction with a sheen
    Glass,      // glass: a tinted, nearly uniform pane with a soft sheen
    Carpet,     // pile: fine noise in two tones
    Leather,    // grain cells
};

struct TextureRecipe {
    Pattern pattern = Pattern::Plaster;
    QColor base;
    QColor accent;  // grain, joints, veins, motif: the pattern's second colour
    int width = 256;
    int height = 256;
    int countX = 1;  // tiles, planks across, stripes, motifs: the pattern's repeats in the picture
    int countY = 1;
    std::uint32_t seed = 1;
};

// The picture of a recipe, opaque (RGB32).
[[nodiscard]] QImage MakeMaterialTexture(const TextureRecipe& recipe);

}  // namespace mkmaterials
