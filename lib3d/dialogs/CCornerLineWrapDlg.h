// `CCornerLineWrapDlg` ("角线包裹方式"): which sides of a cabinet a corner line runs round, and
// whether it goes round a column.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CCornerLineWrapDlg {
public:
    // 0 "左右前", 1 "左前", 2 "右前", 3 "四边", 4 "前边", 5 "后边"; another value checks no radio.
    int wrapMode = 0;
    // "绕柱": 1 ticked, 0 not.
    int aroundColumn = 1;

    // Radios 1100 to 1105 in the order of the modes, check box 1143 "绕柱", the one button
    // "确定" (objectName "1"). Both fields set before, read after OK; unchanged on close.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
