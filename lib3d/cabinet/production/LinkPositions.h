// Where connectors go along a joint of a given length, by a rule set's first matching rule.
#pragma once

#include "lib3d/cabinet/parts/ProductionSettings.h"

#include <vector>

namespace lib3d {

// Distances from the start of a length x; false when no rule matches x or the rule gives none.
bool ComputeLinkPositions(const LineRuleSet& set, double x, std::vector<double>& positions);

}  // namespace lib3d
