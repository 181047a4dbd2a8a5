// The table of editor triggers.
#include "planmovie/view/PlanActions.h"

#include <QList>

#include <algorithm>

namespace planmovie {

namespace {

// Holds the editor's key triggers in one table, which is both listed to callers and searched for a
// pressed key. An action may have several rows, as Redo does, and the first row that matches wins.
// The table lives as long as the program, so the span and the pointers into it stay valid.
const ActionEntry Table[] = {
    {EditorAction::Save, QKeySequence::Save, QKeyCombination(Qt::ControlModifier, Qt::Key_S)},
    {EditorAction::New, QKeySequence::New, QKeyCombination(Qt::ControlModifier, Qt::Key_N)},
    {EditorAction::Merge, QKeySequence::UnknownKey, QKeyCombination(Qt::ControlModifier, Qt::Key_M)},
    {EditorAction::Undo, QKeySequence::Undo, QKeyCombination(Qt::ControlModifier, Qt::Key_Z)},
    {EditorAction::Redo, QKeySequence::UnknownKey, QKeyCombination(Qt::ControlModifier, Qt::Key_Y)},
    {EditorAction::Redo, QKeySequence::UnknownKey, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
    {EditorAction::LineSize, QKeySequence::UnknownKey, QKeyCombination(Qt::Key_Return)},
    {EditorAction::OffsetWall, QKeySequence::UnknownKey, QKeyCombination(Qt::Key_O)},
    {EditorAction::Picture, QKeySequence::UnknownKey, QKeyCombination(Qt::ControlModifier, Qt::Key_I)},
    {EditorAction::SelectByName, QKeySequence::Find, QKeyCombination(Qt::ControlModifier, Qt::Key_F)},
    {EditorAction::Print, QKeySequence::Print, QKeyCombination(Qt::ControlModifier, Qt::Key_P)},
    {EditorAction::Delete, QKeySequence::UnknownKey, QKeyCombination(Qt::Key_Delete)},
};

}  // namespace

std::span<const ActionEntry> EditorActions()
{
    return Table;
}

const ActionEntry* FindAction(QKeyCombination pressed)
{
    const auto found = std::find_if(std::begin(Table), std::end(Table), [pressed](const ActionEntry& entry) {
        if (entry.keys == pressed)
            return true;
        // Such a row answers to its fixed keys alone.
        if (entry.standard == QKeySequence::UnknownKey)
            return false;
        // The platform's own bindings count beside the fixed keys, and there may be several for
        // one action.
        const auto bindings = QKeySequence::keyBindings(entry.standard);
        // One key press can only equal a sequence of a single combination, so longer ones are
        // passed over.
        return std::any_of(bindings.begin(), bindings.end(),
                           [pressed](const QKeySequence& s) { return s.count() == 1 && s[0] == pressed; });
    });
    return found == std::end(Table) ? nullptr : found;
}

}  // namespace planmovie
