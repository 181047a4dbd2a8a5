// The diamond: horizontal and vertical diagonals, given by its centre and the top-left corner
// of its bounding box.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QPainterPath>

#include <vector>

namespace paving {

class TDiamondRegion : public TObjectWD {
public:
    explicit TDiamondRegion(TMyCanvas& canvas);

    QPoint Centre;
    QPoint Corner;                // top-left of the bounding box
    QPainterPath Path;
    std::vector<QPoint> Vertices;  // top, right, bottom, left; rebuilt by BuildPath

    void BuildPath();

    // The pattern starts at the centre in every laying pattern.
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
