// The stand-alone viewer through its export, in-process under Qt's offscreen platform (the
// null driver): it opens its own window with the 20 toolbar buttons in order and a title that
// names the file shown, refuses a second viewer and a viewer beside the 3D window with the
// message, and returns 0 once closed.
#include "../FakeHostPanel.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/library/LibraryExports.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lib3d;

// Runs the viewer's export inside the test process and inspects its window while it is open. The
// export returns only when the viewer is closed, so a test first queues a zero-delay timer and
// then calls OpenViewer; the timer fires in the viewer's event loop, finds the window with
// FindViewer, checks it and closes it. Without that close the call would not return. A refused
// call returns -1 at once and needs no timer. Hidden windows are passed over here, so a null
// result means that no viewer is on the screen.
ViewerWindow* FindViewer()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<ViewerWindow*>(widget); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

class ViewerWindowTest : public testing::Test {
protected:
    // The controller outlives the viewer's window, so each test has to release it, or the next
    // would start with its state. TearDown runs before the fixture's members are destroyed, so the
    // folder and the scripted UI still exist at this point.
    void TearDown() override { ReleaseSceneController(); }

    // Blocks until the viewer is closed, or returns -1 straight away when it is refused.
    int OpenViewer(int sceneType = 2, const std::string& sceneText = "")
    {
        return MainQUVA3D(0, folderText.c_str(), sceneText.c_str(), sceneType, 0);
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    // Initialised from `folder`, so it must stay declared after it.
    std::string folderText = folder.Path().string();
};

TEST_F(ViewerWindowTest, ViewerShowsItsToolbarRefusesASecondAndReturnsZeroWhenClosed)
{
    bool checked = false;
    int second = 0;
    QTimer::singleShot(0, [&] {
        ViewerWindow* viewer = FindViewer();
        ASSERT_NE(viewer, nullptr);
        // Set only once the window was found. A failed ASSERT leaves just this lambda, not the
        // test, so the outer code checks the flag to know that the timer got this far.
        checked = true;
        EXPECT_TRUE(ViewerWindowExists());
        EXPECT_EQ(viewer->windowTitle().toStdString(), "软件虚拟现实系统");
        const QList<QAction*> actions = viewer->ToolBar().actions();
        // At least 20, since the toolbar may hold further actions; the loop compares only the
        // leading ones with ViewerButtons, and this check keeps its indexing in range.
        ASSERT_GE(actions.size(), 20);
        for (std::size_t i = 0; i < ViewerButtons.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actions[static_cast<qsizetype>(i)]->data().toInt(), ViewerButtons[i].id);
            EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text().toStdString(), ViewerButtons[i].caption);
        }
        EXPECT_EQ(viewer->LockBox().text(), "Lock");
        EXPECT_FALSE(viewer->LockBox().isChecked());
        EXPECT_EQ(viewer->EditBox().text(), "70");
        // The host's size (defaults without a host), the whole width of the window.
        EXPECT_EQ(viewer->ViewArea().size(), QSize(800, 600));
        EXPECT_EQ(viewer->ViewArea().width(), viewer->width());
        ASSERT_NE(GetSceneController(), nullptr);
        EXPECT_TRUE(GetSceneController()->GetEngineWindow() != nullptr);

        // Called from within the first viewer's event loop, while that viewer is still open; the
        // refusal comes back without a second loop, so the close below is reached.
        second = OpenViewer();
        viewer->close();
    });
    EXPECT_EQ(OpenViewer(), 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(second, -1);
    // Exactly one message: the refusal of the second viewer. Opening and closing the first one
    // says nothing.
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "请先关闭现有的软件窗口!");
    EXPECT_EQ(ui.Records()[0].message.caption, "提示");
    EXPECT_FALSE(ViewerWindowExists());
    EXPECT_EQ(FindViewer(), nullptr);
    // Closing takes away the window and the engine but keeps the controller, which the next
    // OpenViewer finds already there.
    ASSERT_NE(GetSceneController(), nullptr);
    EXPECT_FALSE(GetSceneController()->GetEngineWindow() != nullptr) << "the viewer's window went with it";
    EXPECT_EQ(GetSceneController()->Engine(), nullptr) << "and so did its device";

    // Closed, the viewer opens again.
    QTimer::singleShot(0, [] {
        if (ViewerWindow* viewer = FindViewer())
            viewer->close();
    });
    EXPECT_EQ(OpenViewer(), 0);
}

TEST_F(ViewerWindowTest, TheTitleNamesTheFileShown)
{
    // The key must match as a whole, so "oldqv3dfilepath" does not count, and it may stand in any
    // record or field. Its value ends at "!" or "&", and the name is what follows the last slash
    // of either kind: "D:\a\b.qv3d&RoomCount=2" gives "b.qv3d". An empty value or no key leaves
    // the plain title.
    const struct {
        const char* text;
        const char* title;
    } cases[] = {
        {"qv3dfilepath=C:\\设计\\客厅.qv3d!name=meshobj&file=a.c3d", "客厅.qv3d - 软件虚拟现实系统"},
        {"qv3dfilepath=/home/li.xiao/flat.qvd!wireState=0", "flat.qvd - 软件虚拟现实系统"},
        // A plan's description names the design's scene in its settings, after other records.
        {"SunLight=1!wireState=0&qv3dfilepath=D:\\a\\b.qv3d&RoomCount=2!name=wall", "b.qv3d - 软件虚拟现实系统"},
        {"name=meshobj&file=C:\\models\\chair.c3d!", "软件虚拟现实系统"},
        {"name=x&oldqv3dfilepath=C:\\a.qv3d", "软件虚拟现实系统"},
        {"qv3dfilepath=!", "软件虚拟现实系统"},
        {"", "软件虚拟现实系统"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ViewerTitle(c.text), c.title);
    }

    // The window shows it.
    std::string shown;
    // The title is copied out while the window is open, because the viewer is gone by the time
    // OpenViewer returns.
    QTimer::singleShot(0, [&shown] {
        if (ViewerWindow* viewer = FindViewer()) {
            shown = viewer->windowTitle().toStdString();
            viewer->close();
        }
    });
    EXPECT_EQ(OpenViewer(1, "qv3dfilepath=" + (folder.Path() / "客厅.qv3d").string() + "!"), 0);
    EXPECT_EQ(shown, "客厅.qv3d - 软件虚拟现实系统");
}

TEST_F(ViewerWindowTest, ViewerIsRefusedBesideTheEmbedded3dWindow)
{
    test::FakeHostPanel panel([] { return std::string(); });
    panel.resize(400, 300);
    panel.show();
    ASSERT_NE(CreateD3dNew(platform::win::HandleOf(&panel), folderText.c_str(), 0), 0u);
    // Drops whatever creating the 3D window may have recorded, so that the count below covers the
    // refusal alone.
    ui.ClearRecords();
    EXPECT_EQ(OpenViewer(), -1);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "请先关闭现有的软件窗口!");
    EXPECT_TRUE(GetSceneController()->GetEngineWindow() != nullptr) << "the 3D window stays as it was";
    // Released here and not left to TearDown, because the panel that hosts the 3D window is a
    // local and is destroyed before TearDown runs.
    ReleaseSceneController();
}

}  // namespace
