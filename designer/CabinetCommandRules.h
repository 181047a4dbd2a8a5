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

// Where an item's answers come from: a dialog of ours, a file dialog, or nothing (the item sends
// its text at once; the library asks for itself or works on the selection).
enum class CabinetAsk {
    WardrobeDialog,
    FrameSetDialog,
    SizeDialog,
    RoomSizeDialog,
    Nothing,
    BomFile,
    ProjectFile,
    CompositionFile,
    OrderFolder,
};

struct CabinetCommandRow {
    const char* name;     // the menu item's object name
    const char* caption;
    int command;          // the 3D library command the item sends
    CabinetAsk ask;
    // The command text from the selection text and the answers.
    std::string (*text)(std::string_view selection, const CabinetAnswers& answers);
};

[[nodiscard]] std::span<const CabinetCommandRow> CabinetCommandRows();

// Whether the selection is a cabinet or a part of one (a door, drawer, board, trim).
[[nodiscard]] bool SelectsCabinet(std::string_view selection);
// Whether the selection is a piece of a wall: either face, its top, an end or the piece under a
// raised wall (the library stands a wardrobe on the wall's face into the room).
[[nodiscard]] bool SelectsWall(std::string_view selection);
// What the user is told when the selection does not suit the item ("" when it does): the
// wardrobe stands against a picked wall, the cabinet's own items need a cabinet or a part of
// one, the drawer settings a drawer.
[[nodiscard]] std::string CabinetSelectionRefusal(const CabinetCommandRow& row, std::string_view selection);

// The file dialog of a file-asking item: save or open, its filter, its initial folder (a
// program-folder path) and what the file is called in messages.
struct CabinetFileAsk {
    bool save = true;
    const char* filter = "";
    const char* folder = "";
    const char* kind = "";
};
[[nodiscard]] CabinetFileAsk CabinetFileRequest(CabinetAsk ask);
// The files the order command writes under the program folder, and the name each takes in the
// folder the user chose: the bill of materials the chosen name, the others their own beside it.
struct OrderFile {
    std::string written;  // a program-folder path
    std::string copy;     // the path in the chosen folder
};
[[nodiscard]] std::vector<OrderFile> OrderFileCopies(std::string_view chosen);

// The chosen file as the item's answers: "XmlFile", and for the bill of materials "ShowLink" 1.
[[nodiscard]] CabinetAnswers CabinetFileAnswers(CabinetAsk ask, std::string_view path);

// Nothing: the library takes the selection it keeps.
[[nodiscard]] std::string NoCommandText(std::string_view selection, const CabinetAnswers& answers);
// The answers alone, "key=value" joined by "&".
[[nodiscard]] std::string AnswersCommandText(std::string_view selection, const CabinetAnswers& answers);

// Items that ask nothing: "1" corrects the selected wardrobe (the library asks first), "0" puts
// closing boards on every side of it.
[[nodiscard]] std::string AutoCorrectCommandText(std::string_view selection, const CabinetAnswers& answers);
[[nodiscard]] std::string ClosingBoardsCommandText(std::string_view selection, const CabinetAnswers& answers);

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

// "NodeID" of the selection, then each answer as "&key=value" (the library then changes the
// composition the node stands in).
[[nodiscard]] std::string SelectedNodeCommandText(std::string_view selection, const CabinetAnswers& answers);

// The names of the frame sets in "\定制产品\柜门\边框组合.xml" that a door of the selection can
// take: the hinged list for "掩门", else the list of its door and track types (1 when not given);
// the names of every list, once each, when the selection is no door. In file order; none when the
// file does not load.
[[nodiscard]] std::vector<std::string> FrameSetNames(std::string_view selection);

// ---- The 定制产品 palette. A folder is named below "\定制产品\" ("柜门\移门").

// A palette drop: the elements of the folder (a trailing "\*" takes its every subfolder) are
// sent with this 3D library command and their template's whole path, or the text `text` makes
// of that path for a command that reads a record.
struct CabinetDropRow {
    const char* folder;
    int command;
    std::string (*text)(std::string_view path) = nullptr;
};
[[nodiscard]] std::span<const CabinetDropRow> CabinetDropRows();
// The text a drop of the element (its whole path) of the folder sends.
[[nodiscard]] std::string CabinetDropText(std::string_view folder, std::string_view path);
// A waist line across wall panelling: "SectFile=" the section's path "&PosType=-1".
[[nodiscard]] std::string WaistLineDropText(std::string_view path);
// A column cap: the record of its model template's "Object" ("name", "width", "length",
// "height", "angle", "modelfile", "LinkCode"); "" when the template does not load.
[[nodiscard]] std::string ColumnCapDropText(std::string_view path);
// The command of the first row that names the folder, else of the first row that takes it by a
// trailing "\\*"; nothing when none does.
[[nodiscard]] std::optional<int> CabinetDropCommand(std::string_view folder);
// The command a drop of the element (a program-folder path) of the folder sends: the folder's,
// except that a composition goes only when its `GoodsType` is "顶柜" or holds "圆弧柜".
[[nodiscard]] std::optional<int> CabinetDropCommandForFile(std::string_view folder, std::string_view file);

// The folders the palette offers: those of "\定制产品\" and of its subfolders that a drop row
// takes, sorted; none when the library folder is missing.
[[nodiscard]] std::vector<std::string> CabinetPaletteFolders();

// The name the palette shows for a folder: the waist-line sections of wall panelling
// ("护墙板\sects") as "护墙板\腰线"; any other folder as it is named.
[[nodiscard]] std::string CabinetFolderCaption(std::string_view folder);

// One element of a folder: a template ".xml" file, its caption (the file's title) and the
// ".jpg" beside it ("" when it has none), both as program-folder paths.
struct CabinetElement {
    std::string caption;
    std::string file;
    std::string picture;
};
[[nodiscard]] std::vector<CabinetElement> CabinetPaletteElements(std::string_view folder);

}  // namespace designer
