// A fitted model ("model"): a handle, rail or accessory from a model file.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

namespace lib3d {

// Made with keepmat 1: a model keeps its own material.
class CModelPart : public CCabinetPart {
public:
    CModelPart();

    std::string modelfile;
    std::string shape = "矩形";
    int ModelData = 0;  // set: the next node shows the model at its own size, which the part takes
    int Flip = 0;

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The footprint centre; a handle ("拉手" in the name) answers its origin.
    [[nodiscard]] Vec3d GetPivotOffset() const override;

protected:
    [[nodiscard]] std::string ModelFlipText() const override;
};

}  // namespace lib3d
