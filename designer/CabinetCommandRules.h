// The items of the 定制 menu, apart from the main form: each sends one 3D library command whose
// text it builds from the kept selection text and what the user answered (the wardrobe dialog's
// fields, or a file chosen in the cabinet library "\定制产品\").
#pragma once

#include "protocol/HostProtocol.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// The user's answers as record pairs, in the order they are sent.
using CabinetAnswers = std::vector<std::pair<std::string, std::string>>;

// Where an item's answers come from.
enum class CabinetAsk { WardrobeDialog };

struct CabinetCommandRow {
    const char* name;     // the menu item's object name
    const char* caption;
    int command;          // the 3D library command the item sends
    CabinetAsk ask;
    // The command text from the selection text and the answers.
    std::string (*text)(std::string_view selection, const CabinetAnswers& answers);
};

[[nodiscard]] std::span<const CabinetCommandRow> CabinetCommandRows();

// "WallNodeID=" with the selection's `NodeID` (empty when nothing is selected: the library then
// does nothing), then each answer as "&key=value".
[[nodiscard]] std::string WardrobeCommandText(std::string_view selection, const CabinetAnswers& answers);

// What the wardrobe dialog asks, as answers: the template (a path under the program folder,
// "\定制产品\整体衣柜\..."), sizes in mm, dividers, shelf rows, style code, end of the wall
// (1 first, 2 second) and the distance from it in mm.
struct WardrobeChoice {
    std::string templateFile;
    int width = 2400;
    int height = 2400;
    int depth = 600;
    int countX = 0;
    int countY = 0;
    int styleType = 0;
    int posType = 1;
    int distance = 0;
};
[[nodiscard]] CabinetAnswers WardrobeAnswers(const WardrobeChoice& choice);

// The templates a wardrobe may be made from: the ".xml" files of "\定制产品\整体衣柜\" as
// program-folder paths, sorted; none when the folder is missing.
[[nodiscard]] std::vector<std::string> WardrobeTemplates();

}  // namespace designer
