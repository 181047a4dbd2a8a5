// Pixel checks on frames grabbed from the X server, and the cube the view tests load.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdlib>

namespace tests::support {

// The colour the scene view clears to.
inline constexpr QRgb ViewBackground = qRgb(0x1A, 0x33, 0x4A);

// A cube of 20 scene units standing on the origin, as a Wavefront file.
inline constexpr const char* CubeObj =
    "v -10 0 -10\nv 10 0 -10\nv 10 20 -10\nv -10 20 -10\n"
    "v -10 0 10\nv 10 0 10\nv 10 20 10\nv -10 20 10\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 5 8 4\nf 2 3 7 6\nf 4 8 7 3\nf 1 2 6 5\n";

inline bool NearColour(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the area's pixels inside the picture for which the test holds.
template <class Test>
double ShareOfPixels(const QImage& picture, const QRect& area, Test test)
{
    long matching = 0;
    long all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            matching += test(picture.pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(matching) / static_cast<double>(all) : 0.0;
}

}  // namespace tests::support
