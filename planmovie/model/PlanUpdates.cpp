// 3D changes applied to the plan.
#include "planmovie/model/PlanUpdates.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/WallOpenings.h"
#include "platform/text/Numbers.h"
#include "protocol/NodeRecord.h"
#include "protocol/PlanKeys.h"

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

namespace keys = protocol::keys;

constexpr std::size_t MaxText = 32u << 20;  // as for a plan text
constexpr double SeatReach = 10;  // plan units: a door moved in 3D finds its wall within this

// The plan keeps an object's height under its own key.
constexpr std::string_view PlanHeight = "zheight";

std::string_view PlanKey(std::string_view reportKey)
{
    return reportKey == keys::Height ? PlanHeight : reportKey;
}

// What the plan keeps of a placement: lengths in plan units and angles to 1e-3, millimetres to
// 1e-2. A change below that keeps the plan's text.
double Step(protocol::Unit unit)
{
    return unit == protocol::Unit::Millimetres ? 1e-2 : 1e-3;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

bool Equal(double a, double b, protocol::Unit unit)
{
    double d = a - b;
    if (unit == protocol::Unit::Degrees)
        d = std::remainder(d, 360.0);
    return std::fabs(d) < Step(unit);
}

// The placement rows of the report on the record, each read strictly: a value that is not one
// finite number in range moves nothing. A value that moved less than its step keeps the record's
// text, so an object not moved in 3D stays byte for byte.
void Place(protocol::PlanRecord& record, const protocol::PlanRecord& report, const protocol::NodeRecord& node,
           bool placeOnly = false)
{
    for (const protocol::RecordRow<protocol::NodeRecord>& row : protocol::NodePlacementRows()) {
        const auto value = protocol::ReadStrictNumber(report, row.key);
        if (!value)
            continue;
        const std::string_view key = PlanKey(row.key);
        if (record.Has(key) && Equal(record.Number(key), *value, row.unit))
            continue;
        record.SetNumber(key, std::round(*value / Step(row.unit)) * Step(row.unit));
    }
    if (placeOnly)
        return;
    protocol::StoreRows(node, protocol::NodeFlipAndGroupRows(), record);
}

// A door or window moved in 3D goes back into the wall nearest its new place.
void Reseat(const PlanDocument& document, PlanObject& object)
{
    if (!IsOpening(object))
        return;
    const PlanBox& box = object.shape.box;
    if (auto seat = SeatInWall(document, box.centre, box.width, SeatReach)) {
        // It keeps the side it faces.
        if (std::fabs(std::remainder(box.rotation - seat->rotation, 360.0)) > 90)
            seat->rotation = std::remainder(seat->rotation + 180, 360.0);
        SetSeat(object.record, *seat);
        std::string error;
        (void)object.Refresh(error);
    }
}

// Applies the placement to the object of that plan name; false when there is none or it is not a
// placed box (walls, floors and outlines are not moved from 3D).
bool UpdateNamed(PlanDocument& document, PlanEdit& edit, const protocol::PlanRecord& report,
                 const protocol::NodeRecord& node, std::vector<ObjectId>& touched, bool placeOnly)
{
    const auto id = FindByPlanName(document, node.planName.value_or(""));
    if (!id)
        return false;
    PlanObject object = *document.Find(*id);
    if (!object.shape.hasBox)
        return false;
    const protocol::PlanRecord before = object.record;
    Place(object.record, report, node, placeOnly);
    if (node.xmlFile && object.kind == PlanKind::Composition)
        object.record.Set(keys::XmlFile, *node.xmlFile);
    std::string error;
    if (!object.Refresh(error))
        return false;
    if (object.record != before)
        Reseat(document, object);
    edit.Replace(object);
    touched.push_back(*id);
    return true;
}

// The kind of a model added in 3D: its picture or block, else its model's title.
std::string NewKind(const protocol::NodeRecord& node)
{
    if (!node.picture.value_or("").empty())
        return "PNG图块";
    if (!node.block.value_or("").empty())
        return "DWG图块";
    const std::string model = node.model.value_or("");
    std::string_view title = model;
    title = title.substr(title.find_last_of("\\/") + 1);
    title = title.substr(0, title.find('.'));
    std::string kind;
    for (const char c : title)
        if (std::string_view("#&!=,;|%").find(c) == std::string_view::npos)
            kind += c;
    return kind.empty() ? "模型" : kind;
}

std::optional<PlanObject> NewObject(const PlanDocument& document, const protocol::PlanRecord& report,
                                    const protocol::NodeRecord& node)
{
    const bool module = node.nodeType == protocol::CeilingModuleNode;
    const bool composition = node.nodeType == protocol::CompositionNode;
    std::string kind;
    if (composition) {
        kind = "整体衣柜";
    } else if (module) {
        // The info's pairs are joined by "," here.
        const std::string_view info = node.info ? std::string_view(*node.info) : std::string_view();
        const bool lamp = info.find("SubType=3") != std::string_view::npos || info.find("SubType=4") != std::string_view::npos;
        kind = lamp ? "射灯" : "充填矩形";
    } else {
        kind = NewKind(node);
    }
    PlanObject object;
    protocol::PlanRecord& record = object.record;
    record.Set("name", NameSource(document).Next(kind));
    if (composition)
        record.Set(keys::XmlFile, node.xmlFile.value_or(""));
    else if (module)
        record.Set("layer", "9999");
    else
        record.Set("file", node.model.value_or(""));
    Place(record, report, node);
    // The node's id, product and picture, each where it has a value; a composition's product
    // stays in its cabinet file.
    const auto given = [](const std::optional<std::string>& value) {
        return value && !value->empty() ? value : std::nullopt;
    };
    protocol::NodeRecord kept;
    kept.nodeId = given(node.nodeId);
    kept.info = composition ? std::nullopt : given(node.info);
    kept.picture = given(node.picture);
    kept.pictureWidth = node.pictureWidth;
    kept.pictureHeight = node.pictureHeight;
    kept.block = given(node.block);
    protocol::StoreRows(kept, protocol::NodeIdAndInfoRows(), record);
    protocol::StoreRows(kept, protocol::NodePictureRows(), record);
    std::string error;
    if (!object.Refresh(error) || !object.shape.hasBox)
        return std::nullopt;
    return object;
}

// The report lists every group of the scene, also those the 3D side makes for itself; the plan
// keeps only the groups its objects belong to, renumbered in their order, so that the list
// neither grows with each visit to 3D nor points past its end. Returns the kept names.
std::string KeepUsedGroups(std::vector<protocol::PlanRecord>& reports)
{
    std::vector<std::string_view> names;
    for (const protocol::PlanRecord& report : reports)
        if (report.Has("GroupArray") && !report.Has(keys::PlanName) && !report.Has(keys::ModelFile))
            names = Split(report.Value("GroupArray"), ',');
    std::vector<int> used;
    for (const protocol::PlanRecord& report : reports) {
        int index = -1;
        if (report.Has(keys::GroupId) && platform::text::TryParseInt(report.Value(keys::GroupId), index) && index >= 0
            && static_cast<std::size_t>(index) < names.size())
            used.push_back(index);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (protocol::PlanRecord& report : reports) {
        if (!report.Has(keys::GroupId))
            continue;
        int index = -1;
        const auto at = platform::text::TryParseInt(report.Value(keys::GroupId), index)
                            ? std::find(used.begin(), used.end(), index)
                            : used.end();
        if (at == used.end()) {
            report.Remove(keys::GroupId);
            report.Remove(keys::GroupHead);
        } else {
            report.SetNumber(keys::GroupId, static_cast<double>(at - used.begin()));
        }
    }
    std::string kept;
    for (const int index : used)
        kept.append(kept.empty() ? "" : ",").append(names[static_cast<std::size_t>(index)]);
    return kept;
}

// `GroupArray` on the first settings record that has one, else on a new one in front of every
// object: the 3D walk must know the groups before it meets their members. No groups: the key
// goes (with its record when it held nothing else).
void SetGroupArray(PlanDocument& document, PlanEdit& edit, const std::string& groups)
{
    for (const PlanObject& object : document.Objects()) {
        if (object.kind != PlanKind::Settings || !object.record.Has("GroupArray"))
            continue;
        PlanObject changed = object;
        if (!groups.empty())
            changed.record.Set("GroupArray", groups);
        else
            changed.record.Remove("GroupArray");
        if (changed.record.Pairs().empty())
            edit.Remove(object.id);
        else
            edit.Replace(changed);
        return;
    }
    if (groups.empty())
        return;
    PlanObject settings;
    settings.record.Set("GroupArray", groups);
    (void)edit.Insert(std::move(settings), 0);
}

}  // namespace

bool ApplyObjectUpdates(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& message)
{
    if (text.size() > MaxText) {
        message = "三维数据过大，无法更新平面图。";
        return false;
    }
    std::vector<protocol::PlanRecord> reports;
    for (const std::string_view part : Split(text, '!'))
        reports.push_back(protocol::PlanRecord::Parse(part));
    const std::string groups = KeepUsedGroups(reports);
    PlanEdit edit(document, undo);
    SetGroupArray(document, edit, groups);
    std::vector<ObjectId> touched;
    for (const protocol::PlanRecord& report : reports) {
        if (report.Has("GroupArray") && !report.Has(keys::PlanName) && !report.Has(keys::ModelFile))
            continue;
        const auto node = protocol::ReadRows(report, protocol::NodeRows());
        const bool named = !node.planName.value_or("").empty();
        if (named && UpdateNamed(document, edit, report, node, touched, false))
            continue;
        const bool composition = node.nodeType == protocol::CompositionNode;
        if (named && !composition)
            continue;  // names no plan object: skipped
        if (node.model.value_or("").empty() && !composition)
            continue;
        if (auto object = NewObject(document, report, node)) {
            Reseat(document, *object);
            touched.push_back(edit.Add(std::move(*object)));
        }
    }
    RefreshWallHoles(document, edit, touched);
    (void)edit.Commit();
    return true;
}

bool ApplyTransform(PlanDocument& document, UndoStack& undo, std::string_view text)
{
    const protocol::PlanRecord report = protocol::PlanRecord::Parse(text);
    PlanEdit edit(document, undo);
    std::vector<ObjectId> touched;
    if (!UpdateNamed(document, edit, report, protocol::ReadRows(report, protocol::NodeRows()), touched, true))
        return false;
    RefreshWallHoles(document, edit, touched);
    (void)edit.Commit();
    return true;
}

std::size_t DeleteByPlanNames(PlanDocument& document, UndoStack& undo, std::string_view names)
{
    PlanEdit edit(document, undo);
    std::vector<ObjectId> removed;
    for (const std::string_view name : Split(names, ','))
        if (const auto id = FindByPlanName(document, name)) {
            edit.Remove(*id);
            removed.push_back(*id);
        }
    RefreshWallHoles(document, edit, {});
    (void)edit.Commit();
    return removed.size();
}

void ApplyFloorMaps(PlanDocument& document, UndoStack& undo, std::string_view text)
{
    PlanEdit edit(document, undo);
    for (const std::string_view part : Split(text, '!')) {
        const protocol::PlanRecord report = protocol::PlanRecord::Parse(part);
        const auto id = FindByPlanName(document, report.Value(keys::PlanName));
        if (!id)
            continue;
        PlanObject object = *document.Find(*id);
        if (report.Value("bitmap").empty())
            object.record.Remove("bitmap");
        else
            object.record.Set("bitmap", report.Value("bitmap"));
        for (const std::string_view key : {"bmpw", "bmpl", "bmpa"})
            if (protocol::ReadStrictNumber(report, key))
                object.record.Set(key, report.Value(key));
        if (report.Has("info"))
            object.record.Set("info", report.Value("info"));
        std::string error;
        if (object.Refresh(error))
            edit.Replace(object);
    }
    (void)edit.Commit();
}

void ApplyMaterials(PlanDocument& document, UndoStack& undo, std::string_view text)
{
    PlanEdit edit(document, undo);
    std::vector<ObjectId> walls;  // walls met so far
    for (const std::string_view part : Split(text, '!')) {
        const protocol::PlanRecord report = protocol::PlanRecord::Parse(part);
        const auto id = FindByPlanName(document, report.Value(keys::PlanName));
        if (!id)
            continue;
        // Earlier records of this text may have changed the object already.
        PlanObject object = *document.Find(*id);
        protocol::PlanRecord& record = object.record;
        const auto copy = [&](std::string_view from, std::string_view to) {
            if (report.Has(from))
                record.Set(to, report.Value(from));
        };
        if (object.kind == PlanKind::Room) {
            for (const std::string_view key :
                 {"material3d", "topmat3d", "daimat3d", "ththick", "thdepth", "thcao", "topline"})
                copy(key, key);
            if (report.Value("ringtop") == "0") {
                record.Remove("ththick");
                record.Remove("thdepth");
            }
        } else if (object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall) {
            // A wall is reported once per face: the room face (side 1, else the first) and the
            // other one (side -1, else the second).
            const std::string_view side = report.Value("side");
            const bool other = side == "-1" || (side.empty() && std::find(walls.begin(), walls.end(), *id) != walls.end());
            walls.push_back(*id);
            copy("material3d", other ? "material3d1" : "material3d");
            copy("tjmat3d", other ? "outtjmat3d" : "intjmat3d");
        } else if (report.Value("nodetype") == "4") {
            if (report.Value("hasframe") == "1") {
                copy("framemat3d", "framemat3d");
            } else if (report.Value("hasframe") == "0") {
                record.Remove("framemat3d");
                record.Remove("framewidth");
            }
        }
        std::string error;
        if (object.Refresh(error))
            edit.Replace(object);
    }
    (void)edit.Commit();
}

}  // namespace planmovie
