// Incremental Delaunay triangulation of a 2D point set: every point is inserted into one large
// enclosing triangle, the triangle that holds it is split and the sides around it are flipped
// until every triangle is Delaunay again.
// Given edges (outline sides) are then forced into it by flipping the edges that cross them.
// The tests are exact (Predicates2d), so points on one circle or line cannot fold the result.
#pragma once

#include "lib3d/scene/geometry/PointInsertionOrder.h"
#include "lib3d/scene/geometry/Polygon2d.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace lib3d {

// The range of coordinates the exact tests hold in: beyond the largest a point set has no
// triangulation; one below the smallest counts as 0.
inline constexpr double kMaxTriangulationCoordinate = 1e30;
inline constexpr double kMinTriangulationCoordinate = 1e-30;

// Three 0-based vertex indices.
struct Triangle {
    int a = 0;
    int b = 0;
    int c = 0;
    friend bool operator==(const Triangle&, const Triangle&) = default;
};

// Working state of one triangulation. Keep one for a run of triangulations: its storage grows to
// the largest input and is reused. Any number of points is accepted; the caller limits the work.
class DelaunayTriangulator {
public:
    // Triangulates the points and returns the number of triangles: 0 for fewer than three points,
    // points on one line, or any coordinate not finite or beyond kMaxTriangulationCoordinate. Triangles index the points 0-based and are wound clockwise in a y-up
    // frame; a point equal to an earlier one joins no triangle.
    //
    // Each triangle starts at its smallest corner, and the triangles are sorted by their corners:
    // the result depends only on which triangles there are, not on how they were found. Where no
    // four points lie on one circle that is the one Delaunay triangulation of the points (with the
    // enclosing corners); where some do, the diagonals among them follow the insertion order.
    //
    // Each constraint (a pair of point indices) then becomes an edge, in list order: one that
    // passes through other points is split at them, one that would cross an earlier constraint
    // is left out. Near constraints the triangles are no longer Delaunay.
    std::size_t Triangulate(std::span<const Point2d> points,
                            std::span<const std::pair<int, int>> constraints = {});

    [[nodiscard]] const std::vector<Triangle>& Triangles() const { return triangles_; }

    // Per triangle: the region it belongs to, numbered from 0. Regions are the pieces that the
    // constraint edges cut the triangulation into; with every constraint in, no outline side
    // crosses a region, so all its triangles lie on one side of every outline.
    [[nodiscard]] const std::vector<int>& Regions() const { return regions_; }
    [[nodiscard]] int RegionCount() const { return regionCount_; }
    // Every constraint of the last run became edges (none left out or lost).
    [[nodiscard]] bool AllConstraintsIn() const { return allConstraintsIn_; }

private:
    // Two to a cache line: a walk or a flip touches a few triangles scattered over the list.
    struct alignas(32) Slot {
        Triangle corners;
        std::array<int, 3> neighbours{};  // across (a, b), (b, c), (c, a); -1 for none
    };
    // The first two points a point shares a constraint edge with; `more` when it has more.
    struct Partners {
        int first = -1;
        int second = -1;
        bool more = false;
    };

    int NewSlot(const Triangle& corners);
    // The slot of a triangle that holds point `index` (inside or on its sides), walking from
    // WalkStart; `onSide` is the side (0: a-b, 1: b-c, 2: c-a) that the point lies on, -1 for none.
    [[nodiscard]] int Locate(int index, int& onSide) const;
    // A triangle near point `index`: at a near neighbour in the list or the last new one.
    [[nodiscard]] int WalkStart(int index) const;
    void InsertPoint(int index);
    // Points the side of `slot` that starts at corner v to `value`.
    void Relink(int slot, int v, int value);
    // Rotates a triangle's corners (and neighbours) so that corner `first` comes first.
    void RotateSlot(int slot, int first);
    // The slot holding the directed edge a -> b, rotated so that it is its first side; -1 if none.
    [[nodiscard]] int FindDirectedEdge(int a, int b);
    void ForceEdge(int a, int b);
    // The edges crossed by the segment a -> b, in order; false with `through` set when the segment
    // runs through another point, false with `through` -1 when the walk fails.
    bool CrossedEdges(int a, int b, int& through);
    // Replaces the diagonal of the two triangles on edge a -> b by the other one.
    void Flip(int a, int b);
    // Notes w among the partners; false when there is no room left for it.
    static bool NotePartner(Partners& partners, int w);
    // Which constraints are edges of the Delaunay triangles, by one scan of their sides.
    void MarkPresentConstraints(std::span<const std::pair<int, int>> constraints, int n);
    // Constraint u-v was an edge at that scan (false also when the scan could not tell).
    [[nodiscard]] bool IsPresent(int u, int v) const;
    void AddConstrained(int a, int b);
    void AddToTable(std::uint64_t key);
    [[nodiscard]] bool IsConstrained(int a, int b) const;
    // The live triangles without an enclosing corner, each from its smallest corner, sorted.
    void CollectTriangles(int n);
    // Floods the triangles across edges that are no constraint.
    void NumberRegions();

    std::vector<Point2d> points_;  // the input, then the three enclosing corners
    PointInsertionOrder order_;
    std::vector<Slot> slots_;
    std::vector<int> legalize_;  // new triangles whose side away from the new point is checked
    std::vector<int> pending_;
    int lastSlot_ = 0;
    std::vector<int> vertexSlot_;  // per point: a triangle at it
    std::vector<Partners> partners_;  // of the constraint edges in; the edges of a point with more
                                      // are in constrained_
    std::vector<Partners> wanted_;       // per point: as partners_, of all the constraints given
    std::vector<std::uint8_t> present_;  // per point: bit k when its wanted partner k is a neighbour
    bool flipped_ = false;               // a constraint has moved edges since that scan
    std::vector<std::uint64_t> constrained_;  // open addressing by edge key, 0 for an empty place
    std::size_t constrainedCount_ = 0;
    std::vector<std::pair<int, int>> forceWork_;
    std::vector<std::pair<int, int>> crossed_;  // a queue: taken from crossedHead_
    std::size_t crossedHead_ = 0;
    std::vector<int> keptSlots_;  // per output triangle: its slot
    std::vector<std::size_t> firstCornerStart_;
    std::vector<Triangle> triangles_;
    std::vector<int> regions_;
    std::vector<int> slotRegions_;
    int regionCount_ = 0;
    bool allConstraintsIn_ = true;
};

}  // namespace lib3d
