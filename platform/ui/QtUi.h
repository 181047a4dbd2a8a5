// The Qt backend of the message boxes and dialogs, and the pieces that build its dialogs
// without showing them.
#pragma once

#include "platform/ui/UiBackend.h"

#include <memory>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace platform::ui {

// The process's Qt backend; needs a QApplication.
[[nodiscard]] UiBackend& QtUiBackend();

// The parent of a dialog: the owner's widget, else the active window, else none.
[[nodiscard]] QWidget* DialogParent(WindowHandle owner);

// The box for a request, not shown: Chinese button texts as on the Windows of the users,
// Enter on the default button, Escape on the default answer.
[[nodiscard]] std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request, QWidget* parent);
// The answer for the button clicked in a box made by CreateMessageBox; DefaultAnswer when none.
[[nodiscard]] Answer AnswerOf(const QMessageBox& box, Buttons buttons);

// Sets up a file dialog for a request: filters, selected filter, folder, name, title, mode.
// Save dialogs do not confirm overwriting (the system asks itself).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
// The chosen path and 1-based filter index of an accepted dialog.
[[nodiscard]] FileDialogResult FileDialogResultOf(const QFileDialog& dialog);

}  // namespace platform::ui
