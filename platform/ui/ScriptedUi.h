// The script-and-record backend: records every message box and dialog it is asked for and
// answers from scripted answers, or with the documented default when none is left. Tests
// install it with ScriptedUi; without a QApplication it is the backend (HeadlessUi), so that
// nothing blocks a headless run.
#pragma once

#include "platform/ui/UiBackend.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

struct UiRecord {
    enum class Kind { MessageBox, FileDialog, ColorDialog, FontDialog, Modal, PopupMenu };
    Kind kind = Kind::MessageBox;
    MessageBoxRequest message;  // Kind::MessageBox
    FileDialogRequest file;     // Kind::FileDialog
    ColorDialogRequest color;   // Kind::ColorDialog
    FontDialogRequest font;     // Kind::FontDialog
    std::string dialogClass;    // Kind::Modal: the form's class name ("TFormRoomPara")
    std::string dialogTitle;    // Kind::Modal: its window title
    std::string menuName;                // Kind::PopupMenu: the menu's object name
    std::vector<std::string> menuItems;  // Kind::PopupMenu: object names of its visible items
    // No usable scripted answer: the default was given (Cancel-like, see DefaultAnswer;
    // dialogs cancelled; modal forms Cancel).
    bool defaulted = false;
};

class RecordingUi : public UiBackend {
public:
    // Gets the form shown (already visible, as in exec) to read and fill its fields, and returns
    // how the user ends it. A form still visible afterwards is closed with done(result).
    using ModalScript = std::function<ModalResult(QDialog&)>;

    // `echoToStderr`: also write each message and dialog to stderr. `maxRecords`: keep only the
    // newest that many records (0: all).
    explicit RecordingUi(bool echoToStderr = false, std::size_t maxRecords = 0);

    // Scripted answers. Each is used by the next request of its kind, in the order given.
    // A message box answer that is not one of the box's buttons is not used: the box gets the
    // default answer and is recorded as defaulted.
    void AnswerMessageBox(Answer answer);
    // filterIndex 0: the request's filter index stays.
    void AnswerFileDialog(std::string fileName, int filterIndex = 0);
    void CancelFileDialog();
    void AnswerColorDialog(Rgb color);
    void CancelColorDialog();
    void AnswerFontDialog(FontSpec font);
    void CancelFontDialog();
    void AnswerModal(ModalScript script);

    [[nodiscard]] const std::deque<UiRecord>& Records() const { return records; }
    void ClearRecords() { records.clear(); }
    // The texts of the message boxes among the records, in order.
    [[nodiscard]] std::vector<std::string> MessageTexts() const;
    // Scripted answers not used yet, of all kinds.
    [[nodiscard]] std::size_t PendingAnswers() const;

    Answer ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) override;
    std::optional<Rgb> ShowColorDialog(const ColorDialogRequest& request) override;
    std::optional<FontSpec> ShowFontDialog(const FontDialogRequest& request) override;
    ModalResult ShowModal(QDialog& dialog) override;
    // Records the menu; no item is chosen.
    void ShowPopupMenu(QMenu& menu, const QPoint& at) override;

private:
    UiRecord& Record(UiRecord::Kind kind);
    void Echo(const std::string& line) const;

    bool echoToStderr;
    std::size_t maxRecords;
    std::deque<UiRecord> records;
    std::deque<Answer> messageAnswers;
    std::deque<std::optional<FileDialogResult>> fileAnswers;  // nothing: cancel
    std::deque<std::optional<Rgb>> colorAnswers;
    std::deque<std::optional<FontSpec>> fontAnswers;
    std::deque<ModalScript> modalAnswers;
};

// Installs itself as the backend for its lifetime and restores the one before. Reaching the
// process, it also gets the boxes and dialogs of the 3D library loaded into it.
class ScriptedUi : public RecordingUi {
public:
    enum class Reach { Program, Process };

    explicit ScriptedUi(Reach reach = Reach::Program);
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

private:
    Reach reach;
    UiBackend* previous;
    UiBackend* previousProcess = nullptr;
};

// The backend of runs without a QApplication: answers the defaults, echoes to stderr and keeps
// the newest 256 records.
[[nodiscard]] RecordingUi& HeadlessUi();

}  // namespace platform::ui
