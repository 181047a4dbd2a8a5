// A wardrobe's front read from its doors, and the door count its name states.
#include "lib3d/cabinet/compose/WardrobeFronts.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// Summarises the full-height doors of a composition as one kind and a count, and rewrites the door
// count inside a name. The two public functions share no state and do not call each other; the
// count from FindWardrobeFront is of the sort NameForDoorCount takes. Both numeral lookups go
// through the one table below, by text when reading a name and by number when writing it.
constexpr std::string_view kDoorWord = "门";
// The numerals a name may state its door count with; the first of each count is written.
constexpr std::array<std::pair<std::string_view, int>, 13> kNumerals{{{"单", 1},
                                                                     {"一", 1},
                                                                     {"两", 2},
                                                                     {"二", 2},
                                                                     {"双", 2},
                                                                     {"三", 3},
                                                                     {"四", 4},
                                                                     {"五", 5},
                                                                     {"六", 6},
                                                                     {"七", 7},
                                                                     {"八", 8},
                                                                     {"九", 9},
                                                                     {"十", 10}}};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string ChineseNumeral(int count)
{
    // The search stops at the first row with the count, so 2 gives "两" and never "二" or "双"; 11
    // has no row and comes out as the digits "11".
    const auto found = std::ranges::find(kNumerals, count, &std::pair<std::string_view, int>::second);
    return found == kNumerals.end() ? std::to_string(count) : std::string(found->first);
}

}  // namespace

std::optional<WardrobeFront> FindWardrobeFront(const CComposeGroup& composition)
{
    std::vector<CGuiGroup*> doors;
    composition.CollectFullHeightDoors(doors);
    if (doors.empty())
        return std::nullopt;
    // Reading the front element relies on the empty check above. The first door sets the kind, and
    // a single door of another kind means no front is reported.
    const std::string& kind = doors.front()->GoodsType;
    if (!std::ranges::all_of(doors, [&](const CGuiGroup* door) { return door->GoodsType == kind; }))
        return std::nullopt;
    return WardrobeFront{kind, static_cast<int>(doors.size())};
}

std::string NameForDoorCount(std::string_view name, int count)
{
    if (count < 1)
        return std::string(name);
    // A "门" with no count before it is passed over, and the first one with a count is rewritten
    // and ends the search. With count 3, "木门两门衣柜" skips the "门" after "木" and becomes "木门三门衣柜".
    for (std::size_t at = name.find(kDoorWord); at != std::string_view::npos; at = name.find(kDoorWord, at + 1)) {
        std::size_t start = at;
        // Walks back over the whole run of digits, so "12门" with count 3 becomes "3门" and not
        // "13门".
        while (start > 0 && IsDigit(name[start - 1]))
            --start;
        std::string numeral;
        if (start < at) {
            numeral = std::to_string(count);
        } else {
            const std::string_view before = name.substr(0, at);
            const auto stated = std::ranges::find_if(kNumerals, [&](const auto& n) { return before.ends_with(n.first); });
            if (stated == kNumerals.end())
                continue;
            // A Chinese numeral takes several bytes, so the start moves back by the matched text's
            // length, not by one.
            start = at - stated->first.size();
            numeral = ChineseNumeral(count);
        }
        return std::string(name.substr(0, start)) + numeral + std::string(name.substr(at));
    }
    return std::string(name);
}

}  // namespace lib3d
