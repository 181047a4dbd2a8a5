// Plan part records of catalogue products: the sizes of a product from its record and the
// program's settings, and the record through which a product enters the plan, whether it came
// from the online catalogue or from the bundled one behind the object palette.
#pragma once

#include "designer/Upubfuntion.h"

#include <string>
#include <string_view>

namespace designer {

// Millimetres.
struct ProductSizes {
    double width = 1000;
    double length = 1000;
    double height = 1000;
    double mount = 0;
};

// Width, length and height start at 1000 and the mounting height at 0; the settings line keyed by
// the product's PSTypeName gives the mounting height as its fourth "*"-part; then the parts of
// PartsSpecs replace width, length, height and mounting height as far as they are numbers.
[[nodiscard]] ProductSizes SizesOfProduct(std::string_view product, const StringList& settings);

// The record of a palette element that carries a product record: the element's caption, the
// product's sizes, its model file, and the product record as "info1" (its "&" turned into ",").
[[nodiscard]] std::string ProductElementRecord(std::string_view caption, std::string_view modelFile,
                                               std::string_view product, const StringList& settings);

}  // namespace designer
