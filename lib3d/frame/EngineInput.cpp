// Qt's input events as the engine's events.
#include "lib3d/frame/EngineInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using irr::EKEY_CODE;

// One row of the tables below. Several Qt keys may share an engine code, as Return and Enter do,
// but a Qt key should stand once in a table, since Lookup stops at the first match.
struct KeyPair {
    int qtKey;
    EKEY_CODE code;
};

// Keys whose Qt code is not their virtual-key code (letters and digits are: 'A' is 0x41 in both).
constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, irr::KEY_BACK},
    {Qt::Key_Tab, irr::KEY_TAB},
    {Qt::Key_Backtab, irr::KEY_TAB},
    {Qt::Key_Clear, irr::KEY_CLEAR},
    {Qt::Key_Return, irr::KEY_RETURN},
    {Qt::Key_Enter, irr::KEY_RETURN},
    {Qt::Key_Shift, irr::KEY_SHIFT},
    {Qt::Key_Control, irr::KEY_CONTROL},
    {Qt::Key_Alt, irr::KEY_MENU},
    {Qt::Key_Pause, irr::KEY_PAUSE},
    {Qt::Key_CapsLock, irr::KEY_CAPITAL},
    {Qt::Key_Escape, irr::KEY_ESCAPE},
    {Qt::Key_Space, irr::KEY_SPACE},
    {Qt::Key_PageUp, irr::KEY_PRIOR},
    {Qt::Key_PageDown, irr::KEY_NEXT},
    {Qt::Key_End, irr::KEY_END},
    {Qt::Key_Home, irr::KEY_HOME},
    {Qt::Key_Left, irr::KEY_LEFT},
    {Qt::Key_Up, irr::KEY_UP},
    {Qt::Key_Right, irr::KEY_RIGHT},
    {Qt::Key_Down, irr::KEY_DOWN},
    {Qt::Key_Select, irr::KEY_SELECT},
    {Qt::Key_Printer, irr::KEY_PRINT},
    {Qt::Key_Execute, irr::KEY_EXECUT},
    {Qt::Key_Print, irr::KEY_SNAPSHOT},
    {Qt::Key_Insert, irr::KEY_INSERT},
    {Qt::Key_Delete, irr::KEY_DELETE},
    {Qt::Key_Help, irr::KEY_HELP},
    {Qt::Key_Meta, irr::KEY_LWIN},
    {Qt::Key_Menu, irr::KEY_APPS},
    {Qt::Key_Sleep, irr::KEY_SLEEP},
    {Qt::Key_NumLock, irr::KEY_NUMLOCK},
    {Qt::Key_ScrollLock, irr::KEY_SCROLL},
    {Qt::Key_Plus, irr::KEY_PLUS},
    {Qt::Key_Equal, irr::KEY_PLUS},  // the "=+" key
    {Qt::Key_Comma, irr::KEY_COMMA},
    {Qt::Key_Minus, irr::KEY_MINUS},
    {Qt::Key_Period, irr::KEY_PERIOD},
    {Qt::Key_Semicolon, irr::KEY_OEM_1},
    {Qt::Key_Slash, irr::KEY_OEM_2},
    {Qt::Key_QuoteLeft, irr::KEY_OEM_3},
    {Qt::Key_BracketLeft, irr::KEY_OEM_4},
    {Qt::Key_Backslash, irr::KEY_OEM_5},
    {Qt::Key_BracketRight, irr::KEY_OEM_6},
    {Qt::Key_Apostrophe, irr::KEY_OEM_7},
    // Qt names a key held with Shift by its character; Windows keeps the key's code (US layout).
    {Qt::Key_Exclam, irr::KEY_KEY_1},
    {Qt::Key_At, irr::KEY_KEY_2},
    {Qt::Key_NumberSign, irr::KEY_KEY_3},
    {Qt::Key_Dollar, irr::KEY_KEY_4},
    {Qt::Key_Percent, irr::KEY_KEY_5},
    {Qt::Key_AsciiCircum, irr::KEY_KEY_6},
    {Qt::Key_Ampersand, irr::KEY_KEY_7},
    {Qt::Key_Asterisk, irr::KEY_KEY_8},
    {Qt::Key_ParenLeft, irr::KEY_KEY_9},
    {Qt::Key_ParenRight, irr::KEY_KEY_0},
    {Qt::Key_Underscore, irr::KEY_MINUS},
    {Qt::Key_Less, irr::KEY_COMMA},
    {Qt::Key_Greater, irr::KEY_PERIOD},
    {Qt::Key_Colon, irr::KEY_OEM_1},
    {Qt::Key_Question, irr::KEY_OEM_2},
    {Qt::Key_AsciiTilde, irr::KEY_OEM_3},
    {Qt::Key_BraceLeft, irr::KEY_OEM_4},
    {Qt::Key_Bar, irr::KEY_OEM_5},
    {Qt::Key_BraceRight, irr::KEY_OEM_6},
    {Qt::Key_QuoteDbl, irr::KEY_OEM_7},
};

// Keys of the number pad that the engine tells apart from the main keyboard's.
constexpr KeyPair keypadTable[] = {
    {Qt::Key_Asterisk, irr::KEY_MULTIPLY},
    {Qt::Key_Plus, irr::KEY_ADD},
    {Qt::Key_Minus, irr::KEY_SUBTRACT},
    {Qt::Key_Period, irr::KEY_DECIMAL},
    {Qt::Key_Comma, irr::KEY_DECIMAL},
    {Qt::Key_Slash, irr::KEY_DIVIDE},
};

// Takes the table as a template parameter, so that arrays of different lengths share the one
// search. An empty result lets EngineKeyCode go on to its next rule.
std::optional<EKEY_CODE> Lookup(const auto& table, int qtKey)
{
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [qtKey](const KeyPair& pair) { return pair.qtKey == qtKey; });
    if (found == std::end(table))
        return std::nullopt;
    return found->code;
}

// Builds a mask with one bit for each held button, so left and right together give EMBSM_LEFT |
// EMBSM_RIGHT. Buttons without a test here leave no trace in it.
irr::u32 ButtonStates(Qt::MouseButtons buttons)
{
    irr::u32 states = 0;
    if (buttons & Qt::LeftButton)
        states |= irr::EMBSM_LEFT;
    if (buttons & Qt::RightButton)
        states |= irr::EMBSM_RIGHT;
    if (buttons & Qt::MiddleButton)
        states |= irr::EMBSM_MIDDLE;
    if (buttons & Qt::BackButton)
        states |= irr::EMBSM_EXTRA1;
    if (buttons & Qt::ForwardButton)
        states |= irr::EMBSM_EXTRA2;
    return states;
}

}  // namespace

// The caller chooses the kind, which need not match the Qt event's own type: EngineWindow makes
// both a press and a double click from one Qt event.
irr::SEvent EngineMouseEvent(const QMouseEvent& event, irr::EMOUSE_INPUT_EVENT kind)
{
    irr::SEvent engineEvent{};
    // The event's data share one union, and this type tells a receiver to read MouseInput.
    engineEvent.EventType = irr::EET_MOUSE_INPUT_EVENT;
    // Qt gives fractional coordinates relative to the widget, while the engine takes whole pixels;
    // toPoint rounds, so 10.6 becomes 11.
    const QPoint position = event.position().toPoint();
    engineEvent.MouseInput.X = position.x();
    engineEvent.MouseInput.Y = position.y();
    engineEvent.MouseInput.Wheel = 0.0f;
    engineEvent.MouseInput.Shift = event.modifiers().testFlag(Qt::ShiftModifier);
    engineEvent.MouseInput.Control = event.modifiers().testFlag(Qt::ControlModifier);
    // Qt's buttons() already is the state after the event, as the engine's Windows device has it.
    engineEvent.MouseInput.ButtonStates = ButtonStates(event.buttons());
    engineEvent.MouseInput.Event = kind;
    return engineEvent;
}

// Other buttons, such as Back and Forward, give no event of their own, yet ButtonStates still
// reports them as held in the events that follow.
std::optional<irr::EMOUSE_INPUT_EVENT> EngineButtonEvent(Qt::MouseButton button, bool pressed)
{
    switch (button) {
    case Qt::LeftButton:
        return pressed ? irr::EMIE_LMOUSE_PRESSED_DOWN : irr::EMIE_LMOUSE_LEFT_UP;
    case Qt::RightButton:
        return pressed ? irr::EMIE_RMOUSE_PRESSED_DOWN : irr::EMIE_RMOUSE_LEFT_UP;
    case Qt::MiddleButton:
        return pressed ? irr::EMIE_MMOUSE_PRESSED_DOWN : irr::EMIE_MMOUSE_LEFT_UP;
    default:
        return std::nullopt;
    }
}

// Covers the same three buttons as EngineButtonEvent. EngineWindow needs both results for a double
// click and posts nothing if either is missing, so a button added here must be added there too.
std::optional<irr::EMOUSE_INPUT_EVENT> EngineDoubleClickEvent(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return irr::EMIE_LMOUSE_DOUBLE_CLICK;
    case Qt::RightButton:
        return irr::EMIE_RMOUSE_DOUBLE_CLICK;
    case Qt::MiddleButton:
        return irr::EMIE_MMOUSE_DOUBLE_CLICK;
    default:
        return std::nullopt;
    }
}

// Only the vertical angle counts. The division is done in floating point, so fine steps survive:
// 120 gives 1, -240 gives -2 and 30 gives 0.25. EngineWindow drops events whose vertical angle is
// zero before they get here.
irr::SEvent EngineWheelEvent(const QWheelEvent& event)
{
    irr::SEvent engineEvent{};
    engineEvent.EventType = irr::EET_MOUSE_INPUT_EVENT;
    const QPoint position = event.position().toPoint();
    engineEvent.MouseInput.X = position.x();
    engineEvent.MouseInput.Y = position.y();
    // One notch is 120 eighths of a degree, as WHEEL_DELTA on Windows.
    engineEvent.MouseInput.Wheel = static_cast<float>(event.angleDelta().y()) / 120.0f;
    engineEvent.MouseInput.Shift = event.modifiers().testFlag(Qt::ShiftModifier);
    engineEvent.MouseInput.Control = event.modifiers().testFlag(Qt::ControlModifier);
    engineEvent.MouseInput.ButtonStates = ButtonStates(event.buttons());
    engineEvent.MouseInput.Event = irr::EMIE_MOUSE_WHEEL;
    return engineEvent;
}

// The rules run from the special to the general: number pad, then codes equal in both systems,
// then function keys, then the table. Changing the order would change results, because Qt uses the
// same key value for a number pad key and its main keyboard twin.
irr::EKEY_CODE EngineKeyCode(int qtKey, bool keypad)
{
    if (keypad) {
        // Offset from the first digit: Key_5 on the number pad becomes KEY_NUMPAD0 + 5, which is
        // KEY_NUMPAD5.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<EKEY_CODE>(irr::KEY_NUMPAD0 + (qtKey - Qt::Key_0));
        // A number pad key missing from this table falls through to the rules below, so Enter
        // there still becomes KEY_RETURN, and Home becomes KEY_HOME.
        if (const auto code = Lookup(keypadTable, qtKey))
            return *code;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<EKEY_CODE>(qtKey);
    // Function keys are consecutive in both systems, so the distance from F1 carries over: Key_F5
    // gives KEY_F1 + 4. The cast above would not do, as Qt's values for them lie far outside the
    // virtual-key range.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<EKEY_CODE>(irr::KEY_F1 + (qtKey - Qt::Key_F1));
    // The count of key codes stands for "no code"; EngineKeyEvent tests for exactly this value.
    return Lookup(keyTable, qtKey).value_or(irr::KEY_KEY_CODES_COUNT);
}

std::optional<irr::SEvent> EngineKeyEvent(const QKeyEvent& event, bool pressedDown)
{
    const irr::EKEY_CODE code = EngineKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    // A key without a code is dropped even when it carries text, so its character does not reach
    // the engine either.
    if (code == irr::KEY_KEY_CODES_COUNT)
        return std::nullopt;
    irr::SEvent engineEvent{};
    engineEvent.EventType = irr::EET_KEY_INPUT_EVENT;
    const QString text = event.text();
    // Keys such as Shift have no text and give a null character. Otherwise the first code point is
    // taken; toUcs4 joins a surrogate pair into one value, and further characters of the text are
    // left out.
    engineEvent.KeyInput.Char = text.isEmpty() ? L'\0' : static_cast<wchar_t>(text.toUcs4().value(0));
    engineEvent.KeyInput.Key = code;
    engineEvent.KeyInput.PressedDown = pressedDown;
    engineEvent.KeyInput.Shift = event.modifiers().testFlag(Qt::ShiftModifier);
    engineEvent.KeyInput.Control = event.modifiers().testFlag(Qt::ControlModifier);
    return engineEvent;
}

}  // namespace lib3d
