// The circle region: a centre and a point on the rim; the radius is their distance in whole
// pixels, recomputed whenever it is used.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QPainterPath>

namespace paving {

class TCircleRegion : public TObjectWD {
public:
    explicit TCircleRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint RimPoint;
    QPainterPath Path;

    [[nodiscard]] int Radius() const { return WholeDistance(Centre, RimPoint); }
    void BuildPath();

    // The pattern starts at the bounding box's corner, in running bond at the centre.
    void Draw() override;
    [[nodiscard]] bool HitTest(int x, int y) const override;
    void Save(RecordWriter& record) const override;
    [[nodiscard]] bool Load(RecordReader& record) override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    // Both points scaled; the radius follows from them, so the result is still a circle.
    void Scale(int numX, int denX, int numY, int denY) override;
};

// A full circle as one arc from 0 degrees, added to the path's current figure.
void AddCircleArc(QPainterPath& path, QPoint centre, int radius);

}  // namespace paving
