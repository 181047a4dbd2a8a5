// The library-wide state, built when the library loads, in declaration order.
#include "lib3d/records/GlobalState.h"

namespace lib3d {

RoomParamsRecord RoomParams;
std::uint32_t LightBandColour = 0xFFFFFF00;
std::uint8_t LightLimitNoticeOff = 0;
std::uint8_t PlaceOnFaceOption = 0;
int CabinetHostSetting = 0;
std::uint32_t WallLightColour = 0x808080;
irr::core::position2di ViewWidgetPosition(0, 0);
std::array<irr::core::recti, 5> ViewWidgetRects = InitialViewWidgetRects;

}  // namespace lib3d
