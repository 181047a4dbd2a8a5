// Message boxes through the current backend.
#include "platform/ui/MessageBox.h"

#include "platform/ui/UiBackend.h"

#include <QtDebug>

namespace platform::ui {

namespace {

thread_local int quietBoxes = 0;

}  // namespace

QuietMessageBoxes::QuietMessageBoxes()
{
    ++quietBoxes;
}

QuietMessageBoxes::~QuietMessageBoxes()
{
    --quietBoxes;
}

Answer MessageBox(const MessageBoxRequest& request)
{
    if (quietBoxes > 0) {
        qWarning("message not shown: %s", request.text.c_str());
        return DefaultAnswer(request.buttons);
    }
    return CurrentBackend().ShowMessageBox(request);
}

Answer MessageBox(std::string_view text, std::string_view caption, Buttons buttons, Icon icon, WindowHandle owner,
                  DefaultButton defaultButton)
{
    return MessageBox(MessageBoxRequest{std::string(text), std::string(caption), icon, buttons, defaultButton, owner});
}

void ShowMessage(std::string_view text)
{
    MessageBox(text, {});
}

Answer DefaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

std::span<const Answer> ButtonAnswers(Buttons buttons)
{
    static constexpr Answer ok[] = {Answer::Ok};
    static constexpr Answer okCancel[] = {Answer::Ok, Answer::Cancel};
    static constexpr Answer yesNo[] = {Answer::Yes, Answer::No};
    static constexpr Answer yesNoCancel[] = {Answer::Yes, Answer::No, Answer::Cancel};
    static constexpr Answer retryCancel[] = {Answer::Retry, Answer::Cancel};
    static constexpr Answer abortRetryIgnore[] = {Answer::Abort, Answer::Retry, Answer::Ignore};
    switch (buttons) {
    case Buttons::Ok:
        return ok;
    case Buttons::OkCancel:
        return okCancel;
    case Buttons::YesNo:
        return yesNo;
    case Buttons::YesNoCancel:
        return yesNoCancel;
    case Buttons::RetryCancel:
        return retryCancel;
    case Buttons::AbortRetryIgnore:
        return abortRetryIgnore;
    }
    return ok;
}

}  // namespace platform::ui
