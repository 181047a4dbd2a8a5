// `CWallPanelDlg` ("护墙板设置"): the lower and upper panel models and the waist line of wall
// panelling, chosen by clicking their pictures, and its heights and sizes.
#pragma once

#include "lib3d/dialogs/CPanoramaBitmap.h"
#include "platform/ui/UiTypes.h"

#include <string>

namespace lib3d {

class CWallPanelDlg {
public:
    int single = 0;                 // "单个" ticked
    CPanoramaBitmap preview;        // reads the pictures shown
    std::string lowerPanelFile;     // template (.xml) of the lower panel
    std::string upperPanelFile;     // template of the upper panel; empty: none
    std::string waistLineFile;      // section of the waist line; empty: none
    int height = 0;                 // mm
    int panelThickness = 0;         // mm, shown only
    int unitWidth = 0;              // mm
    int waistLineHeight = 0;        // mm
    int waistLineThickness = 0;     // mm

    // Pictures 1119, 1039 and 1040 (lower, upper, waist line), check boxes 1121 "单个", 1116
    // "上墙板" and 1115 "腰线", edits 1114 高度, 1113 墙板厚度, 1112 单元宽度, 1117 腰线高度 and
    // 1118 腰线厚度, OK "1" and 取消 "2". The files change while it runs; the numbers on OK.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
