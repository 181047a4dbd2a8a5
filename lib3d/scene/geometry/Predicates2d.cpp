// Floating-point determinants with a forward error bound; when the bound cannot decide the sign,
// the determinant is evaluated exactly as an expansion (a sum of non-overlapping doubles).
#include "lib3d/scene/geometry/Predicates2d.h"

#include <cmath>
#include <vector>

namespace lib3d {
namespace {

// Relative error bounds of the two determinants evaluated in doubles (epsilon = 2^-53).
constexpr double kOrientationBound = 3.3306690738754716e-16;  // (3 + 16 eps) eps
constexpr double kInCircleBound = 1.1102230246251577e-15;     // (10 + 96 eps) eps, rounded up

// Components sorted by increasing magnitude, none zero; the empty expansion is 0.
using Expansion = std::vector<double>;

void TwoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    error = (a - aVirtual) + (b - bVirtual);
}

Expansion Grow(const Expansion& e, double b)
{
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (const double component : e) {
        double sum = 0.0;
        double error = 0.0;
        TwoSum(q, component, sum, error);
        if (error != 0.0)
            h.push_back(error);
        q = sum;
    }
    if (q != 0.0)
        h.push_back(q);
    return h;
}

Expansion Sum(Expansion e, const Expansion& f)
{
    for (const double component : f)
        e = Grow(e, component);
    return e;
}

Expansion Negate(Expansion e)
{
    for (double& component : e)
        component = -component;
    return e;
}

Expansion Product(const Expansion& e, const Expansion& f)
{
    Expansion result;
    for (const double x : e) {
        for (const double y : f) {
            const double product = x * y;
            result = Grow(result, std::fma(x, y, -product));
            result = Grow(result, product);
        }
    }
    return result;
}

Expansion Difference(double a, double b)
{
    return Grow(Expansion{a}, -b);
}

Expansion ProductOf(double a, double b)
{
    return Product(Expansion{a}, Expansion{b});
}

int Sign(const Expansion& e)
{
    if (e.empty())
        return 0;
    return e.back() > 0.0 ? 1 : -1;
}

int Sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

int ExactOrientation(Point2d a, Point2d b, Point2d c)
{
    Expansion det = ProductOf(a.x, b.y);
    det = Sum(det, Negate(ProductOf(a.x, c.y)));
    det = Sum(det, Negate(ProductOf(c.x, b.y)));
    det = Sum(det, Negate(ProductOf(a.y, b.x)));
    det = Sum(det, ProductOf(a.y, c.x));
    det = Sum(det, ProductOf(c.y, b.x));
    return Sign(det);
}

// Positive when p is inside the circle through the counter-clockwise a, b, c.
int ExactInCircle(Point2d a, Point2d b, Point2d c, Point2d p)
{
    const Expansion adx = Difference(a.x, p.x);
    const Expansion ady = Difference(a.y, p.y);
    const Expansion bdx = Difference(b.x, p.x);
    const Expansion bdy = Difference(b.y, p.y);
    const Expansion cdx = Difference(c.x, p.x);
    const Expansion cdy = Difference(c.y, p.y);
    const Expansion aLift = Sum(Product(adx, adx), Product(ady, ady));
    const Expansion bLift = Sum(Product(bdx, bdx), Product(bdy, bdy));
    const Expansion cLift = Sum(Product(cdx, cdx), Product(cdy, cdy));
    const Expansion bc = Sum(Product(bdx, cdy), Negate(Product(cdx, bdy)));
    const Expansion ca = Sum(Product(cdx, ady), Negate(Product(adx, cdy)));
    const Expansion ab = Sum(Product(adx, bdy), Negate(Product(bdx, ady)));
    return Sign(Sum(Sum(Product(aLift, bc), Product(bLift, ca)), Product(cLift, ab)));
}

int InCircleSign(Point2d a, Point2d b, Point2d c, Point2d p)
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
    if (std::abs(det) > kInCircleBound * permanent)
        return Sign(det);
    return ExactInCircle(a, b, c, p);
}

}  // namespace

int Orientation2d(Point2d a, Point2d b, Point2d c)
{
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    if (std::abs(det) > kOrientationBound * (std::abs(left) + std::abs(right)))
        return Sign(det);
    return ExactOrientation(a, b, c);
}

bool InCircle(Point2d a, Point2d b, Point2d c, Point2d p)
{
    const int orientation = Orientation2d(a, b, c);
    return orientation != 0 && InCircleSign(a, b, c, p) * orientation > 0;
}

}  // namespace lib3d
