// Free object names.
#include "planmovie/model/PlanNames.h"

#include "platform/text/Numbers.h"

#include <algorithm>

namespace planmovie {

namespace {

// Hands out free names from one scan of the plan. The constructor gathers the names in use and the
// highest numbers seen, and each later request counts up from there without reading the plan
// again, so names for one batch should come from one source.
constexpr std::string_view RoomPrefix = "roomobj_";

int RoomNumber(std::string_view name)
{
    return name.starts_with(RoomPrefix) ? platform::text::ParseInt(name.substr(RoomPrefix.size())) : 0;
}

}  // namespace

NameSource::NameSource(const PlanDocument& document)
{
    for (const PlanObject& object : document.Objects()) {
        const std::string_view name = object.Name();
        if (name.empty())
            continue;
        taken.emplace(name);
        taken.emplace(object.PlanName());
        // A name "A#7" raises the counter of "A" to at least 7, so its next name is tried at
        // "A#8".
        if (const std::size_t hash = name.find('#'); hash != std::string_view::npos) {
            int& top = highest[std::string(name.substr(0, hash))];
            top = std::max(top, platform::text::ParseInt(name.substr(hash + 1)));
        }
        highestRoom = std::max(highestRoom, RoomNumber(object.record.Value(ParentKey)));
    }
}

std::string NameSource::Next(std::string_view kind)
{
    int& top = highest[std::string(kind)];
    std::string candidate;
    // Plan names are taken but raise no counter, so a counted-up name can still collide and must
    // be skipped.
    do
        candidate = std::string(kind) + "#" + platform::text::FormatInt(++top);
    while (taken.contains(candidate));
    taken.insert(candidate);
    return candidate;
}

std::string NameSource::NextRoomObject()
{
    return std::string(RoomPrefix) + platform::text::FormatInt(++highestRoom);
}

std::optional<ObjectId> FindByPlanName(const PlanDocument& document, std::string_view planName)
{
    return document.FindByPlanName(planName);
}

}  // namespace planmovie
