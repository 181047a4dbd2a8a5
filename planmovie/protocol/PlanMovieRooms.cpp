// The editor's reactions to the host's room wizard, wall and room dialog answers, and the
// commands that ask the host for those dialogs.
#include "planmovie/model/PlanDimensions.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanProperties.h"
#include "planmovie/model/RoomWizard.h"
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/WallEdits.h"
#include "planmovie/model/WallOpenings.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

constexpr double WizardGap = 50;  // a new room stands 1 m right of the plan

// Rounds to a ten-thousandth of a millimetre, which drops the noise of the unit conversion:
// 239.99999999 is sent as 240.
std::string Millimetres(double units)
{
    return platform::text::FormatGeneral(std::round(protocol::PlanUnitsToMm(units) * 1e4) / 1e4);
}

}  // namespace

// Asks the host to name a new floor. The plan name sent here is what HandleRooms looks for in the
// target of the RoomName answer.
void PlanMovieWidget::FloorAdded(ObjectId id)
{
    if (const PlanObject* floor = document.Find(id))
        Raise(protocol::movie::GetRoomName, std::string(floor->PlanName()));
}

// Chooses the dialog for an opened object; the first test that fits wins. Openings and underlays
// go through ObjectProperties, which reports the first selected object and does not see id, so the
// opened object has to be selected already.
void PlanMovieWidget::OpenObject(ObjectId id)
{
    const PlanObject* object = document.Find(id);
    if (!object)
        return;
    if (KindName(object->Name()) == "文字") {
        EditText({.kind = ToolEventKind::EditText, .id = id});
    } else if (IsOpening(*object) || IsUnderlay(*object)) {
        Handle(std::string(protocol::movie::ObjectProperties), "1");
    } else if (object->kind == PlanKind::Polyline || object->kind == PlanKind::CircularCeiling) {
        AskSection(id);  // the section dialog
    } else if (const auto wall = ReadWall(*object)) {
        // Remembered because WallSizeAnswer is applied to this wall, whatever is selected by then.
        wallSizeTarget = id;
        Raise(protocol::movie::WallSize, "length=" + Millimetres(wall->Length()) + "&thick=" + Millimetres(wall->thickness));
    } else if (const auto record = PropertyRecord(document, id)) {
        Raise(protocol::movie::Property, *record);
    }
}

void PlanMovieWidget::ShowWithDimensions()
{
    // The rows stand outside the walls, often beyond the view: a result the designer cannot see
    // looks like nothing happened.
    PlanRect wanted = document.Bounds();
    for (const PlanObject& object : document.Objects())
        wanted = wanted.United(DimensionExtent(object));
    // The view's rectangle is taken back into plan coordinates by the inverse transform, so it can
    // be compared with wanted. A view that already shows everything is left as it is.
    const QRectF seen = view->Viewport().ToControl().inverted().mapRect(QRectF(view->rect()));
    if (!PlanRect{seen.left(), seen.top(), seen.right(), seen.bottom()}.Contains(wanted)) {
        view->Viewport().ShowRect(wanted);
        view->update();
    }
}

void PlanMovieWidget::AddWizardRoom(bool lShaped, const std::string& value)
{
    std::string message;
    const auto room = ReadWizardRoom(lShaped ? RoomShapeKind::LShape : RoomShapeKind::Rectangle, value,
                                     drawing.parameters.wallThickness, message);
    if (!room) {
        Raise(protocol::movie::ShowMessage, message);
        return;
    }
    const PlanRect bounds = document.Bounds();
    // An empty plan puts the room at 0,0; with bounds reaching right to 300 and a top of 20 it
    // goes to 350,20.
    const PlanPoint at = bounds.Empty() ? PlanPoint{0, 0} : PlanPoint{bounds.right + WizardGap, bounds.top};
    // What the tool is in the middle of is cancelled before the document changes under it.
    tools.Cancel();
    const ObjectId floor = CreateWizardRoom(document, undo, *room, at);
    view->ZoomAll();
    FloorAdded(floor);
}

bool PlanMovieWidget::HandleRooms(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    std::string message;
    if (name == protocol::movie::WizardRoom || name == WizardLRoom) {
        AddWizardRoom(name == WizardLRoom, value);
    } else if (name == PropertyAnswer) {
        if (!ApplyProperties(document, undo, value, message))
            Raise(ShowMessage, message);
    } else if (name == ObjectProperties) {
        if (!selection.Empty())
            if (const auto record = PropertyRecord(document, selection.Ids().front()))
                Raise(Property, *record);
    } else if (name == WallSizeAnswer) {
        // Without a remembered wall nothing is applied and message stays empty, which selects the
        // request to choose a wall; otherwise a message from ApplyWallSize is passed on.
        if (!wallSizeTarget || !ApplyWallSize(document, undo, *wallSizeTarget, value, message))
            Raise(ShowMessage, message.empty() ? "请先选择一面墙。" : message);
    } else if (name == OffsetWallAnswer) {
        double millimetres = 0;
        // The first free wall in the selection is used. The distance comes in millimetres and is
        // divided into plan units below; its sign is passed on to OffsetWall unchanged.
        const auto wall = std::find_if(selection.Ids().begin(), selection.Ids().end(), [this](ObjectId id) {
            const PlanObject* object = document.Find(id);
            return object && object->kind == PlanKind::FreeWall;
        });
        if (wall == selection.Ids().end() || !platform::text::TryParseDouble(value, millimetres)) {
            Raise(ShowMessage, "请先选择一面直墙，并输入偏移距离。");
            return true;
        }
        PlanEdit edit(document, undo);
        if (!planmovie::OffsetWall(document, edit, *wall, millimetres / protocol::kMmPerPlanUnit, message))
            Raise(ShowMessage, message);
        (void)edit.Commit();
    } else if (name == RoomName) {
        const protocol::PlanRecord answer = protocol::PlanRecord::Parse(value);
        const auto id = FindByPlanName(document, answer.Value("target"));
        const PlanObject* floor = id ? document.Find(*id) : nullptr;
        // A target that is unknown or not a room floor is ignored. The name is decoded from the
        // answer before SetFreeText stores it.
        if (floor && floor->kind == PlanKind::Room) {
            PlanObject named = *floor;
            named.record.SetFreeText("rname", protocol::DecodeFreeText(answer.Value("rname")));
            PlanEdit edit(document, undo);
            edit.Replace(named);
            (void)edit.Commit();
        }
    } else if (name == RoomDataAnswer) {
        if (const auto id = FindByPlanName(document, value)) {
            selection.Set({*id});
            Raise(RoomData, document.Find(*id)->record.Text());
        }
    } else if (name == RoomDimensions) {
        // A selected floor counts itself, and a selected part with a ParentKey adds the floors
        // that share that key, so choosing one wall of a room is enough.
        std::vector<ObjectId> floors;
        for (const ObjectId id : selection.Ids()) {
            const PlanObject* object = document.Find(id);
            const std::string_view room = object ? object->record.Value(ParentKey) : std::string_view();
            // A room's wall or floor stands for the room's floor.
            for (const PlanObject& candidate : document.Objects()) {
                const bool sameRoom = !room.empty() && candidate.record.Value(ParentKey) == room;
                if (candidate.kind == PlanKind::Room && (candidate.id == id || sameRoom))
                    floors.push_back(candidate.id);
            }
        }
        // unique removes only neighbours, hence the sort: two walls and the floor of one room give
        // 7, 7, 7 and end as a single 7.
        std::sort(floors.begin(), floors.end());
        floors.erase(std::unique(floors.begin(), floors.end()), floors.end());
        PlanEdit edit(document, undo);
        if (AddRoomDimensions(document, edit, floors) == 0)
            Raise(ShowMessage, "请先选择房间。");
        (void)edit.Commit();
    } else if (name == AutoWallBzAnswer) {
        // "3&2" gives side 3 and kind 2, measured between axes. "3" alone has no "&": substr(0,
        // npos) is the whole text and kind stays 1, which measures room faces, as does a kind
        // other than 2.
        const std::size_t amp = value.find('&');
        int side = 0, kind = 1;
        const bool read = platform::text::TryParseInt(value.substr(0, amp), side);
        if (amp != std::string::npos)
            (void)platform::text::TryParseInt(value.substr(amp + 1), kind);
        // The range has to be checked before side is cast to DimensionSide below.
        if (!read || side < 1 || side > 4) {
            Raise(ShowMessage, "标注方位只能是1（左侧）、2（下侧）、3（右侧）或4（上侧）。");
            return true;
        }
        PlanEdit edit(document, undo);
        const bool added = AddWallDimensions(document, edit, static_cast<DimensionSide>(side),
                                             kind == 2 ? WallMeasure::Axes : WallMeasure::RoomFaces, message);
        if (!added)
            Raise(ShowMessage, message);
        (void)edit.Commit();
        // Comes after the commit, because ShowWithDimensions measures the objects in the document.
        if (added)
            ShowWithDimensions();
    } else {
        return false;
    }
    return true;
}

}  // namespace planmovie
