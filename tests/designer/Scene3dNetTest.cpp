// The library's model count goes to the count page of the member site, off the GUI thread.
#include "MainFormFixture.h"

#include "tests/support/LoopbackServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <mutex>

namespace designer::test {
namespace {

// Has the fake 3D library signal a model count during a command and checks the body that reaches
// the count page. The server's handler stores the body under a mutex from a thread of its own,
// while the test keeps Qt's events running until a body arrives or ten seconds pass.
class Scene3dNetTest : public MainFormFixture {};

TEST_F(Scene3dNetTest, TheModelCountIsPostedToTheCountPage)
{
    MakeForm();
    std::mutex guard;
    std::string body;
    // Declared after the mutex and the body, so it is destroyed before them: the handler holds
    // references to both.
    tests::support::LoopbackServer server;
    server.Routes().Post("/countmodels/IntoDB.aspx", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(guard);
        body = request.body;
        response.set_content("ok", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    form->Enter3dLayout();
    const auto signal = [&](const std::string& text) {
        tests::support::FakeQuva3dQueueEvent(folder.Path(), 4000, text);
        form->Send3dCommand(4000, "");
    };
    // No member site configured: nothing is posted.
    signal("command=SendQvpCount&SumCount=3");
    form->Config.HostName = server.Host();
    signal("command=SendQvpCount&SumCount=12");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        {
            // Locked for the check alone and released before events are pumped, so the handler can
            // store the body meanwhile.
            const std::lock_guard lock(guard);
            if (!body.empty() || waited.elapsed() > 10000)
                break;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const std::lock_guard lock(guard);
    EXPECT_EQ(body, "userid=-1&count=12");
}

}  // namespace
}  // namespace designer::test
