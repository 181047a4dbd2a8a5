// Undo in batches of object changes: one edit is one batch, one undo step; a batch that changed
// nothing makes no step. A change keeps an object's record text before the edit (none: the edit
// added it) and what the edit made of that text as a difference (none: the edit removed it), and
// where the object stood in the list. The history is bounded by the bytes it keeps.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace planmovie {

// A text as a difference from an older one: the older text's first `head` and last `tail` bytes
// with `middle` between them.
struct TextChange {
    std::size_t head = 0;
    std::size_t tail = 0;
    std::string middle;

    [[nodiscard]] static TextChange Between(std::string_view older, std::string_view newer);
    [[nodiscard]] std::string Apply(std::string_view older) const;
};

struct EditedObject {
    ObjectId id = 0;
    std::size_t index = 0;  // in the list before the edit (removed objects), after it (added ones)
    bool hadBefore = false;
    bool hasAfter = false;
    std::string before;  // the record text before the edit ("" for an added object)
    TextChange after;    // the record text after it, against `before`
    bool reordered = false;      // the edit moved the object within the list ...
    std::size_t afterIndex = 0;  // ... to here (as the list stood at that move)

    [[nodiscard]] std::string AfterText() const { return after.Apply(before); }
    [[nodiscard]] std::size_t Bytes() const;
};

using EditBatch = std::vector<EditedObject>;

class UndoStack {
public:
    // What the history keeps at most: the record texts and differences of its steps. The oldest
    // steps go first; the newest step stays even when it alone is larger.
    static constexpr std::size_t DefaultByteLimit = std::size_t{64} << 20;

    explicit UndoStack(std::size_t byteLimit = DefaultByteLimit) : byteLimit(byteLimit) {}

    // Adds a step and drops every redo step; an empty batch adds nothing.
    void Push(EditBatch batch);
    // Each returns false when there is nothing to undo or redo. Both mark the plan unsaved.
    bool Undo(PlanDocument& document);
    bool Redo(PlanDocument& document);
    [[nodiscard]] bool CanUndo() const { return done > 0; }
    [[nodiscard]] bool CanRedo() const { return done < steps.size(); }
    [[nodiscard]] std::size_t Steps() const { return steps.size(); }
    // The bytes the steps keep, as the limit counts them.
    [[nodiscard]] std::size_t Bytes() const { return bytes; }
    void Clear();

private:
    struct Step {
        EditBatch batch;
        std::size_t bytes = 0;
    };

    std::deque<Step> steps;
    std::size_t done = 0;
    std::size_t bytes = 0;
    std::size_t byteLimit;
};

// One edit of the plan. Touch every object before changing it; Commit compares with what the
// objects are then and pushes one batch (nothing when nothing changed) and marks the plan
// unsaved. An edit dropped without Commit leaves its changes without an undo step. Touching and
// committing cost the same for each object, however many the edit touches.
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
    std::unordered_map<ObjectId, std::size_t> touchedAt;  // id -> position in `touched`
    std::vector<ObjectId> added;
    std::unordered_set<ObjectId> addedIds;
};

}  // namespace planmovie
