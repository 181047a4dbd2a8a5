// A host loads libquva3d.so at run time and drives it through its exports only, as the main
// program does: the 3D window appears inside the host's panel (the null driver under Qt's
// offscreen platform), Show3dScene loads a model file, MainCommand answers each class of id, the
// pending text is fetched by both ways, and the window follows the panel's size, replacement and
// destruction.
#include "tests/support/Quva3dHost.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/TempProgramFolder.h"

#include <QPointer>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>

namespace {

using lib3d::test::Quva3d;
using platform::win::FindWidget;
using platform::win::HandleOf;

class ViewHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Quva3d().Complete());
        panel = std::make_unique<QWidget>();
        panel->resize(640, 480);
        panel->show();
    }

    std::uint64_t Create(int softwareDevice = 0)
    {
        return Quva3d().CreateD3dNew(HandleOf(panel.get()), folder.Path().c_str(), softwareDevice);
    }

    int Command(int id, const char* text)
    {
        std::string buffer(text);
        return Quva3d().MainCommand(id, buffer.data());
    }

    tests::support::TempProgramFolder folder;
    std::unique_ptr<QWidget> panel;
};

TEST_F(ViewHostTest, BeforeAnyWindowNothingAnswers)
{
    char buffer[] = "untouched";
    EXPECT_EQ(Quva3d().MainCommand(5001, buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(Quva3d().GetHostCommandText(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Quva3d().ResizeWin(), 0);
    EXPECT_EQ(Quva3d().CreateD3dNew(0, folder.Path().c_str(), 0), 0u);
    EXPECT_EQ(Command(4000, ""), 0);
    EXPECT_EQ(Quva3d().Show3dScene("modelfile=a.3ds", 2, 0), 0);
}

TEST_F(ViewHostTest, WindowInThePanelAndEachClassOfId)
{
    const std::uint64_t handle = Create();
    ASSERT_NE(handle, 0u);
    QWidget* view = FindWidget(handle);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), panel.get());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 480));

    // 5000 model creation, options with a text that is no number and with "2", the host note,
    // scene ids and cabinet ids: each answers 1.
    for (const int id : {5000, 5002, 5014, 5016, 5017, 5054, 5019, 4000, 5024, 5105, 5150, 5227, 5300}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Command(id, "abc"), 1);
        EXPECT_EQ(Command(id, "2"), 1);
    }

    // Nothing posted yet: 5001 copies the empty text, the new export says length 0.
    std::string buffer(64000 + 8, '#');
    EXPECT_EQ(Quva3d().MainCommand(5001, buffer.data()), 1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '#');
    EXPECT_EQ(Quva3d().GetHostCommandText(nullptr, 0), 0);
}

TEST_F(ViewHostTest, WindowFollowsResizeReplacementAndThePanelsEnd)
{
    const std::uint64_t first = Create();
    ASSERT_NE(first, 0u);
    const QPointer<QWidget> firstView = FindWidget(first);

    panel->resize(800, 600);
    EXPECT_EQ(Quva3d().ResizeWin(), 1);
    EXPECT_EQ(firstView->geometry(), QRect(0, 0, 800, 600));

    const std::uint64_t second = Quva3d().CreateD3dev(HandleOf(panel.get()), folder.Path().c_str());
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(firstView.isNull());
    ASSERT_NE(FindWidget(second), nullptr);
    EXPECT_EQ(FindWidget(second)->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(Command(5019, "x"), 1);

    // The panel takes the 3D window and the library's scene with it.
    panel.reset();
    EXPECT_EQ(Command(5019, "x"), 0);
    EXPECT_EQ(Quva3d().ResizeWin(), 0);
}

TEST_F(ViewHostTest, ModelFileShownAloneThroughTheExports)
{
    ASSERT_NE(Create(), 0u);
    EXPECT_EQ(Quva3d().Show3dScene(nullptr, 0, 0), 1);
    EXPECT_EQ(Quva3d().Show3dScene("   ", 1, 3), 1);
    folder.WriteBytes("\\models\\Box.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    const std::string text = "modelfile=" + folder.Path().string() + "\\models\\Box.obj";
    EXPECT_EQ(Quva3d().Show3dScene(text.c_str(), 2, 0), 1);
    EXPECT_EQ(Command(4000, ""), 1);
}

TEST_F(ViewHostTest, SpecialFolderFitsThePathBuffer)
{
    char path[260 + 8];
    std::memset(path, '#', sizeof path);
    EXPECT_EQ(Quva3d().getSpecDir(5, path), 1);  // CSIDL_PERSONAL
    EXPECT_LT(std::strlen(path), 260u);
    EXPECT_EQ(path[260 + 7], '#');
    EXPECT_EQ(Quva3d().getSpecDir(5, nullptr), 1);
}

}  // namespace
