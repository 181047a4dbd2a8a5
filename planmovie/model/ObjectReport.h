// What the editor tells the host about objects: their sizes and place in mm, the record of the
// selection message, the colour and font of the selected object, and the list of the select by
// name dialog.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace planmovie {

// An object's figures as the host shows and edits them: mm, degrees. Boxes: their width, length
// and turn; straight walls: length along the wall, thickness, direction; others: their bounds.
// `x`, `y` the centre; `height` from `zheight`, `z` from `zpos`.
struct ObjectFigures {
    double width = 0, length = 0, height = 0;
    double x = 0, y = 0, z = 0;
    double rotation = 0;
};
[[nodiscard]] ObjectFigures FiguresOf(const PlanObject& object);

// The selection message: objname, objtype (the record's `type`), width, length, height, xpos,
// ypos, zpos (mm), zrot (degrees), NodeID when the object has one, and the product keys of its
// `info`.
[[nodiscard]] std::string PartsMessageText(const PlanObject& object);

// The key that holds an object's colour, a Windows value: `wbmpc` for walls, straight wall
// pieces and columns, `fontcolor` for texts, `col` otherwise.
[[nodiscard]] std::string_view ColourKey(const PlanObject& object);
// The object's colour as RRGGBB; nothing when it has none.
[[nodiscard]] std::optional<std::uint32_t> ObjectColour(const PlanObject& object);

// Texts and dimensions carry a font.
[[nodiscard]] bool HasFont(const PlanObject& object);

// The select by name list: records "name<N>=..&file<N>=..&visible<N>=..&parent<N>=.." joined by
// "!", N from 1; a wizard room is listed as "roomobj_<n>" before its first member, its walls and
// floor as its children. `entries[N - 1]` are the objects entry N stands for.
struct NameList {
    std::string text;
    std::vector<std::vector<ObjectId>> entries;
};
[[nodiscard]] NameList SelectByNameList(const PlanDocument& document);

}  // namespace planmovie
