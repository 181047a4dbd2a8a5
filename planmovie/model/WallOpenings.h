// Doors, windows and openings set into straight free walls. An opening stands in a wall when its
// centre lies on the wall's centre line band and it is turned along the wall; the wall's
// `holedata` (the 3D walk's wall hole text: openings joined by ";", pairs joined by ",", mm)
// lists the openings standing in it, ordered along the wall. Sides and lengths as in PlanWall.h.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

// What the element is: a block's product type (else product name) from its `info`, else its
// kind name.
[[nodiscard]] std::string ElementTitle(const PlanObject& object);

// A box object whose title contains "门", "窗" or "开口".
[[nodiscard]] bool IsOpening(const PlanObject& object);

// Where an opening `width` plan units wide goes in a wall: on the centre line, kept inside the
// wall, turned along the wall (`rotation` the wall's direction on its right side, the room face,
// and a half turn more on the other side).
struct WallSeat {
    ObjectId wall = 0;
    PlanPoint centre;
    double rotation = 0;
    double thickness = 0;
};

// How far from a wall's face a placed or dragged opening still snaps into it, in plan units.
inline constexpr double OpeningReach = 15;

// The seat in the nearest straight free wall whose faces lie within `reach` plan units of `at`;
// nothing when no wall is that near.
[[nodiscard]] std::optional<WallSeat> SeatInWall(const PlanDocument& document, PlanPoint at, double width, double reach);

// Gives the record the seat: `xpos`, `ypos`, `rot` and the wall's thickness as `length`.
void SetSeat(protocol::PlanRecord& record, const WallSeat& seat);

// The wall the opening stands in. One look-up reads every wall: for many, OpeningHosts.
[[nodiscard]] std::optional<ObjectId> HostWall(const PlanDocument& document, const PlanObject& opening);

class WallGrid;

// The walls of a document read and indexed once by where they stand, for the walls of many
// openings: a look-up tests only the walls near the opening. Valid while the document does not
// change.
class OpeningHosts {
public:
    explicit OpeningHosts(const PlanDocument& document);
    ~OpeningHosts();
    OpeningHosts(const OpeningHosts&) = delete;
    OpeningHosts& operator=(const OpeningHosts&) = delete;

    // HostWall's answer.
    [[nodiscard]] std::optional<ObjectId> HostWall(const PlanObject& opening) const;

    // The walls tested as the host of an opening so far on this thread, by every look-up here
    // and in the edits: what finding hosts costs, counted.
    [[nodiscard]] static std::size_t WallTests();

private:
    std::unique_ptr<const WallGrid> grid;
};

// The wall's hole text from the openings standing in it: height, width, xpos (from the centre
// line's middle), inx and outx (from the middles of face 2 and face 1), zpos, qv2dname.
[[nodiscard]] std::string WallHoleText(const PlanDocument& document, const PlanObject& wall);

// Rewrites the `holedata` of the walls in `touched`, of the walls touched openings stand in, and
// of every wall whose listed openings are no longer those standing in it. Other walls keep
// their text as it is.
void RefreshWallHoles(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& touched);

// The door and window dialog's record of an opening: target (its plan name), width, height,
// zpos, hasbt, btheight, hasframe, framewidth (mm) and, standing in a wall, disleft and
// disright (whole mm from the wall's start and end to its sides).
[[nodiscard]] std::string OpeningDialogRecord(const PlanDocument& document, const PlanObject& opening);

// The dialog's answer applied to the opening as one edit: width, height, zpos, sill and casing,
// and the change of `disleft` or `disright` (mm) as a move along its wall. False with `message`
// when a value is not a number in range; nothing changes then.
[[nodiscard]] bool ApplyOpeningAnswer(PlanDocument& document, UndoStack& undo, ObjectId opening,
                                      std::string_view answer, std::string& message);

}  // namespace planmovie
