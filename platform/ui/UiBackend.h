// The backend that shows message boxes, common dialogs and modal forms: Qt widgets in the
// programs, the scripted recorder in tests and in runs without a QApplication.
#pragma once

#include "platform/ui/UiTypes.h"

#include <optional>

class QDialog;
class QMenu;
class QPoint;

namespace platform::ui {

class UiBackend {
public:
    virtual ~UiBackend() = default;

    virtual Answer ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<Rgb> ShowColorDialog(const ColorDialogRequest& request) = 0;
    virtual std::optional<FontSpec> ShowFontDialog(const FontDialogRequest& request) = 0;
    virtual ModalResult ShowModal(QDialog& dialog) = 0;
    // Pops the menu up at a screen point; a chosen item has run its action when this returns.
    virtual void ShowPopupMenu(QMenu& menu, const QPoint& at) = 0;
};

// Set (non-empty) in the environment, it makes the headless recorder the automatic choice of
// every copy of this layer in the process: the programs' and the 3D library's boxes are then
// recorded and echoed to stderr instead of shown.
inline constexpr char RecordUiVariable[] = "QUVA_UI_RECORD";

// The backend in charge: the one installed in this copy of the layer (ScriptedUi), else the
// one installed for the whole process, else the headless recorder when RecordUiVariable is set,
// else the Qt backend when a QApplication exists, else the headless recorder (HeadlessUi).
// Dialogs are shown from the GUI thread only.
[[nodiscard]] UiBackend& CurrentBackend();

// Installs `backend` (null: back to the automatic choice) in this copy of the layer and returns
// the one installed before. The caller keeps ownership.
[[nodiscard]] UiBackend* InstallBackend(UiBackend* backend);

// As InstallBackend, for every copy of the layer in the process (the 3D library's too): the
// application object holds it, so it takes effect only while one exists.
[[nodiscard]] UiBackend* InstallProcessBackend(UiBackend* backend);

}  // namespace platform::ui
