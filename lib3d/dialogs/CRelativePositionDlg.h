// `CRelativePositionDlg` ("相对位置"): a part's distances (mm) to the six sides of its space, of
// which the user edits one.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CRelativePositionDlg {
public:
    // The side whose edit changed last: -1 none, 0 top, 1 bottom, 2 left, 3 right, 4 back,
    // 5 front. The dialog opens with -1.
    int editedSide = -1;
    // Whole millimetres, shown before and read after OK.
    int top = 0;
    int back = 0;
    int bottom = 0;
    int front = 0;
    int left = 0;
    int right = 0;

    // Edits 1127 "上", 1132 "后", 1128 "下", 1131 "前", 1129 "左", 1130 "右" and the one button
    // "确定" (objectName "1"). OK keeps the dialog open while an edit holds no whole number;
    // closing the window cancels, every field unchanged.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
