// The plan text (`PlanDataText`): records joined by "!", each written by its object. One text
// serves the host's save, the 3D view and the plan file. Reading refuses texts beyond the limits
// or with numbers that cannot place an object, and then leaves nothing half read.
#pragma once

#include "planmovie/model/PlanObject.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

struct PlanTextLimits {
    std::size_t maxBytes = 32u << 20;
    std::size_t maxRecords = 200000;
    std::size_t maxRecordBytes = 1u << 20;
};

struct ReadPlan {
    std::vector<PlanObject> objects;  // every record, empty ones too, ids 0
    bool trailingSeparator = false;   // the text ended with "!"
    std::string error;                // not empty: the text was refused
};

// Every record in order; WritePlanText of the result gives the same bytes back.
[[nodiscard]] ReadPlan ReadPlanText(std::string_view text, const PlanTextLimits& limits = {});

// The records joined by "!", with a closing "!" when `trailingSeparator`.
[[nodiscard]] std::string WritePlanText(const std::vector<PlanObject>& objects, bool trailingSeparator);

}  // namespace planmovie
