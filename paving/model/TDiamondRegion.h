// The diamond: horizontal and vertical diagonals, given by its centre and the top-left corner
// of its bounding box.
#pragma once

#include "paving/model/Shape.h"

#include <vector>

namespace paving {

class TDiamondRegion : public Shape {
public:
    explicit TDiamondRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint Corner;                // top-left of the bounding box
    std::vector<QPoint> Vertices;  // top, right, bottom, left; rebuilt by BuildPath

    void BuildPath() override;

    // The pattern starts at the centre in every laying pattern.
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
