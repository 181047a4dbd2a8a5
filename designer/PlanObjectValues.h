// The small plan dialogs without their widgets: the select-by-name list, the door and window
// answer and the object-to-wall distances. Lengths are millimetres.
#pragma once

#include "designer/Upubfuntion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// ---- Select by name: the filter boxes in the order of ObjectCategory.
enum class ObjectCategory { Room, Xwall, Parts, BiaoZhu, Shape, Hide, Freewall, Floor };
inline constexpr int ObjectCategoryCount = 8;

struct SelByNameRow {
    std::string text;
    int number = -1;  // the object's number minus one; -2 for a record without a number
};

struct SelByNameFilter {
    std::array<bool, ObjectCategoryCount> shown{true, true, true, true, true, true, true, true};
    bool tree = false;  // "父子关系": top-level objects, each followed by its children
};

[[nodiscard]] ObjectCategory ClassifyPlanObject(std::string_view record);
[[nodiscard]] std::vector<SelByNameRow> BuildSelByNameRows(const StringList& records, const SelByNameFilter& filter);

// ---- Door and window.
struct WindoorValues {
    std::string width, height, zpos;
    bool hasbt = true;
    std::string btheight = "20";
    bool hasframe = true;
    std::string framewidth = "100";
    bool distanceEnabled = false;  // both ends' distances are known
    std::string disleft = "0", disright = "0";
};

// The controls as the record sets them; `current` keeps what the record does not set.
[[nodiscard]] WindoorValues ReadWindoorRecord(std::string_view record, WindoorValues current = {});
// The answer for the movie; nullopt when a changed distance or the record's one is no number.
[[nodiscard]] std::optional<std::string> WriteWindoorAnswer(std::string_view record, const WindoorValues& values,
                                                            bool leftChosen);

// ---- Object-to-wall distance. Sides: B 1, F 2, L 3, R 4.
struct WallPosValues {
    int objectWidth = 0, objectLength = 0;
    int spanBackFront = 0, spanLeftRight = 0;
    std::array<std::string, 4> text{"0", "0", "0", "0"};  // B, F, L, R
    std::array<bool, 4> enabled{true, true, true, true};
};

// Refills the values from a record; the sizes and spans stay when the record does not supply them.
void ReadWallPosRecord(WallPosValues& values, std::string_view record);
// Applies one side's text (clamped to its span, the opposite side follows) and returns the text
// to send; nullopt when the side's text is no whole number.
[[nodiscard]] std::optional<std::string> ApplyWallPosSide(WallPosValues& values, int side);

}  // namespace designer

namespace designer {

// ---- The quick room dialog: its texts as typed, in mm.
struct RoomWizardInput {
    bool lShape = false;
    bool onAxes = false;  // "中轴": the sides are measured on the wall axes
    std::string height, a, b, c, d, rotation, thick;
};

// The movie variable and its value for the room; nullopt when a size is no whole number.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> RoomWizardCommand(const RoomWizardInput& input);

}  // namespace designer
