// Edit batches and their undo.
#include "planmovie/model/UndoStack.h"

#include <algorithm>

namespace planmovie {

namespace {

// The object an undo or redo brings back: its record text read again under its own id. The text
// was the object's own, so it reads.
PlanObject ObjectFromText(ObjectId id, std::string_view text)
{
    PlanObject object;
    // The old id is kept because other steps in the history refer to the object by it.
    object.id = id;
    object.record = protocol::PlanRecord::Parse(text);
    std::string error;
    (void)object.Refresh(error);
    return object;
}

}  // namespace

// Takes the longest common start, then the longest common end of what remains. From "x=10&y=5" to
// "x=12&y=5" the head is 3, the tail 4 and the middle "2".
TextChange TextChange::Between(std::string_view older, std::string_view newer)
{
    const std::size_t shorter = std::min(older.size(), newer.size());
    TextChange change;
    while (change.head < shorter && older[change.head] == newer[change.head])
        ++change.head;
    // The tail may not reach into the head. From "aa" to "aaa" the head is 2, so the tail must
    // stay 0 and the middle is "a"; an overlap would make the middle's length wrap below zero.
    while (change.tail < shorter - change.head
           && older[older.size() - 1 - change.tail] == newer[newer.size() - 1 - change.tail])
        ++change.tail;
    change.middle.assign(newer.substr(change.head, newer.size() - change.head - change.tail));
    return change;
}

// `older` must be the text the difference was made from, since head and tail are only lengths into
// it.
std::string TextChange::Apply(std::string_view older) const
{
    std::string text;
    text.reserve(head + middle.size() + tail);
    text.append(older.substr(0, head)).append(middle).append(older.substr(older.size() - tail));
    return text;
}

std::size_t EditedObject::Bytes() const
{
    // Counts capacity, the memory really held, which is why Commit shrinks `before` first.
    return sizeof(EditedObject) + before.capacity() + after.middle.capacity();
}

void UndoStack::Push(EditBatch batch)
{
    if (batch.empty())
        return;
    // Steps from `done` on are the undone ones; a new edit makes them unreachable.
    while (steps.size() > done) {
        bytes -= steps.back().bytes;
        steps.pop_back();
    }
    Step step{std::move(batch), 0};
    for (const EditedObject& change : step.batch)
        step.bytes += change.Bytes();
    bytes += step.bytes;
    steps.push_back(std::move(step));
    done = steps.size();
    // Dropping the oldest step shifts the others down by one, so `done` moves with them. With a
    // limit of 64 MiB, a third step of 30 MiB makes 90, and dropping the first leaves 60.
    while (bytes > byteLimit && steps.size() > 1) {
        bytes -= steps.front().bytes;
        steps.pop_front();
        --done;
    }
}

bool UndoStack::Undo(PlanDocument& document)
{
    if (!CanUndo())
        return false;
    // The step stays in the deque, where Redo finds it at `done`.
    const EditBatch& batch = steps[--done].batch;
    // Backwards, so that each object comes back to the place it had.
    for (auto m = batch.rbegin(); m != batch.rend(); ++m) {
        if (m->hasAfter && !m->hadBefore)
            document.Erase(m->id);
        else if (m->hadBefore && !m->hasAfter)
            document.Insert(ObjectFromText(m->id, m->before), m->index);
        else if (m->hadBefore && m->reordered) {
            // The index was taken with the object still in the list, so inserting there after the
            // erase restores its old place.
            document.Erase(m->id);
            document.Insert(ObjectFromText(m->id, m->before), m->index);
        } else if (m->hadBefore)
            document.Replace(ObjectFromText(m->id, m->before));
    }
    document.SetSaved(false);
    return true;
}

bool UndoStack::Redo(PlanDocument& document)
{
    if (!CanRedo())
        return false;
    const EditBatch& batch = steps[done++].batch;
    for (const EditedObject& m : batch) {
        if (m.hasAfter && !m.hadBefore)
            document.Insert(ObjectFromText(m.id, m.AfterText()), m.index);
        else if (m.hadBefore && !m.hasAfter)
            document.Erase(m.id);
        else if (m.hasAfter && m.reordered) {
            // `afterIndex` was taken with the object already out of the list, so the erase has to
            // come first here too.
            document.Erase(m.id);
            document.Insert(ObjectFromText(m.id, m.AfterText()), m.afterIndex);
        } else if (m.hasAfter)
            document.Replace(ObjectFromText(m.id, m.AfterText()));
    }
    document.SetSaved(false);
    return true;
}

void UndoStack::Clear()
{
    // The counters must go with the steps: CanUndo looks at `done` alone.
    steps.clear();
    done = 0;
    bytes = 0;
}

void PlanEdit::Touch(ObjectId id)
{
    // Only the first touch records the text, as later ones would see the edit's own changes. Added
    // objects need no earlier text, because undo erases them.
    if (touchedAt.contains(id) || addedIds.contains(id))
        return;
    const auto index = document.IndexOf(id);
    if (!index)
        return;
    touchedAt.emplace(id, touched.size());
    EditedObject change;
    change.id = id;
    change.index = *index;
    change.hadBefore = true;
    change.before = document.Objects()[*index].record.Text();
    touched.push_back(std::move(change));
}

ObjectId PlanEdit::Add(PlanObject object)
{
    return Insert(std::move(object), document.Objects().size());
}

ObjectId PlanEdit::Insert(PlanObject object, std::size_t index)
{
    object.id = 0;
    const ObjectId id = document.Insert(std::move(object), std::min(index, document.Objects().size()));
    added.push_back(id);
    addedIds.insert(id);
    return id;
}

// An object added in this same edit leaves no trace: Touch skips it, and Commit no longer finds it
// in the document.
void PlanEdit::Remove(ObjectId id)
{
    Touch(id);
    document.Erase(id);
}

void PlanEdit::Move(ObjectId id, double dx, double dy)
{
    // Touching an object that then does not move is harmless, since Commit drops entries whose
    // text is unchanged.
    Touch(id);
    const PlanObject* object = document.Find(id);
    if (!object || !object->Movable())
        return;
    PlanObject moved = *object;
    moved.Move(dx, dy);
    document.Replace(moved);
}

void PlanEdit::Replace(const PlanObject& object)
{
    Touch(object.id);
    document.Replace(object);
}

void PlanEdit::Reorder(ObjectId id, std::size_t index)
{
    Touch(id);
    const auto at = touchedAt.find(id);
    const PlanObject* object = document.Find(id);
    // Objects added in this edit have no `touched` entry and stay where Insert put them.
    if (at == touchedAt.end() || !object)
        return;
    // Copied before the erase, which takes the object out of the document.
    PlanObject moved = *object;
    document.Erase(id);
    // Clamped after the erase, when the list is one shorter: in a list of 3, index 3 becomes 2,
    // the end.
    index = std::min(index, document.Objects().size());
    document.Insert(std::move(moved), index);
    EditedObject& change = touched[at->second];
    change.reordered = true;
    change.afterIndex = index;
}

bool PlanEdit::Commit()
{
    EditBatch batch;
    for (EditedObject& m : touched) {
        // A touched object that is no longer found was removed; its `hasAfter` stays false.
        if (const PlanObject* now = document.Find(m.id)) {
            const std::string_view text = now->record.Text();
            // A reordered object is kept even with the same text, as its place is the change.
            if (text == m.before && !m.reordered)
                continue;
            m.hasAfter = true;
            m.after = TextChange::Between(m.before, text);
        }
        m.before.shrink_to_fit();
        batch.push_back(std::move(m));
    }
    for (const ObjectId id : added) {
        if (const auto index = document.IndexOf(id)) {
            EditedObject change;
            change.id = id;
            change.index = *index;
            change.hasAfter = true;
            // With `before` empty, head and tail stay 0 and the middle holds the whole text.
            change.after.middle = document.Objects()[*index].record.Text();
            batch.push_back(std::move(change));
        }
    }
    // Emptied even when nothing changed, so the next Touch records afresh.
    touched.clear();
    touchedAt.clear();
    added.clear();
    addedIds.clear();
    if (batch.empty())
        return false;
    undo.Push(std::move(batch));
    document.SetSaved(false);
    return true;
}

}  // namespace planmovie
