// The cabinet part dialogs on the X server, each saved as a picture in the build tree
// ("artifacts/<dialog>.png") with the caller's values shown: every control named in the
// table is on the picture and shows its caption or text (dark pixels on its light ground).
#include "lib3d/dialogs/CCeilingLayoutDlg.h"
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"
#include "lib3d/dialogs/CLoftSettingsDlg.h"
#include "lib3d/dialogs/CMergeOptionsDlg.h"
#include "lib3d/dialogs/CRelativePositionDlg.h"
#include "lib3d/dialogs/CWallPanelDlg.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// Opens each dialog with sample values on a real X server and checks that its controls can be
// seen. A test fills in the dialog's fields and hands Shoot a function that runs it. Shoot queues
// the answer first, then calls that function; the answer waits for exposure, saves the picture,
// checks the controls and closes with Cancel. On other platforms SetUp skips the test.
class CabinetPartDialogsX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
    }

    // Runs the dialog, saves its picture once it is on the screen and checks the controls
    // named; closes it.
    void Shoot(const std::function<ui::ModalResult()>& run, const char* name, const std::vector<const char*>& controls)
    {
        // Set at the end of the answer. Without it, a run that returned Cancel without ever
        // opening the dialog would pass.
        bool shot = false;
        scripted.AnswerModal([&](QDialog& dialog) {
            EXPECT_TRUE(tests::support::PumpUntilExposed(dialog));
            // grab renders the dialog itself and not the screen, so other windows cannot cover it
            // and the coordinates start at the dialog's own corner.
            const QImage picture = dialog.grab().toImage();
            QDir().mkpath("artifacts");
            EXPECT_TRUE(picture.save(QString("artifacts/%1.png").arg(name)));
            for (const char* id : controls) {
                auto* control = dialog.findChild<QWidget*>(id);
                EXPECT_TRUE(control && control->isVisible()) << id;
                // EXPECT only records the failure, so a missing control is skipped here before it
                // is dereferenced, and the remaining ones are still checked.
                if (!control)
                    continue;
                // mapTo gives the position within the dialog even for a control nested in another
                // widget, where geometry() would be relative to that parent.
                const QRect area(control->mapTo(&dialog, QPoint(0, 0)), control->size());
                EXPECT_TRUE(picture.rect().contains(area)) << id;
                // The inset of 2 pixels keeps the control's border from counting as caption. For a
                // control of 100 x 24, the inner 96 x 20 area needs at least 20 dark pixels of its
                // 1920.
                EXPECT_GT(tests::support::DarkShare(picture, area.adjusted(2, 2, -2, -2), 140), 0.01) << id;
            }
            shot = true;
            return ui::ModalResult::Cancel;
        });
        EXPECT_EQ(run(), ui::ModalResult::Cancel);
        EXPECT_TRUE(shot);
    }

    ui::ScriptedUi scripted;
};

TEST_F(CabinetPartDialogsX11Test, MergeOptions)
{
    CMergeOptionsDlg dialog;
    // The call is wrapped in a lambda so that Shoot can queue its answer before the dialog opens.
    Shoot([&] { return dialog.DoModal(); }, "merge-options-dialog", {"1134", "1135", "1"});
}

TEST_F(CabinetPartDialogsX11Test, RelativePosition)
{
    CRelativePositionDlg dialog;
    dialog.top = 120;
    dialog.bottom = 80;
    dialog.left = 18;
    dialog.right = 364;
    dialog.back = 9;
    dialog.front = 20;
    Shoot([&] { return dialog.DoModal(); }, "relative-position-dialog",
          {"1127", "1128", "1129", "1130", "1131", "1132", "1"});
}

TEST_F(CabinetPartDialogsX11Test, LoftSettings)
{
    CLoftSettingsDlg dialog;
    dialog.loftText = "PlineData=0,0,0;-12,0,0&SectWidth=0.185&SectHeight=0.3&Xside=-1&Yside=1";
    Shoot([&] { return dialog.DoModal(); }, "loft-settings-dialog", {"1122", "1123", "1124", "1125", "1126", "1127", "1"});
}

TEST_F(CabinetPartDialogsX11Test, CornerLineWrap)
{
    CCornerLineWrapDlg dialog;
    dialog.wrapMode = 3;
    Shoot([&] { return dialog.DoModal(); }, "corner-line-wrap-dialog",
          {"1100", "1101", "1102", "1103", "1104", "1105", "1143", "1"});
}

// A panel picture beside its template: wood-coloured boards with dark grooves.
void WritePanelPicture(const tests::support::TempProgramFolder& folder, const char* subPath, int boards)
{
    QImage image(240, 320, QImage::Format_RGB32);
    image.fill(QColor(186, 140, 92));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(90, 60, 30), 4));
    // Draws one groove fewer than there are boards: 3 boards on 240 pixels give lines at x = 80
    // and 160, 5 give 48, 96, 144 and 192.
    for (int board = 1; board < boards; ++board)
        painter.drawLine(board * 240 / boards, 0, board * 240 / boards, 320);
    // Inset by 2 pixels, half the pen's width, so the frame's lines are not cut off at the edge.
    painter.drawRect(2, 2, 236, 316);
    // Painting has to end before the image is encoded below.
    painter.end();
    // Encoded in memory, because the folder helper writes bytes to a program-style path with
    // backslashes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    folder.WriteBytes(subPath, bytes.toStdString());
}

TEST_F(CabinetPartDialogsX11Test, WallPanel)
{
    // Declared before the dialog, so the pictures stay on disk until the dialog is gone.
    const tests::support::TempProgramFolder folder;
    // Each picture has the path of its template with .jpg in place of .xml; the test writes only
    // the pictures. Different board counts tell the lower panel from the upper one in the saved
    // image.
    WritePanelPicture(folder, "\\定制产品\\护墙板\\models\\下墙板.jpg", 3);
    WritePanelPicture(folder, "\\定制产品\\护墙板\\models\\上墙板.jpg", 5);
    CWallPanelDlg dialog;
    dialog.lowerPanelFile = folder.OnDisk("\\定制产品\\护墙板\\models\\下墙板.xml").string();
    dialog.upperPanelFile = folder.OnDisk("\\定制产品\\护墙板\\models\\上墙板.xml").string();
    dialog.height = 1000;
    dialog.panelThickness = 12;
    dialog.unitWidth = 600;
    dialog.waistLineHeight = 100;
    dialog.waistLineThickness = 20;
    Shoot([&] { return dialog.DoModal(); }, "wall-panel-dialog",
          {"1119", "1039", "1040", "1114", "1112", "1117", "1118", "1"});
}

TEST_F(CabinetPartDialogsX11Test, CeilingLayout)
{
    CCeilingLayoutDlg dialog;
    dialog.layingMode = 1;
    dialog.length = 600;
    dialog.width = 600;
    dialog.height = 120;
    Shoot([&] { return dialog.DoModal(); }, "ceiling-layout-dialog", {"1109", "1110", "1114", "1111", "1112", "1113", "1"});
}

TEST_F(CabinetPartDialogsX11Test, DrawerSettings)
{
    CDrawerSettingsDlg dialog;
    // Only the rail length is set, so the other controls have to show text from the dialog's own
    // start values.
    dialog.railLength = 420;
    Shoot([&] { return dialog.DoModal(); }, "drawer-settings-dialog",
          {"1108", "1111", "1110", "1109", "1117", "1139", "1140", "1142", "1102", "1104", "1101", "1141", "1"});
}

}  // namespace
