// Geometry of the further door and window models.
#include "OpeningModels.h"

#include "MeshShapes.h"

#include <algorithm>

namespace mkmedia {
namespace {

// Colours given as three values are opaque; only the glass sets a fourth.
struct OpeningColour {
    std::uint8_t r, g, b;
    std::uint8_t transparency = 0;  // percent
};

constexpr OpeningColour OpeningFrame{120, 84, 52};
constexpr OpeningColour OpeningLeaf{184, 136, 88};
constexpr OpeningColour OpeningMetal{205, 205, 210};
constexpr OpeningColour OpeningWhite{238, 238, 236};
constexpr OpeningColour OpeningGlass{168, 198, 222, GlassTransparency};

// Builds one mesh from boxes given as (lower corner, upper corner). A mesh carries a single colour
// and transparency, so each material of a door or window needs its own part.
Mesh3ds OpeningPart(const std::string& name, OpeningColour colour, const std::vector<std::pair<Point, Point>>& boxes)
{
    Mesh3ds mesh;
    mesh.objectName = mesh.materialName = name;
    mesh.red = colour.r;
    mesh.green = colour.g;
    mesh.blue = colour.b;
    mesh.transparency = colour.transparency;
    for (const auto& [min, max] : boxes)
        AppendBox(mesh, min, max);
    return mesh;
}

// A rectangular frame of bars `bar` wide round [x0, x1] x [y0, y1], `depth` deep round z.
std::vector<std::pair<Point, Point>> Ring(float x0, float x1, float y0, float y1, float bar, float z, float depth)
{
    // `depth` counts to each side of z, so 0.6 makes a frame 1.2 thick. The uprights run the full
    // height and the cross bars fit between them, so no boxes overlap: from -7.5 to 7.5 with bars
    // of 0.6, the cross bars reach from -6.9 to 6.9.
    return {{{x0, y0, z - depth}, {x0 + bar, y1, z + depth}},
            {{x1 - bar, y0, z - depth}, {x1, y1, z + depth}},
            {{x0 + bar, y0, z - depth}, {x1 - bar, y0 + bar, z + depth}},
            {{x0 + bar, y1 - bar, z - depth}, {x1 - bar, y1, z + depth}}};
}

// Handles on both faces of a leaf at (x, y): a rose and a lever towards the middle.
std::vector<std::pair<Point, Point>> Levers(float x, float y, float face, float towards)
{
    std::vector<std::pair<Point, Point>> boxes;
    for (const float side : {-1.0f, 1.0f}) {
        // `face` is the leaf's half thickness. On the -z side the products come out in falling
        // order, so min and max put them right for AppendBox: with 0.2 the rose spans -0.7 to -0.2
        // there and 0.2 to 0.7 in front.
        const float z0 = side * face, z1 = side * (face + 0.5f);
        boxes.push_back({{x - 0.15f, y - 0.4f, std::min(z0, z1)}, {x + 0.15f, y + 0.4f, std::max(z0, z1)}});
        // The lever begins 0.1 before the rose ends, so the two join. The sign of `towards` picks
        // its direction: x = 1.9 with -0.9 gives a lever from 1.0 to 1.9.
        const float z2 = side * (face + 0.4f), z3 = side * (face + 0.6f);
        boxes.push_back({{std::min(x, x + towards), y - 0.1f, std::min(z2, z3)}, {std::max(x, x + towards), y + 0.1f, std::max(z2, z3)}});
    }
    return boxes;
}

std::vector<Mesh3ds> MotherChildDoor()
{
    // At height 10 the roses reach from 9.6 to 10.4, in the gap between the wide leaf's panels,
    // which end at 9.5 and start again at 11. The panels are 0.28 to each side against the leaves'
    // 0.2, so one box stands out on both faces.
    std::vector<std::pair<Point, Point>> handles = Levers(1.9f, 10, 0.2f, -0.9f);
    return {
        OpeningPart("门框", OpeningFrame, {{{-6, 0, -1}, {-5.5f, 21, 1}}, {{5.5f, 0, -1}, {6, 21, 1}}, {{-5.5f, 20.5f, -1}, {5.5f, 21, 1}}}),
        OpeningPart("门扇", OpeningLeaf, {{{-5.5f, 0, -0.2f}, {2.45f, 20.5f, 0.2f}}, {{2.55f, 0, -0.2f}, {5.5f, 20.5f, 0.2f}}}),
        OpeningPart("门芯板", OpeningColour{160, 114, 72},
                    {{{-4.7f, 11, -0.28f}, {1.7f, 19, 0.28f}}, {{-4.7f, 2, -0.28f}, {1.7f, 9.5f, 0.28f}},
                     {{3.2f, 2, -0.28f}, {4.9f, 19, 0.28f}}}),
        OpeningPart("把手", OpeningMetal, handles),
    };
}

std::vector<Mesh3ds> SlidingWindow()
{
    // The sashes lie in two planes, z from -0.4 to -0.1 and from 0.1 to 0.4, so they pass each
    // other, and they overlap from x = -0.3 to 0.3. The panes below repeat the inner edges of
    // these rings, so a changed sash needs its glass and handle changed too.
    std::vector<std::pair<Point, Point>> sashes = Ring(-7.2f, 0.3f, 0.6f, 14.4f, 0.5f, -0.25f, 0.15f);
    for (const auto& box : Ring(-0.3f, 7.2f, 0.6f, 14.4f, 0.5f, 0.25f, 0.15f))
        sashes.push_back(box);
    return {
        OpeningPart("窗框", OpeningWhite, Ring(-7.5f, 7.5f, 0, 15, 0.6f, 0, 0.6f)),
        OpeningPart("窗扇", OpeningWhite, sashes),
        OpeningPart("玻璃", OpeningGlass, {{{-6.7f, 1.1f, -0.28f}, {-0.2f, 13.9f, -0.22f}}, {{0.2f, 1.1f, 0.22f}, {6.7f, 13.9f, 0.28f}}}),
        OpeningPart("把手", OpeningMetal, {{{-0.15f, 6.5f, -0.7f}, {0.15f, 8.5f, -0.4f}}, {{-0.15f, 6.5f, 0.4f}, {0.15f, 8.5f, 0.7f}}}),
    };
}

std::vector<Mesh3ds> TopHungWindow()
{
    // The sash fills the frame's inner edge exactly, 0.6 in from each side. Its handle sits on the
    // bottom bar, y 0.6 to 1.1, and stands out towards -z from the sash face at -0.4.
    return {
        OpeningPart("窗框", OpeningWhite, Ring(-6, 6, 0, 9, 0.6f, 0, 0.6f)),
        OpeningPart("窗扇", OpeningWhite, Ring(-5.4f, 5.4f, 0.6f, 8.4f, 0.5f, -0.2f, 0.2f)),
        OpeningPart("玻璃", OpeningGlass, {{{-4.9f, 1.1f, -0.25f}, {4.9f, 7.9f, -0.15f}}}),
        OpeningPart("把手", OpeningMetal, {{{-0.6f, 0.8f, -0.8f}, {0.6f, 1.0f, -0.4f}}, {{-0.15f, 0.8f, -0.4f}, {0.15f, 1.0f, -0.2f}}}),
    };
}

}  // namespace

// Each file keeps its parts as separate meshes, built afresh on every call.
std::vector<std::pair<std::string, std::vector<Mesh3ds>>> MoreOpeningModels()
{
    return {{"子母门.3ds", MotherChildDoor()}, {"推拉窗.3ds", SlidingWindow()}, {"上悬窗.3ds", TopHungWindow()}};
}

}  // namespace mkmedia
