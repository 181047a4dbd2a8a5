// Edit batches and their undo.
#include "planmovie/model/UndoStack.h"

#include <algorithm>

namespace planmovie {

void UndoStack::Push(EditBatch batch)
{
    if (batch.empty())
        return;
    steps.resize(done);
    steps.push_back(std::move(batch));
    done = steps.size();
}

bool UndoStack::Undo(PlanDocument& document)
{
    if (!CanUndo())
        return false;
    const EditBatch& batch = steps[--done];
    // Backwards, so that each object comes back to the place it had.
    for (auto m = batch.rbegin(); m != batch.rend(); ++m) {
        if (m->after && !m->before)
            document.Erase(m->id);
        else if (m->before && !m->after)
            document.Insert(*m->before, m->index);
        else if (m->before && m->reordered) {
            document.Erase(m->id);
            document.Insert(*m->before, m->index);
        } else if (m->before)
            document.Replace(*m->before);
    }
    document.SetSaved(false);
    return true;
}

bool UndoStack::Redo(PlanDocument& document)
{
    if (!CanRedo())
        return false;
    const EditBatch& batch = steps[done++];
    for (const ObjectMemento& m : batch) {
        if (m.after && !m.before)
            document.Insert(*m.after, m.index);
        else if (m.before && !m.after)
            document.Erase(m.id);
        else if (m.after && m.reordered) {
            document.Erase(m.id);
            document.Insert(*m.after, m.afterIndex);
        } else if (m.after)
            document.Replace(*m.after);
    }
    document.SetSaved(false);
    return true;
}

void UndoStack::Clear()
{
    steps.clear();
    done = 0;
}

void PlanEdit::Touch(ObjectId id)
{
    if (std::any_of(touched.begin(), touched.end(), [id](const ObjectMemento& m) { return m.id == id; })
        || std::find(added.begin(), added.end(), id) != added.end())
        return;
    const auto index = document.IndexOf(id);
    if (!index)
        return;
    touched.push_back({id, *index, document.Objects()[*index], std::nullopt});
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
    return id;
}

void PlanEdit::Remove(ObjectId id)
{
    Touch(id);
    document.Erase(id);
}

void PlanEdit::Move(ObjectId id, double dx, double dy)
{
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
    const auto memento = std::find_if(touched.begin(), touched.end(), [id](const ObjectMemento& m) { return m.id == id; });
    const PlanObject* object = document.Find(id);
    if (memento == touched.end() || !object)
        return;
    PlanObject moved = *object;
    document.Erase(id);
    index = std::min(index, document.Objects().size());
    document.Insert(std::move(moved), index);
    memento->reordered = true;
    memento->afterIndex = index;
}

bool PlanEdit::Commit()
{
    EditBatch batch;
    for (ObjectMemento& m : touched) {
        if (const PlanObject* now = document.Find(m.id)) {
            if (now->record == m.before->record && !m.reordered)
                continue;
            m.after = *now;
        }
        batch.push_back(std::move(m));
    }
    for (const ObjectId id : added)
        if (const auto index = document.IndexOf(id))
            batch.push_back({id, *index, std::nullopt, document.Objects()[*index]});
    touched.clear();
    added.clear();
    if (batch.empty())
        return false;
    undo.Push(std::move(batch));
    document.SetSaved(false);
    return true;
}

}  // namespace planmovie
