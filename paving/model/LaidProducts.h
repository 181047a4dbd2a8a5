// The catalogue products a laying design puts on its surface, as the scene's product reports
// count them: each object that carries a product record, with the area it covers.
#pragma once

#include <string>

namespace paving {

class TMyCanvas;

// The "laid" list of the result message: for every object with a product record, in drawing
// order, the record followed by "&area=" and its area in square metres ("%g"), nested
// (protocol::NestRecord) with "," and "!" escaped, since both separate the lists of the reports;
// the entries joined by ",".
[[nodiscard]] std::string LaidProductsText(const TMyCanvas& canvas);

}  // namespace paving
