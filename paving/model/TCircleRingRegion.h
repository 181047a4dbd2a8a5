// The circle ring: the area between two circles about one centre; either may be the inner one.
#pragma once

#include "paving/model/Shape.h"

#include <algorithm>

namespace paving {

class TCircleRingRegion : public Shape {
public:
    explicit TCircleRingRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint FirstRimPoint;   // on the circle placed first
    QPoint SecondRimPoint;  // on the circle placed second

    [[nodiscard]] int FirstRadius() const { return WholeDistance(Centre, FirstRimPoint); }
    [[nodiscard]] int SecondRadius() const { return WholeDistance(Centre, SecondRimPoint); }
    [[nodiscard]] int OuterRadius() const { return std::max(FirstRadius(), SecondRadius()); }
    // Path: both circles in one figure, odd-even: the inner disc is empty.
    void BuildPath() override;

    void Draw() override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;

protected:
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
};

}  // namespace paving
