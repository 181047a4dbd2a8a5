// The rectangle region: the basic laying area, two corners in canvas pixels.
#pragma once

#include "paving/model/Shape.h"

namespace paving {

class TRegion : public Shape {
public:
    explicit TRegion(TMyCanvas& canvas);

    QPoint TopLeft;      // the smaller x and y
    QPoint BottomRight;  // the larger x and y
    QPoint GrabPoint;    // pointer of the last drag step (tool use)
    QPoint DragPoint;    // pointer of the current drag step (tool use)

    // Path: one rectangle from TopLeft, a pixel narrower and lower than the corner difference.
    void BuildPath() override;
    // The rectangle between the corners, which the path falls a pixel short of.
    [[nodiscard]] double CoveredArea() const override;

    void Draw() override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;

protected:
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
};

// x * num / den truncated toward zero, the product in 64 bits so that large scenes do not wrap;
// x itself when den is 0.
[[nodiscard]] int ScaleCoordinate(int x, int num, int den);

}  // namespace paving
