// The plan: its objects in text order, the saved state and one change notification. Objects are
// named by ids that stay with them through moves and undo; every change goes through Insert,
// Erase or Replace (an edit batch in UndoStack.h records them).
#pragma once

#include "planmovie/model/PlanObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace planmovie {

class PlanDocument {
public:
    PlanDocument();

    [[nodiscard]] const std::vector<PlanObject>& Objects() const { return objects; }
    // By id, through an index of the ids that a change of the list's order renews on the next
    // look-up: a run of look-ups between such changes costs one pass over the list.
    [[nodiscard]] const PlanObject* Find(ObjectId id) const;
    [[nodiscard]] std::optional<std::size_t> IndexOf(ObjectId id) const;
    // The first object in the list whose plan name (PlanObject::PlanName, of an object with a
    // name) is `planName`; none for "". Through an index of the plan names that every change of
    // the objects keeps current: a look-up costs the same however many objects the plan holds.
    [[nodiscard]] std::optional<ObjectId> FindByPlanName(std::string_view planName) const;
    // The objects the look-ups have visited so far, renewing the index included: what an edit
    // costs, counted.
    [[nodiscard]] std::size_t LookupWork() const { return lookupWork; }

    // Replaces the plan by the text; on refusal the plan stays as it was and `error` says why.
    [[nodiscard]] bool Load(std::string_view text, std::string& error);
    void Clear();
    // The plan text; a plan read and not edited gives its text back byte for byte.
    [[nodiscard]] std::string Text() const;

    // Inserts at `index` (clamped to the end) under a new id, which it returns, unless the object
    // already has an id (undo and redo bring objects back under their own).
    ObjectId Insert(PlanObject object, std::size_t index);
    void Erase(ObjectId id);
    // The object with the same id takes the new record and shape.
    void Replace(const PlanObject& object);

    [[nodiscard]] bool Saved() const { return saved; }
    void SetSaved(bool state) { saved = state; }

    // Every object's shape together; empty for a plan without placed objects.
    [[nodiscard]] PlanRect Bounds() const;

    // Called after every change of the objects.
    void SetChangeListener(std::function<void()> listener) { changed = std::move(listener); }
    // Renewed with every change of the objects, never the same for two states of any document.
    [[nodiscard]] std::uint64_t Stamp() const { return stamp; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    void Changed();
    void Index(const PlanObject& object);
    void Unindex(const PlanObject& object);

    std::vector<PlanObject> objects;
    mutable std::unordered_map<ObjectId, std::size_t> positions;  // id -> index, while current
    mutable bool positionsCurrent = false;
    mutable std::size_t lookupWork = 0;
    // Plan name -> the objects of that plan name, in no order.
    std::unordered_map<std::string, std::vector<ObjectId>, NameHash, std::equal_to<>> byPlanName;
    bool trailingSeparator = true;
    bool saved = true;
    ObjectId nextId = 1;
    std::uint64_t stamp;
    std::function<void()> changed;
};

}  // namespace planmovie
