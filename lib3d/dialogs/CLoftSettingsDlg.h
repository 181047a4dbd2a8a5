// `CLoftSettingsDlg` ("放样设置"): the side a swept moulding lies on and its section size.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>

namespace lib3d {

class CLoftSettingsDlg {
public:
    // The swept object's LoftText; read when the dialog opens, never changed.
    std::string loftText;
    // The text's Yside: -1 "上", 1 "下"; and its Xside: 1 "里", -1 "外". Both are taken from the
    // text when the dialog opens (a missing key counts as 1); a radio clicked sets them.
    int verticalSide = 1;
    int horizontalSide = 1;
    // The section in mm: SectWidth and SectHeight × 100, rounded half up, when the dialog opens
    // (a missing key counts as 1.0); real numbers, unchecked, after OK.
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;

    // Radios 1124 "上" and 1125 "下" (group "上下"), 1122 "里" and 1123 "外" (group "里外"), edits
    // 1126 "宽度" and 1127 "高度" (group "截面尺寸") and the one button "确定" (objectName "1").
    // OK keeps the dialog open while a size is not a number; closing the window cancels, every
    // field unchanged.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
