// Elements the host hands in as part records (`name1`, `width1`, `length1`, ... with sizes in
// plan units, heights in mm) turned into plan objects, and the vector data of drawing blocks.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

// The object a part record describes, without a name yet (`kind` is the name's kind part):
// "PNG图块" for a ".png" file, "DWG图块" for block data without a model, else the element's
// `name1` (a model keeps its block data as its plan shape). An element
// without product text gets "PartsName" and "PSTypeName" of its `name1` when it is a block, so
// that its title stays known. Nothing, with `message`, when the name is missing or a size or
// position is not a finite number in range.
struct PartElement {
    std::string kind;
    PlanObject object;
};
[[nodiscard]] std::optional<PartElement> ReadPartRecord(std::string_view text, std::string& message);

// Whether an element's `file` is a model that 3D builds, not a drawing of its own (a ".png"
// picture or a ".qvw" block file).
[[nodiscard]] bool NamesModelFile(std::string_view file);

// Block data (`data`): polylines joined by "$", each "x,y" points joined by ";" in any unit; the
// drawing is stretched over the block's box. Nothing when it holds no line of two points or more.
[[nodiscard]] std::optional<std::vector<std::vector<PlanPoint>>> ReadBlockData(std::string_view text);

// The floor-plan underlay and picture blocks: filled rectangles whose file lies in "\户型图\".
[[nodiscard]] bool IsUnderlay(const PlanObject& object);

}  // namespace planmovie
