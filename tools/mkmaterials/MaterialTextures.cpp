// Every pattern is a function of the picture's coordinates u, v in [0, 1) built from periodic
// pieces only (lattice noise whose lattice wraps, sines of whole periods, cells that divide the
// picture), which is what keeps the tiles seamless.
#include "MaterialTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace mkmaterials {
namespace {

// Turns a recipe into a picture one pixel at a time. MakeMaterialTexture takes one pixel function
// from PixelsOf and calls it with the centre of each pixel; that function finds where u, v falls
// in its repeat, takes its colour from the recipe's base and accent, and sets the brightness
// through Shade. The irregularity comes from Hash by way of Random, Noise and Fractal, so no state
// passes between pixels and the same recipe gives the same picture. To stay seamless, lattice
// sizes and the factors of u and v inside the sines must be whole numbers.
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Mixes the coordinates and the seed in unsigned arithmetic, where overflow wraps by definition,
// so negative coordinates are fine too. Changing a constant changes the look of the pictures for
// existing seeds.
std::uint32_t Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u
        + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A value in [0, 1) for a lattice point or a cell.
double Random(int x, int y, std::uint32_t seed)
{
    // Keeps 24 bits and divides by 2^24, so the largest result is just below 1 and a cell index
    // made from it cannot reach the count.
    return static_cast<double>(Hash(x, y, seed) & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

// The % of a negative number is negative in C++, so the period is added back: -1 with period 8
// gives 7. The period must be above zero.
int Wrap(int value, int period)
{
    const int r = value % period;
    return r < 0 ? r + period : r;
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a visible crease along the
// lattice lines.
double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Value noise on a lattice of periodX x periodY cells over the unit square, wrapping at its edges.
double Noise(double u, double v, int periodX, int periodY, std::uint32_t seed)
{
    const double x = u * periodX;
    const double y = v * periodY;
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - ix);
    const double fy = Smooth(y - iy);
    // Wrapping the corner, not the position, closes the seam: with periodX 4 and u = 0.99, ix is 3
    // and the right-hand corner 4 becomes 0, the same corner the left edge starts from.
    const auto at = [&](int dx, int dy) {
        return Random(Wrap(ix + dx, periodX), Wrap(iy + dy, periodY), seed);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of noise, each of twice the lattice: about [0, 1], mean 0.5.
double Fractal(double u, double v, int periodX, int periodY, int octaves, std::uint32_t seed)
{
    double sum = 0.0, amplitude = 0.5, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole lattice keeps it whole, so each octave still wraps. The seed step keeps
        // the octaves from repeating one another's values.
        sum += amplitude * Noise(u, v, periodX << o, periodY << o, seed + static_cast<std::uint32_t>(o) * 101u);
        total += amplitude;
        amplitude *= 0.5;
    }
    // Divides by the amplitudes used, for example 0.5 + 0.25 + 0.125 = 0.875 for three octaves, so
    // the range does not depend on their number. At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

// Clamps t because callers pass sums that leave [0, 1]: the marble veins can add up to more than
// 1, and the plaster and tile mottle can fall below 0, which then gives plain a.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Factors above 1 are allowed; a channel that passes 255 is held there instead of spilling into
// its neighbour in the packed pixel.
QRgb Shade(const QColor& c, double factor)
{
    const auto channel = [factor](int value) {
        return std::clamp(static_cast<int>(std::lround(value * factor)), 0, 255);
    };
    return qRgb(channel(c.red()), channel(c.green()), channel(c.blue()));
}

double Fraction(double value)
{
    return value - std::floor(value);
}

// Wood grain along the u direction of a piece: long streaks and growth rings bent by noise.
double Grain(double along, double across, std::uint32_t seed)
{
    const double streaks = Fractal(along, across, 2, 40, 3, seed);
    const double bend = Fractal(along, across, 3, 6, 2, seed + 7u);
    // 24 whole periods keep the rings seamless across the grain, and the bend, itself periodic,
    // moves them by up to three rings. The cube below narrows the bright part of each ring.
    const double rings = 0.5 + 0.5 * std::sin(TwoPi * (across * 24.0 + bend * 3.0));
    return 0.55 * streaks + 0.45 * std::pow(rings, 3.0);
}

QRgb PlankPixel(const TextureRecipe& r, double u, double v)
{
    const int rows = std::max(r.countY, 1);
    const int pieces = std::max(r.countX, 1);
    // The min guards against rounding up to a row that does not exist when v is close to 1.
    const int row = std::min(static_cast<int>(v * rows), rows - 1);
    const double inRow = v * rows - row;
    // Each row's end joints start at its own offset, so the ends stagger.
    const double shifted = Fraction(u + Random(row, 0, r.seed));
    const int piece = std::min(static_cast<int>(shifted * pieces), pieces - 1);
    const double inPiece = shifted * pieces - piece;
    const std::uint32_t plankSeed = r.seed + static_cast<std::uint32_t>(row * 31 + piece * 7);
    const double tone = 0.86 + 0.28 * Random(row, piece, r.seed + 3u);
    // The grain runs over the whole picture rather than one plank, slid along u by a random amount
    // per plank so that neighbours do not match. The modulo leaves five grain seeds to share among
    // the planks.
    const double grain = Grain(Fraction(u + Random(piece, row, r.seed)), v, plankSeed % 5u + r.seed);
    double shade = tone * (0.9 + 0.2 * Fractal(u, v, 4, 4, 2, r.seed + 11u));
    // Edge distances are turned into pixels, so joints keep their width whatever the plank size.
    // Each side darkens 1 pixel, which makes a joint of about 2.
    const double edgeU = std::min(inPiece, 1.0 - inPiece) * r.width / pieces;
    const double edgeV = std::min(inRow, 1.0 - inRow) * r.height / rows;
    if (edgeU < 1.0 || edgeV < 1.0)
        shade *= 0.45;  // the joint
    else if (edgeU < 2.5 || edgeV < 2.5)
        shade *= 0.82;  // a small bevel
    return Shade(Mix(r.base, r.accent, grain), shade);
}

QRgb ParquetPixel(const TextureRecipe& r, double u, double v)
{
    // countX sets the squares in both directions and countY is not read. An even count lets the
    // turned squares alternate across the picture's edge as well.
    const int cells = std::max(r.countX, 1);
    const int cx = std::min(static_cast<int>(u * cells), cells - 1);
    const int cy = std::min(static_cast<int>(v * cells), cells - 1);
    const double a = u * cells - cx;
    const double b = v * cells - cy;
    const bool across = (cx + cy) % 2 == 0;
    // Swapping the two coordinates turns the staves and their grain by a quarter in every other
    // square.
    const double along = across ? a : b;
    const double side = across ? b : a;
    const int stave = std::min(static_cast<int>(side * 3.0), 2);
    const double inStave = side * 3.0 - stave;
    const std::uint32_t seed = r.seed + static_cast<std::uint32_t>(cx * 13 + cy * 17 + stave * 5);
    const double grain = Grain(along, inStave / 3.0 + stave / 3.0, seed);
    // cx * 3 + stave numbers the three staves of each square apart, so each gets a tone of its
    // own.
    double shade = 0.86 + 0.28 * Random(cx * 3 + stave, cy, r.seed + 5u);
    const double px = static_cast<double>(r.width) / cells;
    if (std::min({a, 1.0 - a, b, 1.0 - b}) * px < 1.0 || std::min(inStave, 1.0 - inStave) * px / 3.0 < 0.8)
        shade *= 0.55;
    return Shade(Mix(r.base, r.accent, grain), shade);
}

// Distance in pixels from the nearest joint of a countX x countY grid.
double JointDistance(const TextureRecipe& r, double u, double v)
{
    // The fraction is 0 on a joint, so the nearer of a and 1 - a is the distance in cells. With
    // width 256, countX 4 and u = 0.26, a is 0.04 and the distance 0.04 * 64 = 2.56 pixels. The
    // picture's own edges count as joints, even with a count of 1.
    const double a = Fraction(u * std::max(r.countX, 1));
    const double b = Fraction(v * std::max(r.countY, 1));
    return std::min(std::min(a, 1.0 - a) * r.width / std::max(r.countX, 1),
                    std::min(b, 1.0 - b) * r.height / std::max(r.countY, 1));
}

// Index of the cell that holds a value in [0, 1); the count must be at least 1. The min catches a
// product that rounds up to count.
int Cell(double value, int count)
{
    return std::min(static_cast<int>(value * count), count - 1);
}

QRgb TilePixel(const TextureRecipe& r, double u, double v)
{
    // This is half the joint, since the distance is measured from its middle. A 200-pixel tile
    // gets 2.4 pixels a side; below 125 pixels the minimum of 1.5 applies.
    const double grout = std::max(1.5, 0.012 * std::min(r.width / std::max(r.countX, 1), r.height / std::max(r.countY, 1)));
    const double distance = JointDistance(r, u, v);
    if (distance < grout)
        return Shade(r.accent, 0.9 + 0.1 * Fractal(u, v, 16, 16, 2, r.seed));
    const int cx = Cell(u, std::max(r.countX, 1));
    const int cy = Cell(v, std::max(r.countY, 1));
    const double tone = 0.93 + 0.14 * Random(cx, cy, r.seed);
    const double mottle = Fractal(u, v, 6, 6, 4, r.seed + 9u);
    // A ring 1.5 pixels wide just inside the grout is darkened by a tenth, which makes the tile
    // look rounded at its edge.
    const double edge = distance < grout + 1.5 ? 0.9 : 1.0;
    return Shade(Mix(r.base, r.accent, (mottle - 0.5) * 0.35 + 0.05), tone * edge * (0.94 + 0.12 * mottle));
}

QRgb MarblePixel(const TextureRecipe& r, double u, double v)
{
    // A countX of 1 means an unbroken slab; without this test the picture's border would be drawn
    // as a joint.
    if (r.countX > 1 && JointDistance(r, u, v) < 1.2)
        return Shade(r.base, 0.78);
    const double turbulence = Fractal(u, v, 3, 3, 5, r.seed);
    const double wave = std::sin(TwoPi * (u * 2.0 + v * 1.0) + turbulence * 9.0);
    // Veins lie where the sine crosses zero, and the high power thins them: a wave of 0.1 still
    // gives about 0.35, one of 0.5 only about 0.001. The turbulence bends these lines without
    // breaking the wrap, because it is periodic itself.
    const double vein = std::pow(1.0 - std::abs(wave), 10.0);
    const double fine = std::pow(1.0 - std::abs(std::sin(TwoPi * (u * 5.0 - v * 3.0) + turbulence * 14.0)), 30.0);
    const double cloud = Fractal(u, v, 4, 4, 4, r.seed + 21u);
    return Shade(Mix(r.base, r.accent, vein * 0.85 + fine * 0.4 + (cloud - 0.5) * 0.3), 0.95 + 0.1 * cloud);
}

QRgb GranitePixel(const TextureRecipe& r, double u, double v)
{
    if (r.countX > 1 && JointDistance(r, u, v) < 1.2)
        return Shade(r.base, 0.6);
    // A single octave on a fine lattice gives separate grains: in a 256-pixel picture each lattice
    // cell is under 3 pixels wide. Its high values become accent specks and its low ones dark
    // specks.
    const double speck = Noise(u, v, 96, 96, r.seed);
    const double cloud = Fractal(u, v, 5, 5, 4, r.seed + 3u);
    if (speck > 0.78)
        return Shade(r.accent, 0.9 + 0.2 * cloud);
    if (speck < 0.18)
        return Shade(r.base, 0.55 + 0.2 * cloud);
    return Shade(r.base, 0.85 + 0.3 * cloud);
}

QRgb BrickPixel(const TextureRecipe& r, double u, double v)
{
    const int courses = std::max(r.countY, 1);
    const int perCourse = std::max(r.countX, 1);
    const int course = Cell(v, courses);
    // Odd courses move by half a brick, 0.125 of the picture with four bricks. Fraction carries
    // the brick cut by the right edge on at the left under the same index, so both halves share a
    // tone. An even number of courses keeps the bond going from bottom to top.
    const double shifted = Fraction(u + (course % 2 ? 0.5 / perCourse : 0.0));
    const int brick = Cell(shifted, perCourse);
    const double a = shifted * perCourse - brick;
    const double b = v * courses - course;
    const double mortar = 2.0;
    if (std::min(a, 1.0 - a) * r.width / perCourse < mortar || std::min(b, 1.0 - b) * r.height / courses < mortar)
        return Shade(r.accent, 0.9 + 0.15 * Fractal(u, v, 32, 32, 2, r.seed));
    const double tone = 0.8 + 0.35 * Random(brick, course, r.seed);
    return Shade(r.base, tone * (0.88 + 0.24 * Fractal(u, v, 24, 24, 3, r.seed + 1u)));
}

// Faint brightness variation between 0.96 and 1.02, shared by the wallpaper patterns so that flat
// colours look printed on paper.
double Paper(double u, double v, std::uint32_t seed)
{
    return 0.96 + 0.06 * Fractal(u, v, 32, 32, 3, seed);
}

QRgb StripePixel(const TextureRecipe& r, double u, double v)
{
    const double x = Fraction(u * std::max(r.countX, 1));
    const bool wide = x < 0.5;
    const bool pin = std::abs(x - 0.75) < 0.02;
    // The mixed colour is a temporary, so the whole expression yields one, and binding it to a
    // const reference keeps it alive until the function returns.
    const QColor& colour = wide ? r.base : (pin ? r.accent : Mix(r.base, r.accent, 0.35));
    return Shade(colour, Paper(u, v, r.seed));
}

QRgb DamaskPixel(const TextureRecipe& r, double u, double v)
{
    const int nx = std::max(r.countX, 1);
    const int ny = std::max(r.countY, 1);
    // Half-drop: every second column of motifs moves down by half a motif.
    const int column = Cell(u, nx);
    const double y = Fraction(v * ny + (column % 2 ? 0.5 : 0.0));
    // Puts the cell's centre at 0 and its sides at -1 and 1, which the polar formula below
    // expects. The half-drop meets itself across the left and right edges when countX is even.
    const double a = (u * nx - column) * 2.0 - 1.0;
    const double b = y * 2.0 - 1.0;
    const double radius = std::hypot(a, b * 0.8);
    const double angle = std::atan2(b, a);
    // The outline has four large lobes with smaller ripples: it reaches 0.88 along the axes and
    // shrinks to 0.22 on the diagonals. The motif is a band 0.16 wide inside this outline plus a
    // solid core.
    const double petal = 0.55 + 0.25 * std::cos(4.0 * angle) + 0.08 * std::cos(12.0 * angle);
    const bool motif = (radius < petal && radius > petal - 0.16) || radius < 0.12;
    return Shade(motif ? Mix(r.base, r.accent, 0.85) : r.base, Paper(u, v, r.seed));
}

QRgb DotPixel(const TextureRecipe& r, double u, double v)
{
    const int nx = std::max(r.countX, 1);
    const int ny = std::max(r.countY, 1);
    const int column = Cell(u, nx);
    const double y = Fraction(v * ny + (column % 2 ? 0.5 : 0.0));
    // Offsets are in cells, not pixels, so the dot is round only when the cells are square; its
    // radius is 0.16 of a cell.
    const double a = u * nx - column - 0.5;
    const double b = y - 0.5;
    const bool dot = std::hypot(a, b) < 0.16;
    return Shade(dot ? r.accent : r.base, Paper(u, v, r.seed));
}

QRgb PlasterPixel(const TextureRecipe& r, double u, double v)
{
    const double roller = Fractal(u, v, 12, 12, 5, r.seed);
    // The mix runs from -0.2 to 0.4, and Mix holds the negative part at the plain base colour, so
    // the accent shows only where the noise is above about 0.33.
    return Shade(Mix(r.base, r.accent, (roller - 0.5) * 0.6 + 0.1), 0.95 + 0.08 * roller);
}

QRgb WeavePixel(const TextureRecipe& r, double u, double v)
{
    const int threads = std::max(r.countX, 2);
    const double x = u * threads;
    const double y = v * threads;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    // The thread on top changes like a chessboard; an even thread count keeps the alternation
    // across the edges.
    const bool warpOver = (ix + iy) % 2 == 0;
    const double across = warpOver ? x - ix : y - iy;
    // The sine is 0 at both sides of the top thread and 1 along its middle, so the thread looks
    // round and the gaps dark.
    const double profile = std::sin(std::numbers::pi * across);
    const double fibre = Noise(u, v, threads * 4, threads * 4, r.seed);
    const QColor& thread = warpOver ? r.base : Mix(r.base, r.accent, 0.5);
    return Shade(thread, 0.7 + 0.3 * profile + 0.08 * (fibre - 0.5));
}

QRgb BrushedPixel(const TextureRecipe& r, double u, double v)
{
    // One lattice cell along u against 160 along v stretches the noise into long streaks; the
    // first octave does not change along u at all.
    const double streaks = Fractal(u, v, 1, 160, 3, r.seed);
    const double sheen = 0.5 + 0.5 * std::sin(TwoPi * (v + 0.15 * Noise(u, v, 2, 2, r.seed + 1u)));
    return Shade(Mix(r.base, r.accent, sheen * 0.6), 0.88 + 0.24 * streaks);
}

QRgb GlassPixel(const TextureRecipe& r, double u, double v)
{
    // u + v runs through whole periods over the picture, so the diagonal band of light meets
    // itself at every edge; the sixth power below narrows it.
    const double sheen = 0.5 + 0.5 * std::sin(TwoPi * (u + v));
    return Shade(Mix(r.base, r.accent, 0.35 * std::pow(sheen, 6.0)), 0.97 + 0.03 * Noise(u, v, 4, 4, r.seed));
}

QRgb CarpetPixel(const TextureRecipe& r, double u, double v)
{
    const double pile = Noise(u, v, 128, 128, r.seed);
    const double cloud = Fractal(u, v, 6, 6, 3, r.seed + 2u);
    return Shade(Mix(r.base, r.accent, pile * 0.7), 0.88 + 0.2 * cloud);
}

// Cells around jittered points; the creases run where two points are nearly as close.
QRgb LeatherPixel(const TextureRecipe& r, double u, double v)
{
    const int n = std::max(r.countX, 2);
    const double x = u * n, y = v * n;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // Starts above any distance the search can find: a point in the 3 x 3 block lies less than 3
    // cells away.
    double first = 9.0, second = 9.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            // The jitter comes from the wrapped cell but the position from the unwrapped one, so a
            // cell past the edge holds the same point as its partner on the far side, at the right
            // distance.
            const double px = cx + Random(Wrap(cx, n), Wrap(cy, n), r.seed);
            const double py = cy + Random(Wrap(cx, n), Wrap(cy, n), r.seed + 1u);
            const double d = std::hypot(px - x, py - y);
            if (d < first) {
                // The old nearest must move to second place before it is overwritten.
                second = first;
                first = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    // Equal distances give 0, the accent colour of the crease; from a difference of 1/6 of a cell
    // on, the base colour is full.
    const double crease = std::clamp((second - first) * 6.0, 0.0, 1.0);
    return Shade(Mix(r.accent, r.base, crease), 0.9 + 0.1 * Fractal(u, v, 8, 8, 2, r.seed + 4u));
}

using PixelFunction = std::function<QRgb(const TextureRecipe&, double, double)>;

PixelFunction PixelsOf(Pattern pattern)
{
    // No default case, so a compiler that checks enum switches can report a pattern left out here;
    // the return below covers values outside the enum.
    switch (pattern) {
    case Pattern::Planks: return PlankPixel;
    case Pattern::Parquet: return ParquetPixel;
    case Pattern::Tiles: return TilePixel;
    case Pattern::Marble: return MarblePixel;
    case Pattern::Granite: return GranitePixel;
    case Pattern::Bricks: return BrickPixel;
    case Pattern::Stripes: return StripePixel;
    case Pattern::Damask: return DamaskPixel;
    case Pattern::Dots: return DotPixel;
    case Pattern::Plaster: return PlasterPixel;
    case Pattern::Weave: return WeavePixel;
    case Pattern::Brushed: return BrushedPixel;
    case Pattern::Glass: return GlassPixel;
    case Pattern::Carpet: return CarpetPixel;
    case Pattern::Leather: return LeatherPixel;
    }
    return PlasterPixel;
}

}  // namespace

QImage MakeMaterialTexture(const TextureRecipe& recipe)
{
    // RGB32 stores each pixel as one 32-bit value laid out like QRgb, which is what lets the rows
    // be written through the cast below.
    QImage picture(recipe.width, recipe.height, QImage::Format_RGB32);
    const PixelFunction pixel = PixelsOf(recipe.pattern);
    for (int y = 0; y < recipe.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Sampling at pixel centres keeps u and v strictly between 0 and 1, as the cell lookups
        // expect, and spaces the last pixel of one tile evenly from the first of the next.
        const double v = (y + 0.5) / recipe.height;
        for (int x = 0; x < recipe.width; ++x)
            line[x] = pixel(recipe, (x + 0.5) / recipe.width, v);
    }
    return picture;
}

}  // namespace mkmaterials
