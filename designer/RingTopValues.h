// The ring-ceiling dialog's check and answer without its widgets. Lengths are whole millimetres.
#pragma once

#include <string>

namespace designer {

struct RingTopInput {
    std::string thick = "200";      // EditRingThick
    std::string depth = "650";      // EditRingDepth
    std::string lightDis = "2000";  // EditLightDis
    bool cao = true;                // "灯槽"
    bool topLight = false;          // "筒灯"
    bool topline = true;            // "顶角线"
};

// Either the answer text or, when a value is refused, the message that says why (the first
// failing check: thickness, width, spot-light spacing, in that order; the spacing is checked
// also without spot lights).
struct RingTopAnswer {
    std::string text;
    std::string refusal;
    [[nodiscard]] bool ok() const { return refusal.empty(); }
};

inline constexpr int MinRingSizeMm = 100;
inline constexpr int MinLightSpacingMm = 500;

[[nodiscard]] RingTopAnswer CheckRingTop(const RingTopInput& input);

}  // namespace designer
