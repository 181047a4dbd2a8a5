// `CCountInputDlg` ("输入数量"): how many parts or door leaves to put in, with the choice of
// centring them, or of setting doors into the carcass or over it. The caller sets the fields,
// runs the dialog and reads them after OK.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CCountInputDlg {
public:
    // 0 count and "居中"; 1 count only; 2 count and "内嵌" / "外盖".
    int mode = 0;
    // 0 inset ("内嵌"), 1 overlay ("外盖"). Set as soon as a radio is clicked: a caller reads
    // the choice last clicked even after the dialog was cancelled.
    int cover = 1;
    // Read back on OK only; the edit takes 1 to 9999.
    int count = 0;
    // 1 while "居中" is ticked, set as it is clicked.
    int centred = 0;

    // Edit "1101" (label "数量"), check box "1107" "居中" (hidden unless mode 0), radios "1130"
    // "内嵌" and "1131" "外盖" (shown, "外盖" checked, only in mode 2) and the button "1"
    // "确定"; closing the window cancels. OK stays open with the framework's message while the
    // count is not a whole number from 1 to 9999.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
