// Outline objects the drawing tools write: ceilings and platforms (`实多义线` of `type` 1 and 2),
// lines (`多义线`, type 0), pipes (`多义线管道`, type 6), circular ceilings (`圆形吊顶`) and the
// openings cut into a ceiling's or platform's `holestr`. Arcs are written as points.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace planmovie {

// The `type` of a polyline object.
enum class OutlineType { Line = 0, Ceiling = 1, Platform = 2, Opening = 3, Pipe = 6 };

struct OutlineStyle {
    double thickness = 2;                 // mm (lines and pipes: their width)
    double base = 2600;                   // mm, `zpos`
    double height = 200;                  // mm, `zheight`
    std::optional<std::uint32_t> colour;  // Windows value for `col`
};

// 48 points on the circle, the first at angle 0.
[[nodiscard]] std::vector<PlanPoint> CirclePoints(PlanPoint centre, double radius);
// The arc from `start` through `middle` to `end` as points (both ends included); the straight
// piece when the three points are on one line.
[[nodiscard]] std::vector<PlanPoint> ArcPoints(PlanPoint start, PlanPoint middle, PlanPoint end);

// Whether an outline can become an area: three points or more and more than one square plan unit
// (the 3D side drops anything smaller without a word).
[[nodiscard]] bool AreaOutline(const std::vector<PlanPoint>& outline);

// A polyline object of the type under `name`: absolute `array`, `type`, `closed`, and for areas
// the signed `area`; heights for ceilings, platforms and pipes, `thick` for lines and pipes.
[[nodiscard]] PlanObject NewOutlineObject(const std::string& name, OutlineType type,
                                          const std::vector<PlanPoint>& points, bool closed,
                                          const OutlineStyle& style);
[[nodiscard]] PlanObject NewCircularCeiling(const std::string& name, PlanPoint centre, double radius,
                                            const OutlineStyle& style);

// The ceiling or platform (type 1 or 2; only `type` when given) whose outline holds the whole
// opening, the innermost when several do, never `except`; nothing when none does.
[[nodiscard]] std::optional<ObjectId> EnclosingSlab(const PlanDocument& document, const std::vector<PlanPoint>& opening,
                                                    std::optional<OutlineType> type = {}, ObjectId except = 0);
// Appends the opening to that slab's `holestr` in the edit; false when no slab holds it.
bool AddOpening(PlanDocument& document, PlanEdit& edit, const std::vector<PlanPoint>& opening,
                std::optional<OutlineType> type = {}, ObjectId except = 0);

// Edits of a selected outline, each one edit; false with `message` when the outline cannot take
// it (nothing changes then).
// Closes or opens a line or pipe; ceilings and platforms stay closed.
bool SetOutlineClosed(PlanDocument& document, UndoStack& undo, ObjectId id, bool closed, std::string& message);
// The settings dialog's outline kinds 0 to 4: a line, a platform, a ceiling, or an opening into
// the ceiling (3) or platform (4) around it, which the outline then becomes.
bool SetOutlineKind(PlanDocument& document, UndoStack& undo, ObjectId id, int kind, std::string& message);
// Moves vertex `index` to x (or y) in mm.
bool SetOutlineVertex(PlanDocument& document, UndoStack& undo, ObjectId id, std::size_t index, bool x,
                      double millimetres, std::string& message);
// Turns a line into a direction line (an arrow at its end) and back.
bool ToggleArrow(PlanDocument& document, UndoStack& undo, ObjectId id);
// The section dialog's answer ("sectfile=..&sectw=..&secth=..&light=0|1"; "sectfile=" alone
// takes the section off) on an outline or circular ceiling.
bool SetSection(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view answer, std::string& message);

}  // namespace planmovie
