// The settings dialog's rules without its widgets: whole-number edits, the grid minimums, the
// snapping distance, and what its callers hand to the plan editor and to quva3d.ini.
#pragma once

#include "designer/Upubfuntion.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// Movie variables in the order they are set.
using MovieAssignments = std::vector<std::pair<std::string, std::string>>;

inline constexpr int MinGridSizeMm = 100;
inline constexpr int MinGridExtentMm = 10000;
inline constexpr int MinSnapDistanceMm = 200;
inline constexpr int MaxSnapDistanceMm = 500;
// The plan editor's length unit.
inline constexpr int PlanUnitMm = 20;

// The text as a whole number; `previous` when it is none.
[[nodiscard]] int WholeNumberOr(std::string_view text, int previous);

struct SnapFlags {
    bool grid = true, center = true, end = true, edge = true, align = false;
};

// What closing the grid page sends: `GridSize`, `GridExtent` (mm / 20) and `redrawgrid_str`
// when either differs from what the movie holds (its values in its own unit), then the five snap
// flags.
[[nodiscard]] MovieAssignments GridPageAssignments(int gridSizeMm, int gridExtentMm, std::string_view movieGridSize,
                                                   std::string_view movieGridExtent, const SnapFlags& flags);

// The wall-drawing choice as `DrawWallType`: "0" centre line, "-1" inner face, "1" outer face.
enum class WallDrawing { Middle, Inside, Outside };
[[nodiscard]] std::string DrawWallTypeValue(WallDrawing drawing);

// The general page's values written into the lines of quva3d.ini (other lines kept).
void StoreGeneralSettings(std::string_view wallHeight, std::string_view wallThick, bool softDevice,
                          StringList& ini);

struct ShopInfo {
    std::string SaleName, SaleTel, SaleAdd, SaleShop;
};
[[nodiscard]] ShopInfo ReadShopInfo(const StringList& ini);
void StoreShopInfo(const ShopInfo& shop, StringList& ini);
// The shop texts that go into product reports may not hold "$" (the report's placeholder mark).
[[nodiscard]] bool ShopInfoAccepted(const ShopInfo& shop);

}  // namespace designer
