// What a wardrobe's front is, for its name and picture: the row of full-height doors over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

class CComposeGroup;

// The doors over a composition's front: their kind ("掩门" or "移门") and count.
struct WardrobeFront {
    std::string kind;
    int count = 0;

    friend bool operator==(const WardrobeFront&, const WardrobeFront&) = default;
};

// The full-height doors of `composition` when there are some and all are of one kind; none
// otherwise.
[[nodiscard]] std::optional<WardrobeFront> FindWardrobeFront(const CComposeGroup& composition);

// `name` with the door count it states ("两门衣柜": a numeral before "门") made `count`: a
// Chinese numeral ("单", "两", "三" … "十") for up to ten, else digits, digits where the name
// had digits. A name that states no count, or a count below 1, leaves it as it is.
[[nodiscard]] std::string NameForDoorCount(std::string_view name, int count);

}  // namespace lib3d
