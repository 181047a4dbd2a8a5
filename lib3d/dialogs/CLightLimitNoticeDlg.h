// `CLightLimitNoticeDlg` ("提示信息"): the notice that more lights are on than the display card
// can light, with its do-not-show-again check box.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CLightLimitNoticeDlg {
public:
    // Ticks the check box (1097) when the run starts; OK ("1") stores the box's state. Closing
    // the window keeps it. Lasts for the process.
    bool doNotShowAgain = false;

    platform::ui::ModalResult DoModal();
};

// The library's one notice.
[[nodiscard]] CLightLimitNoticeDlg& LightLimitNoticeDialog();

}  // namespace lib3d
