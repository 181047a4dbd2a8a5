// The circle region: a centre and a point on the rim; the radius is their distance in whole
// pixels, recomputed whenever it is used.
#pragma once

#include "paving/model/Shape.h"

namespace paving {

class TCircleRegion : public Shape {
public:
    explicit TCircleRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint RimPoint;

    [[nodiscard]] int Radius() const { return WholeDistance(Centre, RimPoint); }
    void BuildPath() override;

    // The pattern starts at the bounding box's corner, in running bond at the centre.
    void Draw() override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    // Both points scaled; the radius follows from them, so the result is still a circle.
    void Scale(int numX, int denX, int numY, int denY) override;

protected:
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
};

// A full circle as one arc from 0 degrees, added to the path's current figure.
void AddCircleArc(QPainterPath& path, QPoint centre, int radius);

}  // namespace paving
