// The colour a floor shows in 3D, read from the material summary the 3D side reports for it.
#pragma once

#include <QColor>

#include <optional>
#include <string_view>

namespace planmovie {

// The first material's diffuse colour of a Base64 material summary ("count,shadow;record;...",
// a record's fields joined by ","), when that material has no picture; nothing for a textured,
// empty or malformed summary.
[[nodiscard]] std::optional<QColor> PlainMaterialColour(std::string_view base64);

}  // namespace planmovie
