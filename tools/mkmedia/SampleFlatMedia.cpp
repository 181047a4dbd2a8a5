// Geometry of the sample flat's models and its surface pictures.
#include "SampleFlatMedia.h"

#include "MeshShapes.h"
#include "OpeningModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace mkmedia {
namespace {

// Builds the sample flat's models and surface pictures in memory and writes them to disk. Each
// model function returns a list of one-colour parts, which Part fills from boxes given as corner
// pairs in units of 100 mm. Encode3ds turns such a list into the bytes of one file, while Bitmap
// calls a pixel function for every pixel to make a picture. WriteSampleFiles drives it all and
// stops at the first failure. An empty byte string means failed encoding throughout, and
// WriteBytes refuses it.
struct Colour {
    std::uint8_t r, g, b;
    std::uint8_t transparency = 0;  // percent
};

// A part of one colour made of boxes; the material is named after the part.
using Boxes = std::vector<std::pair<Point, Point>>;

// Puts all boxes into one mesh, so they share one material. Names should differ within a model,
// because faces find their material by name. Each box is given as its low corner, then its high
// corner.
Mesh3ds Part(const std::string& name, Colour colour, const Boxes& boxes)
{
    Mesh3ds mesh;
    mesh.objectName = name;
    mesh.materialName = name;
    mesh.red = colour.r;
    mesh.green = colour.g;
    mesh.blue = colour.b;
    mesh.transparency = colour.transparency;
    for (const auto& [min, max] : boxes)
        AppendBox(mesh, min, max);
    return mesh;
}

// Four square legs of `side` reaching `height`, their outer faces at x = ±x and z = ±z.
Boxes Legs(float x, float z, float side, float height)
{
    Boxes legs;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& sign : signs) {
        // The centre lies half a leg inside the outer face. With x = 9.6 and side = 0.6 it is at
        // ±9.3, so the right legs span 9.0 to 9.6.
        const float cx = sign[0] * (x - side / 2);
        const float cz = sign[1] * (z - side / 2);
        legs.push_back({{cx - side / 2, 0, cz - side / 2}, {cx + side / 2, height, cz + side / 2}});
    }
    return legs;
}

constexpr Colour kDoorFrame{120, 84, 52};
constexpr Colour kDoorLeaf{184, 136, 88};
constexpr Colour kMetal{205, 205, 210};
constexpr Colour kWindowFrame{238, 238, 236};
// The one colour here that sets transparency; the others keep the default 0, for which no
// transparency chunk is written.
constexpr Colour kGlass{168, 198, 222, GlassTransparency};
constexpr Colour kWood{150, 102, 62};
constexpr Colour kDarkWood{92, 62, 40};

// The leaf fills the frame opening exactly, 8 wide and 20.5 high. Panels start at its faces, z =
// ±0.2, and stand out by 0.08; a change of leaf thickness must move the panels and handle stems
// too.
std::vector<Mesh3ds> Door()
{
    return {
        Part("门框", kDoorFrame,
             {{{-4.5f, 0, -1}, {-4.0f, 21, 1}}, {{4.0f, 0, -1}, {4.5f, 21, 1}}, {{-4.0f, 20.5f, -1}, {4.0f, 21, 1}}}),
        Part("门扇", kDoorLeaf, {{{-4.0f, 0, -0.2f}, {4.0f, 20.5f, 0.2f}}}),
        Part("门芯板", Colour{160, 114, 72},
             {{{-3.2f, 11, -0.28f}, {3.2f, 19, -0.2f}},
              {{-3.2f, 2, -0.28f}, {3.2f, 9.5f, -0.2f}},
              {{-3.2f, 11, 0.2f}, {3.2f, 19, 0.28f}},
              {{-3.2f, 2, 0.2f}, {3.2f, 9.5f, 0.28f}}}),
        Part("把手", kMetal,
             {{{2.6f, 9.8f, -0.7f}, {3.6f, 10.2f, -0.5f}},
              {{3.3f, 9.8f, -0.5f}, {3.6f, 10.2f, -0.2f}},
              {{2.6f, 9.8f, 0.5f}, {3.6f, 10.2f, 0.7f}},
              {{3.3f, 9.8f, 0.2f}, {3.6f, 10.2f, 0.5f}}}),
    };
}

// One pane fills the whole opening and runs through the thicker centre bar, which makes it look
// like two. The handles are on the -z side only.
std::vector<Mesh3ds> Window()
{
    return {
        Part("窗框", kWindowFrame,
             {{{-9, 0, -0.6f}, {-8.4f, 15, 0.6f}},
              {{8.4f, 0, -0.6f}, {9, 15, 0.6f}},
              {{-8.4f, 0, -0.6f}, {8.4f, 0.6f, 0.6f}},
              {{-8.4f, 14.4f, -0.6f}, {8.4f, 15, 0.6f}},
              {{-0.3f, 0.6f, -0.4f}, {0.3f, 14.4f, 0.4f}}}),
        Part("玻璃", kGlass, {{{-8.4f, 0.6f, -0.05f}, {8.4f, 14.4f, 0.05f}}}),
        Part("把手", kMetal, {{{-0.9f, 7, -0.9f}, {-0.5f, 8.5f, -0.6f}}, {{0.5f, 7, -0.9f}, {0.9f, 8.5f, -0.6f}}}),
    };
}

// A door of two leaves meeting in the middle, 1500 wide and 2100 high.
std::vector<Mesh3ds> DoubleDoor()
{
    // The gap from -0.05 to 0.05 keeps the leaves visibly apart. Each handle is one box passing
    // through its leaf, so it shows on both sides.
    return {
        Part("门框", kDoorFrame,
             {{{-7.5f, 0, -1}, {-7.0f, 21, 1}}, {{7.0f, 0, -1}, {7.5f, 21, 1}}, {{-7.0f, 20.5f, -1}, {7.0f, 21, 1}}}),
        Part("门扇", kDoorLeaf, {{{-7.0f, 0, -0.2f}, {-0.05f, 20.5f, 0.2f}}, {{0.05f, 0, -0.2f}, {7.0f, 20.5f, 0.2f}}}),
        Part("把手", kMetal, {{{-0.9f, 9.8f, -0.6f}, {-0.4f, 10.2f, 0.6f}}, {{0.4f, 9.8f, -0.6f}, {0.9f, 10.2f, 0.6f}}}),
    };
}

// A sliding door of two glazed panels in a frame, 1800 wide and 2100 high.
std::vector<Mesh3ds> SlidingDoor()
{
    // The panels run in separate depths, z -0.5 to -0.1 and 0.1 to 0.5, so they can overlap at x
    // -0.3 to 0.3 without touching. Each pane lies in the middle of its own panel's depth.
    return {
        Part("门框", kDoorFrame,
             {{{-9, 0, -1}, {-8.5f, 21, 1}}, {{8.5f, 0, -1}, {9, 21, 1}}, {{-8.5f, 20.5f, -1}, {8.5f, 21, 1}}}),
        Part("门扇", kDoorLeaf,
             {{{-8.5f, 0, -0.5f}, {-7.9f, 20.5f, -0.1f}}, {{-0.3f, 0, -0.5f}, {0.3f, 20.5f, -0.1f}},
              {{-0.3f, 0, 0.1f}, {0.3f, 20.5f, 0.5f}}, {{7.9f, 0, 0.1f}, {8.5f, 20.5f, 0.5f}},
              {{-8.5f, 0, -0.5f}, {0.3f, 0.8f, -0.1f}}, {{-0.3f, 0, 0.1f}, {8.5f, 0.8f, 0.5f}}}),
        Part("玻璃", kGlass, {{{-7.9f, 0.8f, -0.35f}, {-0.3f, 20.5f, -0.25f}}, {{0.3f, 0.8f, 0.25f}, {7.9f, 20.5f, 0.35f}}}),
    };
}

// A full-height window, 1800 wide and 2400 high, in three glazed panels.
std::vector<Mesh3ds> FloorWindow()
{
    return {
        Part("窗框", kWindowFrame,
             {{{-9, 0, -0.6f}, {-8.4f, 24, 0.6f}}, {{8.4f, 0, -0.6f}, {9, 24, 0.6f}},
              {{-8.4f, 0, -0.6f}, {8.4f, 0.6f, 0.6f}}, {{-8.4f, 23.4f, -0.6f}, {8.4f, 24, 0.6f}},
              {{-3.1f, 0.6f, -0.4f}, {-2.5f, 23.4f, 0.4f}}, {{2.5f, 0.6f, -0.4f}, {3.1f, 23.4f, 0.4f}}}),
        Part("玻璃", kGlass, {{{-8.4f, 0.6f, -0.05f}, {8.4f, 23.4f, 0.05f}}}),
        Part("把手", kMetal, {{{-2.3f, 10, -0.9f}, {-1.9f, 11.5f, -0.6f}}, {{1.9f, 10, -0.9f}, {2.3f, 11.5f, -0.6f}}}),
    };
}

// The back is at +z, so the seat faces -z. Gaps of 0.1 between the cushions show three seats, and
// the cushions end at z = 2.3, where the back begins.
std::vector<Mesh3ds> Sofa()
{
    return {
        Part("底座", Colour{88, 98, 118}, {{{-9, 0.6f, -4.5f}, {9, 4.2f, 3}}}),
        Part("腿", kDarkWood, Legs(9.6f, 4.2f, 0.6f, 0.6f)),
        Part("坐垫", Colour{122, 138, 164},
             {{{-9, 4.2f, -4.6f}, {-3.05f, 5.3f, 2.3f}},
              {{-2.95f, 4.2f, -4.6f}, {2.95f, 5.3f, 2.3f}},
              {{3.05f, 4.2f, -4.6f}, {9, 5.3f, 2.3f}}}),
        Part("靠背", Colour{108, 123, 150}, {{{-9, 4.2f, 2.3f}, {9, 8.5f, 4.5f}}}),
        Part("扶手", Colour{98, 110, 134}, {{{-10, 0.6f, -4.5f}, {-9, 6.5f, 4.5f}}, {{9, 0.6f, -4.5f}, {10, 6.5f, 4.5f}}}),
    };
}

// The second box of the top part is a low shelf, whose corners reach into the legs. The leg height
// of 3.8 must match the underside of the top.
std::vector<Mesh3ds> CoffeeTable()
{
    return {
        Part("台面", kWood, {{{-5.5f, 3.8f, -3}, {5.5f, 4.2f, 3}}, {{-5, 1.2f, -2.6f}, {5, 1.5f, 2.6f}}}),
        Part("腿", kDarkWood, Legs(5.3f, 2.8f, 0.5f, 3.8f)),
    };
}

std::vector<Mesh3ds> DiningTable()
{
    return {
        Part("桌面", Colour{176, 126, 80}, {{{-8, 7.1f, -4.5f}, {8, 7.5f, 4.5f}}}),
        Part("腿", kWood, Legs(7.6f, 4.1f, 0.6f, 7.1f)),
    };
}

// The back panel is thinner than its two posts (1.9 to 2.2 against 1.85 to 2.25), which keeps
// their front and rear faces from lying in one plane.
std::vector<Mesh3ds> Chair()
{
    return {
        Part("座面", Colour{176, 126, 80}, {{{-2.25f, 4.3f, -2.25f}, {2.25f, 4.8f, 2.25f}}}),
        Part("腿", kWood, Legs(2.1f, 2.1f, 0.4f, 4.3f)),
        Part("靠背", kWood,
             {{{-2.1f, 4.8f, 1.85f}, {-1.7f, 9, 2.25f}},
              {{1.7f, 4.8f, 1.85f}, {2.1f, 9, 2.25f}},
              {{-2.1f, 7.2f, 1.9f}, {2.1f, 9, 2.2f}}}),
    };
}

// The quilt is wider than the mattress (7.5 against 7.2) and starts below its top, so it appears
// to hang over the sides and foot. Pillows and headboard are at +z.
std::vector<Mesh3ds> Bed()
{
    return {
        Part("床架", Colour{140, 96, 62}, {{{-7.5f, 0.8f, -10}, {7.5f, 3, 9.4f}}}),
        Part("腿", kDarkWood, Legs(7.3f, 9.6f, 0.6f, 0.8f)),
        Part("床垫", Colour{236, 234, 226}, {{{-7.2f, 3, -9.8f}, {7.2f, 5, 9.3f}}}),
        Part("被子", Colour{176, 86, 74}, {{{-7.5f, 3.6f, -10.1f}, {7.5f, 5.6f, 3.5f}}}),
        Part("枕头", Colour{250, 248, 240}, {{{-6.5f, 5, 5}, {-0.5f, 6.2f, 8.6f}}, {{0.5f, 5, 5}, {6.5f, 6.2f, 8.6f}}}),
        Part("床头板", Colour{104, 72, 48}, {{{-7.8f, 0, 9.4f}, {7.8f, 10, 10}}}),
    };
}

std::vector<Mesh3ds> PendantLamp()
{
    // Part makes only boxes, so the round shade gets its names and colour by hand. Both names are
    // set alike, as Part does.
    Mesh3ds shade;
    shade.objectName = shade.materialName = "灯罩";
    shade.red = 240;
    shade.green = 228;
    shade.blue = 196;
    AppendOpenFrustum(shade, {0, 0, 0}, 1.5f, 0.45f, 1.0f, 2.6f);
    return {
        Part("吊线", Colour{40, 40, 40}, {{{-0.05f, 2.6f, -0.05f}, {0.05f, 6, 0.05f}}}),
        shade,
        Part("灯泡", Colour{255, 250, 228}, {{{-0.4f, 1.0f, -0.4f}, {0.4f, 1.8f, 0.4f}}}),
    };
}

// A small deterministic noise in [0, 1) of a pixel and a seed.
float Noise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps by definition, so the same pixel and seed give the same value on
    // every run and the pictures can be reproduced.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u
                      + static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits divided by 65536 give at most 65535/65536, so 1 is never reached.
    return static_cast<float>(h & 0xFFFF) / 65536.0f;
}

std::uint8_t Channel(float value)
{
    // Without the clamp a bright value would wrap in the cast: 260 would become 4. The limits are
    // long because lround returns long and clamp needs a single type.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// A 24-bit Windows bitmap of size x size pixels, rows from the bottom as the format keeps them.
template <class Pixel>
std::string Bitmap(int size, Pixel pixel)
{
    const int row = size * 3;  // a multiple of 4 for the sizes used here
    // No row padding is written, so `size` must be a multiple of 4: 256 gives rows of 768 bytes,
    // but 130 would give 390 and shift every following row for a reader.
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * size);
    std::string bytes;
    const auto u16 = [&bytes](std::uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bytes += "BM";
    // The whole file: 14 bytes of file header, 40 of picture header, then the pixels. For size 256
    // that is 54 + 196608 = 196662.
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(size));
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    u32(static_cast<std::uint32_t>(size));
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Starting at the last row lets the pixel functions count y from the top.
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const Colour c = pixel(x, y);
            // The format stores blue first, then green and red.
            bytes.push_back(static_cast<char>(c.b));
            bytes.push_back(static_cast<char>(c.g));
            bytes.push_back(static_cast<char>(c.r));
        }
    }
    return bytes;
}

// Planks 32 pixels wide along x, each with its own shade, a fine grain and dark joints; the
// planks' end joints are staggered.
Colour WoodPixel(int x, int y)
{
    const int plank = y / 32;
    // Moves the end joint from plank to plank: plank 1 has offset 97 and its joint at x = 159,
    // plank 3 has 291 % 256 = 35 and its joint at x = 221.
    const int offset = (plank * 97) % 256;
    if (y % 32 == 0 || (x + offset) % 256 == 0)
        return {92, 62, 38};
    // Depends on the plank alone, so a whole plank has one shade, from 0.85 to just under 1.10.
    const float shade = 0.85f + 0.25f * Noise(plank, 0, 7);
    // Waves of at most 8 percent along x; the noise shifts them for each plank and the inner sine
    // bends them from row to row.
    const float grain = 0.08f * std::sin(static_cast<float>(x) * 0.11f + 6.0f * Noise(plank, 1, 3)
                                          + 2.5f * std::sin(static_cast<float>(y) * 0.35f + plank));
    const float fleck = 0.05f * (Noise(x, y, 11) - 0.5f);
    const float f = shade * (1.0f + grain + fleck);
    return {Channel(178 * f), Channel(128 * f), Channel(80 * f)};
}

// Two by two tiles of 128 pixels with 3-pixel joints.
Colour TilePixel(int x, int y)
{
    // Joints lie only on the left and top of each tile; the neighbouring tile, or the next copy of
    // the picture, closes the other two sides.
    if (x % 128 < 3 || y % 128 < 3)
        return {168, 163, 156};
    // Blocks of 4 by 4 pixels vary by up to 2 percent, and each whole tile by up to 1.5 percent.
    const float f = 1.0f + 0.04f * (Noise(x / 4, y / 4, 5) - 0.5f) + 0.03f * (Noise(x / 128, y / 128, 9) - 0.5f);
    return {Channel(226 * f), Channel(221 * f), Channel(210 * f)};
}

Colour PaintPixel(int x, int y)
{
    const float f = 1.0f + 0.025f * (Noise(x / 2, y / 2, 13) - 0.5f);
    return {Channel(240 * f), Channel(234 * f), Channel(222 * f)};
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // Checked before opening, since opening truncates: a model that failed to encode leaves an
    // existing file untouched.
    if (bytes.empty())
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<Mesh3ds>>> SampleModels()
{
    return {
        {"木门.3ds", Door()},      {"推拉窗.3ds", Window()},   {"沙发.3ds", Sofa()},
        {"茶几.3ds", CoffeeTable()}, {"餐桌.3ds", DiningTable()}, {"餐椅.3ds", Chair()},
        {"双人床.3ds", Bed()},     {"吊灯.3ds", PendantLamp()},
    };
}

std::vector<std::pair<std::string, std::vector<Mesh3ds>>> BuildingModels()
{
    std::vector<std::pair<std::string, std::vector<Mesh3ds>>> models{
        {"单开门.3ds", Door()},        {"双开门.3ds", DoubleDoor()}, {"推拉门.3ds", SlidingDoor()},
        {"平开窗.3ds", Window()},      {"落地窗.3ds", FloorWindow()},
    };
    for (auto& model : MoreOpeningModels())
        models.push_back(std::move(model));
    return models;
}

std::vector<MediaFile> SamplePictures()
{
    // 256 holds eight whole planks and two tiles each way; a size that cuts a plank or tile would
    // show at the seams.
    return {{"floorwood.bmp", Bitmap(256, WoodPixel)},
            {"floortile.bmp", Bitmap(256, TilePixel)},
            {"wallpaint.bmp", Bitmap(128, PaintPixel)}};
}

bool WriteSampleFiles(const std::filesystem::path& models, const std::filesystem::path& media)
{
    // Files written before a failure stay on disk; nothing is rolled back.
    for (const auto& [name, parts] : SampleModels()) {
        if (!WriteBytes(models / name, Encode3ds(parts)))
            return false;
    }
    // `models` must not end in a separator: "a/models" gives "a/buildings", but "a/models/" would
    // give "a/models/buildings".
    const std::filesystem::path buildings = models.parent_path() / "buildings";
    std::error_code error;
    std::filesystem::create_directories(buildings, error);
    // The error code is tested rather than the return value, which is also false when the folder
    // already exists.
    if (error)
        return false;
    for (const auto& [name, parts] : BuildingModels()) {
        if (!WriteBytes(buildings / name, Encode3ds(parts)))
            return false;
    }
    for (const MediaFile& picture : SamplePictures()) {
        if (!WriteBytes(media / picture.name, picture.bytes))
            return false;
    }
    return true;
}

}  // namespace mkmedia
