// The count dialog of door leaves on the X server: saved as a picture in the build tree
// ("artifacts/count-input-dialog.png"), the count edit above the two cover choices and the
// button, the overlay choice checked.
#include "lib3d/dialogs/CCountInputDlg.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using tests::support::DarkShare;

TEST(CountInputDlgX11, LeafCountWithCoverChoiceShownAndSaved)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    ui::ScriptedUi scripted;
    CCountInputDlg dialog;
    dialog.mode = 2;
    dialog.count = 3;
    scripted.AnswerModal([](QDialog& shown) {
        EXPECT_TRUE(tests::support::PumpUntilExposed(shown));
        auto* edit = shown.findChild<QLineEdit*>("1101");
        auto* inset = shown.findChild<QRadioButton*>("1130");
        auto* overlay = shown.findChild<QRadioButton*>("1131");
        auto* ok = shown.findChild<QPushButton*>("1");
        EXPECT_TRUE(edit && inset && overlay && ok);
        if (!edit || !inset || !overlay || !ok)
            return ui::ModalResult::Cancel;
        EXPECT_TRUE(inset->isVisible() && overlay->isVisible());
        EXPECT_TRUE(overlay->isChecked());

        const QImage picture = shown.grab().toImage();
        QDir().mkpath("artifacts");
        EXPECT_TRUE(picture.save("artifacts/count-input-dialog.png"));
        // The edit shows its count; the choices and the button carry their captions.
        EXPECT_GT(DarkShare(picture, edit->geometry().adjusted(3, 3, -3, -3)), 0.005);
        EXPECT_GT(DarkShare(picture, inset->geometry()), 0.01);
        EXPECT_GT(DarkShare(picture, overlay->geometry()), 0.01);
        EXPECT_GT(DarkShare(picture, ok->geometry().adjusted(4, 4, -4, -4)), 0.01);
        EXPECT_GT(inset->geometry().top(), edit->geometry().bottom());
        EXPECT_GT(ok->geometry().top(), inset->geometry().bottom());

        inset->click();
        ok->click();
        return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.count, 3);
    EXPECT_EQ(dialog.cover, 0);
}

}  // namespace
