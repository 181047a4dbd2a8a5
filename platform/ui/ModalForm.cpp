// Modal forms through the current backend.
#include "platform/ui/ModalForm.h"

#include "platform/ui/UiBackend.h"

namespace platform::ui {

ModalResult ShowModal(QDialog& dialog)
{
    return CurrentBackend().ShowModal(dialog);
}

ModalResult ModalResultFromExec(int code)
{
    if (code == 0)
        return ModalResult::Cancel;
    if (code >= int(ModalResult::Ok) && code <= int(ModalResult::No))
        return static_cast<ModalResult>(code);
    return ModalResult::None;
}

int ExecCodeOf(ModalResult result)
{
    return result == ModalResult::Cancel ? 0 : static_cast<int>(result);
}

}  // namespace platform::ui
