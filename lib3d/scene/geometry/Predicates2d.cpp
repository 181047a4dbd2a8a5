// Adaptive determinants after Shewchuk: a double evaluation with a forward error bound, then the
// determinant of the rounded differences evaluated exactly, then a first-order correction for the
// differences' rounding errors, and only when none of these decides the sign the determinant
// evaluated exactly as an expansion (a sum of non-overlapping doubles). Expansions live in
// fixed-size arrays on the stack: no stage allocates. Between the double evaluation and the
// exact stages the in-circle determinant is evaluated once more in extended precision where the
// machine has it: points on one circle only up to rounding (arcs, stars) are decided there.
#include "lib3d/scene/geometry/Predicates2d.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace lib3d {
namespace {

constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
constexpr double kSplitter = 134217729.0;            // 2^27 + 1

constexpr double kResultBound = (3.0 + 8.0 * kEpsilon) * kEpsilon;
constexpr double kOrientationBoundB = (2.0 + 12.0 * kEpsilon) * kEpsilon;
constexpr double kOrientationBoundC = (9.0 + 64.0 * kEpsilon) * kEpsilon * kEpsilon;
constexpr double kInCircleBoundB = (4.0 + 48.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBoundC = (44.0 + 576.0 * kEpsilon) * kEpsilon * kEpsilon;

// Components by increasing magnitude, none zero; no components is 0.
template <std::size_t N>
struct Expansion {
    std::array<double, N> c;
    std::size_t size = 0;

    // Without a branch: whether a component is zero is a coin toss. No expansion gets more
    // pushes than it has places, so the place written is always one of them.
    void Push(double value)
    {
        c[size] = value;
        size += value != 0.0 ? 1 : 0;
    }
    [[nodiscard]] int Sign() const
    {
        if (size == 0)
            return 0;
        return c[size - 1] > 0.0 ? 1 : -1;
    }
    [[nodiscard]] double Estimate() const
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < size; ++i)
            sum += c[i];
        return sum;
    }
};

int SignOf(double value)
{
    return (value > 0.0) - (value < 0.0);
}

static_assert(predicates::kOrientationBound == (3.0 + 16.0 * kEpsilon) * kEpsilon);
static_assert(predicates::kInCircleBound == (10.0 + 96.0 * kEpsilon) * kEpsilon);

void FastTwoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    error = b - (sum - a);
}

void TwoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    error = (a - aVirtual) + (b - bVirtual);
}

double TwoDiffTail(double a, double b, double difference)
{
    const double bVirtual = a - difference;
    const double aVirtual = difference + bVirtual;
    return (a - aVirtual) + (bVirtual - b);
}

void Split(double a, double& high, double& low)
{
    const double c = kSplitter * a;
    high = c - (c - a);
    low = a - high;
}

void TwoProduct(double a, double b, double& product, double& error)
{
    product = a * b;
    double aHigh = 0.0;
    double aLow = 0.0;
    double bHigh = 0.0;
    double bLow = 0.0;
    Split(a, aHigh, aLow);
    Split(b, bHigh, bLow);
    error = aLow * bLow - (((product - aHigh * bHigh) - aLow * bHigh) - aHigh * bLow);
}

// a1 + a0 - (b1 + b0) exactly, for two-component expansions.
Expansion<4> TwoTwoDiff(double a1, double a0, double b1, double b0)
{
    Expansion<4> e;
    // Shewchuk's Two_Two_Diff with zero elimination, through the general sum.
    std::array<double, 4> x{};
    double i = 0.0;
    double j = 0.0;
    double k = 0.0;
    double zero = 0.0;
    TwoSum(a0, -b0, i, x[0]);
    TwoSum(a1, i, j, zero);
    TwoSum(zero, -b1, i, x[1]);
    TwoSum(j, i, k, x[2]);
    x[3] = k;
    for (const double component : x)
        e.Push(component);
    return e;
}

template <std::size_t N, std::size_t M>
Expansion<N + M> Sum(const Expansion<N>& e, const Expansion<M>& f)
{
    Expansion<N + M> h;
    if (e.size == 0) {
        for (std::size_t i = 0; i < f.size; ++i)
            h.c[i] = f.c[i];
        h.size = f.size;
        return h;
    }
    if (f.size == 0) {
        for (std::size_t i = 0; i < e.size; ++i)
            h.c[i] = e.c[i];
        h.size = e.size;
        return h;
    }
    // Merge by magnitude, then carry the sum along (fast_expansion_sum_zeroelim).
    std::size_t ei = 0;
    std::size_t fi = 0;
    auto next = [&]() {
        if (fi >= f.size || (ei < e.size && std::abs(e.c[ei]) < std::abs(f.c[fi])))
            return e.c[ei++];
        return f.c[fi++];
    };
    double q = next();
    double hh = 0.0;
    if (ei < e.size && fi < f.size) {
        FastTwoSum(next(), q, q, hh);
        h.Push(hh);
        while (ei < e.size && fi < f.size) {
            TwoSum(q, next(), q, hh);
            h.Push(hh);
        }
    }
    while (ei < e.size || fi < f.size) {
        TwoSum(q, next(), q, hh);
        h.Push(hh);
    }
    if (q != 0.0 || h.size == 0)
        h.Push(q);
    return h;
}

template <std::size_t N>
Expansion<2 * N> Scale(const Expansion<N>& e, double b)
{
    Expansion<2 * N> h;
    if (e.size == 0 || b == 0.0)
        return h;
    double q = 0.0;
    double hh = 0.0;
    TwoProduct(e.c[0], b, q, hh);
    h.Push(hh);
    for (std::size_t i = 1; i < e.size; ++i) {
        double product = 0.0;
        double productError = 0.0;
        TwoProduct(e.c[i], b, product, productError);
        double sum = 0.0;
        TwoSum(q, productError, sum, hh);
        h.Push(hh);
        FastTwoSum(product, sum, q, hh);
        h.Push(hh);
    }
    h.Push(q);
    return h;
}

template <std::size_t N, std::size_t M>
Expansion<2 * N * M> Product(const Expansion<N>& e, const Expansion<M>& f)
{
    Expansion<2 * N * M> result;
    for (std::size_t j = 0; j < f.size; ++j) {
        const Expansion<2 * N> scaled = Scale(e, f.c[j]);
        const Expansion<2 * N * M + 2 * N> sum = Sum(result, scaled);
        // Nonoverlapping sums never grow past the exact product's bound.
        result.size = sum.size;
        for (std::size_t i = 0; i < sum.size; ++i)
            result.c[i] = sum.c[i];
    }
    return result;
}

template <std::size_t N>
Expansion<N> Negated(Expansion<N> e)
{
    for (std::size_t i = 0; i < e.size; ++i)
        e.c[i] = -e.c[i];
    return e;
}

Expansion<2> Exact(double a, double b, bool difference)
{
    double x = 0.0;
    double y = 0.0;
    TwoSum(a, difference ? -b : b, x, y);
    Expansion<2> e;
    e.Push(y);
    e.Push(x);
    return e;
}

Expansion<2> ExactProduct(double a, double b)
{
    double x = 0.0;
    double y = 0.0;
    TwoProduct(a, b, x, y);
    Expansion<2> e;
    e.Push(y);
    e.Push(x);
    return e;
}

int ExactOrientation(Point2d a, Point2d b, Point2d c)
{
    const auto ab = Sum(ExactProduct(a.x, b.y), Negated(ExactProduct(a.y, b.x)));
    const auto bc = Sum(ExactProduct(b.x, c.y), Negated(ExactProduct(b.y, c.x)));
    const auto ca = Sum(ExactProduct(c.x, a.y), Negated(ExactProduct(c.y, a.x)));
    return Sum(Sum(ab, bc), ca).Sign();
}

int AdaptiveOrientation(Point2d a, Point2d b, Point2d c, double detSum)
{
    const double acx = a.x - c.x;
    const double bcx = b.x - c.x;
    const double acy = a.y - c.y;
    const double bcy = b.y - c.y;
    double left = 0.0;
    double leftTail = 0.0;
    double right = 0.0;
    double rightTail = 0.0;
    TwoProduct(acx, bcy, left, leftTail);
    TwoProduct(acy, bcx, right, rightTail);
    const Expansion<4> b4 = TwoTwoDiff(left, leftTail, right, rightTail);
    double det = b4.Estimate();
    double bound = kOrientationBoundB * detSum;
    if (det >= bound || -det >= bound)
        return SignOf(det);

    const double acxTail = TwoDiffTail(a.x, c.x, acx);
    const double bcxTail = TwoDiffTail(b.x, c.x, bcx);
    const double acyTail = TwoDiffTail(a.y, c.y, acy);
    const double bcyTail = TwoDiffTail(b.y, c.y, bcy);
    if (acxTail == 0.0 && acyTail == 0.0 && bcxTail == 0.0 && bcyTail == 0.0)
        return b4.Sign();

    bound = kOrientationBoundC * detSum + kResultBound * std::abs(det);
    det += (acx * bcyTail + bcy * acxTail) - (acy * bcxTail + bcx * acyTail);
    if (det >= bound || -det >= bound)
        return SignOf(det);
    return ExactOrientation(a, b, c);
}

// Positive when p is inside the circle through the counter-clockwise a, b, c; exact.
int ExactInCircle(Point2d a, Point2d b, Point2d c, Point2d p)
{
    const Expansion<2> adx = Exact(a.x, p.x, true);
    const Expansion<2> ady = Exact(a.y, p.y, true);
    const Expansion<2> bdx = Exact(b.x, p.x, true);
    const Expansion<2> bdy = Exact(b.y, p.y, true);
    const Expansion<2> cdx = Exact(c.x, p.x, true);
    const Expansion<2> cdy = Exact(c.y, p.y, true);
    const auto aLift = Sum(Product(adx, adx), Product(ady, ady));
    const auto bLift = Sum(Product(bdx, bdx), Product(bdy, bdy));
    const auto cLift = Sum(Product(cdx, cdx), Product(cdy, cdy));
    const auto bc = Sum(Product(bdx, cdy), Negated(Product(cdx, bdy)));
    const auto ca = Sum(Product(cdx, ady), Negated(Product(adx, cdy)));
    const auto ab = Sum(Product(adx, bdy), Negated(Product(bdx, ady)));
    return Sum(Sum(Product(aLift, bc), Product(bLift, ca)), Product(cLift, ab)).Sign();
}

// The lifted term x^2 + y^2 times a two-by-two determinant held as four components.
Expansion<32> LiftTimes(const Expansion<4>& minor, double x, double y)
{
    const Expansion<8> xTimes = Scale(minor, x);
    const Expansion<8> yTimes = Scale(minor, y);
    return Sum(Scale(xTimes, x), Scale(yTimes, y));
}

Expansion<4> Minor(double x1, double y1, double x2, double y2)
{
    double left = 0.0;
    double leftTail = 0.0;
    double right = 0.0;
    double rightTail = 0.0;
    TwoProduct(x1, y2, left, leftTail);
    TwoProduct(x2, y1, right, rightTail);
    return TwoTwoDiff(left, leftTail, right, rightTail);
}

int AdaptiveInCircle(Point2d a, Point2d b, Point2d c, Point2d p, double permanent)
{
    const double adx = a.x - p.x;
    const double bdx = b.x - p.x;
    const double cdx = c.x - p.x;
    const double ady = a.y - p.y;
    const double bdy = b.y - p.y;
    const double cdy = c.y - p.y;

    const Expansion<96> exactOfRounded = Sum(Sum(LiftTimes(Minor(bdx, bdy, cdx, cdy), adx, ady),
                                                 LiftTimes(Minor(cdx, cdy, adx, ady), bdx, bdy)),
                                             LiftTimes(Minor(adx, ady, bdx, bdy), cdx, cdy));
    double det = exactOfRounded.Estimate();
    double bound = kInCircleBoundB * permanent;
    if (det >= bound || -det >= bound)
        return SignOf(det);

    const double adxTail = TwoDiffTail(a.x, p.x, adx);
    const double adyTail = TwoDiffTail(a.y, p.y, ady);
    const double bdxTail = TwoDiffTail(b.x, p.x, bdx);
    const double bdyTail = TwoDiffTail(b.y, p.y, bdy);
    const double cdxTail = TwoDiffTail(c.x, p.x, cdx);
    const double cdyTail = TwoDiffTail(c.y, p.y, cdy);
    if (adxTail == 0.0 && bdxTail == 0.0 && cdxTail == 0.0 && adyTail == 0.0 && bdyTail == 0.0 && cdyTail == 0.0)
        return exactOfRounded.Sign();

    bound = kInCircleBoundC * permanent + kResultBound * std::abs(det);
    det += ((adx * adx + ady * ady) * ((bdx * cdyTail + cdy * bdxTail) - (bdy * cdxTail + cdx * bdyTail)) +
            2.0 * (adx * adxTail + ady * adyTail) * (bdx * cdy - bdy * cdx)) +
           ((bdx * bdx + bdy * bdy) * ((cdx * adyTail + ady * cdxTail) - (cdy * adxTail + adx * cdyTail)) +
            2.0 * (bdx * bdxTail + bdy * bdyTail) * (cdx * ady - cdy * adx)) +
           ((cdx * cdx + cdy * cdy) * ((adx * bdyTail + bdy * adxTail) - (ady * bdxTail + bdx * adyTail)) +
            2.0 * (cdx * cdxTail + cdy * cdyTail) * (adx * bdy - ady * bdx));
    if (det >= bound || -det >= bound)
        return SignOf(det);
    return ExactInCircle(a, b, c, p);
}

// The double evaluation's filter over long double: the error bound has the same form with the
// long double's rounding unit, and no product of differences of doubles under- or overflows
// there. 0 when even this does not decide (or long double is no wider than double).
int ExtendedInCircleSign(Point2d a, Point2d b, Point2d c, Point2d p)
{
    using Wide = long double;
    if constexpr (std::numeric_limits<Wide>::digits <= std::numeric_limits<double>::digits) {
        return 0;
    } else {
        constexpr Wide epsilon = std::numeric_limits<Wide>::epsilon() / 2;
        constexpr Wide bound = (10 + 96 * epsilon) * epsilon;
        const Wide adx = Wide(a.x) - Wide(p.x);
        const Wide ady = Wide(a.y) - Wide(p.y);
        const Wide bdx = Wide(b.x) - Wide(p.x);
        const Wide bdy = Wide(b.y) - Wide(p.y);
        const Wide cdx = Wide(c.x) - Wide(p.x);
        const Wide cdy = Wide(c.y) - Wide(p.y);
        const Wide bdxcdy = bdx * cdy;
        const Wide cdxbdy = cdx * bdy;
        const Wide cdxady = cdx * ady;
        const Wide adxcdy = adx * cdy;
        const Wide adxbdy = adx * bdy;
        const Wide bdxady = bdx * ady;
        const Wide aLift = adx * adx + ady * ady;
        const Wide bLift = bdx * bdx + bdy * bdy;
        const Wide cLift = cdx * cdx + cdy * cdy;
        const Wide det = aLift * (bdxcdy - cdxbdy) + bLift * (cdxady - adxcdy) + cLift * (adxbdy - bdxady);
        const Wide permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * aLift +
                               (std::fabs(cdxady) + std::fabs(adxcdy)) * bLift +
                               (std::fabs(adxbdy) + std::fabs(bdxady)) * cLift;
        if (det > bound * permanent)
            return 1;
        if (-det > bound * permanent)
            return -1;
        return 0;
    }
}

}  // namespace

namespace predicates {

int OrientationNearZero(Point2d a, Point2d b, Point2d c, double detSum)
{
    return AdaptiveOrientation(a, b, c, detSum);
}

int InCircleNearZero(Point2d a, Point2d b, Point2d c, Point2d p, double permanent)
{
    if (const int sign = ExtendedInCircleSign(a, b, c, p); sign != 0)
        return sign;
    return AdaptiveInCircle(a, b, c, p, permanent);
}

}  // namespace predicates
}  // namespace lib3d
