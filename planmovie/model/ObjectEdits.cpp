// Editing commands on chosen objects.
#include "planmovie/model/ObjectEdits.h"

#include "planmovie/model/Colour.h"
#include "planmovie/model/ObjectReport.h"
#include "planmovie/model/ObjectTransforms.h"
#include "planmovie/model/PlanMerge.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/WallEdits.h"
#include "planmovie/model/WallOpenings.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_set>

namespace planmovie {

namespace {

// Carries out the user's commands on chosen objects: copying, turning, moving, aligning, stacking,
// styling, deleting and text. A list of ids to act on is narrowed by Chosen, and the changes go
// through one PlanEdit, so that a command is one step to undo. Commands that shift, reshape or
// remove objects end in the local Commit, which renews wall holes first; those that touch only
// look, order or text commit directly. Functions with a message return false and fill it when they
// refuse the input.
constexpr double MaxMillimetres = 1e8;
constexpr double CopyGap = 5;  // plan units between an opening and its copy

// Drops ids that are unknown, repeated or not movable and keeps the caller's order, on which
// AlignObjects relies: 7, 3, 7 gives 7, 3. The pointers lead into the document, so they must not
// be used after objects have been added or removed.
std::vector<const PlanObject*> Chosen(const PlanDocument& document, const std::vector<ObjectId>& ids)
{
    std::vector<const PlanObject*> objects;
    std::unordered_set<ObjectId> seen;
    for (const ObjectId id : ids)
        if (const PlanObject* object = document.Find(id); object && object->Movable() && seen.insert(id).second)
            objects.push_back(object);
    return objects;
}

std::vector<ObjectId> IdsOf(const std::vector<const PlanObject*>& objects)
{
    std::vector<ObjectId> ids;
    for (const PlanObject* object : objects)
        ids.push_back(object->id);
    return ids;
}

// The comparison also turns away infinity and NaN, as neither is at most the limit. The value is
// to be used only when this returns true.
bool Finite(std::string_view text, double& value, double limit = MaxMillimetres)
{
    return platform::text::TryParseDouble(text, value) && std::fabs(value) <= limit;
}

// The copies of the objects, each moved by its own offset, added as one batch inside `edit`.
std::vector<ObjectId> AddCopies(PlanDocument& document, PlanEdit& edit, const std::vector<const PlanObject*>& objects,
                                PlanPoint offset)
{
    std::vector<PlanObject> copies;
    // Hosts are looked up, and every copy is made, before anything is added, because the originals
    // are reached through pointers into the document.
    const OpeningHosts hosts(document);
    for (const PlanObject* object : objects) {
        PlanObject copy = *object;
        copy.id = 0;
        for (const std::string_view key : {"NodeID", "oldname", "parent"})
            copy.record.Remove(key);
        PlanPoint by = offset;
        if (hosts.HostWall(*object)) {
            // An opening in a wall ignores the given offset and slides along its own direction,
            // past its own width and the gap, which keeps the copy in line with the wall. With
            // width 90 it moves by (95, 0) at rotation 0 and by (0, 95) at 90 degrees.
            const double radians = object->shape.box.rotation * std::numbers::pi / 180;
            const double step = object->shape.box.width + CopyGap;
            by = {std::cos(radians) * step, std::sin(radians) * step};
        }
        copy.Move(by.x, by.y);
        copies.push_back(std::move(copy));
    }
    return AddRenamedCopies(document, edit, std::move(copies));
}

void Commit(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& touched)
{
    // The holes are renewed inside the still open edit, so that undoing the command restores them
    // too. The touched ids may include objects already removed, as after DeleteObjects.
    RefreshWallHoles(document, edit, touched);
    (void)edit.Commit();
}

// The next "&" part from `at` on; "" once every part has been taken, so that a text with fewer
// parts than asked for reads as missing parts.
std::string TextOfParts(std::string_view text, std::size_t& at)
{
    if (at > text.size())
        return {};
    const std::size_t end = text.find('&', at);
    std::string part(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    // One past the end marks the text as used up, because a position equal to the size still
    // stands for an empty last part after a trailing "&". For "a&b" the position goes 0, 2, 4.
    at = end == std::string_view::npos ? text.size() + 1 : end + 1;
    return part;
}

// The box a text needs: its height from the font size (half a plan unit per point), its width
// from its characters (a Chinese character square, others about half as wide).
void FitTextBox(protocol::PlanRecord& record)
{
    const std::string text = record.FreeText("text");
    double size = record.Number("fontsize");
    if (size <= 0)
        size = 12;
    const double height = size / 2;
    double characters = 0;
    for (const char c : text) {
        // In UTF-8 only the first byte of a character is counted; bytes from 0x80 to 0xbf continue
        // one and add nothing.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            characters += 0.6;
        else if (byte >= 0xc0)
            characters += 1;
    }
    // At least one character is assumed, so an empty text still gets a box with some width. "AB中"
    // at size 12 has height 6 and 2.2 characters, giving width 13.2 and length 8.4.
    record.SetNumber("width", std::max(characters, 1.0) * height);
    record.SetNumber("length", height * 1.4);
}

}  // namespace

std::vector<ObjectId> CopyObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids,
                                  PlanPoint offset)
{
    const auto objects = Chosen(document, ids);
    PlanEdit edit(document, undo);
    const std::vector<ObjectId> copies = AddCopies(document, edit, objects, offset);
    // Only the copies are passed on as touched; the originals have not changed.
    Commit(document, edit, copies);
    return copies;
}

bool ArrayCopy(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, std::string_view text,
               std::string& message)
{
    const protocol::PlanRecord r = protocol::PlanRecord::Parse(text);
    int counts[2] = {0, 0};
    double distances[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const std::string_view count = r.Value(axis == 0 ? "CountX" : "CountY");
        const std::string_view distance = r.Value(axis == 0 ? "DisX" : "DisY");
        int& n = counts[axis];
        // The counts include the original, so 1 by 1 is valid and adds nothing.
        if (!platform::text::TryParseInt(count, n) || n < 1 || n > MaxArrayCount) {
            message = "阵列数量须是1到" + platform::text::FormatInt(MaxArrayCount) + "之间的整数。";
            return false;
        }
        if (!Finite(distance, distances[axis])) {
            message = "阵列间距须是一个数。";
            return false;
        }
    }
    // The original fills one cell, hence the minus one: 3 by 2 makes 5 copies of each chosen
    // object.
    if (counts[0] * counts[1] - 1 > MaxArrayCopies) {
        message = "阵列复制的数量太多。";
        return false;
    }
    // Copies of the originals: adding objects moves the list.
    std::vector<PlanObject> originals;
    for (const PlanObject* object : Chosen(document, ids))
        originals.push_back(*object);
    if (originals.empty()) {
        message = "请先选择物体。";
        return false;
    }
    PlanEdit edit(document, undo);
    std::vector<ObjectId> added;
    for (int j = 0; j < counts[1]; ++j)
        for (int i = 0; i < counts[0]; ++i) {
            if (i == 0 && j == 0)
                continue;
            std::vector<PlanObject> copies;
            for (const PlanObject& object : originals) {
                PlanObject copy = object;
                for (const std::string_view key : {"NodeID", "oldname", "parent"})
                    copy.record.Remove(key);
                // Each offset is measured from the original and not from the previous copy, so
                // rounding does not build up. With DisX 500 the third column lies 1000 mm away; a
                // negative distance runs the array the other way.
                copy.Move(i * distances[0] / protocol::kMmPerPlanUnit, j * distances[1] / protocol::kMmPerPlanUnit);
                copies.push_back(std::move(copy));
            }
            const auto ids2 = AddRenamedCopies(document, edit, std::move(copies));
            added.insert(added.end(), ids2.begin(), ids2.end());
        }
    Commit(document, edit, added);
    return true;
}

bool MirrorObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, bool acrossWidth)
{
    PlanEdit edit(document, undo);
    bool mirrored = false;
    for (const PlanObject* object : Chosen(document, ids)) {
        PlanObject changed = *object;
        // Objects that MirrorObject declines stay as they are, and the command reports true if at
        // least one was mirrored.
        if (MirrorObject(changed, acrossWidth)) {
            edit.Replace(changed);
            mirrored = true;
        }
    }
    Commit(document, edit, ids);
    return mirrored;
}

void RotateObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, double degrees,
                   bool aboutCommonCentre)
{
    const auto objects = Chosen(document, ids);
    PlanRect bounds = PlanRect::Nothing();
    for (const PlanObject* object : objects)
        bounds = bounds.United(object->shape.bounds);
    // The common centre is the middle of the joint bounds, not the average of the objects'
    // centres. Objects spanning 0 to 100 and 300 to 400 turn about 200. With no objects the value
    // is meaningless, but then nothing uses it.
    const PlanPoint common{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    std::vector<PlanObject> turned;
    for (const PlanObject* object : objects) {
        PlanObject changed = *object;
        RotateObject(changed, aboutCommonCentre ? common : ObjectCentre(*object), degrees);
        turned.push_back(std::move(changed));
    }
    PlanEdit edit(document, undo);
    for (const PlanObject& object : turned)
        edit.Replace(object);
    Commit(document, edit, IdsOf(objects));
}

void MoveObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, double dxMillimetres,
                 double dyMillimetres)
{
    const auto objects = IdsOf(Chosen(document, ids));
    PlanEdit edit(document, undo);
    for (const ObjectId id : objects)
        edit.Move(id, dxMillimetres / protocol::kMmPerPlanUnit, dyMillimetres / protocol::kMmPerPlanUnit);
    Commit(document, edit, objects);
}

bool AlignObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, std::string_view text,
                  std::string& message)
{
    const protocol::PlanRecord r = protocol::PlanRecord::Parse(text);
    const std::string_view x = r.Value("AlignX"), y = r.Value("AlignY");
    // "none" and an empty value both leave that axis alone, so a text may align along one axis
    // only.
    constexpr std::string_view xs[] = {"left", "right", "center", "link", "none", ""};
    constexpr std::string_view ys[] = {"top", "bottom", "center", "link", "none", ""};
    if (std::find(std::begin(xs), std::end(xs), x) == std::end(xs) || std::find(std::begin(ys), std::end(ys), y) == std::end(ys)) {
        message = "未知的对齐方式。";
        return false;
    }
    const auto objects = IdsOf(Chosen(document, ids));
    if (objects.size() < 2) {
        message = "请先选择两个以上的物体。";
        return false;
    }
    PlanEdit edit(document, undo);
    // The first chosen object is the reference and does not move. The others align to it, except
    // under "link", where each follows the one before.
    const PlanRect first = document.Find(objects.front())->shape.bounds;
    PlanRect previous = first;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const PlanRect b = document.Find(objects[i])->shape.bounds;
        double dx = 0, dy = 0;
        if (x == "left")
            dx = first.left - b.left;
        else if (x == "right")
            dx = first.right - b.right;
        else if (x == "center")
            dx = (first.left + first.right - b.left - b.right) / 2;
        else if (x == "link")
            dx = previous.right - b.left;
        if (y == "top")
            dy = first.top - b.top;
        else if (y == "bottom")
            dy = first.bottom - b.bottom;
        else if (y == "center")
            dy = (first.top + first.bottom - b.top - b.bottom) / 2;
        else if (y == "link")
            dy = previous.bottom - b.top;
        edit.Move(objects[i], dx, dy);
        // Read again after the move, so that the next "link" joins the new position. Objects 50,
        // 30 and 20 wide, the first at 0 to 50, end up at 50 to 80 and 80 to 100.
        previous = document.Find(objects[i])->shape.bounds;
    }
    Commit(document, edit, objects);
    return true;
}

void ReorderObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, bool toTop)
{
    std::vector<std::pair<std::size_t, ObjectId>> placed;
    for (const ObjectId id : IdsOf(Chosen(document, ids)))
        placed.emplace_back(*document.IndexOf(id), id);
    // Moving the objects one by one to the end in plan order keeps their order among themselves;
    // moving to the front needs the reverse. In A B C D, sending B and D to the bottom moves D
    // first, then B, and gives B D A C.
    std::sort(placed.begin(), placed.end());
    if (!toTop)
        std::reverse(placed.begin(), placed.end());
    PlanEdit edit(document, undo);
    for (const auto& [index, id] : placed)
        edit.Reorder(id, toTop ? document.Objects().size() : 0);
    (void)edit.Commit();
}

void FreezeObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids)
{
    PlanEdit edit(document, undo);
    // An empty list means thaw everything, found by searching the whole plan rather than through
    // Chosen.
    if (ids.empty()) {
        std::vector<PlanObject> thawed;
        for (const PlanObject& object : document.Objects())
            if (object.record.Has("freeze")) {
                thawed.push_back(object);
                // The key is removed rather than set to "0", because its mere presence counts as
                // frozen in the test above.
                thawed.back().record.Remove("freeze");
            }
        // Replaced in a second pass, so that the list is not edited while it is being walked.
        for (const PlanObject& object : thawed)
            edit.Replace(object);
    } else {
        for (const PlanObject* object : Chosen(document, ids)) {
            PlanObject frozen = *object;
            frozen.record.Set("freeze", "1");
            edit.Replace(frozen);
        }
    }
    (void)edit.Commit();
}

void SetObjectColour(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, std::uint32_t rgb)
{
    PlanEdit edit(document, undo);
    for (const PlanObject* object : Chosen(document, ids)) {
        PlanObject coloured = *object;
        // The key depends on the object, and bits above the 24 colour bits are dropped. Red,
        // 0xff0000, is stored as the decimal 255.
        coloured.record.Set(ColourKey(*object), platform::text::FormatInt(WindowsFromRgb(rgb & 0xffffff)));
        edit.Replace(coloured);
    }
    (void)edit.Commit();
}

bool SetObjectFont(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids, std::string_view text,
                   std::string& message)
{
    // The parts are name, size, colour and italic, as in "宋体&12&ff0000&1". A missing italic reads
    // as upright, while any other missing part is refused.
    std::size_t at = 0;
    const std::string name = TextOfParts(text, at);
    const std::string size = TextOfParts(text, at);
    const std::string colour = TextOfParts(text, at);
    const std::string italic = TextOfParts(text, at);
    int points = 0;
    std::uint32_t number = 0;
    // The digits are hexadecimal without a prefix: "0x10" stops at the x and fails the check that
    // all of the text was read.
    const auto [end, error] = std::from_chars(colour.data(), colour.data() + colour.size(), number, 16);
    if (name.empty() || !platform::text::TryParseInt(size, points) || points < 1 || points > 1000 || colour.empty()
        || error != std::errc() || end != colour.data() + colour.size() || number > 0xffffff) {
        message = "字体设置不合法。";
        return false;
    }
    PlanEdit edit(document, undo);
    bool any = false;
    for (const PlanObject* object : Chosen(document, ids)) {
        if (!HasFont(*object))
            continue;
        PlanObject changed = *object;
        protocol::PlanRecord& r = changed.record;
        r.SetFreeText("fontname", name);
        r.Set("fontsize", platform::text::FormatInt(points));
        // Stored without the red and blue swap that SetObjectColour makes, so the digits are taken
        // to be in the record's own order.
        r.Set("fontcolor", platform::text::FormatInt(number));
        r.Set("fontitalic", italic == "1" ? "1" : "0");
        // Only a text's box follows its font size; other objects with a font keep their measures.
        if (KindName(object->Name()) == "文字")
            FitTextBox(r);
        std::string refused;
        (void)changed.Refresh(refused);
        edit.Replace(changed);
        any = true;
    }
    // Leaves without committing, so a selection without fonts adds nothing to undo.
    if (!any) {
        message = "请先选择文字或标注。";
        return false;
    }
    (void)edit.Commit();
    return true;
}

bool SetObjectValue(PlanDocument& document, UndoStack& undo, ObjectId id, ValueField field, std::string_view text,
                    std::string& message)
{
    const PlanObject* found = document.Find(id);
    double value = 0;
    if (!found || !found->Movable()) {
        message = "请先选择物体。";
        return false;
    }
    // Width and length must be above zero, while positions, heights and angles may be zero or
    // negative.
    if (!Finite(text, value, 1e6) || ((field == ValueField::Width || field == ValueField::Length) && value <= 0)) {
        message = "数值不合法：" + std::string(text).substr(0, 40);
        return false;
    }
    // The present figures are in millimetres and degrees, like the input. X, Y and rotation are
    // applied as the difference from them: an x of 1500 set to 2000 moves the object by 500 mm.
    const ObjectFigures f = FiguresOf(*found);
    PlanObject changed = *found;
    protocol::PlanRecord& r = changed.record;
    PlanEdit edit(document, undo);
    const bool wall = ReadWall(*found).has_value() && found->kind == PlanKind::FreeWall;
    bool done = true;
    switch (field) {
    case ValueField::X:
    case ValueField::Y: {
        const double dx = field == ValueField::X ? value - f.x : 0, dy = field == ValueField::Y ? value - f.y : 0;
        edit.Move(id, dx / protocol::kMmPerPlanUnit, dy / protocol::kMmPerPlanUnit);
        Commit(document, edit, {id});
        return true;
    }
    // Objects with neither a box nor a free wall's direction have no angle to set.
    case ValueField::Rotation:
        if (!found->shape.hasBox && !wall) {
            done = false;
            break;
        }
        RotateObject(changed, ObjectCentre(*found), value - f.rotation);
        break;
    case ValueField::Height:
        // Height and z go into the record as entered, whereas width and length are converted to
        // plan units below.
        r.SetNumber("zheight", value);
        break;
    case ValueField::Z:
        r.SetNumber("zpos", value);
        break;
    case ValueField::Width:
    case ValueField::Length:
        // A free wall takes its width as the length of the wall and its length as the thickness.
        // The wall functions work on the edit themselves and fill the message, so the changed copy
        // is not used on this path.
        if (wall) {
            const bool ok = field == ValueField::Width
                                ? SetWallLength(document, edit, id, value / protocol::kMmPerPlanUnit, false, message)
                                : SetWallThickness(document, edit, id, value / protocol::kMmPerPlanUnit, message);
            Commit(document, edit, {id});
            return ok;
        }
        if (!found->shape.hasBox) {
            done = false;
            break;
        }
        r.SetNumber(field == ValueField::Width ? "width" : "length", value / protocol::kMmPerPlanUnit);
        break;
    }
    if (!done) {
        message = "该物体没有这一项。";
        return false;
    }
    // The shape is rebuilt from the edited record before the object goes back; otherwise it would
    // keep its old outline.
    std::string error;
    (void)changed.Refresh(error);
    edit.Replace(changed);
    Commit(document, edit, {id});
    return true;
}

void DeleteObjects(PlanDocument& document, UndoStack& undo, const std::vector<ObjectId>& ids)
{
    auto objects = IdsOf(Chosen(document, ids));
    // An opening left behind would float where its wall was.
    const std::set<ObjectId> walls(objects.begin(), objects.end());
    // Built before anything is removed, since a wall that is gone could no longer be found as a
    // host.
    const OpeningHosts hosts(document);
    for (const PlanObject& object : document.Objects()) {
        if (!IsOpening(object) || walls.contains(object.id))
            continue;
        if (const auto wall = hosts.HostWall(object); wall && walls.contains(*wall))
            objects.push_back(object.id);
    }
    PlanEdit edit(document, undo);
    for (const ObjectId id : objects)
        edit.Remove(id);
    Commit(document, edit, objects);
}

ObjectId AddTextObject(PlanDocument& document, UndoStack& undo, PlanPoint at, std::string_view text)
{
    // An empty text makes no object, and the returned 0 stands for none.
    if (text.empty())
        return 0;
    PlanObject object;
    protocol::PlanRecord& r = object.record;
    r.Set("name", NameSource(document).Next("文字"));
    r.SetNumber("xpos", std::round(at.x * 100) / 100);
    r.SetNumber("ypos", std::round(at.y * 100) / 100);
    // Both measures are provisional; FitTextBox overwrites them once text and font size are set.
    r.SetNumber("width", 1);
    r.SetNumber("length", 1);
    r.Set("rot", "0");
    r.SetFreeText("text", text);
    r.SetFreeText("fontname", "宋体");
    r.Set("fontsize", "12");
    r.Set("fontcolor", "0");
    r.Set("fontitalic", "0");
    FitTextBox(r);
    std::string error;
    (void)object.Refresh(error);
    PlanEdit edit(document, undo);
    const ObjectId id = edit.Add(std::move(object));
    (void)edit.Commit();
    return id;
}

void SetObjectText(PlanDocument& document, UndoStack& undo, ObjectId id, std::string_view text)
{
    const PlanObject* found = document.Find(id);
    if (!found)
        return;
    if (text.empty()) {
        // Emptying a text deletes it. This goes through Chosen, so an object that is not movable
        // stays, with its old words.
        DeleteObjects(document, undo, {id});
        return;
    }
    PlanObject changed = *found;
    changed.record.SetFreeText("text", text);
    // The box is fitted before Refresh, so that the shape is built from the new width and length.
    FitTextBox(changed.record);
    std::string error;
    (void)changed.Refresh(error);
    PlanEdit edit(document, undo);
    edit.Replace(changed);
    (void)edit.Commit();
}

}  // namespace planmovie
