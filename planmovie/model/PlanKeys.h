// Keys the editor writes that the 3D walk never reads (docs/plan-records.md lists them). None
// may begin with a key the walk reads, since the walk matches keys as prefixes.
#pragma once

#include <string_view>

namespace planmovie {

// `dimoff`: a dimension's line offset from its measured points, plan units, positive to the
// left of the first point looking at the second (dimension records measure their `array`).
// `joinl`, `joinr`: plan names of the walls joined at a wall's start and end; `drawside`: the
// line the wall was drawn along (-1 its room face, 1 its other face; none: its centre);
// `parent`: the "roomobj_<n>" of a wizard room's walls and floor; `RoomSumArea`: the floors'
// total area in square metres, on a settings record. `freeze`: "1" for an object the selection
// never picks; `text`, `fontname`, `fontsize`, `fontcolor`, `fontitalic`: a text's words and
// font; `hxsize`: the underlay's imported size; `data`, `bmpfw`, `bmpfh`: a block's drawing and a
// PNG block's pixel size; `pngfile`: the plan picture of a model added in 3D; `arrow`: "1" for a
// direction line. (`material3d` and `material3d1`, the materials 3D reported for a floor and a
// wall's faces, are read back by the walk, exactly.)
inline constexpr std::string_view EditorKeys[] = {
    "dimoff",    "joinl",      "joinr",  "drawside", "parent", "RoomSumArea", "freeze",     "text",
    "fontname",  "fontsize",   "fontcolor", "fontitalic", "hxsize", "data",   "bmpfw",      "bmpfh",
    "pngfile",   "arrow"};

}  // namespace planmovie
