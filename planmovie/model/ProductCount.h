// The plan's product list for the product report: the products named by the objects' `info`
// (protocol::PackProductRecord), each once, in the order first met; a room's `info` is its floor
// material, counted by the room's area in square metres, every other object counts 1.
#pragma once

#include "planmovie/model/PlanDocument.h"

#include <string>

namespace planmovie {

// The products and their quantities in the product report's form (protocol::WriteBillReport);
// "" when no object names a product.
[[nodiscard]] std::string ProductReportData(const PlanDocument& document);

}  // namespace planmovie
