// `CMergeOptionsDlg` ("合并选项"): how two merged cabinets share their middle side panels.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CMergeOptionsDlg {
public:
    // 0 two middle side panels ("双中侧"), 1 one shared ("单中侧"). The dialog opens on 0
    // whatever the caller set; the choice after OK, unchanged on close.
    int mergeMode = 0;

    // Radios 1134 "双中侧" and 1135 "单中侧", the one button "确定" (objectName "1"); closing the
    // window cancels.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
