// The 3D window hands Qt's mouse, wheel and key events to the device as engine events with the
// engine's codes and button states, covers its host panel, redraws when exposed and tells its
// owner before it goes.
#include "lib3d/frame/EngineInput.h"
#include "lib3d/frame/EngineWindow.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using lib3d::EngineWindow;

class RecordingReceiver : public irr::IEventReceiver {
public:
    bool OnEvent(const irr::SEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    std::vector<irr::SEvent> events;
};

QMouseEvent Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QMouseEvent(type, QPointF(at), QPointF(at), button, buttons, modifiers);
}

TEST(EngineInput, KeyCodesAreTheVirtualKeyCodes)
{
    const struct {
        int qtKey;
        bool keypad;
        irr::EKEY_CODE code;
    } cases[] = {
        {Qt::Key_A, false, irr::KEY_KEY_A},       {Qt::Key_Z, false, irr::KEY_KEY_Z},
        {Qt::Key_5, false, irr::KEY_KEY_5},       {Qt::Key_5, true, irr::KEY_NUMPAD5},
        {Qt::Key_F1, false, irr::KEY_F1},         {Qt::Key_F11, false, irr::KEY_F11},
        {Qt::Key_F24, false, irr::KEY_F24},       {Qt::Key_Delete, false, irr::KEY_DELETE},
        {Qt::Key_Home, false, irr::KEY_HOME},     {Qt::Key_End, false, irr::KEY_END},
        {Qt::Key_Space, false, irr::KEY_SPACE},   {Qt::Key_Up, false, irr::KEY_UP},
        {Qt::Key_Escape, false, irr::KEY_ESCAPE}, {Qt::Key_Enter, true, irr::KEY_RETURN},
        {Qt::Key_Asterisk, true, irr::KEY_MULTIPLY}, {Qt::Key_Minus, false, irr::KEY_MINUS},
        {Qt::Key_Minus, true, irr::KEY_SUBTRACT}, {Qt::Key_Exclam, false, irr::KEY_KEY_1},
        {Qt::Key_Shift, false, irr::KEY_SHIFT},   {Qt::Key_Control, false, irr::KEY_CONTROL},
        {Qt::Key_LaunchMail, false, irr::KEY_KEY_CODES_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(lib3d::EngineKeyCode(c.qtKey, c.keypad), c.code);
    }
}

TEST(EngineInput, MouseWheelAndKeyEvents)
{
    const QMouseEvent press =
        Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    const irr::SEvent pressed = lib3d::EngineMouseEvent(press, irr::EMIE_LMOUSE_PRESSED_DOWN);
    EXPECT_EQ(pressed.EventType, irr::EET_MOUSE_INPUT_EVENT);
    EXPECT_EQ(pressed.MouseInput.Event, irr::EMIE_LMOUSE_PRESSED_DOWN);
    EXPECT_EQ(pressed.MouseInput.X, 10);
    EXPECT_EQ(pressed.MouseInput.Y, 20);
    EXPECT_TRUE(pressed.MouseInput.Shift);
    EXPECT_FALSE(pressed.MouseInput.Control);
    EXPECT_EQ(pressed.MouseInput.ButtonStates, irr::u32(irr::EMBSM_LEFT | irr::EMBSM_RIGHT));

    EXPECT_EQ(lib3d::EngineButtonEvent(Qt::RightButton, false), irr::EMIE_RMOUSE_LEFT_UP);
    EXPECT_EQ(lib3d::EngineButtonEvent(Qt::BackButton, true), std::nullopt);
    EXPECT_EQ(lib3d::EngineDoubleClickEvent(Qt::MiddleButton), irr::EMIE_MMOUSE_DOUBLE_CLICK);

    const QWheelEvent wheel(QPointF(5, 6), QPointF(5, 6), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ControlModifier,
                            Qt::NoScrollPhase, false);
    const irr::SEvent turned = lib3d::EngineWheelEvent(wheel);
    EXPECT_EQ(turned.MouseInput.Event, irr::EMIE_MOUSE_WHEEL);
    EXPECT_FLOAT_EQ(turned.MouseInput.Wheel, -2.0f);
    EXPECT_TRUE(turned.MouseInput.Control);

    const QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, "l");
    const auto keyDown = lib3d::EngineKeyEvent(key, true);
    ASSERT_TRUE(keyDown);
    EXPECT_EQ(keyDown->EventType, irr::EET_KEY_INPUT_EVENT);
    EXPECT_EQ(keyDown->KeyInput.Key, irr::KEY_KEY_L);
    EXPECT_EQ(keyDown->KeyInput.Char, L'l');
    EXPECT_TRUE(keyDown->KeyInput.PressedDown);
    EXPECT_TRUE(keyDown->KeyInput.Control);
    EXPECT_FALSE(lib3d::EngineKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_LaunchMail, Qt::NoModifier), true));
}

class EngineWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        host.resize(320, 240);
        window = new EngineWindow(host);  // owned by the host
        engine = quvavr::CreateNullEngineDevice({320, 240}, &receiver);
        ASSERT_TRUE(engine);
        window->SetEventTarget(&engine->Device());
    }

    void Send(QEvent&& event) { QCoreApplication::sendEvent(window, &event); }
    std::vector<irr::EMOUSE_INPUT_EVENT> MouseKinds() const
    {
        std::vector<irr::EMOUSE_INPUT_EVENT> kinds;
        for (const irr::SEvent& event : receiver.events)
            if (event.EventType == irr::EET_MOUSE_INPUT_EVENT)
                kinds.push_back(event.MouseInput.Event);
        return kinds;
    }

    QWidget host;
    EngineWindow* window = nullptr;
    RecordingReceiver receiver;
    std::unique_ptr<quvavr::EngineDevice> engine;
};

TEST_F(EngineWindowTest, IsANativeChildCoveringTheHost)
{
    EXPECT_EQ(window->parentWidget(), &host);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 320, 240));
    EXPECT_TRUE(window->testAttribute(Qt::WA_NativeWindow));
    EXPECT_TRUE(window->testAttribute(Qt::WA_PaintOnScreen));
    EXPECT_EQ(window->paintEngine(), nullptr);
    EXPECT_TRUE(window->hasMouseTracking());
}

TEST_F(EngineWindowTest, ForwardsMouseInputAsEngineEvents)
{
    Send(Mouse(QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton));
    Send(Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton));
    Send(Mouse(QEvent::MouseButtonRelease, {3, 4}, Qt::LeftButton, Qt::NoButton));
    Send(Mouse(QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton));
    Send(Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::BackButton, Qt::BackButton));  // no engine button
    Send(QWheelEvent(QPointF(3, 4), QPointF(3, 4), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false));
    const std::vector<irr::EMOUSE_INPUT_EVENT> expected = {
        irr::EMIE_MOUSE_MOVED,          irr::EMIE_LMOUSE_PRESSED_DOWN, irr::EMIE_LMOUSE_LEFT_UP,
        irr::EMIE_LMOUSE_PRESSED_DOWN,  irr::EMIE_LMOUSE_DOUBLE_CLICK, irr::EMIE_MOUSE_WHEEL,
    };
    EXPECT_EQ(MouseKinds(), expected);
    EXPECT_EQ(receiver.events[2].MouseInput.ButtonStates, 0u);  // released: no button held
}

TEST_F(EngineWindowTest, ForwardsKeysWithoutRepeatedReleases)
{
    Send(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
    Send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true));  // auto-repeat
    Send(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true));
    Send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier));
    ASSERT_EQ(receiver.events.size(), 3u);
    const bool pressed[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(receiver.events[i].KeyInput.Key, irr::KEY_DELETE);
        EXPECT_EQ(receiver.events[i].KeyInput.PressedDown, pressed[i]);
    }

    window->SetEventTarget(nullptr);
    Send(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    EXPECT_EQ(receiver.events.size(), 3u);
}

// The modifier keys held are those the keyboard holds at each mouse, wheel or key event, not
// what the window's own key events left: a release in a dialog never reaches it.
TEST_F(EngineWindowTest, EachEventTellsTheKeyStateWhichModifiersAreHeld)
{
    quvavr::KeyState& keys = quvavr::GetKeyState();
    keys.Reset();
    // As the scene controller keeps a Ctrl press that reached the window.
    const auto controlPressed = [&keys] { keys.HoldModifiers(false, true, false); };
    const struct {
        const char* what;
        std::function<void()> event;
        bool control;
    } cases[] = {
        {"a click without Ctrl", [&] { Send(Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton)); }, false},
        {"a release", [&] { Send(Mouse(QEvent::MouseButtonRelease, {3, 4}, Qt::LeftButton, Qt::NoButton)); }, false},
        {"a move", [&] { Send(Mouse(QEvent::MouseMove, {5, 4}, Qt::NoButton, Qt::NoButton)); }, false},
        {"a wheel turn",
         [&] {
             Send(QWheelEvent(QPointF(3, 4), QPointF(3, 4), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false));
         },
         false},
        {"a key", [&] { Send(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier)); }, false},
        {"a click with Ctrl pressed elsewhere",
         [&] {
             keys.Reset();
             Send(Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        controlPressed();
        ASSERT_TRUE(keys.IsDown(quvavr::VK_LCONTROL));
        c.event();
        EXPECT_EQ(keys.IsDown(quvavr::VK_LCONTROL), c.control);
    }
    keys.Reset();
}

TEST_F(EngineWindowTest, ExposedWindowAsksForAFrameAndClosingIsReportedFirst)
{
    int frames = 0;
    window->SetFrameHandler([&] { ++frames; });
    Send(QPaintEvent(QRect(0, 0, 320, 240)));
    EXPECT_EQ(frames, 1);
    // A handler that throws is contained in the event handler.
    window->SetFrameHandler([] { throw std::runtime_error("frame"); });
    Send(QPaintEvent(QRect(0, 0, 320, 240)));

    bool nativeWindowWhenClosing = false;
    window->SetClosingHandler([&, w = window] { nativeWindowWhenClosing = w->internalWinId() != 0; });
    (void)window->winId();
    delete window;
    EXPECT_TRUE(nativeWindowWhenClosing);
}

TEST_F(EngineWindowTest, HolderDestroysTheWindowUnlessTheHostDidOrItForgot)
{
    {
        const lib3d::EngineWindowHolder holder(window);
        EXPECT_EQ(holder.Get(), window);
    }
    EXPECT_TRUE(host.findChildren<EngineWindow*>().isEmpty());

    auto* second = new EngineWindow(host);
    lib3d::EngineWindowHolder forgetting(second);
    forgetting.Forget();
    EXPECT_EQ(forgetting.Get(), nullptr);
    EXPECT_EQ(host.findChildren<EngineWindow*>().size(), 1);

    auto* third = new EngineWindow(host);
    const lib3d::EngineWindowHolder holder(third);
    delete third;  // the host destroyed it
    EXPECT_EQ(holder.Get(), nullptr);
}

}  // namespace
