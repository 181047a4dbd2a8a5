// The plan's object list.
#include "planmovie/model/PlanDocument.h"

#include "planmovie/model/PlanText.h"

#include <algorithm>

namespace planmovie {

const PlanObject* PlanDocument::Find(ObjectId id) const
{
    const auto index = IndexOf(id);
    return index ? &objects[*index] : nullptr;
}

std::optional<std::size_t> PlanDocument::IndexOf(ObjectId id) const
{
    const auto found = std::find_if(objects.begin(), objects.end(), [id](const PlanObject& o) { return o.id == id; });
    if (found == objects.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - objects.begin());
}

bool PlanDocument::Load(std::string_view text, std::string& error)
{
    ReadPlan plan = ReadPlanText(text);
    if (!plan.error.empty()) {
        error = plan.error;
        return false;
    }
    objects = std::move(plan.objects);
    for (PlanObject& object : objects)
        object.id = nextId++;
    // A new plan's text ends with "!", as the host's own records do.
    trailingSeparator = text.empty() || plan.trailingSeparator;
    Changed();
    return true;
}

void PlanDocument::Clear()
{
    objects.clear();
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
    const ObjectId id = object.id;
    index = std::min(index, objects.size());
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    Changed();
    return id;
}

void PlanDocument::Erase(ObjectId id)
{
    if (const auto index = IndexOf(id)) {
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*index));
        Changed();
    }
}

void PlanDocument::Replace(const PlanObject& object)
{
    if (const auto index = IndexOf(object.id)) {
        objects[*index] = object;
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

void PlanDocument::Changed() const
{
    if (changed)
        changed();
}

}  // namespace planmovie
