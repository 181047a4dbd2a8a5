// `CBrightnessDlg` ("背景光亮度"): the brightness level (0 to 255) of the cabinets' boards.
#pragma once

#include "platform/ui/UiTypes.h"

namespace lib3d {

class CBrightnessDlg {
public:
    // Set before the run; the typed value after OK. Unchanged on close.
    int brightness = 128;

    // Edit 1105 ("亮度值") and the one button "确认" (objectName "1"); closing the window cancels.
    // OK keeps the dialog open while the value is no whole number from 0 to 255.
    platform::ui::ModalResult DoModal();
};

}  // namespace lib3d
