// Wall edits with their joins.
#include "planmovie/model/WallEdits.h"

#include "planmovie/model/PlanNames.h"

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

// Edits walls through a PlanEdit and keeps the walls joined to them in step. An edit writes the
// new centre lines and join names first, then calls RefreshWalls, which works out the mitred faces
// from the joins as they then stand. JoinedAt decides what counts as a join, and the functions
// that follow a neighbour go through it. Walls are read back from the document after being written
// through the edit, so the code relies on a write showing there at once. OffsetWall and
// SetWallLength check their input, then hand the new ends to MoveWallEnds, which takes the
// neighbours along.
constexpr double JointTolerance = 0.01;

bool Meets(PlanPoint a, PlanPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= JointTolerance;
}

// The neighbour found at a joint. `theirStart` tells which of its own ends lies there, and `wall`
// is a copy, so it stays usable while the document is being edited.
struct Joined {
    ObjectId id = 0;
    bool theirStart = true;
    PlanWall wall;
};

// The wall joined at one end of `wall` (whose plan name is `ownName`): it must name this wall at
// an end that meets that end.
std::optional<Joined> JoinedAt(const PlanDocument& document, const PlanWall& wall, std::string_view ownName,
                               bool atStart)
{
    const auto id = FindByPlanName(document, atStart ? wall.joinStart : wall.joinEnd);
    const PlanObject* object = id ? document.Find(*id) : nullptr;
    const auto other = object ? ReadWall(*object) : std::nullopt;
    if (!other)
        return std::nullopt;
    const PlanPoint joint = atStart ? wall.start : wall.end;
    // Name and place must both agree. In a closed chain of two walls both ends of the other wall
    // name this one, and only the meeting point tells them apart.
    if (other->joinStart == ownName && Meets(other->start, joint))
        return Joined{*id, true, *other};
    if (other->joinEnd == ownName && Meets(other->end, joint))
        return Joined{*id, false, *other};
    return std::nullopt;
}

std::optional<PlanWall> WallOf(const PlanDocument& document, ObjectId id)
{
    const PlanObject* object = document.Find(id);
    return object ? ReadWall(*object) : std::nullopt;
}

// Writes new geometry with square ends; RefreshWalls mitres them afterwards.
void WriteGeometry(PlanDocument& document, PlanEdit& edit, ObjectId id, const PlanWall& wall)
{
    const PlanObject* object = document.Find(id);
    if (!object)
        return;
    // The edit takes whole objects, so a copy is changed and handed over; keys that WriteWall does
    // not touch are carried along with it.
    PlanObject updated = *object;
    WriteWall(updated.record, wall, ComputeFaces(wall, std::nullopt, std::nullopt), false, false);
    std::string error;
    (void)updated.Refresh(error);  // written from finite numbers
    edit.Replace(updated);
}

// Changes the name at one end only; the faces stay as they were until RefreshWalls runs. The
// object is read again on each call, so two joins set in turn on the same wall both remain.
void SetJoin(PlanDocument& document, PlanEdit& edit, ObjectId id, bool atStart, const std::string& name)
{
    const PlanObject* object = document.Find(id);
    if (!object)
        return;
    PlanObject updated = *object;
    updated.record.Set(atStart ? "joinl" : "joinr", name);
    edit.Replace(updated);
}

// An existing wall with a free end at the point: its id and which end.
std::optional<std::pair<ObjectId, bool>> FreeEndAt(const PlanDocument& document, PlanPoint point)
{
    // The first match in document order wins, a wall's start before its end. An end that still
    // carries a join name counts as free when JoinedAt no longer confirms that join.
    for (const PlanObject& object : document.Objects()) {
        const auto wall = ReadWall(object);
        if (!wall)
            continue;
        for (const bool atStart : {true, false})
            if (Meets(atStart ? wall->start : wall->end, point)
                && !JoinedAt(document, *wall, object.PlanName(), atStart))
                return std::pair{object.id, atStart};
    }
    return std::nullopt;
}

bool RequireStraightWall(const std::optional<PlanWall>& wall, std::string& message)
{
    if (!wall) {
        message = "请先选择一面墙。";
        return false;
    }
    if (wall->Arc()) {
        message = "弧形墙不能这样修改。";
        return false;
    }
    return true;
}

PlanPoint Along(PlanPoint from, PlanPoint direction, double distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

}  // namespace

void RefreshWalls(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& changed)
{
    // One step of neighbours is enough: faces depend on a wall's own line and on the direction and
    // thickness of the walls joined to it, so walls further along keep theirs.
    std::vector<ObjectId> affected = changed;
    for (const ObjectId id : changed) {
        const PlanObject* object = document.Find(id);
        const auto wall = object ? ReadWall(*object) : std::nullopt;
        if (!wall)
            continue;
        for (const bool atStart : {true, false})
            if (const auto joined = JoinedAt(document, *wall, object->PlanName(), atStart))
                affected.push_back(joined->id);
    }
    // Two changed walls that are joined list each other as well; without this they would be
    // computed and written twice.
    std::sort(affected.begin(), affected.end());
    affected.erase(std::unique(affected.begin(), affected.end()), affected.end());

    // Faces first for all, then the writes: each computation sees the walls as they stand.
    std::vector<PlanObject> rewritten;
    for (const ObjectId id : affected) {
        const PlanObject* object = document.Find(id);
        const auto wall = object ? ReadWall(*object) : std::nullopt;
        if (!wall)
            continue;
        // Index 0 is the start and 1 the end. An end left empty is cut square.
        std::optional<JoinedEnd> ends[2];
        for (const bool atStart : {true, false})
            if (const auto joined = JoinedAt(document, *wall, object->PlanName(), atStart))
                ends[atStart ? 0 : 1] =
                    JoinedEnd{joined->wall.DirectionAt(joined->theirStart), joined->wall.thickness};
        PlanObject updated = *object;
        WriteWall(updated.record, *wall, ComputeFaces(*wall, ends[0], ends[1]), ends[0].has_value(), ends[1].has_value());
        std::string error;
        (void)updated.Refresh(error);  // written from finite numbers
        rewritten.push_back(std::move(updated));
    }
    for (const PlanObject& object : rewritten)
        edit.Replace(object);
}

std::vector<ObjectId> AddJoinedWalls(PlanDocument& document, PlanEdit& edit, std::vector<PlanWall> walls, bool closed,
                                     const protocol::PlanRecord& extraKeys)
{
    std::vector<ObjectId> ids;
    if (walls.empty())
        return ids;
    NameSource names(document);
    std::vector<std::string> wallNames;
    for (const PlanWall& wall : walls)
        wallNames.push_back(names.Next(wall.Arc() ? "多义墙" : "自由墙"));
    const std::size_t n = walls.size();
    // The modulo closes the ring. With four closed walls, wall 0 starts at wall (0 + 4 - 1) % 4 =
    // 3 and wall 3 ends at wall 4 % 4 = 0. In an open chain the two outer ends get no name here.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 || closed)
            walls[i].joinStart = wallNames[(i + n - 1) % n];
        if (i + 1 < n || closed)
            walls[i].joinEnd = wallNames[(i + 1) % n];
    }
    std::vector<ObjectId> changed;
    if (!closed) {
        // Both ends are looked up before either join is set: a join makes an end no longer free.
        const auto atStart = FreeEndAt(document, walls.front().start);
        const auto atEnd = FreeEndAt(document, walls.back().end);
        if (atStart) {
            // Both sides must name each other or JoinedAt rejects the join. The new name can be
            // given out already, although the wall bearing it is only added further down.
            walls.front().joinStart = std::string(document.Find(atStart->first)->PlanName());
            SetJoin(document, edit, atStart->first, atStart->second, wallNames.front());
            changed.push_back(atStart->first);
        }
        // When both ends of the chain lie on the same free end, only the chain's start is joined
        // to it; a second join would overwrite the first name.
        if (atEnd && atEnd != atStart) {
            walls.back().joinEnd = std::string(document.Find(atEnd->first)->PlanName());
            SetJoin(document, edit, atEnd->first, atEnd->second, wallNames.back());
            changed.push_back(atEnd->first);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        PlanObject object = NewWallObject(wallNames[i], walls[i]);
        for (const protocol::RecordPair& pair : extraKeys.Pairs())
            object.record.Set(pair.key, pair.value);
        ids.push_back(edit.Add(std::move(object)));
    }
    // The refresh has to wait until all the new walls are added, because JoinedAt looks both
    // partners up in the document.
    changed.insert(changed.end(), ids.begin(), ids.end());
    RefreshWalls(document, edit, changed);
    return ids;
}

void MoveWallEnds(PlanDocument& document, PlanEdit& edit, ObjectId id, PlanWall updated)
{
    const PlanObject* object = document.Find(id);
    const auto old = object ? ReadWall(*object) : std::nullopt;
    if (!old)
        return;
    // Copied, because the name is still needed after the loop below has begun to write to the
    // document.
    const std::string ownName(object->PlanName());
    std::vector<ObjectId> changed{id};
    for (const bool atStart : {true, false}) {
        const PlanPoint now = atStart ? updated.start : updated.end;
        // Joins are looked up with the old geometry: measured from the new ends, no neighbour
        // would meet a moved end any more. An end that moved no further than the tolerance leaves
        // its neighbour alone.
        const auto joined = JoinedAt(document, *old, ownName, atStart);
        if (!joined || Meets(now, atStart ? old->start : old->end))
            continue;
        // The neighbour's far end stays put, so it may turn or change length. It is read afresh in
        // each pass, so a wall joined at both ends keeps the first change when the second is made.
        PlanWall other = joined->wall;
        (joined->theirStart ? other.start : other.end) = now;
        WriteGeometry(document, edit, joined->id, other);
        changed.push_back(joined->id);
    }
    WriteGeometry(document, edit, id, updated);
    RefreshWalls(document, edit, changed);
}

void ReverseWalls(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& ids)
{
    // The order of the ids does not matter, as joins are judged only after the last wall is
    // turned. An id listed twice would be turned back again.
    for (const ObjectId id : ids)
        if (auto wall = WallOf(document, id)) {
            std::swap(wall->start, wall->end);
            std::swap(wall->joinStart, wall->joinEnd);
            WriteGeometry(document, edit, id, *wall);
        }
    RefreshWalls(document, edit, ids);
}

bool OffsetWall(PlanDocument& document, PlanEdit& edit, ObjectId id, double distance, std::string& message)
{
    const auto wall = WallOf(document, id);
    if (!RequireStraightWall(wall, message))
        return false;
    const PlanPoint d = Unit({wall->end.x - wall->start.x, wall->end.y - wall->start.y});
    const PlanPoint shift = RightNormal(d);
    const std::string ownName(document.Find(id)->PlanName());
    PlanWall updated = *wall;
    for (const bool atStart : {true, false}) {
        const PlanPoint joint = atStart ? wall->start : wall->end;
        // Example: a wall from (0, 0) to (100, 0) shifted by (0, 10), with a neighbour leaving
        // (100, 0) along (1, 1), ends at (110, 10) and not at (100, 10). Where no crossing is
        // found the plain shifted point stays.
        const PlanPoint moved = Along(joint, shift, distance);
        PlanPoint& end = atStart ? updated.start : updated.end;
        end = moved;
        // A joined wall keeps its line: the new corner is where the moved line crosses it.
        if (const auto joined = JoinedAt(document, *wall, ownName, atStart))
            if (const auto meet = LinesMeet(moved, d, joint, joined->wall.DirectionAt(joined->theirStart)))
                end = *meet;
    }
    // Slanting neighbours can shorten the wall as it moves. Nothing has been written up to here,
    // so a refusal leaves the plan as it was.
    if (updated.Length() < MinWallLength) {
        message = "偏移后墙体长度不足10毫米。";
        return false;
    }
    MoveWallEnds(document, edit, id, updated);
    return true;
}

bool SetWallThickness(PlanDocument& document, PlanEdit& edit, ObjectId id, double thickness, std::string& message)
{
    const auto wall = WallOf(document, id);
    if (!wall) {
        message = "请先选择一面墙。";
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(thickness > 0)) {
        message = "墙厚必须大于0。";
        return false;
    }
    // Moves the centre line by half the growth so that one face stays. With a side value of 1 and
    // a thickness going from 24 to 30 the shift is 3: the face at -12 is then at 3 - 15 = -12.
    // Arcs are not shifted and grow evenly about their centre line.
    const double shift = static_cast<int>(wall->drawSide) * (thickness - wall->thickness) / 2;
    if (!wall->Arc() && shift != 0 && !OffsetWall(document, edit, id, shift, message))
        return false;
    // Read again because OffsetWall may have moved the ends; writing the earlier copy would undo
    // that.
    PlanWall updated = *WallOf(document, id);
    updated.thickness = thickness;
    WriteGeometry(document, edit, id, updated);
    RefreshWalls(document, edit, {id});
    return true;
}

bool SetWallLength(PlanDocument& document, PlanEdit& edit, ObjectId id, double length, bool fromEnd,
                   std::string& message)
{
    const auto wall = WallOf(document, id);
    if (!RequireStraightWall(wall, message))
        return false;
    if (length < MinWallLength) {
        message = "墙体长度不能小于10毫米。";
        return false;
    }
    const PlanPoint d = Unit({wall->end.x - wall->start.x, wall->end.y - wall->start.y});
    PlanWall updated = *wall;
    // The other end stays fixed. For a wall from (0, 0) to (100, 0) and a length of 80, `fromEnd`
    // puts the start at (20, 0); otherwise the end goes to (80, 0).
    if (fromEnd)
        updated.start = Along(wall->end, d, -length);
    else
        updated.end = Along(wall->start, d, length);
    MoveWallEnds(document, edit, id, updated);
    return true;
}

bool SplitWall(PlanDocument& document, PlanEdit& edit, ObjectId id, PlanPoint at, std::string& message)
{
    const auto wall = WallOf(document, id);
    if (!RequireStraightWall(wall, message))
        return false;
    const double length = wall->Length();
    const PlanPoint d = Unit({wall->end.x - wall->start.x, wall->end.y - wall->start.y});
    // Projects the point onto the centre line: (30, 7) on a wall from (0, 0) to (100, 0) gives 30
    // and a cut at (30, 0). A point beyond either end gives a value that the check below refuses
    // as well.
    const double along = (at.x - wall->start.x) * d.x + (at.y - wall->start.y) * d.y;
    if (along < MinWallLength || length - along < MinWallLength) {
        message = "拆分点离墙的端点不足10毫米。";
        return false;
    }
    // A copy, since the second piece is built from it after the wall itself has been rewritten.
    const PlanObject original = *document.Find(id);
    const std::string ownName(original.PlanName());
    const std::string newName = NameSource(document).Next(KindName(original.Name()));
    const PlanPoint cut = Along(wall->start, d, along);

    // The neighbour at the far end will touch the second piece, so it must name that one; with the
    // old name the join would no longer be mutual and the corner would be cut square.
    if (const auto joined = JoinedAt(document, *wall, ownName, false))
        SetJoin(document, edit, joined->id, joined->theirStart, newName);

    PlanWall first = *wall;
    first.end = cut;
    first.joinEnd = newName;
    // Copying the whole wall keeps the outer joins: the first piece still has the old start join
    // and the second the old end join.
    PlanWall second = *wall;
    second.start = cut;
    second.joinStart = ownName;
    WriteGeometry(document, edit, id, first);

    // The second piece takes the surface of the wall; openings stay with the first piece.
    PlanObject piece = original;
    piece.record.Set("name", newName);
    for (const std::string_view key : {"qv2dname", "oldname", "holedata", "NodeID"})
        piece.record.Remove(key);
    WriteWall(piece.record, second, ComputeFaces(second, std::nullopt, std::nullopt), false, false);
    std::string error;
    (void)piece.Refresh(error);  // written from finite numbers
    const ObjectId added = edit.Add(std::move(piece));
    // Both pieces have square ends so far. This mitres them and the walls joined to them.
    RefreshWalls(document, edit, {id, added});
    return true;
}

}  // namespace planmovie
