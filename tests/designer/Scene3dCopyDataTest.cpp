// The material-laying editor's result sent by a separate program to the main window. On the X
// server, where window handles are unique across processes (Qt's offscreen platform numbers the
// windows of each process from 1, so parallel tests would share socket names).
#include "MainFormFixture.h"

#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

namespace designer::test {
namespace {

class Scene3dCopyDataTest : public MainFormFixture {};

TEST_F(Scene3dCopyDataTest, TheEditorsResultReachesTheLibraryWithExactlyItsBytes)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    MakeForm();
    tests::support::FakeQuva3dClearCalls(folder.Path());
    const auto send = [&](const std::string& text, const std::string& garbage) {
        QProcess sender;
        sender.start(QStringLiteral(COPYDATA_SENDER_PATH),
                     {QString::number(platform::win::HandleOf(form.get())), QString::fromStdString(text),
                      QString::fromStdString(garbage)});
        QElapsedTimer waited;
        waited.start();
        while (sender.state() != QProcess::NotRunning && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    };
    const std::string result =
        "comm=ExportImage&mapfile=/t/pavork/7.jpg&binfile=/t/pavork/7.pa&nodeid=7&matindex=0&";
    send(result, "garbage&comm=x");
    EXPECT_EQ(Calls(), "MainCommand 5118 " + result + "\n");
    EXPECT_TRUE(form->isMaximized());
    tests::support::FakeQuva3dClearCalls(folder.Path());
    send("comm=exportimage&nodeid=7&", "");
    send("", "comm=ExportImage&");
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"comm=exportimage&nodeid=7&", ""}));
}

}  // namespace
}  // namespace designer::test
