// The notice that more lights are on than the video driver can light at once.
#pragma once

#include <cstdint>

namespace lib3d {

// Set once the user ticked "不再在三维操作时提示" and closed the notice with OK; kept for the
// process.
extern std::uint8_t LightLimitNoticeOff;

// The modal notice "提示信息" with its check box, unless LightLimitNoticeOff is set. OK stores
// the check box's state in LightLimitNoticeOff; closing the window keeps it.
void ShowLightLimitNotice();

}  // namespace lib3d
