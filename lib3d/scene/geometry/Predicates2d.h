// Exact orientation and in-circle tests of 2D points. Points on one circle (circular outlines,
// grids of a subdivided face) are common in plans; rounded tests decide such cases differently
// for neighbouring triangles and make the triangulation fold over itself.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"

#include <cmath>

namespace lib3d {

namespace predicates {
// The forward error bounds of the plain double evaluations (Shewchuk's ccwerrboundA and
// iccerrboundA, with epsilon 2^-53): a determinant beyond them has the right sign.
inline constexpr double kOrientationBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
inline constexpr double kInCircleBound = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;

// The exact stages, for determinants within those bounds.
[[nodiscard]] int OrientationNearZero(Point2d a, Point2d b, Point2d c, double detSum);
[[nodiscard]] int InCircleNearZero(Point2d a, Point2d b, Point2d c, Point2d p, double permanent);
}  // namespace predicates

// Sign of the turn a -> b -> c: 1 counter-clockwise in a y-up frame, -1 clockwise, 0 when the
// three points lie on one line. Exact for all finite inputs.
[[nodiscard]] inline int Orientation2d(Point2d a, Point2d b, Point2d c)
{
    // Inline: the triangulation's walks call this most, and nearly always the first line decides.
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    const double detSum = std::abs(left) + std::abs(right);
    if (std::abs(det) > predicates::kOrientationBound * detSum)
        return (det > 0.0) - (det < 0.0);
    return predicates::OrientationNearZero(a, b, c, detSum);
}

// Positive when p lies inside the circle through the counter-clockwise a, b and c, negative
// outside, 0 on it. Exact for all finite inputs.
[[nodiscard]] inline int InCircleSign(Point2d a, Point2d b, Point2d c, Point2d p)
{
    const double adx = a.x - p.x;
    const double ady = a.y - p.y;
    const double bdx = b.x - p.x;
    const double bdy = b.y - p.y;
    const double cdx = c.x - p.x;
    const double cdy = c.y - p.y;
    const double bdxcdy = bdx * cdy;
    const double cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady;
    const double adxcdy = adx * cdy;
    const double adxbdy = adx * bdy;
    const double bdxady = bdx * ady;
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * (bdxcdy - cdxbdy) + bLift * (cdxady - adxcdy) + cLift * (adxbdy - bdxady);
    const double permanent = (std::abs(bdxcdy) + std::abs(cdxbdy)) * aLift +
                             (std::abs(cdxady) + std::abs(adxcdy)) * bLift +
                             (std::abs(adxbdy) + std::abs(bdxady)) * cLift;
    if (std::abs(det) > predicates::kInCircleBound * permanent)
        return (det > 0.0) - (det < 0.0);
    return predicates::InCircleNearZero(a, b, c, p, permanent);
}

// p lies strictly inside the circle through a, b and c (either winding); false when a, b and c
// lie on one line, so that such a triangle is never replaced. Exact for all finite inputs.
[[nodiscard]] inline bool InCircle(Point2d a, Point2d b, Point2d c, Point2d p)
{
    const int orientation = Orientation2d(a, b, c);
    return orientation != 0 && InCircleSign(a, b, c, p) * orientation > 0;
}

// As InCircle for a triangle known to be wound clockwise (y up), as every triangle of a
// triangulation is: its orientation is not tested again.
[[nodiscard]] inline bool InCircleOfClockwise(Point2d a, Point2d b, Point2d c, Point2d p)
{
    return InCircleSign(a, b, c, p) < 0;
}

}  // namespace lib3d
