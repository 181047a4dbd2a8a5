// The library's plain notice: "软件提示" with the information icon, owned by the active window.
#pragma once

#include "lib3d/dialogs/ActiveWindow.h"
#include "platform/ui/MessageBox.h"

#include <string_view>

namespace lib3d {

inline void ShowSoftwareNotice(std::string_view text)
{
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok,
                                               platform::ui::Icon::Information, ActiveWindowHandle()));
}

}  // namespace lib3d
