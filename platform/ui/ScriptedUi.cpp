// Recording, scripted answers and the headless defaults.
#include "platform/ui/ScriptedUi.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <algorithm>
#include <cstdio>

namespace platform::ui {

RecordingUi::RecordingUi(bool echoToStderr, std::size_t maxRecords)
    : echoToStderr(echoToStderr), maxRecords(maxRecords)
{
}

void RecordingUi::AnswerMessageBox(Answer answer)
{
    messageAnswers.push_back(answer);
}

void RecordingUi::AnswerFileDialog(std::string fileName, int filterIndex)
{
    fileAnswers.push_back(FileDialogResult{std::move(fileName), filterIndex});
}

void RecordingUi::CancelFileDialog()
{
    fileAnswers.push_back(std::nullopt);
}

void RecordingUi::AnswerColorDialog(Rgb color)
{
    colorAnswers.push_back(color);
}

void RecordingUi::CancelColorDialog()
{
    colorAnswers.push_back(std::nullopt);
}

void RecordingUi::AnswerFontDialog(FontSpec font)
{
    fontAnswers.push_back(std::move(font));
}

void RecordingUi::CancelFontDialog()
{
    fontAnswers.push_back(std::nullopt);
}

void RecordingUi::AnswerModal(ModalScript script)
{
    modalAnswers.push_back(std::move(script));
}

std::vector<std::string> RecordingUi::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const UiRecord& record : records)
        if (record.kind == UiRecord::Kind::MessageBox)
            texts.push_back(record.message.text);
    return texts;
}

std::size_t RecordingUi::PendingAnswers() const
{
    return messageAnswers.size() + fileAnswers.size() + colorAnswers.size() + fontAnswers.size() +
           modalAnswers.size();
}

UiRecord& RecordingUi::Record(UiRecord::Kind kind)
{
    records.push_back(UiRecord{});
    records.back().kind = kind;
    if (maxRecords != 0 && records.size() > maxRecords)
        records.pop_front();
    return records.back();
}

void RecordingUi::Echo(const std::string& line) const
{
    if (echoToStderr)
        std::fprintf(stderr, "%s\n", line.c_str());
}

Answer RecordingUi::ShowMessageBox(const MessageBoxRequest& request)
{
    UiRecord& record = Record(UiRecord::Kind::MessageBox);
    record.message = request;
    Echo("[" + request.caption + "] " + request.text);
    Answer answer = DefaultAnswer(request.buttons);
    if (messageAnswers.empty()) {
        record.defaulted = true;
        return answer;
    }
    const Answer scripted = messageAnswers.front();
    messageAnswers.pop_front();
    const auto offered = ButtonAnswers(request.buttons);
    if (std::find(offered.begin(), offered.end(), scripted) == offered.end()) {
        std::fprintf(stderr, "scripted answer %d is not a button of the message box \"%s\"\n", int(scripted),
                     request.text.c_str());
        record.defaulted = true;
        return answer;
    }
    return scripted;
}

std::optional<FileDialogResult> RecordingUi::ShowFileDialog(const FileDialogRequest& request)
{
    UiRecord& record = Record(UiRecord::Kind::FileDialog);
    record.file = request;
    Echo("[file dialog] " + request.title + " " + request.filter);
    if (fileAnswers.empty()) {
        record.defaulted = true;
        return std::nullopt;
    }
    std::optional<FileDialogResult> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    if (answer && answer->filterIndex == 0)
        answer->filterIndex = request.filterIndex;
    return answer;
}

std::optional<Rgb> RecordingUi::ShowColorDialog(const ColorDialogRequest& request)
{
    UiRecord& record = Record(UiRecord::Kind::ColorDialog);
    record.color = request;
    Echo("[colour dialog]");
    if (colorAnswers.empty()) {
        record.defaulted = true;
        return std::nullopt;
    }
    const std::optional<Rgb> answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
}

std::optional<FontSpec> RecordingUi::ShowFontDialog(const FontDialogRequest& request)
{
    UiRecord& record = Record(UiRecord::Kind::FontDialog);
    record.font = request;
    Echo("[font dialog] " + request.font.name);
    if (fontAnswers.empty()) {
        record.defaulted = true;
        return std::nullopt;
    }
    std::optional<FontSpec> answer = std::move(fontAnswers.front());
    fontAnswers.pop_front();
    return answer;
}

ModalResult RecordingUi::ShowModal(QDialog& dialog)
{
    UiRecord& record = Record(UiRecord::Kind::Modal);
    record.dialogClass = dialog.metaObject()->className();
    record.dialogTitle = dialog.windowTitle().toStdString();
    Echo("[modal form] " + record.dialogTitle);
    if (modalAnswers.empty()) {
        record.defaulted = true;
        dialog.setResult(ExecCodeOf(ModalResult::Cancel));
        return ModalResult::Cancel;
    }
    const ModalScript script = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    // Shown, so that the form's show-time set-up runs as under exec(). The record is not
    // touched after the script: the form may show further boxes that add records.
    dialog.show();
    const ModalResult result = script(dialog);
    if (dialog.isVisible())
        dialog.done(ExecCodeOf(result));
    return result;
}

void RecordingUi::ShowPopupMenu(QMenu& menu, const QPoint& /*at*/)
{
    UiRecord& record = Record(UiRecord::Kind::PopupMenu);
    record.menuName = menu.objectName().toStdString();
    for (const QAction* action : menu.actions()) {
        if (action->isVisible() && !action->isSeparator())
            record.menuItems.push_back(action->objectName().toStdString());
    }
    Echo("[popup menu] " + record.menuName);
}

ScriptedUi::ScriptedUi(Reach reach) : reach(reach), previous(InstallBackend(this))
{
    if (reach == Reach::Process)
        previousProcess = InstallProcessBackend(this);
}

ScriptedUi::~ScriptedUi()
{
    if (reach == Reach::Process)
        static_cast<void>(InstallProcessBackend(previousProcess));
    static_cast<void>(InstallBackend(previous));
}

RecordingUi& HeadlessUi()
{
    static RecordingUi headless(true, 256);
    return headless;
}

}  // namespace platform::ui
