// The circle ring: the area between two circles about one centre; either may be the inner one.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QPainterPath>

#include <algorithm>

namespace paving {

class TCircleRingRegion : public TObjectWD {
public:
    explicit TCircleRingRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint FirstRimPoint;   // on the circle placed first
    QPoint SecondRimPoint;  // on the circle placed second
    // Both circles in one figure, odd-even: the inner disc is empty.
    QPainterPath Path;

    [[nodiscard]] int FirstRadius() const { return WholeDistance(Centre, FirstRimPoint); }
    [[nodiscard]] int SecondRadius() const { return WholeDistance(Centre, SecondRimPoint); }
    [[nodiscard]] int OuterRadius() const { return std::max(FirstRadius(), SecondRadius()); }
    void BuildPath();

    void Draw() override;
    [[nodiscard]] bool HitTest(int x, int y) const override;
    void Save(RecordWriter& record) const override;
    [[nodiscard]] bool Load(RecordReader& record) override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;
};

}  // namespace paving
