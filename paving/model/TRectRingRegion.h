// The rectangular ring: the band between a rectangle and a second one centred in it, the same
// width on all four sides, inward or outward.
#pragma once

#include "paving/model/Shape.h"

namespace paving {

class TRectRingRegion : public Shape {
public:
    explicit TRectRingRegion(TMyCanvas& canvas);

    QPoint TopLeft;      // the first rectangle's corner with the smaller x and y
    QPoint BottomRight;  // its opposite corner
    QPoint InnerCorner;  // the second rectangle's first corner

    // The first rectangle and the second, centred in it.
    [[nodiscard]] QRect FirstRect() const;
    [[nodiscard]] QRect SecondRect() const;
    // Path: both rectangles, odd-even: the hole is no part of the ring.
    void BuildPath() override;
    // False while the second corner still sits on a corner of the first rectangle: no width yet.
    [[nodiscard]] bool HasHole() const;

    void Draw() override;
    // The larger of the two rectangles.
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;

protected:
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
};

}  // namespace paving
