// Message boxes (MessageBox, Application->MessageBox, ShowMessage) with the system's Chinese
// texts and captions.
#pragma once

#include "platform/ui/UiTypes.h"

#include <span>
#include <string_view>

namespace platform::ui {

// Shows the box through the current backend and returns the button chosen. Closing the box
// without a button gives the Cancel-like answer of DefaultAnswer. The answer of an Ok-only
// notice carries nothing and may be ignored.
Answer MessageBox(const MessageBoxRequest& request);
Answer MessageBox(std::string_view text, std::string_view caption, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None, WindowHandle owner = 0, DefaultButton defaultButton = DefaultButton::First);

// While one lives on this thread, MessageBox shows nothing: it logs the text and gives
// DefaultAnswer. For work whose caller reports a failure itself, once (the automatic backup).
class QuietMessageBoxes {
public:
    QuietMessageBoxes();
    ~QuietMessageBoxes();
    QuietMessageBoxes(const QuietMessageBoxes&) = delete;
    QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;
};

// VCL ShowMessage: the text with an OK button under the application's title.
void ShowMessage(std::string_view text);

// The answer given when nobody answers (a headless run, an unscripted test, a box closed
// without a button): the one that changes nothing. Cancel where offered, else No for Yes/No,
// Abort for Abort/Retry/Ignore, Ok for a notice.
[[nodiscard]] Answer DefaultAnswer(Buttons buttons);

// The answers of the buttons, left to right as Windows orders them.
[[nodiscard]] std::span<const Answer> ButtonAnswers(Buttons buttons);

}  // namespace platform::ui
