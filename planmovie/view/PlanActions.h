// The editor's own triggers (keys the user presses in the plan) in one table; what each does
// outside the editor is the protocol layer's business.
#pragma once

#include <QKeySequence>

#include <span>

namespace planmovie {

// LineSize asks for the size of the wall being drawn, OffsetWall for the offset of the selected
// wall, Picture for a picture (for the selected floor or outline, else a picture block),
// SelectByName for the list of objects to choose from, Print for the printer's page width,
// Delete removes the selected objects. An action may have several rows (Redo: Ctrl+Y and
// Ctrl+Shift+Z).
enum class EditorAction { Save, New, Merge, Undo, Redo, LineSize, OffsetWall, Picture, SelectByName, Print, Delete };

struct ActionEntry {
    EditorAction action;
    QKeySequence::StandardKey standard;  // QKeySequence::UnknownKey: only `keys`
    QKeyCombination keys;
};

[[nodiscard]] std::span<const ActionEntry> EditorActions();

// The action a key press triggers, if any.
[[nodiscard]] const ActionEntry* FindAction(QKeyCombination pressed);

}  // namespace planmovie
