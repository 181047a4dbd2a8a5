// The 3D page's rules that need no window: the change lists of the library's reports, the
// selection tips, the plan pictures of models added in 3D, the palette drop record, the snapshot
// size and the name a saved view picture gets.
#pragma once

#include "designer/Upubfuntion.h"

#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace designer {

// The records of an `AllQv2Data` or `AllFloorMap` report: the text after its first "!" without
// its last character (the list's closing "!"); with no "!" the whole text without its last one.
[[nodiscard]] std::string ReportedRecords(std::string_view eventText);

// The material list of an `AllMatData` report: everything after the first "!"; nothing when the
// text holds none.
[[nodiscard]] std::optional<std::string> ReportedMaterials(std::string_view eventText);

// One of the eight selection tips; `colour` is a Windows colour value, none for the status line's
// default colour.
struct SelectionTip {
    const char* text;
    std::optional<std::uint32_t> colour;
};
inline constexpr int SelectionTipCount = 8;
[[nodiscard]] const SelectionTip& SelectionTipAt(int counter);

// The caption of the object panel for a selection: the first non-empty of `FaceName`, `ObjName`,
// `PartsName`, else "物体属性".
[[nodiscard]] std::string SelectionCaption(std::string_view selectionText);

// Each record with an empty `qv2dname` and a `filename` gets the first of the model's plan
// pictures that exists (PNG: "&pngfile=..&bmpfw=..&bmpfh=.." with its size; block: "&data=").
[[nodiscard]] std::string RebuildPlanRecords(std::string_view text, std::string_view appDir);

// The 5046 record of a palette element: its model under "\elements\objects\" and the sizes of
// its quva3d.ini entry ("width*length*height*above floor"; missing or unreadable numbers keep
// 1000, 1000, 1000 and 0), the first two times 0.05, all in single precision.
[[nodiscard]] std::string DropRecord(std::string_view appDir, std::string_view caption, std::string_view sizes);
// The same for the element at `element` (its path without extension): its model is element + ".c3d".
[[nodiscard]] std::string DropRecordAt(std::string_view element, std::string_view sizes);

// A snapshot 400 pixels wide and trunc(400 * h / w) high, at least 1.
[[nodiscard]] QSize SnapshotSize(QSize captured);

// The chosen name in lower case with the extension the chosen filter (1 JPEG, 2 bitmap) needs.
[[nodiscard]] std::string SavedPictureName(std::string_view chosen, int filterIndex);

}  // namespace designer
