// Walls as the editor edits them: a centre line (straight, or an arc through a middle point), a
// thickness, a height and a base, the side the user drew, and the walls joined at each end (by
// plan name). Faces are mitred against the joined walls.
//
// Sides are seen along the wall from its start to its end on the plan (y down): the right face,
// offset by n = (-dy, dx), is face 2 of a free wall ("pl2".."pr2") and the `Larray` outline of a
// polyline wall; the 3D walk turns exactly that face towards the room. A chain drawn clockwise on
// the plan has its rooms on the right.
#pragma once

#include "planmovie/model/PlanObject.h"

#include <optional>
#include <string>
#include <vector>

namespace planmovie {

// The line the user drew along a wall (`DrawWallType`): its right face, its centre, its left face.
enum class DrawSide { Right = -1, Centre = 0, Left = 1 };

// 10 mm: the 3D walk skips shorter walls without a word.
constexpr double MinWallLength = 0.5;

struct PlanWall {
    PlanPoint start;
    PlanPoint end;
    std::optional<PlanPoint> middle;  // arc walls: a point of the arc between the ends
    double thickness = 6;             // plan units
    double height = 2800;             // mm
    double base = 0;                  // mm
    DrawSide drawSide = DrawSide::Centre;
    std::string joinStart;            // plan name of the wall joined at the start, "" none
    std::string joinEnd;

    [[nodiscard]] bool Arc() const { return middle.has_value(); }
    // The centre line: both ends, or the arc sampled in an even number of pieces.
    [[nodiscard]] std::vector<PlanPoint> CentreLine() const;
    [[nodiscard]] double Length() const;
    // The unit direction leaving that end into the wall.
    [[nodiscard]] PlanPoint DirectionAt(bool atStart) const;
};

// A wall joined at one end: the direction leaving the shared point along it, and its thickness.
struct JoinedEnd {
    PlanPoint direction;
    double thickness = 0;
};

struct WallFaces {
    std::vector<PlanPoint> right;  // from the start end to the end end
    std::vector<PlanPoint> left;
};

[[nodiscard]] WallFaces ComputeFaces(const PlanWall& wall, const std::optional<JoinedEnd>& atStart,
                                     const std::optional<JoinedEnd>& atEnd);

// The wall an object's record describes: free walls by their faces, polyline walls by outlines
// of equal length that are straight (two points) or an arc (an odd count on one circle).
// Nothing for other objects and for polyline walls the editor cannot keep as they are.
[[nodiscard]] std::optional<PlanWall> ReadWall(const PlanObject& object);

// Writes the wall into its record: the face keys, position, size and the editor's keys for a
// free wall; `Larray`, `Rarray` and `thick` for a polyline wall; a join makes "xl"/"xr" "1".
// `joinedStart`/`joinedEnd` say whether the ends were met by a joined wall.
void WriteWall(protocol::PlanRecord& record, const PlanWall& wall, const WallFaces& faces, bool joinedStart, bool joinedEnd);

// A new record of the wall's kind ("自由墙" or "多义墙") under `name`.
[[nodiscard]] PlanObject NewWallObject(const std::string& name, const PlanWall& wall);

// Plane helpers in plan units.
[[nodiscard]] PlanPoint RightNormal(PlanPoint direction);
[[nodiscard]] PlanPoint Unit(PlanPoint vector);
// Where the lines a + s*u and b + t*v meet; nothing when they are (nearly) parallel.
[[nodiscard]] std::optional<PlanPoint> LinesMeet(PlanPoint a, PlanPoint u, PlanPoint b, PlanPoint v);
// The drawn line moved sideways, piece by piece (`offsets[i]` along the right normal of piece i),
// the pieces meeting where their moved lines cross.
[[nodiscard]] std::vector<PlanPoint> OffsetLine(const std::vector<PlanPoint>& points, const std::vector<double>& offsets,
                                                bool closed);

}  // namespace planmovie
