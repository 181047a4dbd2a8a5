// The plan's object list.
#include "planmovie/model/PlanDocument.h"

#include "planmovie/model/PlanText.h"

#include <algorithm>
#include <atomic>

namespace planmovie {

namespace {

// One count for the process: a stamp names one state of one object or document, whichever.
std::uint64_t NewStamp()
{
    // The count is raised before it is returned, so the first stamp is 1. Being atomic, it gives
    // distinct stamps to documents used on different threads too.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The name an object is found by; "" for a record without a name, which is found by none.
std::string_view IndexedName(const PlanObject& object)
{
    return object.Name().empty() ? std::string_view() : object.PlanName();
}

}  // namespace

PlanDocument::PlanDocument() : stamp(NewStamp()) {}

const PlanObject* PlanDocument::Find(ObjectId id) const
{
    const auto index = IndexOf(id);
    return index ? &objects[*index] : nullptr;
}

std::optional<std::size_t> PlanDocument::IndexOf(ObjectId id) const
{
    // Insert, Erase, Load and Clear only drop the flag, so a hundred insertions in a row cost one
    // rebuild at the next look-up. Replace leaves it set, since neither id nor position changes.
    if (!positionsCurrent) {
        positions.clear();
        positions.reserve(objects.size());
        for (std::size_t index = 0; index < objects.size(); ++index)
            positions.emplace(objects[index].id, index);
        lookupWork += objects.size();
        positionsCurrent = true;
    }
    ++lookupWork;
    const auto found = positions.find(id);
    if (found == positions.end())
        return std::nullopt;
    return found->second;
}

std::optional<ObjectId> PlanDocument::FindByPlanName(std::string_view planName) const
{
    if (planName.empty())
        return std::nullopt;
    ++lookupWork;
    const auto found = byPlanName.find(planName);
    if (found == byPlanName.end())
        return std::nullopt;
    // Unindex drops a name with its last id, so this list has at least one entry. A unique name is
    // answered without touching the position index.
    const std::vector<ObjectId>& named = found->second;
    if (named.size() == 1)
        return named.front();
    // Several objects share the name (plans merged by hand): the list decides.
    return *std::ranges::min_element(named, {}, [this](ObjectId id) { return IndexOf(id).value_or(objects.size()); });
}

void PlanDocument::Index(const PlanObject& object)
{
    if (const std::string_view name = IndexedName(object); !name.empty()) {
        // The transparent hash lets a string_view be looked up directly; a string is built only
        // for a name not yet in the index.
        auto found = byPlanName.find(name);
        if (found == byPlanName.end())
            found = byPlanName.emplace(std::string(name), std::vector<ObjectId>()).first;
        found->second.push_back(object.id);
    }
}

void PlanDocument::Unindex(const PlanObject& object)
{
    const auto found = byPlanName.find(IndexedName(object));
    if (found == byPlanName.end())
        return;
    std::erase(found->second, object.id);
    if (found->second.empty())
        byPlanName.erase(found);
}

bool PlanDocument::Load(std::string_view text, std::string& error)
{
    // The text is parsed in full before any member changes, which is what keeps the old plan on
    // refusal.
    ReadPlan plan = ReadPlanText(text);
    if (!plan.error.empty()) {
        error = plan.error;
        return false;
    }
    objects = std::move(plan.objects);
    positionsCurrent = false;
    byPlanName.clear();
    for (PlanObject& object : objects) {
        // `nextId` runs on from the previous plan, so an id kept from that plan finds nothing here
        // instead of a different object. The id must be set before Index, which stores it.
        object.id = nextId++;
        object.stamp = NewStamp();
        Index(object);
    }
    // A new plan's text ends with "!", as the host's own records do.
    trailingSeparator = text.empty() || plan.trailingSeparator;
    // One notification covers the whole load. `saved` isn't touched here or in any other change;
    // it is set through SetSaved.
    Changed();
    return true;
}

void PlanDocument::Clear()
{
    objects.clear();
    positionsCurrent = false;
    byPlanName.clear();
    trailingSeparator = true;
    Changed();
}

std::string PlanDocument::Text() const
{
    return WritePlanText(objects, trailingSeparator);
}

ObjectId PlanDocument::Insert(PlanObject object, std::size_t index)
{
    // Id 0 means none given yet. An id brought along must be one this document issued earlier,
    // because `nextId` isn't moved past it.
    if (object.id == 0)
        object.id = nextId++;
    object.stamp = NewStamp();
    const ObjectId id = object.id;
    index = std::min(index, objects.size());
    // Indexed before the move below, which may leave `object` without its name.
    Index(object);
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    positionsCurrent = false;
    Changed();
    return id;
}

void PlanDocument::Erase(ObjectId id)
{
    if (const auto index = IndexOf(id)) {
        // The name is read from the object, so this has to precede the erase.
        Unindex(objects[*index]);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*index));
        positionsCurrent = false;
        Changed();
    }
}

void PlanDocument::Replace(const PlanObject& object)
{
    if (const auto index = IndexOf(object.id)) {
        // The name index holds ids, not positions or pointers, so an object that keeps its plan
        // name needs no update.
        if (IndexedName(objects[*index]) != IndexedName(object)) {
            Unindex(objects[*index]);
            Index(object);
        }
        objects[*index] = object;
        // The assignment copied the argument's stamp too; the new state needs its own.
        objects[*index].stamp = NewStamp();
        Changed();
    }
}

PlanRect PlanDocument::Bounds() const
{
    PlanRect bounds = PlanRect::Nothing();
    for (const PlanObject& object : objects)
        bounds = bounds.United(object.shape.bounds);
    return bounds;
}

void PlanDocument::Changed()
{
    // Renewed before the listener runs, so the listener already sees the new stamp.
    stamp = NewStamp();
    if (changed)
        changed();
}

}  // namespace planmovie
