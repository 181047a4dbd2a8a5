// The text input dialog on the X server: saved as a picture in the build tree
// ("artifacts/text-input-dialog.png"), its edit above its button; "." and "," are refused with
// the dialog left open, a plain name is taken.
#include "lib3d/dialogs/CTextInputDlg.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using tests::support::DarkShare;

TEST(TextInputDlgX11, ShownSavedAndRefusingSeparators)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    ui::ScriptedUi scripted;
    CTextInputDlg dialog;
    dialog.text = "沙发-改";
    std::vector<bool> stayedOpen;
    scripted.AnswerModal([&stayedOpen](QDialog& shown) {
        EXPECT_TRUE(tests::support::PumpUntilExposed(shown));
        auto* edit = shown.findChild<QLineEdit*>("1095");
        auto* ok = shown.findChild<QPushButton*>("1");
        EXPECT_TRUE(edit && ok);
        if (!edit || !ok)
            return ui::ModalResult::Cancel;
        EXPECT_EQ(shown.windowTitle(), "文本输入窗口");
        EXPECT_EQ(edit->text(), "沙发-改");
        EXPECT_EQ(edit->maxLength(), 128);
        EXPECT_TRUE(ok->isDefault());

        const QImage picture = shown.grab().toImage();
        QDir().mkpath("artifacts");
        EXPECT_TRUE(picture.save("artifacts/text-input-dialog.png"));
        // The edit is a light field with its (selected) text; the button below it carries its caption.
        const QRect field = edit->geometry().adjusted(3, 3, -3, -3);
        EXPECT_GT(qGray(picture.pixel(field.right() - 2, field.center().y())), 200);
        EXPECT_GT(DarkShare(picture, field), 0.01);
        EXPECT_GT(DarkShare(picture, ok->geometry().adjusted(4, 4, -4, -4)), 0.01);
        EXPECT_GT(ok->geometry().top(), edit->geometry().bottom());

        for (const char* refused : {"a.b", "a,b"}) {
            edit->setText(QString::fromUtf8(refused));
            ok->click();
            stayedOpen.push_back(shown.isVisible() && shown.result() == QDialog::Rejected);
        }
        edit->setText("椅子");
        ok->click();
        return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.text, "椅子");
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true}));
    EXPECT_EQ(std::ranges::count(scripted.MessageTexts(), "输入文字不合法。"), 2);
}

}  // namespace
