// File dialog filters in the VCL/MFC form ("描述|*.ext;*.ex2|All|*.*") and file names as the
// Windows dialogs complete them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct FilterEntry {
    std::string description;            // as the dialog lists it
    std::vector<std::string> patterns;  // "*.ext"
};

// Splits "description|patterns|description|patterns..."; patterns are separated by ";".
// Entries without patterns (also a trailing description alone) are skipped.
[[nodiscard]] std::vector<FilterEntry> ParseVclFilter(std::string_view filter);

// A Windows mask as a case-insensitive Qt wildcard ("*.jpg" -> "*.[jJ][pP][gG]"): Windows
// lists "A.JPG" under "*.jpg". "*.*" matches every file, also those without a dot, so it is "*".
[[nodiscard]] std::string CaseInsensitivePattern(std::string_view pattern);

// The Qt name filters for a VCL filter, one per entry: the description followed by the
// case-insensitive patterns in parentheses ("图像文件 (*.jpg) (*.[jJ][pP][gG])"). Shown with
// QFileDialog::HideNameFilterDetails, the dialog lists exactly the VCL description (the
// original patterns where the description is empty).
[[nodiscard]] std::vector<std::string> ToQtNameFilters(std::string_view vclFilter);

// `path` with ".<defaultExt>" appended when its file name has no extension (what the Windows
// save dialog does with DefaultExt). Unchanged for an empty defaultExt.
[[nodiscard]] std::string ApplyDefaultExt(std::string_view path, std::string_view defaultExt);

// "\" separators of the system's own paths as "/" for the Qt dialogs.
[[nodiscard]] std::string ToSlashSeparators(std::string_view path);

}  // namespace platform::ui
