// List values of record texts turned into lists of points, vectors and indices.
// Numbers are read by the C atof/atoi rules in the C locale; a number that is missing from an
// item reads as 0, and no parser reads past its text.
#pragma once

#include <irrArray.h>
#include <irrTypes.h>
#include <vector2d.h>
#include <vector3d.h>

#include <string_view>
#include <vector>

namespace lib3d {

using PointList = std::vector<irr::core::vector3df>;
using UvList = std::vector<irr::core::vector2df>;

// Plan points "x,y;x,y;..." in plan units of 20 mm, with optional items "L" and "A": each point
// becomes (-0.2 x, height, 0.2 y). Later points are offsets from the first unless the last item
// is "A". A point equal to the one before it is dropped, then collinear points are removed.
[[nodiscard]] PointList ParsePlanPoints(std::string_view text, float height);

// As ParsePlanPoints, keeping collinear points.
[[nodiscard]] PointList ParsePlanOutline(std::string_view text, float height);

// Points "x,y,z;..." in millimetres: (0.01 x, 0.01 y, 0.01 z), axes and signs kept, nothing dropped.
[[nodiscard]] PointList ParseMmPoints(std::string_view text);

// Numbers separated by blanks, taken three (two) at a time, unscaled.
[[nodiscard]] PointList ParseVertexTriples(std::string_view text);
[[nodiscard]] UvList ParseUvPairs(std::string_view text);

// Integers separated by ";" (by blanks), each truncated to 16 bits. An empty text is one 0.
[[nodiscard]] irr::core::array<irr::u16> ParseIndexListSemicolon(std::string_view text);
[[nodiscard]] irr::core::array<irr::u16> ParseIndexListBlank(std::string_view text);

// Integers separated by ",". An empty text is one 0.
[[nodiscard]] irr::core::array<irr::s32> ParseIntList(std::string_view text);

// `ParseStarTriple`: sizes written "a*b*c" (the "PartsSpecs" of a product): each piece's leading
// digits read as C atoi does; a missing or empty piece is 0, pieces after the third are ignored.
[[nodiscard]] irr::core::vector3df ParseStarTriple(std::string_view text);

// Items "x,y,z;..." ("u,v;...") unscaled. Every item must hold exactly three (two) numbers, else
// the whole result is empty; an empty text gives an empty array.
[[nodiscard]] PointList ParseFloatGroups(std::string_view text);
[[nodiscard]] UvList ParseFloatPairs(std::string_view text);

// Walks the points with an anchor and a middle point and removes every middle point that spans
// an exactly zero area with the anchor and the next point. No tolerance; the closing edge from
// the last point back to the first is not tested.
void RemoveCollinearPoints(PointList& points);

}  // namespace lib3d
