#include "lib3d/dialogs/LightLimitNotice.h"

#include "lib3d/dialogs/CLightLimitNoticeDlg.h"

namespace lib3d {

void ShowLightLimitNotice()
{
    if (LightLimitNoticeOff)
        return;
    CLightLimitNoticeDlg& notice = LightLimitNoticeDialog();
    notice.doNotShowAgain = LightLimitNoticeOff != 0;
    static_cast<void>(notice.DoModal());
    LightLimitNoticeOff = notice.doNotShowAgain ? 1 : 0;
}

}  // namespace lib3d
