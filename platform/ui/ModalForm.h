// Modal forms: ShowModal of a QDialog with the VCL modal results.
#pragma once

#include "platform/ui/UiTypes.h"

class QDialog;

namespace platform::ui {

// Shows `dialog` modally through the current backend (QDialog::exec in the programs) and
// returns how it was closed. A form ends with a result other than Ok/Cancel by calling
// done(ExecCodeOf(result)).
[[nodiscard]] ModalResult ShowModal(QDialog& dialog);

// QDialog::exec codes and modal results: Rejected (0, also the close box) is Cancel,
// Accepted (1) is Ok, the other results keep their Windows numbers; unknown codes are None.
[[nodiscard]] ModalResult ModalResultFromExec(int code);
[[nodiscard]] int ExecCodeOf(ModalResult result);

}  // namespace platform::ui
