// The polygon region: an area of any shape, its vertices in order; a self-crossing polygon has
// holes where it overlaps itself.
#pragma once

#include "paving/model/Shape.h"

#include <vector>

namespace paving {

class TPlineRegion : public Shape {
public:
    explicit TPlineRegion(TMyCanvas& canvas);

    QPoint FirstVertex;  // the first click while drawing; not stored
    std::vector<QPoint> Vertices;
    std::uint8_t Closing = 0;  // the pointer is close enough to FirstVertex to close

    // Path: the closed polygon, odd-even.
    void BuildPath() override;

    // Fills from the first vertex; while closing, a red ring around FirstVertex.
    void Draw() override;
    void UpdateBounds() override;
    void Move(int x0, int y0, int x1, int y1) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> Clone() const override;
    void Scale(int numX, int denX, int numY, int denY) override;

protected:
    // A vertex count, then the vertices; a record without vertices is refused.
    void SaveGeometry(RecordWriter& record) const override;
    [[nodiscard]] bool LoadGeometry(RecordReader& record) override;
};

}  // namespace paving
