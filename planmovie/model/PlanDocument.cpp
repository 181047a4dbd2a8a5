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
    static std::atomic<std::uint64_t> last{0};
    return ++last;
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

bool PlanDocument::Load(std::string_view text, std::string& error)
{
    ReadPlan plan = ReadPlanText(text);
    if (!plan.error.empty()) {
        error = plan.error;
        return false;
    }
    objects = std::move(plan.objects);
    positionsCurrent = false;
    for (PlanObject& object : objects) {
        object.id = nextId++;
        object.stamp = NewStamp();
    }
    // A new plan's text ends with "!", as the host's own records do.
    trailingSeparator = text.empty() || plan.trailingSeparator;
    Changed();
    return true;
}

void PlanDocument::Clear()
{
    objects.clear();
    positionsCurrent = false;
    trailingSeparator = true;
    Changed();
}

std::string PlanDocument::Text() const
{
    return WritePlanText(objects, trailingSeparator);
}

ObjectId PlanDocument::Insert(PlanObject object, std::size_t index)
{
    if (object.id == 0)
        object.id = nextId++;
    object.stamp = NewStamp();
    const ObjectId id = object.id;
    index = std::min(index, objects.size());
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    positionsCurrent = false;
    Changed();
    return id;
}

void PlanDocument::Erase(ObjectId id)
{
    if (const auto index = IndexOf(id)) {
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*index));
        positionsCurrent = false;
        Changed();
    }
}

void PlanDocument::Replace(const PlanObject& object)
{
    if (const auto index = IndexOf(object.id)) {
        objects[*index] = object;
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
    stamp = NewStamp();
    if (changed)
        changed();
}

}  // namespace planmovie
