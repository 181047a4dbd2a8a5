// Qt's input events as the engine's events, in the form the engine's Windows device gives them:
// button states after the event, wheel steps of one notch, Windows virtual-key codes.
#pragma once

#include <IEventReceiver.h>
#include <Keycodes.h>

#include <QtCore/qnamespace.h>

#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace lib3d {

// The engine's mouse event `kind` at the event's position in the window, with the buttons held
// after the event and the Shift and Ctrl keys.
[[nodiscard]] irr::SEvent EngineMouseEvent(const QMouseEvent& event, irr::EMOUSE_INPUT_EVENT kind);

// The press or release event of a left, right or middle button; nothing for other buttons.
[[nodiscard]] std::optional<irr::EMOUSE_INPUT_EVENT> EngineButtonEvent(Qt::MouseButton button, bool pressed);

// The double-click event that follows the second press of a left, right or middle button.
[[nodiscard]] std::optional<irr::EMOUSE_INPUT_EVENT> EngineDoubleClickEvent(Qt::MouseButton button);

// A wheel turn: +1 per notch away from the user, as the engine counts it.
[[nodiscard]] irr::SEvent EngineWheelEvent(const QWheelEvent& event);

// The key going down or up with its virtual-key code, character and Shift and Ctrl; nothing for
// a key the engine has no code for.
[[nodiscard]] std::optional<irr::SEvent> EngineKeyEvent(const QKeyEvent& event, bool pressedDown);

// The virtual-key code of a Qt key (keypad keys by `keypad`); KEY_KEY_CODES_COUNT when none.
[[nodiscard]] irr::EKEY_CODE EngineKeyCode(int qtKey, bool keypad = false);

}  // namespace lib3d
