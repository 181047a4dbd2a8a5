// The notice that more lights are on than the video driver can light at once.
#pragma once

#include "lib3d/records/GlobalState.h"

namespace lib3d {

// The modal notice "提示信息" with its check box, unless LightLimitNoticeOff is set. OK stores
// the check box's state in LightLimitNoticeOff; closing the window keeps it.
void ShowLightLimitNotice();

}  // namespace lib3d
