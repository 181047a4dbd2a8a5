// A composition's curtain product file, a GBK file replaced whole; false, nothing written, only
// when the file cannot be saved.
#pragma once

#include <string_view>

namespace pugi {
class xml_node;
}

namespace lib3d {

class CComposeGroup;

// The curtain product element (Product): each cabinet as Parts, each part as ChildParts with
// its fabric, and a lace overlay as a further ChildParts.
void WriteProductElement(const CComposeGroup& composition, pugi::xml_node parent);
[[nodiscard]] bool WriteProductFile(const CComposeGroup& composition, std::string_view path);

}  // namespace lib3d
