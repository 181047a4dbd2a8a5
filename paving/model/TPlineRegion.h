// The polygon region: an area of any shape, its vertices in order; a self-crossing polygon has
// holes where it overlaps itself.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QPainterPath>

#include <vector>

namespace paving {

class TPlineRegion : public TObjectWD {
public:
    explicit TPlineRegion(TMyCanvas& canvas);

    QPoint FirstVertex;  // the first click while drawing; not stored
    std::vector<QPoint> Vertices;
    QPainterPath Path;      // the closed polygon, odd-even
    std::uint8_t Closing = 0;  // the pointer is close enough to FirstVertex to close

    void BuildPath();

    // Fills from the first vertex; while closing, a red ring around FirstVertex.
    void Draw() override;
    [[nodiscard]] bool HitTest(int x, int y) const override;
    void Save(RecordWriter& record) const override;
    // A record without vertices is refused.
    [[nodiscard]] bool Load(RecordReader& record) override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;
};

}  // namespace paving
