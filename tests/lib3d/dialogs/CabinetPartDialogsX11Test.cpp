// The cabinet part dialogs on the X server, each saved as a picture in the build tree
// ("artifacts/<dialog>.png") with the caller's values shown: every control named in the
// table is on the picture and shows its caption or text (dark pixels on its light ground).
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"
#include "lib3d/dialogs/CLoftSettingsDlg.h"
#include "lib3d/dialogs/CMergeOptionsDlg.h"
#include "lib3d/dialogs/CRelativePositionDlg.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// The share of pixels in the rectangle that are darker than a light background.
double DarkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(picture.pixel(x, y)) < 140;
            ++all;
        }
    }
    return all ? static_cast<double>(dark) / all : 0.0;
}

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
        bool shot = false;
        scripted.AnswerModal([&](QDialog& dialog) {
            QElapsedTimer waited;
            waited.start();
            while (!(dialog.windowHandle() && dialog.windowHandle()->isExposed()) && waited.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            QApplication::processEvents();
            const QImage picture = dialog.grab().toImage();
            QDir().mkpath("artifacts");
            EXPECT_TRUE(picture.save(QString("artifacts/%1.png").arg(name)));
            for (const char* id : controls) {
                auto* control = dialog.findChild<QWidget*>(id);
                EXPECT_TRUE(control && control->isVisible()) << id;
                if (!control)
                    continue;
                const QRect area(control->mapTo(&dialog, QPoint(0, 0)), control->size());
                EXPECT_TRUE(picture.rect().contains(area)) << id;
                EXPECT_GT(DarkPixels(picture, area.adjusted(2, 2, -2, -2)), 0.01) << id;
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

TEST_F(CabinetPartDialogsX11Test, DrawerSettings)
{
    CDrawerSettingsDlg dialog;
    dialog.railLength = 420;
    Shoot([&] { return dialog.DoModal(); }, "drawer-settings-dialog",
          {"1108", "1111", "1110", "1109", "1117", "1139", "1140", "1142", "1102", "1104", "1101", "1141", "1"});
}

}  // namespace
