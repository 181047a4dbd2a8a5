// Undo in batches of object mementos: one edit is one batch, one undo step; a batch that changed
// nothing makes no step. A memento holds an object before and after the edit (none before: the
// edit added it; none after: the edit removed it) and where it stood in the list.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace planmovie {

struct ObjectMemento {
    ObjectId id = 0;
    std::size_t index = 0;  // in the list before the edit (removed objects), after it (added ones)
    std::optional<PlanObject> before;
    std::optional<PlanObject> after;
    bool reordered = false;      // the edit moved the object within the list ...
    std::size_t afterIndex = 0;  // ... to here (as the list stood at that move)
};

using EditBatch = std::vector<ObjectMemento>;

class UndoStack {
public:
    // Adds a step and drops every redo step; an empty batch adds nothing.
    void Push(EditBatch batch);
    // Each returns false when there is nothing to undo or redo. Both mark the plan unsaved.
    bool Undo(PlanDocument& document);
    bool Redo(PlanDocument& document);
    [[nodiscard]] bool CanUndo() const { return done > 0; }
    [[nodiscard]] bool CanRedo() const { return done < steps.size(); }
    void Clear();

private:
    std::vector<EditBatch> steps;
    std::size_t done = 0;
};

// One edit of the plan. Touch every object before changing it; Commit compares with what the
// objects are then and pushes one batch (nothing when nothing changed) and marks the plan
// unsaved. An edit dropped without Commit leaves its changes without an undo step.
class PlanEdit {
public:
    PlanEdit(PlanDocument& document, UndoStack& undo) : document(document), undo(undo) {}

    void Touch(ObjectId id);
    // Adds an object at the end under a new id.
    ObjectId Add(PlanObject object);
    // Adds an object at `index` of the list (clamped to the end) under a new id.
    ObjectId Insert(PlanObject object, std::size_t index);
    void Remove(ObjectId id);
    // Touches the object and moves it.
    void Move(ObjectId id, double dx, double dy);
    // Touches the object with the same id and gives it the new record and shape.
    void Replace(const PlanObject& object);
    // Moves an object not touched before in this edit to `index` of the list (clamped to the end):
    // the drawing order within its layer.
    void Reorder(ObjectId id, std::size_t index);
    [[nodiscard]] bool Commit();

private:
    PlanDocument& document;
    UndoStack& undo;
    EditBatch touched;
    std::vector<ObjectId> added;
};

}  // namespace planmovie
