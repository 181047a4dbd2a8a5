// The live measuring line a drawing tool shows while a shape is drawn: a black line labelled
// with its length in millimetres. Lives only in the canvas's temporary objects; never saved,
// hit or moved.
#pragma once

#include "paving/model/TObjectWD.h"

#include <optional>

namespace paving {

class TDimension : public TObjectWD {
public:
    explicit TDimension(TMyCanvas& canvas);

    std::optional<QPoint> FromPoint;  // canvas px; nothing until the tool sets it
    std::optional<QPoint> ToPoint;
    std::string LabelText;  // the label last drawn ("1250mm")

    // Nothing while an end is unset.
    void Draw() override;
};

// The label of a line between two canvas points at a scale: the length in whole mm, truncated.
[[nodiscard]] std::string DimensionLabel(QPoint from, QPoint to, float mmPerPixel);
// Where the label's text box starts: the midpoint, each half truncated toward zero.
[[nodiscard]] QPoint DimensionLabelOrigin(QPoint from, QPoint to);

}  // namespace paving
