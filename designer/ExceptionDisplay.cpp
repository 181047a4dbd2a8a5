// The exception box.
#include "designer/ExceptionDisplay.h"

#include "platform/ui/MessageBox.h"

namespace designer {

void ShowException(std::string_view message)
{
    try {
        platform::ui::MessageBox(message, {}, platform::ui::Buttons::Ok, platform::ui::Icon::Error);
    } catch (...) {
        // Nothing is left to report to: the handler boundary must not throw.
    }
}

}  // namespace designer
