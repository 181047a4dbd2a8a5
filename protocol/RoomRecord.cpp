/*
 * Ties the floor record's keys to RoomRecord's members in one static table, lent out as a span.
 */
#include "protocol/RoomRecord.h"

#include "protocol/NodeRecord.h"

namespace protocol {
namespace {

// "topzpos" is a string member, so its millimetres are copied as text, never parsed.
constexpr RecordRow<RoomRecord> RoomTable[] = {
    {"array", &RoomRecord::outline},
    {"area", &RoomRecord::area},
    {keys::ZPos, &RoomRecord::elevation, Unit::Millimetres},
    {"topzpos", &RoomRecord::ceiling, Unit::Millimetres},
    {"rname", &RoomRecord::roomName},
    {"material3d", &RoomRecord::material},
};

}  // namespace

std::span<const RecordRow<RoomRecord>> RoomRows() { return RoomTable; }

}  // namespace protocol
