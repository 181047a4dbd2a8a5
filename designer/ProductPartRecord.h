// The plan part record of a piece of the bundled catalogue behind the object palette.
#pragma once

#include "designer/Upubfuntion.h"

#include <string>
#include <string_view>

namespace designer {

// The record of a palette element that carries a product record: the element's caption, the
// product's sizes, its model file, the plan block beside the model as "data1" when it has one,
// and the product record as "info1" (protocol::PackProductRecord).
[[nodiscard]] std::string ProductElementRecord(std::string_view caption, std::string_view modelFile,
                                               std::string_view product, const StringList& settings);

}  // namespace designer
