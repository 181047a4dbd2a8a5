// On a real X server the stand-alone viewer shows the bundled sample flat: its 3D window draws
// the rooms (not only the background), and closing the window ends the viewer with 0. It opens
// in the middle of the screen with its whole toolbar; the toolbar's buttons and a drag over the
// view move the view, and the view fills the window.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/library/LibraryExports.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace lib3d;

// Runs the whole viewer through MainQUVA3D, which blocks in its own event loop until the viewer
// closes, so both tests do their work from a 100 ms timer started beforehand. The timer callback
// looks up the scene controller and its window on each tick, does nothing until they exist, and
// then grabs pictures from the X server. Results pass through locals captured by reference and are
// judged once MainQUVA3D has returned. The helpers turn grabbed pictures into shares between 0 and
// about 1, so the checks need no exact reference image.
constexpr QRgb Background = qRgb(0x1A, 0x33, 0x4A);

// The share of the picture that is neither the background nor black (nothing drawn).
double ShareDrawn(const QImage& picture)
{
    // Reads one pixel in each 4 x 4 block, which is plenty for an area estimate and keeps a grab
    // inside a timer tick cheap.
    long differing = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            const QRgb pixel = picture.pixel(x, y);
            const int fromBackground = std::abs(qRed(pixel) - qRed(Background))
                                       + std::abs(qGreen(pixel) - qGreen(Background))
                                       + std::abs(qBlue(pixel) - qBlue(Background));
            // Both limits are sums over the three channels: a pixel must be more than 30 away from
            // the background and more than 30 above black. An undrawn black window therefore
            // counts as empty even though black is far from the background colour.
            differing += fromBackground > 30 && qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 30 ? 1 : 0;
        }
    }
    // Each sample stands for 16 pixels. A 400 x 300 picture gives 7500 samples, and 3000 hits
    // yield 3000 * 16 / 120000 = 0.4. The picture must not be null, because its area is the
    // divisor; the caller checks this first.
    return static_cast<double>(differing) * 16 / (static_cast<double>(picture.width()) * picture.height());
}

QString Artifact(const char* name)
{
    // mkpath succeeds when the folder already exists, so this can run before each save without a
    // check.
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

// The share of sampled pixels that differ clearly between two pictures of one size.
double ShareChanged(const QImage& a, const QImage& b)
{
    // Pictures of different size, or a null one, count as completely changed. This also keeps the
    // loop inside both pictures and the divisor above zero.
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long changed = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The comparison adds 1 or 0. A summed channel difference of up to 40 is ignored, so
            // slight shading differences do not count as movement.
            changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 40;
        }
    return static_cast<double>(changed) * 16 / (static_cast<double>(a.width()) * a.height());
}

class ViewerX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps GoogleTest from running the test body, so the
        // body can rely on the folders and the scene text being there.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        (void)folder.MakeFolder("\\media");
        // The media files come first because WriteSampleFiles below is handed this same media
        // folder.
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
        (void)folder.MakeFolder("\\product");
        ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
        QFile sample(SAMPLE_FLAT);
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        // Kept as a member so that the character pointer passed to MainQUVA3D stays valid for the
        // whole run.
        scene = sample.readAll().toStdString();
    }

    static QImage Frame()
    {
        // The controller and its window exist only for part of the run, so either may be missing;
        // the result is then a null image, which ShareChanged treats as a full change.
        CSceneController* controller = GetSceneController();
        EngineWindow* window = controller ? controller->GetEngineWindow() : nullptr;
        return window ? window->screen()->grabWindow(window->winId()).toImage() : QImage();
    }

    static ViewerWindow* Viewer()
    {
        // The viewer is created inside MainQUVA3D and never handed out, so it is found among the
        // application's top-level widgets. The result is null while there is no viewer.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<ViewerWindow*>(widget))
                return viewer;
        return nullptr;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::string scene;
};

TEST_F(ViewerX11Test, OpensWithItsWholeToolbarWhoseButtonsAndADragMoveTheViewWhichFillsTheWindow)
{
    // Steps taken from the viewer's own loop, a tenth of a second apart.
    int step = 0;
    // The opening view, taken at step 5 before any button is triggered; both later pictures are
    // compared with it.
    QImage first;
    double afterTopView = 0;
    double afterDrag = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ViewerWindow* viewer = Viewer();
        CSceneController* controller = GetSceneController();
        EngineWindow* view = controller ? controller->GetEngineWindow() : nullptr;
        if (!viewer || !view)
            return;
        // The counter advances only on ticks where viewer and view both exist, so the steps count
        // from the opening of the window and not from the start of the program. Case 5 is the
        // sixth such tick, and the gaps between cases 5, 8 and 11 give the view about 300 ms to
        // redraw.
        switch (step++) {
        case 5: {
            // Maximised, or in the screen's middle where the screen has no window manager.
            const QRect screen = viewer->screen()->availableGeometry();
            // QRect::center rounds to whole pixels, so a distance of 2 leaves room for one pixel
            // of rounding on each axis.
            EXPECT_LE((viewer->frameGeometry().center() - screen.center()).manhattanLength(), 2)
                << "the viewer opened at " << viewer->frameGeometry().x() << ", " << viewer->frameGeometry().y();
            // This is the object name Qt gives the button that opens a toolbar's overflow menu.
            // The button may be absent or merely hidden, and both mean that the whole toolbar
            // fits.
            const auto* more = viewer->ToolBar().findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            EXPECT_FALSE(more && more->isVisible()) << "toolbar buttons went into its overflow menu";
            first = Frame();
            EXPECT_EQ(view->width(), viewer->width()) << "a strip beside the view";
            EXPECT_EQ(view->width(), viewer->ViewArea().width());
            // The action is found by the number stored in its data, so the test does not depend on
            // the button's text or position.
            for (QAction* action : viewer->ToolBar().actions())
                if (action->data().toInt() == 4110)
                    action->trigger();  // 顶视图
            break;
        }
        case 8: {
            const QImage top = Frame();
            afterTopView = ShareChanged(first, top);
            EXPECT_TRUE(top.save(Artifact("viewer-top.png")));
            // A drag across the view pans the plan view.
            const QPointF from(view->width() / 2.0, view->height() / 2.0);
            // The pointer travels 150 right and 80 down in ten moves of 15 and 8 pixels, like a
            // real drag, instead of one jump.
            const QPointF to = from + QPointF(150, 80);
            QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // sendEvent delivers the event before it returns, which is why events on the stack are
            // fine here and why press, moves and release arrive in order.
            QApplication::sendEvent(view, &press);
            for (int i = 1; i <= 10; ++i) {
                const QPointF at = from + (to - from) * (i / 10.0);
                // Qt's convention for a move is NoButton as the cause and the held button in the
                // button state; without LeftButton in the state this would be a plain hover. The
                // release below is the reverse: LeftButton as the cause and nothing held any more.
                QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(view, &move);
            }
            QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(view, &release);
            break;
        }
        case 11: {
            const QImage dragged = Frame();
            EXPECT_TRUE(dragged.save(Artifact("viewer-dragged.png")));
            afterDrag = ShareChanged(dragged, first);
            for (QAction* action : viewer->ToolBar().actions())
                if (action->data().toInt() == 4105)
                    action->trigger();  // 退出
            break;
        }
        case 40:
            // A fallback for when the exit action did not end the loop. Without it MainQUVA3D
            // would not return and the test would hang instead of failing.
            viewer->close();
            break;
        default:
            break;
        }
    });
    poll.start(100);
    // The timer steps above run inside this call, so the values checked below are final once it
    // returns.
    EXPECT_EQ(MainQUVA3D(0, folder.Path().string().c_str(), scene.c_str(), 0, 0), 0);
    // Step 11 triggers the exit action and leaves the counter at 12, so a smaller value means the
    // viewer closed before the steps were done. A value of 40 or more means the exit action had no
    // effect.
    EXPECT_GE(step, 12);
    EXPECT_LT(step, 40) << "退出 did not close the viewer";
    EXPECT_GT(afterTopView, 0.2) << "顶视图 changed nothing";
    EXPECT_GT(afterDrag, 0.1) << "the drag changed nothing";
    // Released after the loop has ended, since the timer callback asks for the controller on each
    // tick.
    ReleaseSceneController();
}

TEST(ViewerX11Flat, SampleFlatIsShownAndTheViewerEndsWithZero)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    // The program folder as the build makes it: media, the sample's models and pictures.
    (void)folder.MakeFolder("\\media");
    ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
    (void)folder.MakeFolder("\\product");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
    QFile sample(SAMPLE_FLAT);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const std::string scene = sample.readAll().toStdString();

    double shown = 0;
    QElapsedTimer waited;
    // The clock starts before MainQUVA3D, so the 8 seconds below include the time for loading the
    // scene.
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CSceneController* controller = GetSceneController();
        EngineWindow* window = controller ? controller->GetEngineWindow() : nullptr;
        if (!window)
            return;
        const QImage frame = window->screen()->grabWindow(window->winId()).toImage();
        shown = frame.isNull() ? 0 : ShareDrawn(frame);
        // Ends as soon as enough is drawn, which keeps the test quick on a fast machine. After 8
        // seconds it closes the viewer anyway, and the last measured share then fails the check
        // below instead of the test hanging.
        if (shown > 0.3 || waited.elapsed() > 8000) {
            // topLevelWidgets returns a list by value, so closing a window does not disturb this
            // loop.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<ViewerWindow*>(widget))
                    widget->close();
            }
        }
    });
    poll.start(100);
    EXPECT_EQ(MainQUVA3D(0, folder.Path().string().c_str(), scene.c_str(), 0, 0), 0);
    EXPECT_GT(shown, 0.3) << "the rooms fill much of the view";
    EXPECT_TRUE(ui.Records().empty());
    ReleaseSceneController();
}

}  // namespace
