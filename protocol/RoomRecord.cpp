#include "protocol/RoomRecord.h"

namespace protocol {
namespace {

constexpr RecordRow<RoomRecord> RoomTable[] = {
    {"array", &RoomRecord::outline},
    {"area", &RoomRecord::area},
    {"zpos", &RoomRecord::elevation, Unit::Millimetres},
    {"topzpos", &RoomRecord::ceiling, Unit::Millimetres},
    {"rname", &RoomRecord::roomName},
    {"material3d", &RoomRecord::material},
};

}  // namespace

std::span<const RecordRow<RoomRecord>> RoomRows() { return RoomTable; }

}  // namespace protocol
