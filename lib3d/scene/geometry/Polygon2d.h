// 2D points and outlines for meshing flat faces: subdivided rectangle outlines, boxes, signed
// areas and the inside test that the triangulation relies on. Unit-free doubles.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace lib3d {

struct Point2d {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point2d&, const Point2d&) = default;
};

// An ordered point list, implicitly closed: the last point joins the first.
using Outline2d = std::vector<Point2d>;

// Absolute tolerance of the 2D tests.
inline constexpr double kGeometryEpsilon = 1e-6;

// A rectangle traced with intermediate points: x spans centreX -+ width/2, y spans bottomY to
// bottomY + height. columns and rows are the number of pieces per side (1 = corners only).
struct SubdividedRect {
    double width = 0.0;
    double height = 0.0;
    int columns = 1;
    int rows = 1;
    double centreX = 0.0;
    double bottomY = 0.0;
};

// Clockwise in a y-up frame from the lower left corner: up the left side, along the top, down
// the right side, back along the bottom; 2 * columns + 2 * rows points.
[[nodiscard]] Outline2d RectangleOutlinePoints(const SubdividedRect& rect);

// As RectangleOutlinePoints, but an opening standing on the base (bottomY <= 0, a door) has no
// bottom side: its outline ends at the lower right corner.
[[nodiscard]] Outline2d OpeningOutlinePoints(const SubdividedRect& rect);

struct Box2d {
    Point2d min;
    Point2d max;
};

// Smallest and largest x and y of the points; (0, 0) for both corners when there are none.
[[nodiscard]] Box2d OutlineBox(std::span<const Point2d> outline);

[[nodiscard]] bool IsInsideBoxStrict(const Box2d& box, Point2d p);
[[nodiscard]] bool IsInsideBoxInclusive(const Box2d& box, Point2d p);

// Trapezoid sum; negative for a counter-clockwise outline in a y-up frame, 0 below three points.
[[nodiscard]] double SignedArea2d(std::span<const Point2d> outline);
[[nodiscard]] double SignedTriangleArea2d(Point2d a, Point2d b, Point2d c);

// Inside test for one outline under the even-odd rule; a point on the outline (within
// kGeometryEpsilon) counts as inside. The first queries look at every edge; from then on each
// looks only at the edges of one horizontal band, so many queries against a large outline stay
// cheap and a few cost no index. One test is not for use from several threads at once.
class OutlineInsideTest {
public:
    explicit OutlineInsideTest(std::span<const Point2d> outline);

    [[nodiscard]] bool Contains(Point2d p) const;

private:
    static constexpr std::size_t kQueriesBeforeBands = 16;

    [[nodiscard]] std::size_t BandOf(double y) const;
    void BuildBands() const;

    std::vector<Point2d> points_;
    // Built on first need: edges of band k are bandEdges_[bandStart_[k] .. bandStart_[k + 1]),
    // edge e runs from points_[e] to points_[(e + 1) % n].
    mutable std::vector<std::size_t> bandStart_;
    mutable std::vector<std::size_t> bandEdges_;
    mutable double minY_ = 0.0;
    mutable double bandHeight_ = 1.0;
    mutable std::size_t queries_ = 0;
};

}  // namespace lib3d
