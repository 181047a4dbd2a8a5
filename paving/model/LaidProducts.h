// The catalogue products a laying design puts on its surface, as the scene's product reports
// count them: each object that carries a product record, with the area it covers.
#pragma once

#include <string>

namespace paving {

class TMyCanvas;

// The "laid" list of the result message: for every object with a product record, in drawing
// order, the record followed by "&area=" and its area in square metres ("%g"), every "&"
// written "$", the entries joined by ","; a "," or "!" of a record becomes its full-width form,
// since both separate the lists of the reports.
[[nodiscard]] std::string LaidProductsText(const TMyCanvas& canvas);

}  // namespace paving
