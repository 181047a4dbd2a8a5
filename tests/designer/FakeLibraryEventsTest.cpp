// The fake 3D library signals events as the real one does: while a command runs, the host panel
// gets a mouse move (or a left-button-up for a selection) and fetches the pending text with 5001
// inside its handler; file commands write the file they name.
#include "tests/support/FakeQuva3dHost.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"

#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <vector>

namespace {

using MainCommandFunction = int (*)(int, char*);

class HostPanel : public QWidget {
public:
    std::function<void(const char*)> onSignal;

protected:
    void mouseMoveEvent(QMouseEvent*) override { onSignal("move"); }
    void mouseReleaseEvent(QMouseEvent*) override { onSignal("up"); }
};

TEST(FakeLibrary, EventsArriveThroughTheHostPanelWhileTheCommandRuns)
{
    tests::support::TempProgramFolder folder;
    tests::support::InstallFakeQuva3d(folder.Path(), tests::support::FakeQuva3dVariant::Complete);
    void* library = dlopen((folder.Path() / "libquva3d.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    const auto create = reinterpret_cast<std::uint64_t (*)(std::uint64_t, const char*, int)>(dlsym(library, "CreateD3dNew"));
    const auto command = reinterpret_cast<MainCommandFunction>(dlsym(library, "MainCommand"));
    ASSERT_TRUE(create && command);

    HostPanel panel;
    panel.setMouseTracking(true);
    std::vector<std::string> received;
    panel.onSignal = [&](const char* kind) {
        std::string buffer(64000, '\0');
        command(5001, buffer.data());
        received.push_back(std::string(kind) + ":" + buffer.c_str());
    };
    EXPECT_NE(create(platform::win::HandleOf(&panel), folder.Path().c_str(), 0), 0u);
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 5023, "AllQv2Data=x");
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 5023, "AllDelData=y");
    tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, "select", true);
    std::string empty;
    command(5023, empty.data());
    command(4000, empty.data());
    EXPECT_EQ(received, (std::vector<std::string>{"move:AllQv2Data=x", "move:AllDelData=y", "up:select"}));

    std::string path = (folder.Path() / "scene.qv3d").string();
    command(4216, path.data());
    EXPECT_EQ(platform::fs::ReadFile(path), "fake 4216");
}

}  // namespace
