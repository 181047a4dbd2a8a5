// Object properties from the host's dialogs.
#include "planmovie/model/PlanProperties.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/WallEdits.h"
#include "platform/text/Numbers.h"
#include "protocol/PlanKeys.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace planmovie {

namespace {

// Builds the records for the property dialogs and writes the answers back into the plan.
// PropertyRecord sends a name along with the values, and ApplyProperties uses that name to find
// the objects again. WallKeys and FloorKeys limit what an answer may change, so other keys in it
// are passed over. Thickness is no plain key: it is read from the wall's geometry by ReadWall and
// set through SetWallThickness. ApplyWallSize does the same for one wall, together with its
// length.
constexpr std::string_view ThicknessKey = "wallthick";

// The keys the dialog writes, by the surface they belong to.
constexpr std::string_view WallKeys[] = {"wbitmap", "wbmpc",   "wbmpw",    "wbmpl",   "tjxian",  "thxian",
                                         "yaoxian", "yaoh",    "yaoz",     "ybitmap", "autobool", "twoside",
                                         "w1bitmap", "w1bmpc", "w1bmpw",   "w1bmpl",  "tj1xian", "th1xian",
                                         "yao1xian", "yao1h",  "yao1z",    "y1bitmap"};
constexpr std::string_view FloorKeys[] = {"bitmap", "bmpw",   "bmpl",    "bmpfw",  "bmpfl",  "tbitmap", "tbmpc", "tbmpw",
                                          "tbmpl",  "topzpos", "rname",  "thdepth", "ththick", "thcao",  "topline"};

bool Among(std::string_view key, std::span<const std::string_view> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsWallObject(const PlanObject& object)
{
    return object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall;
}

bool IsColumn(const PlanObject& object)
{
    return object.kind == PlanKind::MediaObject && KindName(object.Name()).find("方柱") != std::string_view::npos;
}

std::vector<ObjectId> Children(const PlanDocument& document, std::string_view room)
{
    std::vector<ObjectId> ids;
    for (const PlanObject& object : document.Objects())
        if (object.record.Value(ParentKey) == room)
            ids.push_back(object.id);
    return ids;
}

// Keys that `from` lacks are left as they are in `to`, so a missing key does not become an empty
// one.
void CopyKeys(const protocol::PlanRecord& from, protocol::PlanRecord& to, std::span<const std::string_view> keys)
{
    for (const std::string_view key : keys)
        if (from.Has(key))
            to.Set(key, from.Value(key));
}

// Rounding to a millionth of a millimetre hides conversion noise: 11.9999999999 units are
// 239.999999998 mm and go out as 240.
std::string Millimetres(double units)
{
    return platform::text::FormatGeneral(std::round(protocol::PlanUnitsToMm(units) * 1e6) / 1e6);
}

}  // namespace

std::optional<std::string> PropertyRecord(const PlanDocument& document, ObjectId id)
{
    const PlanObject* object = document.Find(id);
    if (!object)
        return std::nullopt;
    const std::string_view room = object->record.Value(ParentKey);
    if (object->kind == PlanKind::Room && !room.empty()) {
        protocol::PlanRecord record;
        // The room's name goes out in place of the floor's own, so that ApplyProperties reaches
        // the floor and the walls through Children.
        record.Set("name", room);
        CopyKeys(object->record, record, FloorKeys);
        for (const ObjectId child : Children(document, room)) {
            const PlanObject* wall = document.Find(child);
            // Children that are no walls, or whose geometry cannot be read, are passed over; the
            // first readable wall speaks for the whole room.
            const auto geometry = wall && IsWallObject(*wall) ? ReadWall(*wall) : std::nullopt;
            if (!geometry)
                continue;
            CopyKeys(wall->record, record, WallKeys);
            record.Set(ThicknessKey, Millimetres(geometry->thickness));
            break;
        }
        return std::string(record.Text());
    }
    if (IsWallObject(*object)) {
        const auto wall = ReadWall(*object);
        protocol::PlanRecord record = object->record;
        // Without readable geometry the record's `length` stands in for the thickness, taken as
        // plan units too.
        record.Set(ThicknessKey, Millimetres(wall ? wall->thickness : object->record.Number("length")));
        return std::string(record.Text());
    }
    if (object->kind == PlanKind::Room || IsColumn(*object))
        return std::string(object->record.Text());
    return std::nullopt;
}

bool ApplyProperties(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& message)
{
    const protocol::PlanRecord answer = protocol::PlanRecord::Parse(text);
    const std::string_view name = answer.Value("name");
    // Members of a room come first; an object's own name is tried just when no object has this
    // name as its parent. A single wall's record carries the wall's own name and so takes the
    // second way.
    std::vector<ObjectId> targets = Children(document, name);
    if (targets.empty())
        for (const PlanObject& object : document.Objects())
            if (!name.empty() && object.Name() == name)
                targets.push_back(object.id);
    if (targets.empty()) {
        message = "没有找到要修改的物体：" + std::string(name.substr(0, 64));
        return false;
    }
    PlanEdit edit(document, undo);
    std::vector<ObjectId> walls;
    for (const ObjectId id : targets) {
        PlanObject updated = *document.Find(id);
        const bool floor = updated.kind == PlanKind::Room;
        // A room may hold other children than its walls and floor; they keep their records.
        if (!floor && !IsWallObject(updated) && !IsColumn(updated))
            continue;
        if (IsWallObject(updated))
            walls.push_back(id);
        for (const protocol::RecordPair& pair : answer.Pairs()) {
            // Square columns share the walls' keys, since whatever is not a floor gets that table.
            const std::span<const std::string_view> keys = floor ? std::span<const std::string_view>(FloorKeys)
                                                                 : std::span<const std::string_view>(WallKeys);
            // `name` and `wallthick` are in neither table, so this loop can neither rename an
            // object nor store the thickness as a plain value.
            if (!pair.hasValue || !Among(pair.key, keys))
                continue;
            // A value that would split the plan text is left out.
            if (pair.value.find_first_of("!|") != std::string::npos)
                continue;
            if (pair.key == "topzpos" && (pair.value == "NaN" || pair.value == "undefined"))
                updated.record.Set(pair.key, "");
            else if (pair.key == "rname")
                updated.record.SetFreeText(pair.key, protocol::DecodeFreeText(pair.value));
            else
                updated.record.Set(pair.key, pair.value);
        }
        edit.Replace(updated);
    }
    double thickness = 0;
    // Thickness waits until the surface keys are in: a Replace with a copy taken before the change
    // would bring the old geometry back. The value is already in plan units, so a wall sent out as
    // 240 mm returns as 12 and counts as unchanged.
    if (answer.Has(ThicknessKey) && platform::text::TryParseDouble(answer.Value(ThicknessKey), thickness))
        for (const ObjectId id : walls) {
            const auto wall = ReadWall(*document.Find(id));
            const bool changed = wall && std::fabs(wall->thickness - thickness) > 1e-9;
            // When a wall refuses, the surface values and the walls done before it are still
            // committed, so false does not mean that nothing changed.
            if (changed && !SetWallThickness(document, edit, id, thickness, message)) {
                (void)edit.Commit();
                return false;
            }
        }
    (void)edit.Commit();
    return true;
}

bool ApplyWallSize(PlanDocument& document, UndoStack& undo, ObjectId wall, std::string_view text, std::string& message)
{
    const protocol::PlanRecord answer = protocol::PlanRecord::Parse(text);
    double length = 0, thickness = 0;
    if (!platform::text::TryParseDouble(answer.Value("length"), length)
        || !platform::text::TryParseDouble(answer.Value(protocol::keys::Thick), thickness)) {
        message = "墙体尺寸不是数字。";
        return false;
    }
    // MinWallLength is in plan units, so the length is converted for the comparison; the thickness
    // is only held against zero and needs no conversion.
    if (length / protocol::kMmPerPlanUnit < MinWallLength || thickness <= 0) {
        message = "墙体长度不能小于10毫米，墙厚必须大于0。";
        return false;
    }
    PlanEdit edit(document, undo);
    // An unknown id and an object that is no wall both end in the same message.
    const auto current = document.Find(wall) ? ReadWall(*document.Find(wall)) : std::nullopt;
    if (!current) {
        message = "请先选择一面墙。";
        return false;
    }
    const double units = thickness / protocol::kMmPerPlanUnit;
    if (std::fabs(units - current->thickness) > 1e-9 && !SetWallThickness(document, edit, wall, units, message))
        return false;
    // The length follows the thickness in the same edit, and the commit comes whether or not it
    // succeeds, so a refused length leaves the new thickness in place.
    const bool done =
        SetWallLength(document, edit, wall, length / protocol::kMmPerPlanUnit, answer.Value("side") == "1", message);
    (void)edit.Commit();
    return done;
}

}  // namespace planmovie
