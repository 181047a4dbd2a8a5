// Floors and the room list.
#include "planmovie/model/PlanRooms.h"

#include "platform/text/Numbers.h"
#include "protocol/RoomRecord.h"

#include <cmath>

namespace planmovie {

namespace {

// Creates floor objects and derives the room list and the total area from the floors in the
// document. NewFloorObject fills a RoomRecord, stores it as keys of the object's record and then
// refreshes the object from them. UpdateRoomSumArea adds up the stored `area` values and not the
// outlines, so it has to run after the floors have changed.
constexpr std::string_view SumKey = "RoomSumArea";
// That is 0.02 m by 0.02 m: a floor of 250 by 200 units has 50000 square units and counts as 20
// square metres.
constexpr double SquareMetresPerUnit = 0.0004;  // one plan unit is 20 mm

}  // namespace

PlanObject NewFloorObject(const std::string& name, const std::vector<PlanPoint>& outline, const FloorStyle& style)
{
    PlanObject object;
    protocol::PlanRecord& record = object.record;
    record.Set("name", name);
    protocol::RoomRecord room;
    room.outline = WritePointList(outline);
    room.area = std::round(SignedArea(outline) * 1e4) / 1e4;
    room.elevation = style.base;
    if (style.ceilingHeight > 0)
        room.ceiling = platform::text::FormatGeneral(style.ceilingHeight);
    protocol::StoreRows(room, protocol::RoomRows(), record);
    if (style.colour)
        record.SetNumber("col", *style.colour);
    std::string error;
    (void)object.Refresh(error);  // written from finite numbers
    return object;
}

std::string RoomListText(const PlanDocument& document)
{
    std::string text;
    for (const PlanObject& object : document.Objects()) {
        if (object.kind != PlanKind::Room)
            continue;
        if (!text.empty())
            text += '!';
        text.append("rname=").append(object.record.Value("rname")).append("&target=").append(object.PlanName());
    }
    return text;
}

void UpdateRoomSumArea(PlanDocument& document, PlanEdit& edit)
{
    double sum = 0;
    const PlanObject* holder = nullptr;
    for (const PlanObject& object : document.Objects()) {
        // `area` carries the sign of the outline's direction; without the absolute value, floors
        // drawn in opposite directions would cancel out.
        if (object.kind == PlanKind::Room)
            sum += std::fabs(object.record.Number("area"));
        else if (!holder && object.kind == PlanKind::Settings && object.record.Has(SumKey))
            holder = &object;
    }
    const double squareMetres = std::round(sum * SquareMetresPerUnit * 1e4) / 1e4;
    if (holder) {
        // Working on a copy of the whole record keeps the other settings stored beside the total.
        PlanObject updated = *holder;
        updated.record.SetNumber(SumKey, squareMetres);
        edit.Replace(updated);
        return;
    }
    PlanObject settings;
    settings.record.SetNumber(SumKey, squareMetres);
    edit.Add(std::move(settings));
}

}  // namespace planmovie
