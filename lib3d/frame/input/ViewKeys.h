// The 3D view's keys as rows of key and what it does, which the controller's key handler looks
// the pressed key up in (CSceneController::OnKeyDown): a key no row lists is not the view's.
#pragma once

#include <Keycodes.h>

#include <span>

namespace lib3d {

class CSceneController;

// The modifiers held as the key went down: either Ctrl key or either Shift key.
struct ViewKeyChord {
    bool ctrl = false;
    bool shift = false;
};

struct ViewKeyRow {
    irr::EKEY_CODE key;
    void (*run)(CSceneController& controller, ViewKeyChord chord);
};

// One row per key, in no particular order.
[[nodiscard]] std::span<const ViewKeyRow> ViewKeyRows();

}  // namespace lib3d
