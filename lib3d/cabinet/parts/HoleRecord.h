// One drill hole or groove in a board, and the twelve hole kinds whose sizes the production
// settings can change.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace lib3d {

class CCabinetPart;
class CLink;

inline constexpr const char* kGrooveName = "开槽";

// X, Y are mm on the face given by Face (0, 1 the large faces, 2..5 the edges). A groove
// (Name "开槽") also uses the start and end points, Width and Length.
struct HoleRecord {
    double X = 0.0;
    double Y = 0.0;
    int Face = 0;
    std::string Name;
    double Diameter = 0.0;  // the groove's width for a groove
    double Depth = 0.0;
    double KindOffset = 0.0;
    CCabinetPart* Part = nullptr;  // the board drilled; it owns the hole
    std::weak_ptr<CLink> Link;     // the connector that made it, possibly another board's
    double XE = 0.0;
    double YE = 0.0;
    double XA = 0.0;
    double YA = 0.0;
    double Width = 10.0;
    double Length = 0.0;

    [[nodiscard]] bool IsGroove() const { return Name == kGrooveName; }
};

enum class HoleKind {
    Rod,         // 连杆水平孔
    Cam,         // 大柄孔
    Insert,      // 胶粒孔
    HeavyRod,    // 连杆水平孔LJ1
    HeavyCam,    // 大柄孔LJ1
    HeavyNut,    // 螺母孔LJ1
    DowelEdge,   // 木榫水平孔
    DowelFace,   // 木榫垂直孔
    ShelfPin,    // 活层孔
    HingeCup,    // 门铰孔
    TwinCam,     // 大柄孔 of the two-in-one fitting
    System,      // 系统孔
};
inline constexpr std::size_t kHoleKindCount = 12;
using HoleKindTable = std::array<HoleRecord, kHoleKindCount>;

// The kinds with their built-in names, diameters, depths and offsets.
[[nodiscard]] HoleKindTable DefaultHoleKinds();
// The run-wide kind table, as the settings file left it.
[[nodiscard]] HoleKindTable& HoleKinds();
[[nodiscard]] HoleRecord& HoleKindRecord(HoleKind kind);
// A new hole of that kind in `part`, made by `link`, at (x, y) on `face`.
[[nodiscard]] std::unique_ptr<HoleRecord> MakeKindHole(HoleKind kind, double x, double y, int face,
                                                       CCabinetPart& part, const std::shared_ptr<CLink>& link);

}  // namespace lib3d
