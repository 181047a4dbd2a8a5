// What the commands that write cabinet files share: the library folder of a kind, the save
// dialog, the picture beside a saved file, the room list and a model's own-material file.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

// The program folder + `base` + the kind, for a kind that is one plain name; none for a kind
// that could lead elsewhere ("..", separators, a drive).
[[nodiscard]] std::optional<std::string> KindFolder(std::string_view base, std::string_view kind);
// A group's own folder: "\定制产品\柜门\" + kind for "移门" and "掩门", else
// "\定制产品\功能件\" + kind.
[[nodiscard]] std::optional<std::string> GroupLibraryFolder(std::string_view kind);

// What a library file's save writes beside it.
enum class SavedBeside { Nothing, Picture };

// The save dialog of the library files (default extension "xml"); the file, and the picture
// beside it (PicturePathBeside) when one goes with it, replace what is there only after the
// one question naming them is answered Yes, No shows the dialog again. None when cancelled.
[[nodiscard]] std::optional<std::string> AskSavePath(std::string_view filter, std::string_view folder,
                                                     std::string_view fileName, SavedBeside beside);

// The ".jpg" beside a file: its path with the extension replaced.
[[nodiscard]] std::string PicturePathBeside(std::string_view file);
// A frame drawn and the 3D window saved as JPEG at the path: that frame shows the view as it
// stays, so a command that changes nothing after it needs no other.
void SaveViewJpeg(CabinetCommandContext& c, std::string_view path);

// `ListRoomNames`: the floors' room names joined by ","; every composition standing on a floor
// takes the floor's 1-based number as its room number.
[[nodiscard]] std::string ListRoomNames(CabinetCommandContext& c);

// The first line of the ".qvm" file beside a model part's file (".c3d" replaced), without its
// line end; empty without one.
[[nodiscard]] std::string ModelOwnMaterial(const CCabinetPart& model);

// The record's value when the text is a record ("&" after its first character), else the whole
// text for the path key and "" for the others.
[[nodiscard]] std::string PathOrRecordValue(std::string_view text, std::string_view key, bool pathKey);

}  // namespace lib3d
