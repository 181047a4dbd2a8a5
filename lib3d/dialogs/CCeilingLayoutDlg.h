// `CCeilingLayoutDlg` ("吊顶铺设参数"): how the units of a suspended ceiling are laid, with the
// unit's size shown.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CCeilingLayoutDlg {
public:
    int layingMode = 0;  // 0 "单独", 1 "平铺", 2 "整铺"; another value checks no radio
    int height = 0;      // mm, shown only
    int length = 0;      // mm, shown only
    int width = 0;       // mm, shown only

    // Radios 1109, 1110 and 1114, read-only edits 1113 高度, 1111 长度 and 1112 宽度, OK "1" and
    // 取消 "2". The mode follows the radio clicked; the caller reads it after OK.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
