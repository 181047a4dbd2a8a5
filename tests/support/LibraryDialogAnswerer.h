// The 3D library runs its own modal dialogs (its questions, file dialogs and settings), which a
// test answers from inside their event loops, as a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tests::support {

// While it lives, each dialog the library shows is answered: first by the one-time answers given
// to Once, in their order, then (when ConfirmAll was called) as a user who reads and confirms:
// - a file dialog takes the next of `files`, typed into its name field (cancelled when none is left);
// - a message box: its text kept in `messages`, then Yes, or else OK;
// - any other modal dialog: its title kept in `asked`, the radio named `choice` clicked when it
//   has one, then OK (the template id "1"), or else cancelled.
// The dialog answered is the active modal one, or else each visible top-level dialog (the program's
// own windows among them, which only a one-time answer that asks for them takes).
class LibraryDialogAnswerer {
public:
    using Answer = std::function<bool(QDialog&)>;

    LibraryDialogAnswerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { AnswerShown(); });
        timer.start(50);
    }
    LibraryDialogAnswerer(const LibraryDialogAnswerer&) = delete;
    LibraryDialogAnswerer& operator=(const LibraryDialogAnswerer&) = delete;

    // `answer` is offered each shown dialog until it takes one (answers true), then dropped.
    void Once(Answer answer) { once.push_back(std::move(answer)); }

    void ConfirmAll(std::string radio = {})
    {
        confirming = true;
        choice = std::move(radio);
    }

    // The dialog closed with its OK (the template id "1"), or else cancelled.
    static void PressOk(QDialog& dialog)
    {
        if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("1")))
            ok->click();
        else
            dialog.reject();
    }

    // The one-time answers not used yet.
    [[nodiscard]] std::size_t Pending() const { return once.size(); }

    std::vector<std::string> files;
    std::vector<std::string> messages;
    std::vector<std::string> asked;

private:
    void AnswerShown()
    {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
            AnswerDialog(*modal, true);
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                AnswerDialog(*dialog, false);
    }

    void AnswerDialog(QDialog& dialog, bool modal)
    {
        for (auto answer = once.begin(); answer != once.end(); ++answer)
            if ((*answer)(dialog)) {
                once.erase(answer);
                return;
            }
        if (confirming)
            Confirm(dialog, modal);
    }

    void Confirm(QDialog& dialog, bool modal)
    {
        if (auto* fileDialog = qobject_cast<QFileDialog*>(&dialog)) {
            if (files.empty()) {
                dialog.reject();
                return;
            }
            // Typed into the name field as a user does: selecting the file races with the
            // dialog's own name once its folder has loaded.
            auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setText(QString::fromStdString(files.front()));
            files.erase(files.begin());
            dialog.accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            messages.push_back(box->text().toStdString());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (QAbstractButton* button = yes ? yes : box->button(QMessageBox::Ok))
                button->click();
            else
                box->done(QMessageBox::Ok);
        } else if (modal) {
            asked.push_back(dialog.windowTitle().toStdString());
            if (auto* radio = choice.empty() ? nullptr : dialog.findChild<QRadioButton*>(QString::fromStdString(choice)))
                radio->click();
            PressOk(dialog);
        }
    }

    QTimer timer;
    std::vector<Answer> once;
    bool confirming = false;
    std::string choice;
};

}  // namespace tests::support
