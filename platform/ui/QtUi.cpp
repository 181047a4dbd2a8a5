// Message boxes, colour dialogs and modal forms with Qt widgets.
#include "platform/ui/QtUi.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/QtFontChooser.h"
#include "platform/ui/WaitCursor.h"

#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

namespace platform::ui {
namespace {

struct ButtonText {
    Answer answer;
    QMessageBox::StandardButton button;
    const char* text;
};

constexpr ButtonText buttonTexts[] = {
    {Answer::Ok, QMessageBox::Ok, "确定"},
    {Answer::Cancel, QMessageBox::Cancel, "取消"},
    {Answer::Abort, QMessageBox::Abort, "中止(&A)"},
    {Answer::Retry, QMessageBox::Retry, "重试(&R)"},
    {Answer::Ignore, QMessageBox::Ignore, "忽略(&I)"},
    {Answer::Yes, QMessageBox::Yes, "是(&Y)"},
    {Answer::No, QMessageBox::No, "否(&N)"},
};

const ButtonText& TextOf(Answer answer)
{
    for (const ButtonText& entry : buttonTexts) {
        if (entry.answer == answer)
            return entry;
    }
    return buttonTexts[0];
}

QMessageBox::Icon QtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:  // a plain notice (ShowMessage) still says what kind of box it is
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class QtUi final : public UiBackend {
public:
    Answer ShowMessageBox(const MessageBoxRequest& request) override
    {
        const auto box = CreateMessageBox(request, DialogParent(request.owner));
        const ArrowWhileWaiting pointer;
        box->exec();
        return AnswerOf(*box, request.buttons);
    }

    std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) override
    {
        QFileDialog dialog(DialogParent(request.owner));
        ConfigureFileDialog(dialog, request);
        const ArrowWhileWaiting pointer;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return FileDialogResultOf(dialog);
    }

    std::optional<Rgb> ShowColorDialog(const ColorDialogRequest& request) override
    {
        const ArrowWhileWaiting pointer;
        const QColor chosen = QColorDialog::getColor(QColor(request.color.r, request.color.g, request.color.b),
                                                     DialogParent(request.owner), QStringLiteral("颜色"));
        if (!chosen.isValid())
            return std::nullopt;
        return Rgb{std::uint8_t(chosen.red()), std::uint8_t(chosen.green()), std::uint8_t(chosen.blue())};
    }

    std::optional<FontSpec> ShowFontDialog(const FontDialogRequest& request) override
    {
        FontChooser chooser(request.font, DialogParent(request.owner));
        const ArrowWhileWaiting pointer;
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return chooser.Font();
    }

    ModalResult ShowModal(QDialog& dialog) override
    {
        const ArrowWhileWaiting pointer;
        return ModalResultFromExec(dialog.exec());
    }
    void ShowPopupMenu(QMenu& menu, const QPoint& at) override
    {
        const ArrowWhileWaiting pointer;
        (void)menu.exec(at);
    }
};

}  // namespace

UiBackend& QtUiBackend()
{
    static QtUi backend;
    return backend;
}

QWidget* DialogParent(WindowHandle owner)
{
    if (QWidget* widget = platform::win::FindWidget(owner))
        return widget->window();
    return QApplication::activeWindow();
}

std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QtIcon(request.icon));
    box->setWindowTitle(request.caption.empty() ? QGuiApplication::applicationDisplayName()
                                                : QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    box->setTextFormat(Qt::PlainText);
    // Wide enough for its title beside the window manager's buttons: a short text would cut it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + 160;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    const auto answers = ButtonAnswers(request.buttons);
    for (Answer answer : answers) {
        const ButtonText& entry = TextOf(answer);
        box->addButton(entry.button)->setText(QString::fromUtf8(entry.text));
    }
    // As on Windows, a default button beyond the last one falls back to the first.
    const auto index = static_cast<std::size_t>(request.defaultButton);
    box->setDefaultButton(TextOf(answers[index < answers.size() ? index : 0]).button);
    box->setEscapeButton(box->button(TextOf(DefaultAnswer(request.buttons)).button));
    return box;
}

Answer AnswerOf(const QMessageBox& box, Buttons buttons)
{
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const ButtonText& entry : buttonTexts) {
        if (entry.button == clicked)
            return entry.answer;
    }
    return DefaultAnswer(buttons);
}

}  // namespace platform::ui
