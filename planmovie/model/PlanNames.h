// Free names for new objects: "<kind>#<n>" with n past the highest number the plan uses for the
// kind, and "roomobj_<n>" for the rooms the wizard groups. A name handed out is taken.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace planmovie {

// The key by which the walls and the floor of a wizard room name their room.
inline constexpr std::string_view ParentKey = "parent";

class NameSource {
public:
    explicit NameSource(const PlanDocument& document);
    [[nodiscard]] std::string Next(std::string_view kind);
    [[nodiscard]] std::string NextRoomObject();

private:
    std::set<std::string, std::less<>> taken;
    std::map<std::string, int, std::less<>> highest;
    int highestRoom = 0;
};

// The object whose plan name (`qv2dname`, else `name`) is `planName`, the first in the list of
// several (PlanDocument::FindByPlanName: through the document's index, whatever its size).
[[nodiscard]] std::optional<ObjectId> FindByPlanName(const PlanDocument& document, std::string_view planName);

}  // namespace planmovie
