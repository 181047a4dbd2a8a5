// What every dialog of the 3D library shares: an application-modal run through platform/ui
// during which the 3D view drops its input, and the framework's field checks with their
// standard messages. Controls are named by their template ids (objectName), so tests find them.
#pragma once

#include "platform/ui/UiTypes.h"
#include "platform/win/WindowHandle.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

namespace lib3d {

class CPanoramaBitmap;

// The caption of a library message box that names none: the library's file name without
// extension, as the framework shows it.
inline constexpr std::string_view LibraryCaption = "quva3d";

// Runs the dialog application-modal (platform::ui::ShowModal). While it runs, and while a
// dialog run from inside it runs, IsLibraryDialogOpen answers true.
[[nodiscard]] platform::ui::ModalResult RunLibraryDialog(QDialog& dialog);

// A library dialog is open: the 3D view's event handler drops mouse and key input meanwhile,
// so that a pick or a key cannot change the scene under the dialog.
[[nodiscard]] bool IsLibraryDialogOpen();

// Live redraw for a dialog that changes the scene while it is open: the library's redraw flag
// is set and the 3D view (its window handle) draws a frame at once. Nothing for a handle that
// names no window of this process.
void RedrawView(platform::win::WindowHandle view);

// The framework's checks of an edit field. On failure the standard message is shown over the
// dialog ("请键入一个整数。", "请键入一个数。", or the range text with the bounds), the field
// takes the focus with its text selected, and nothing is answered: the dialog stays open.
[[nodiscard]] std::optional<int> CheckIntField(QLineEdit& field, std::optional<int> min = std::nullopt,
                                               std::optional<int> max = std::nullopt);
[[nodiscard]] std::optional<double> CheckRealField(QLineEdit& field, std::optional<double> min = std::nullopt,
                                                   std::optional<double> max = std::nullopt);
// An unsigned field: anything but a whole number without sign is refused with "“请填入一个正整数。”",
// a value above `max` with the range text from 0.
[[nodiscard]] std::optional<unsigned> CheckUnsignedField(QLineEdit& field, unsigned max);

// The edit's focus-out handler (the dialog's kill-focus message). Not called again while a
// handler of the same dialog runs: a check's message box takes the focus itself.
void OnFocusLost(QLineEdit& edit, std::function<void()> handler);

// The OK and 取消 buttons at the right of a row for the foot of a dialog: named "1" and "2" (the
// template ids), OK the default button, 取消 rejecting the dialog. The caller places the row and
// connects OK.
struct DialogButtonRow {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
};
[[nodiscard]] DialogButtonRow MakeDialogButtonRow(QDialog& dialog, const QString& okText);

// Runs a dialog of fixed size (set before) that asks for a count, with its 确定 button added at
// the foot right (named "1", the default button). On 确定 `keep` runs first (the dialog's other
// values), then the count field is checked against 1..max (CheckIntField: a refusal keeps the
// dialog open); `count` takes the typed value only when the dialog ends with OK.
[[nodiscard]] platform::ui::ModalResult RunCountDialog(QDialog& dialog, QLineEdit& countField, int max, int& count,
                                                       const std::function<void()>& keep = {});

// A picture file in a picture control: read through `preview`, fitted into the control's client
// area keeping its aspect and scaled to that size. A missing file, a Targa file or one that does
// not load shows the placeholder 1010 at its own size. The control keeps what it shows.
void ShowPictureInControl(const std::string& file, QLabel& control, CPanoramaBitmap& preview);
// `ShowTemplatePicture`: the picture of a template or section file, the lower-cased path with
// ".xml" replaced by ".jpg", shown as above.
void ShowTemplatePicture(const std::string& file, QLabel& control, CPanoramaBitmap& preview);

}  // namespace lib3d
