// The order in which the incremental triangulation takes its points: rounds of growing size
// (about half of the points in the last round, a quarter in the one before, ...), each round
// along a Hilbert curve. Each new point then lies near the last one, so the walk to it is short,
// and the rounds keep the triangles that a new point replaces few whatever the input's order.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lib3d {

class PointInsertionOrder {
public:
    // The same points always give the same order (no state is carried between calls).
    void Compute(std::span<const Point2d> points);

    // The points to insert: one per place, the first point given there; none that is not finite.
    [[nodiscard]] const std::vector<int>& Order() const { return order_; }
    // Per point: the first point at the same place (itself for most, and for one not finite).
    [[nodiscard]] const std::vector<int>& Alias() const { return alias_; }

private:
    struct Entry {
        std::uint32_t key;  // place along the Hilbert curve
        int index;
    };
    // Sorts the entries by key; equal keys stay in the order they had.
    void SortByKey();

    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    std::vector<std::uint8_t> rounds_;  // per sorted entry
    std::vector<int> order_;
    std::vector<int> alias_;
};

}  // namespace lib3d
