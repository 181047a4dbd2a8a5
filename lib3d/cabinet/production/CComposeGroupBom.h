// A composition's bill of materials and its one-composition SceneBOM file: GBK files replaced
// whole; false, nothing written, only when the file cannot be saved (a missing folder, say).
#pragma once

#include <string_view>

namespace pugi {
class xml_node;
}

namespace lib3d {

class CComposeGroup;

// The ComposeGroup element of the bill of materials, appended to `parent`: one SingleGroup per
// cabinet with its hardware and one production record per part. Numbers the parts of all
// cabinets "001", "002", ... in child order (their Id); drawer fronts are detached.
void WriteBomElement(CComposeGroup& composition, pugi::xml_node parent);
[[nodiscard]] bool WriteBom(CComposeGroup& composition, std::string_view path);
// A SceneBOM file of this composition alone: the boards are drilled afresh and the composition
// becomes "001".
[[nodiscard]] bool WriteSceneBom(CComposeGroup& composition, std::string_view path);

// What the bill of materials prices the composition at: the sum of price × count of its items.
[[nodiscard]] double CompositionPrice(const CComposeGroup& composition);

}  // namespace lib3d
