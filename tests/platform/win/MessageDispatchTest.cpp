// SendMessage is synchronous and re-entrant: registered handlers first (newest first), then the
// widget's own Qt event handlers; PostMessage delivers later and never to a vanished window.
#include "platform/win/MessageDispatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform::win {
namespace {

// Handles of our own for registered handlers: far above any widget id of the test.
constexpr WindowHandle hostHandle = 0x7F000001;
constexpr WindowHandle libraryHandle = 0x7F000002;

class MouseRecorder : public QWidget {
public:
    struct Seen {
        QEvent::Type type;
        QPoint pos;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<Seen> seen;
    int closes = 0;

protected:
    void Record(QMouseEvent* event)
    {
        seen.push_back({event->type(), event->position().toPoint(), event->button(), event->buttons(),
                        event->modifiers()});
    }
    void mouseMoveEvent(QMouseEvent* event) override { Record(event); }
    void mousePressEvent(QMouseEvent* event) override { Record(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Record(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Record(event); }
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

TEST(SendMessage, HandlerSendsNestedMessageWhileHandling)
{
    // The 3D library signals its host; the host's handler calls back into the library (command
    // 5001) while the first send is still in progress.
    std::vector<std::string> calls;
    MessageHandlerRegistration library(libraryHandle, [&](MessageId message, WParam, LParam) -> std::optional<LResult> {
        calls.push_back("library " + std::to_string(message));
        return 5001;
    });
    MessageHandlerRegistration host(hostHandle, [&](MessageId message, WParam, LParam) -> std::optional<LResult> {
        calls.push_back("host begins " + std::to_string(message));
        const LResult fetched = SendMessage(libraryHandle, WM_USER + 1);
        calls.push_back("host fetched " + std::to_string(fetched));
        return 7;
    });

    EXPECT_EQ(SendMessage(hostHandle, WM_MOUSEMOVE), 7);
    calls.push_back("sender continues");
    const std::vector<std::string> expected = {"host begins 512", "library 1025", "host fetched 5001",
                                               "sender continues"};
    EXPECT_EQ(calls, expected);
}

TEST(SendMessage, NewestHandlerFirstAndPassingOn)
{
    std::vector<std::string> calls;
    auto older = std::make_unique<MessageHandlerRegistration>(
        hostHandle, [&](MessageId, WParam, LParam) -> std::optional<LResult> {
            calls.push_back("older");
            return 1;
        });
    MessageHandlerRegistration newer(hostHandle, [&](MessageId message, WParam, LParam) -> std::optional<LResult> {
        calls.push_back("newer");
        if (message == WM_COPYDATA)
            return 2;
        return std::nullopt;
    });

    EXPECT_EQ(SendMessage(hostHandle, WM_COPYDATA), 2);
    EXPECT_EQ(SendMessage(hostHandle, WM_CLOSE), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "newer", "older"}));

    older.reset();
    calls.clear();
    EXPECT_EQ(SendMessage(hostHandle, WM_CLOSE), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"newer"});
}

TEST(SendMessage, UnknownHandleAnswersZero)
{
    EXPECT_FALSE(IsWindow(0x7F0000FF));
    EXPECT_EQ(SendMessage(0x7F0000FF, WM_MOUSEMOVE), 0);
}

TEST(SendMessage, ThrowingHandlerIsContained)
{
    MessageHandlerRegistration host(hostHandle, [](MessageId, WParam, LParam) -> std::optional<LResult> {
        throw std::runtime_error("handler failed");
    });
    EXPECT_EQ(SendMessage(hostHandle, WM_MOUSEMOVE), 0);
}

TEST(SendMessage, MouseMoveReachesWidgetSynchronously)
{
    MouseRecorder panel;
    panel.resize(200, 100);
    panel.setMouseTracking(true);
    const WindowHandle handle = static_cast<WindowHandle>(panel.winId());

    EXPECT_TRUE(IsWindow(handle));
    SendMessage(handle, WM_MOUSEMOVE, 0, MakeLParam(30, 40));
    ASSERT_EQ(panel.seen.size(), 1u);  // before SendMessage returned, no event loop ran
    EXPECT_EQ(panel.seen[0].type, QEvent::MouseMove);
    EXPECT_EQ(panel.seen[0].pos, QPoint(30, 40));
    EXPECT_EQ(panel.seen[0].buttons, Qt::NoButton);
}

TEST(SendMessage, MouseMoveWithoutTrackingIsDroppedAsByQt)
{
    MouseRecorder panel;
    SendMessage(static_cast<WindowHandle>(panel.winId()), WM_MOUSEMOVE, 0, MakeLParam(1, 1));
    EXPECT_TRUE(panel.seen.empty());
}

TEST(SendMessage, ButtonMessagesBecomeQtMouseEvents)
{
    MouseRecorder panel;
    panel.setMouseTracking(true);
    const WindowHandle handle = static_cast<WindowHandle>(panel.winId());

    const struct {
        MessageId message;
        WParam wParam;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}},
        {WM_LBUTTONUP, 0, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {}},
        // The release drops its own button even when the sender left the flag in wParam.
        {WM_LBUTTONUP, MK_LBUTTON, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {}},
        {WM_RBUTTONDOWN, MK_SHIFT, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier},
        {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
         Qt::ControlModifier},
        {WM_MBUTTONUP, MK_RBUTTON, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::RightButton, {}},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message << " wParam " << c.wParam);
        panel.seen.clear();
        SendMessage(handle, c.message, c.wParam, MakeLParam(-5, 12));
        ASSERT_EQ(panel.seen.size(), 1u);
        EXPECT_EQ(panel.seen[0].type, c.type);
        EXPECT_EQ(panel.seen[0].pos, QPoint(-5, 12));
        EXPECT_EQ(panel.seen[0].button, c.button);
        EXPECT_EQ(panel.seen[0].buttons, c.buttons);
        EXPECT_EQ(panel.seen[0].modifiers, c.modifiers);
    }
}

TEST(SendMessage, CloseClosesTheWidget)
{
    MouseRecorder form;
    form.show();
    SendMessage(static_cast<WindowHandle>(form.winId()), WM_CLOSE);
    EXPECT_EQ(form.closes, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(SendMessage, FromWorkerThreadRunsOnGuiThread)
{
    std::thread::id handledOn;
    MessageHandlerRegistration host(hostHandle, [&](MessageId, WParam, LParam) -> std::optional<LResult> {
        handledOn = std::this_thread::get_id();
        return 3;
    });
    LResult result = 0;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        result = SendMessage(hostHandle, WM_USER);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(result, 3);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST(PostMessage, DeliversFromTheEventLoop)
{
    MouseRecorder panel;
    panel.setMouseTracking(true);
    const WindowHandle handle = static_cast<WindowHandle>(panel.winId());

    ASSERT_TRUE(PostMessage(handle, WM_LBUTTONUP, 0, MakeLParam(7, 8)));
    EXPECT_TRUE(panel.seen.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(panel.seen.size(), 1u);
    EXPECT_EQ(panel.seen[0].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(panel.seen[0].pos, QPoint(7, 8));
}

TEST(PostMessage, TargetGoneBeforeDeliveryIsSafe)
{
    int handled = 0;
    auto host = std::make_unique<MessageHandlerRegistration>(
        hostHandle, [&](MessageId, WParam, LParam) -> std::optional<LResult> {
            ++handled;
            return 0;
        });
    auto panel = std::make_unique<MouseRecorder>();
    const WindowHandle panelHandle = static_cast<WindowHandle>(panel->winId());

    ASSERT_TRUE(PostMessage(hostHandle, WM_USER));
    ASSERT_TRUE(PostMessage(panelHandle, WM_LBUTTONDOWN));
    host.reset();
    panel.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(PostMessage(panelHandle, WM_LBUTTONDOWN));
}

}  // namespace
}  // namespace platform::win
