// The items of the 定制 menu, apart from the main form: each sends one 3D library command whose
// text it builds from the kept selection text and what the user answered (the wardrobe dialog's
// fields, or a file chosen in the cabinet library "\定制产品\"); and the 定制产品 palette: its
// folders, its elements and the command a drop of one on the 3D view sends.
#pragma once

#include "protocol/HostProtocol.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// The user's answers as record pairs, in the order they are sent.
using CabinetAnswers = std::vector<std::pair<std::string, std::string>>;

// Where an item's answers come from.
enum class CabinetAsk { WardrobeDialog, FrameSetDialog, Nothing, RoomSizeDialog };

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

// "NodeID" of the selection, then the chosen set as "FrameGroup" and the selection's door and
// track types (a hinged door's are ignored by the library).
[[nodiscard]] std::string FrameSetCommandText(std::string_view selection, const CabinetAnswers& answers);
[[nodiscard]] CabinetAnswers FrameSetAnswers(std::string_view setName);

// The answers alone as "key=value" pairs joined by "&" (the room size); the selection is not
// sent.
[[nodiscard]] std::string AnswersCommandText(std::string_view selection, const CabinetAnswers& answers);

// The names of the frame sets in "\定制产品\柜门\边框组合.xml" that a door of the selection can
// take: the hinged list for "掩门", else the list of its door and track types (1 when not given);
// the names of every list, once each, when the selection is no door. In file order; none when the
// file does not load.
[[nodiscard]] std::vector<std::string> FrameSetNames(std::string_view selection);

// ---- The 定制产品 palette. A folder is named below "\定制产品\" ("柜门\移门").

// A palette drop: the elements of the folder (a trailing "\*" takes its every subfolder) are
// sent with this 3D library command and their template's whole path.
struct CabinetDropRow {
    const char* folder;
    int command;
};
[[nodiscard]] std::span<const CabinetDropRow> CabinetDropRows();
// The command of the first row that takes the folder; nothing when none does.
[[nodiscard]] std::optional<int> CabinetDropCommand(std::string_view folder);

// The folders the palette offers: those of "\定制产品\" and of its subfolders that a drop row
// takes, sorted; none when the library folder is missing.
[[nodiscard]] std::vector<std::string> CabinetPaletteFolders();

// One element of a folder: a template ".xml" file, its caption (the file's title) and the
// ".jpg" beside it ("" when it has none), both as program-folder paths.
struct CabinetElement {
    std::string caption;
    std::string file;
    std::string picture;
};
[[nodiscard]] std::vector<CabinetElement> CabinetPaletteElements(std::string_view folder);

}  // namespace designer
