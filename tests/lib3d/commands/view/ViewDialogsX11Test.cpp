// The camera, lights, brightness and light-limit dialogs over a real 3D view on the X server,
// each saved as a picture of the screen ("artifacts/<name>.png"): the view shows its model
// beside the dialog, the lights dialog's colour button and swatches show the light's colours,
// and its marker stands on the chosen light.
#include "lib3d/dialogs/CBrightnessDlg.h"
#include "lib3d/dialogs/CColorSwatch.h"
#include "lib3d/dialogs/CFlatButton.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/dialogs/LightLimitNotice.h"
#include "lib3d/frame/SceneLibrary.h"
#include "protocol/HostProtocol.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/SceneExtras.h"
#include "platform/win/WindowHandle.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace lib3d;
using tests::support::CubeObj;
using tests::support::NearColour;
using tests::support::ShareOfPixels;
using tests::support::ViewBackground;
namespace ui = platform::ui;

// Runs each test against a live scene view built inside a fake host panel. SetUp shows the panel,
// creates the view in it, writes a cube model to a temporary folder and loads it through the scene
// controller. A test first queues an answer on the scripted UI and then triggers whatever opens
// the dialog; the answer runs while the dialog is open, usually calls Shoot, and its return value
// closes the dialog. The tests reach the scene through the one controller, which TearDown
// releases.
class ViewDialogsX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, so on other platforms neither panel nor view is
        // made and the test body does not run.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        // The view is created from the panel's window handle, so the panel has to be on the screen
        // first. A failed ASSERT here or below also keeps the test body from running.
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {400, 300}, {1000, 500}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
        // The model has to be on disk before ShowHostScene, which is given its path.
        folder.WriteBytes("\\models\\Cube.obj", CubeObj);
        ASSERT_TRUE(ShowHostScene(Controller(), "modelfile=" + ModuleFolder + "\\models\\Cube.obj", 2, 0));
    }
    // gtest calls TearDown even after a skip or a failed ASSERT in SetUp, so this also runs when
    // no view was created.
    void TearDown() override { ReleaseSceneController(); }

    // Dereferences the pointer at once, so call it only after SetUp has created the view.
    static CSceneController& Controller() { return *GetSceneController(); }

    // The dialog beside the view's right half, shown, and the screen around both saved; the
    // picture's origin is the panel's top-left corner.
    QImage Shoot(QDialog& dialog, const char* name)
    {
        const QPoint corner = panel->mapToGlobal(QPoint(0, 0));
        // The dialog starts 220 pixels right of the panel's corner, clear of the square sampled
        // below, which ends at x = 140 + 40 = 180. Moving it further left would cover the model
        // and fail the check.
        dialog.move(corner + QPoint(220, 40));
        EXPECT_TRUE(tests::support::PumpUntilExposed(dialog)) << name;
        // Declared outside the wait and captured by reference, so modelShown measures the latest
        // grab.
        QImage picture;
        // The model fills the middle of the view left of the dialog.
        const auto modelShown = [&picture] {
            return ShareOfPixels(picture, QRect(140, 130, 40, 40),
                                 [](QRgb pixel) { return !NearColour(pixel, ViewBackground, 12); });
        };
        // The condition does the work itself: each poll renders a frame, lets the X server catch
        // up through sync, and grabs the screen again. It ends once more than 0.9 of the 40 x 40
        // square, over 1440 of 1600 pixels, differs from the background.
        tests::support::PumpUntil([&] {
            Controller().RenderFrame();
            QGuiApplication::sync();
            // The union keeps the whole dialog in the picture when it reaches past the panel's
            // right or bottom edge. As the dialog lies right of and below the corner, the origin
            // stays at the corner.
            const QRect area = QRect(corner, panel->size()).united(dialog.frameGeometry());
            picture = panel->screen()->grabWindow(0, corner.x(), corner.y(), area.width(), area.height()).toImage();
            return modelShown() > 0.9;
        });
        QDir().mkpath("artifacts");
        EXPECT_TRUE(picture.save(QString("artifacts/%1.png").arg(name)));
        // Measured again because the wait may have run out. The picture is saved before this
        // check, so a failure still leaves an image to look at.
        EXPECT_GT(modelShown(), 0.9) << name;
        return picture;
    }

    // The widget's area in a picture taken by Shoot.
    QRect InPicture(QWidget& widget) const
    {
        // Both points are global, so their difference is the widget's place relative to the
        // panel's corner, the origin Shoot uses.
        return QRect(widget.mapToGlobal(QPoint(0, 0)) - panel->mapToGlobal(QPoint(0, 0)), widget.size());
    }

    ui::ScriptedUi scripted;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

TEST_F(ViewDialogsX11Test, CameraDialogOverTheView)
{
    // Queued before the command, because SceneCommand returns only after the modal dialog has been
    // answered.
    scripted.AnswerModal([this](QDialog& dialog) {
        Shoot(dialog, "camera-dialog");
        EXPECT_FALSE(dialog.findChild<QLineEdit*>("1083")->text().isEmpty());
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Controller().SceneCommand(protocol::CommandCameraSettings, ""));
}

TEST_F(ViewDialogsX11Test, LightsDialogShowsItsColoursAndMarker)
{
    ASSERT_FALSE(Controller().session.document.lights.empty());
    // The answer below uses this reference while the dialog is open, so the list's first element
    // must stay in place until the command returns.
    SceneLight& light = Controller().session.document.lights[0];
    // Pure red and pure blue are set before the dialog opens, so a mix-up of the two colours would
    // fail both checks below.
    light.record.DiffuseColor = irr::video::SColorf(1.0f, 0.0f, 0.0f, 1.0f);
    light.record.AmbientColor = irr::video::SColorf(0.0f, 0.0f, 1.0f, 1.0f);
    scripted.AnswerModal([this, &light](QDialog& dialog) {
        const QImage picture = Shoot(dialog, "lights-dialog");
        auto* colour = dialog.findChild<CFlatButton*>("1010");
        auto* back = dialog.findChild<CColorSwatch*>("1084");
        // The inset of 3 pixels a side leaves the button's border out of the count.
        EXPECT_GT(ShareOfPixels(picture, InPicture(*colour).adjusted(3, 3, -3, -3),
                        [](QRgb pixel) { return NearColour(pixel, qRgb(255, 0, 0), 30); }),
                  0.8)
            << "the colour button shows the light's colour";
        EXPECT_GT(ShareOfPixels(picture, InPicture(*back).adjusted(2, 2, -2, -2),
                        [](QRgb pixel) { return NearColour(pixel, qRgb(0, 0, 255), 30); }),
                  0.8)
            << "the back colour swatch";
        irr::scene::ISceneNode* marker = Controller().session.document.helperCube;
        EXPECT_TRUE(marker && marker->isVisible());
        // EXPECT does not stop the test, so the pointer is tested again before it is used.
        if (marker) {
            // getPosition is relative to the marker's parent while the light's position is
            // absolute; the two agree only while the marker's parent adds no transformation.
            EXPECT_TRUE(marker->getPosition().equals(light.node->getAbsolutePosition(), 1e-3f));
        }
        return ui::ModalResult::Ok;
    });
    EXPECT_TRUE(Controller().SceneCommand(protocol::CommandLightSettings, ""));
    // The marker belongs to the open dialog: it must be hidden again after closing, with OK too.
    EXPECT_FALSE(Controller().session.document.helperCube->isVisible());
}

TEST_F(ViewDialogsX11Test, BrightnessDialogAndLightLimitNoticeOverTheView)
{
    scripted.AnswerModal([this](QDialog& dialog) {
        Shoot(dialog, "brightness-dialog");
        return ui::ModalResult::Cancel;
    });
    CBrightnessDlg brightness;
    EXPECT_EQ(brightness.DoModal(), ui::ModalResult::Cancel);

    scripted.AnswerModal([this](QDialog& dialog) {
        Shoot(dialog, "light-limit-notice");
        return ui::ModalResult::Cancel;
    });
    // The flag is global, so it is set here to keep earlier tests in the same process from
    // deciding the outcome. Closing with Cancel must leave it at 0.
    LightLimitNoticeOff = 0;
    ShowLightLimitNotice();
    EXPECT_EQ(LightLimitNoticeOff, 0);
}

TEST_F(ViewDialogsX11Test, OutlinesDrawnWhileSwitchedOn)
{
    CSceneController& controller = Controller();
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    // The cube's twelve edges as its outline.
    OutlinePoints edges;
    const float x[] = {-10, 10};
    const float z[] = {-10, 10};
    for (const float a : x) {
        for (const float b : z) {
            edges.insert(edges.end(), {{a, 0, b}, {a, 20, b}});
            edges.insert(edges.end(), {{a, 0, b}, {-a, 0, b}});
            edges.insert(edges.end(), {{a, 20, b}, {a, 20, -b}});
        }
    }
    // The outline is registered under the node's own name, so the node must already be loaded.
    controller.session.document.outlines.RegisterOutline(controller.session.document.nodeList[0]->getName(), edges);
    const auto blackPixels = [&] {
        QImage frame;
        // Five rounds of rendering and event handling give a switched setting time to reach the
        // screen; only the last grab is measured.
        for (int i = 0; i < 5; ++i) {
            controller.RenderFrame();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        }
        return ShareOfPixels(frame, frame.rect(),
            [](QRgb pixel) { return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24; });
    };
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandOutlines, "0"));
    // The share with outlines off is the baseline, so dark pixels of the model itself do not count
    // as outline.
    const double without = blackPixels();
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandOutlines, "1"));
    const double with = blackPixels();
    // The margin is a share of the frame: at 500,000 pixels, for example, it asks for more than
    // 100 additional black ones.
    EXPECT_GT(with, without + 0.0002) << "the outline's lines (the cube fills the view: few of its edges show)";
    // Outlines were last switched on, so this shows that clearing the scene also switches them
    // off.
    controller.ClearScene();
    EXPECT_FALSE(controller.Engine()->Extras().OutlinesShown());
}

}  // namespace
