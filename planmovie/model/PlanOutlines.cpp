// Outline objects and openings.
#include "planmovie/model/PlanOutlines.h"

#include "planmovie/model/PlanWall.h"
#include "platform/text/Numbers.h"
#include "protocol/PlanKeys.h"
#include "protocol/Units.h"

#include <algorithm>

#include <cmath>
#include <numbers>

namespace planmovie {

namespace {

// Writes outlines, circular ceilings and openings as plan records and edits the ones already
// there. An edit copies the object out of the document, changes the copy's record, reads the shape
// again from that record and only then replaces the original through a PlanEdit, so a refused
// change leaves the plan as it was. Records of type "1" or "2" are slabs: they carry an `area`
// that must follow their points, and openings are appended to their `holestr`.
constexpr int CircleSegments = 48;

// Keeps four decimals: 12.34567 becomes 12.3457.
double TidyOutline(double value)
{
    return std::round(value * 1e4) / 1e4;
}

void Finish(PlanObject& object)
{
    std::string error;
    (void)object.Refresh(error);  // written from finite numbers
}

}  // namespace

std::vector<PlanPoint> CirclePoints(PlanPoint centre, double radius)
{
    std::vector<PlanPoint> points;
    points.reserve(CircleSegments);
    for (int i = 0; i < CircleSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / CircleSegments;
        points.push_back({TidyOutline(centre.x + radius * std::cos(angle)), TidyOutline(centre.y + radius * std::sin(angle))});
    }
    return points;
}

std::vector<PlanPoint> ArcPoints(PlanPoint start, PlanPoint middle, PlanPoint end)
{
    // The arc wall's centre line samples the same arc.
    PlanWall line;
    line.start = start;
    line.middle = middle;
    line.end = end;
    std::vector<PlanPoint> points = line.CentreLine();
    for (PlanPoint& p : points)
        p = {TidyOutline(p.x), TidyOutline(p.y)};
    return points;
}

// The sign of the area only tells the winding, hence the absolute value. Points on one line have
// area 0 and fail however many there are; a 1 by 1 square fails too, a 2 by 1 rectangle passes.
bool AreaOutline(const std::vector<PlanPoint>& outline)
{
    return outline.size() >= 3 && std::fabs(SignedArea(outline)) > 1;
}

PlanObject NewOutlineObject(const std::string& name, OutlineType type, const std::vector<PlanPoint>& points,
                            bool closed, const OutlineStyle& style)
{
    PlanObject object;
    protocol::PlanRecord& record = object.record;
    record.Set("name", name);
    record.Set("array", WritePointList(points));
    record.SetNumber("type", static_cast<int>(type));
    record.Set("closed", closed ? "1" : "0");
    const bool slab = type == OutlineType::Ceiling || type == OutlineType::Platform;
    // The area keeps its sign. The key's presence also matters: ReadShape takes a polyline with
    // `area` as closed, whatever `closed` says.
    if (slab)
        record.SetNumber("area", std::round(SignedArea(points) * 1e4) / 1e4);
    if (slab || type == OutlineType::Pipe) {
        record.SetNumber("zpos", style.base);
        record.SetNumber("zheight", style.height);
    }
    // The thickness comes in millimetres and is converted, while base and height above are stored
    // as given.
    if (type == OutlineType::Line || type == OutlineType::Pipe)
        record.SetNumber(protocol::keys::Thick, protocol::MmToPlanUnits(style.thickness));
    if (style.colour)
        record.SetNumber("col", *style.colour);
    // Kind and shape come from the record, so the name decides how the object is read: the outline
    // becomes a polyline only if the kind part of `name` says so. The id stays 0 here.
    Finish(object);
    return object;
}

// Width and length both hold the diameter, so a radius of 50 gives 100 for each. The shape's
// circle is read back from `xpos`, `ypos` and `radius`, and only when the name makes the kind a
// circular ceiling.
PlanObject NewCircularCeiling(const std::string& name, PlanPoint centre, double radius, const OutlineStyle& style)
{
    PlanObject object;
    protocol::PlanRecord& record = object.record;
    record.Set("name", name);
    record.SetNumber("xpos", TidyOutline(centre.x));
    record.SetNumber("ypos", TidyOutline(centre.y));
    record.SetNumber("radius", TidyOutline(radius));
    record.SetNumber("width", TidyOutline(2 * radius));
    record.SetNumber("length", TidyOutline(2 * radius));
    record.SetNumber("zpos", style.base);
    record.SetNumber("zheight", style.height);
    if (style.colour)
        record.SetNumber("col", *style.colour);
    Finish(object);
    return object;
}

// Finds the smallest slab that holds every point of the opening. With slabs of area 500 and 200
// around it, the one of 200 is chosen; of two equal areas the first in the list stays.
std::optional<ObjectId> EnclosingSlab(const PlanDocument& document, const std::vector<PlanPoint>& opening,
                                      std::optional<OutlineType> wanted, ObjectId except)
{
    std::optional<ObjectId> best;
    double bestArea = 0;
    for (const PlanObject& object : document.Objects()) {
        if (object.kind != PlanKind::Polyline || object.shape.outline.empty() || object.shape.open)
            continue;
        const std::string_view type = object.record.Value("type");
        if (type != "1" && type != "2")
            continue;
        if (wanted && object.record.Number("type") != static_cast<int>(*wanted))
            continue;
        // An outline being turned into an opening may itself be a slab, and must not be chosen as
        // its own surroundings.
        if (object.id == except)
            continue;
        const auto& outline = object.shape.outline;
        bool inside = true;
        for (const PlanPoint& p : opening)
            inside = inside && PointInPolygon(p, outline);
        const double area = std::fabs(SignedArea(outline));
        if (inside && (!best || area < bestArea)) {
            best = object.id;
            bestArea = area;
        }
    }
    return best;
}

// Without an enclosing slab nothing is put into the edit. On success the changed slab is only
// placed there, and the caller has to commit.
bool AddOpening(PlanDocument& document, PlanEdit& edit, const std::vector<PlanPoint>& opening,
                std::optional<OutlineType> type, ObjectId except)
{
    const auto slab = EnclosingSlab(document, opening, type, except);
    if (!slab)
        return false;
    PlanObject object = *document.Find(*slab);
    std::string holes(object.record.Value("holestr"));
    // The separator goes between outlines only: a first opening gives "A", a second "A$B", which
    // is how ReadHoles splits them.
    if (!holes.empty())
        holes += '$';
    holes += WritePointList(opening);
    object.record.Set("holestr", holes);
    Finish(object);
    edit.Replace(object);
    return true;
}

}  // namespace planmovie

namespace planmovie {

namespace {

// The selected outline object (a polyline), else nothing.
std::optional<PlanObject> Outline(const PlanDocument& document, ObjectId id)
{
    const PlanObject* object = document.Find(id);
    if (!object || object->kind != PlanKind::Polyline || object->shape.outline.empty())
        return std::nullopt;
    return *object;
}

bool Slab(const protocol::PlanRecord& record)
{
    const std::string_view type = record.Value("type");
    return type == "1" || type == "2";
}

// Refresh runs before the edit is opened, so a record with a bad number or point list is refused
// without touching the document or the undo stack.
bool Store(PlanDocument& document, UndoStack& undo, PlanObject object, std::string& message)
{
    std::string error;
    if (!object.Refresh(error)) {
        message = "数值无效：" + error.substr(0, 40);
        return false;
    }
    PlanEdit edit(document, undo);
    edit.Replace(object);
    (void)edit.Commit();
    return true;
}

void SetArea(protocol::PlanRecord& record, const std::vector<PlanPoint>& outline)
{
    record.SetNumber("area", std::round(SignedArea(outline) * 1e4) / 1e4);
}

}  // namespace

bool SetOutlineClosed(PlanDocument& document, UndoStack& undo, ObjectId id, bool closed, std::string& message)
{
    auto object = Outline(document, id);
    if (!object) {
        message = "请先选择一条线。";
        return false;
    }
    if (Slab(object->record)) {
        // A slab asked to close already is closed, so that succeeds without an edit; asking it to
        // open is refused with a message.
        if (!closed)
            message = "吊顶和地台区域总是闭合的。";
        return closed;
    }
    if (closed && object->shape.outline.size() < 3) {
        message = "少于三个顶点的线无法闭合。";
        return false;
    }
    object->record.Set("closed", closed ? "1" : "0");
    return Store(document, undo, std::move(*object), message);
}

// Kind 0 is a plain line, 1 a platform, 2 a ceiling, 3 an opening in a ceiling and 4 an opening in
// a platform. The numbers differ from the record's `type`, where a ceiling is "1" and a platform
// "2".
bool SetOutlineKind(PlanDocument& document, UndoStack& undo, ObjectId id, int kind, std::string& message)
{
    auto object = Outline(document, id);
    if (!object || kind < 0 || kind > 4) {
        message = "请先选择一条线。";
        return false;
    }
    const std::vector<PlanPoint> outline = object->shape.outline;
    if (kind >= 1 && !AreaOutline(outline)) {
        message = "区域太小，无法生成。";
        return false;
    }
    protocol::PlanRecord& record = object->record;
    if (kind == 3 || kind == 4) {
        PlanEdit edit(document, undo);
        // The new opening and the removal of the drawn line share one edit, so the line and the
        // hole made from it change together.
        if (!AddOpening(document, edit, outline, kind == 3 ? OutlineType::Ceiling : OutlineType::Platform, id)) {
            message = kind == 3 ? "洞口须画在吊顶区域内。" : "洞口须画在地台区域内。";
            return false;
        }
        edit.Remove(id);
        (void)edit.Commit();
        return true;
    }
    // `area` has to go, since its presence alone would keep the line closed. `closed` is left
    // alone, so a former slab with "1" there remains a closed line.
    if (kind == 0) {
        record.Set("type", "0");
        record.Remove("area");
        return Store(document, undo, std::move(*object), message);
    }
    const bool ceiling = kind == 2;
    record.Set("type", ceiling ? "1" : "2");
    record.Set("closed", "1");
    SetArea(record, outline);
    // Heights already in the record are kept; the defaults only fill missing keys.
    if (!record.Has("zpos"))
        record.SetNumber("zpos", ceiling ? 2600 : 0);
    if (!record.Has("zheight"))
        record.SetNumber("zheight", ceiling ? 200 : 100);
    return Store(document, undo, std::move(*object), message);
}

bool SetOutlineVertex(PlanDocument& document, UndoStack& undo, ObjectId id, std::size_t index, bool x,
                      double millimetres, std::string& message)
{
    auto object = Outline(document, id);
    if (!object || index >= object->shape.outline.size() || !std::isfinite(millimetres)) {
        message = "没有这个顶点。";
        return false;
    }
    std::vector<PlanPoint> outline = object->shape.outline;
    (x ? outline[index].x : outline[index].y) = TidyOutline(protocol::MmToPlanUnits(millimetres));
    // Moving a corner changes a slab's area, so it is checked and rewritten with the points. A
    // plain line may collapse to any shape.
    if (Slab(object->record)) {
        if (!AreaOutline(outline)) {
            message = "区域太小，无法生成。";
            return false;
        }
        SetArea(object->record, outline);
    }
    object->record.Set("array", WritePointList(outline));
    return Store(document, undo, std::move(*object), message);
}

// The arrow is on when the key is "1"; switching it off removes the key instead of writing "0".
bool ToggleArrow(PlanDocument& document, UndoStack& undo, ObjectId id)
{
    auto object = Outline(document, id);
    if (!object || Slab(object->record))
        return false;
    if (object->record.Value("arrow") == "1")
        object->record.Remove("arrow");
    else
        object->record.Set("arrow", "1");
    std::string message;
    return Store(document, undo, std::move(*object), message);
}

bool SetSection(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view answer, std::string& message)
{
    const PlanObject* found = document.Find(id);
    if (!found || (found->kind != PlanKind::Polyline && found->kind != PlanKind::CircularCeiling)) {
        message = "没有找到要设置线条的物体。";
        return false;
    }
    PlanObject object = *found;
    const protocol::PlanRecord section = protocol::PlanRecord::Parse(answer);
    // An answer without a `sectfile` clears the section, removing all four keys together.
    if (section.Value("sectfile").empty()) {
        for (const std::string_view key : {"sectfile", "sectw", "secth", "light"})
            object.record.Remove(key);
        return Store(document, undo, std::move(object), message);
    }
    for (const std::string_view key : {"sectw", "secth"}) {
        double value = 0;
        // The range is tested in the positive and then negated, so that NaN fails as well. Both 0
        // and 100000 are refused.
        if (!platform::text::TryParseDouble(section.Value(key), value) || !(value > 0 && value < 1e5)) {
            message = "线条尺寸无效：" + std::string(section.Value(key).substr(0, 40));
            return false;
        }
    }
    // The sizes are stored as the answer's own text, not as reformatted numbers. Any `light` other
    // than "1", even a missing one, becomes "0".
    object.record.Set("sectfile", section.Value("sectfile"));
    object.record.Set("sectw", section.Value("sectw"));
    object.record.Set("secth", section.Value("secth"));
    object.record.Set("light", section.Value("light") == "1" ? "1" : "0");
    return Store(document, undo, std::move(object), message);
}

}  // namespace planmovie
