// Wizard rooms.
#include "planmovie/model/RoomWizard.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanRooms.h"
#include "planmovie/model/WallEdits.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planmovie {

namespace {

// Turns the wizard's input into walls and a floor on the plan. The text is read into sides, height
// and turn, and the first check that fails ends the reading with its message. RoomShape builds the
// inner outline; it serves as the size check while reading and as the base for walls and floor
// when the room is made. CreateWizardRoom does not check the room again, so it needs one that
// passed the reading. Sides and thickness stay in mm until it scales them to plan units; the
// height is handed on unscaled.
bool ReadNumber(const protocol::PlanRecord& record, std::string_view key, double& value)
{
    return platform::text::TryParseDouble(record.Value(key), value);
}

}  // namespace

std::vector<PlanPoint> RoomShape(RoomShapeKind kind, const RoomSides& s, int turn)
{
    std::vector<PlanPoint> outline;
    if (kind == RoomShapeKind::Rectangle) {
        if (s.a <= 0 || s.b <= 0)
            return {};
        outline = {{0, 0}, {s.a, 0}, {s.a, s.b}, {0, s.b}};
    } else {
        // With `d` equal to `b` there would be no notch left, and two corners would fall on the
        // same point.
        if (s.a <= 0 || s.b <= 0 || s.c <= 0 || s.d <= 0 || s.b - s.d <= 0)
            return {};
        outline = {{0, 0}, {s.a + s.c, 0}, {s.a + s.c, s.d}, {s.a, s.d}, {s.a, s.b}, {0, s.b}};
    }
    // Folds a turn into 0 to 3 quarters, negative ones too: -90 gives -1, then 3; 450 gives 5,
    // then 1.
    const int quarters = ((turn / 90) % 4 + 4) % 4;
    for (int q = 0; q < quarters; ++q)
        for (PlanPoint& p : outline)
            p = {-p.y, p.x};
    // Turning about (0, 0) moves the outline off the origin: 3000 by 2000 turned once spans x from
    // -2000 to 0 and is shifted right by 2000. Adding 0.0 makes a plain 0 of a -0.0 left by the
    // negation.
    const PlanRect bounds = BoundsOf(outline);
    for (PlanPoint& p : outline)
        p = {p.x - bounds.left + 0.0, p.y - bounds.top + 0.0};
    return outline;
}

std::optional<WizardRoom> ReadWizardRoom(RoomShapeKind kind, std::string_view text, double thickness,
                                         std::string& message)
{
    const protocol::PlanRecord record = protocol::PlanRecord::Parse(text);
    WizardRoom room;
    room.kind = kind;
    room.thickness = thickness;
    double turn = 0;
    // A rectangle's `rot` is not read, so its turn stays 0; an L shape must have one that parses.
    const bool read = kind == RoomShapeKind::Rectangle
                          ? ReadNumber(record, "length", room.sides.a) && ReadNumber(record, "width", room.sides.b)
                          : ReadNumber(record, "sidea", room.sides.a) && ReadNumber(record, "sideb", room.sides.b)
                                && ReadNumber(record, "sidec", room.sides.c) && ReadNumber(record, "sided", room.sides.d)
                                && ReadNumber(record, "rot", turn);
    if (!read || !ReadNumber(record, "height", room.height)) {
        message = "房间尺寸不是数字。";
        return std::nullopt;
    }
    // Whole quarter turns only; a turn beyond an int is none, and casting it would overflow.
    const bool quarter = std::abs(turn) <= std::numeric_limits<int>::max() && std::trunc(turn) == turn
                         && static_cast<int>(turn) % 90 == 0;
    if (!quarter) {
        message = "转角只能是0、90、180或270。";
        return std::nullopt;
    }
    // Kept as read: -90 or 450 also get this far, and RoomShape folds them.
    room.turn = static_cast<int>(turn);
    if (RoomShape(kind, room.sides, room.turn).empty()) {
        message = kind == RoomShapeKind::Rectangle ? "房间的边长必须大于0。"
                                                   : "房间的边长必须大于0，且D边要小于B边。";
        return std::nullopt;
    }
    if (room.height <= 0 || room.thickness <= 0) {
        message = "房高和墙厚必须大于0。";
        return std::nullopt;
    }
    return room;
}

ObjectId CreateWizardRoom(PlanDocument& document, UndoStack& undo, const WizardRoom& room, PlanPoint at)
{
    std::vector<PlanPoint> outline = RoomShape(room.kind, room.sides, room.turn);
    for (PlanPoint& p : outline)
        p = {at.x + protocol::MmToPlanUnits(p.x), at.y + protocol::MmToPlanUnits(p.y)};
    const double thickness = protocol::MmToPlanUnits(room.thickness);

    // Drawn along the room faces: the centre lines lie half a thickness outside, to the left.
    const std::vector<PlanPoint> centre =
        OffsetLine(outline, std::vector<double>(outline.size(), -thickness / 2), true);
    std::vector<PlanWall> walls;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        PlanWall wall;
        wall.start = centre[i];
        // The last wall wraps round to the first point and closes the ring.
        wall.end = centre[(i + 1) % centre.size()];
        wall.thickness = thickness;
        wall.height = room.height;
        wall.drawSide = DrawSide::Right;
        walls.push_back(wall);
    }
    NameSource names(document);
    protocol::PlanRecord parent;
    parent.Set(ParentKey, names.NextRoomObject());

    PlanEdit edit(document, undo);
    (void)AddJoinedWalls(document, edit, std::move(walls), true, parent);
    // The floor takes the inner outline, not the centre lines, so it ends at the room faces of the
    // walls.
    PlanObject floor = NewFloorObject(NameSource(document).Next("地面"), outline, {room.height, 0, std::nullopt});
    floor.record.Set(ParentKey, parent.Value(ParentKey));
    const ObjectId floorId = edit.Add(std::move(floor));
    // Runs once the floor is in and before Commit, so that what it changes through the edit falls
    // into the same undo step.
    UpdateRoomSumArea(document, edit);
    (void)edit.Commit();
    return floorId;
}

}  // namespace planmovie
