// Geometry of the media models and the shadow pictures.
#include "MediaModels.h"

#include "MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace mkmedia {
namespace {

// A square of `size` at y = 0 centred on the origin, facing up; u along x, v along -z.
Mesh3ds Plane(float size)
{
    Mesh3ds mesh;
    const float h = size / 2;
    // The corners already wind the right way for +y, so AddFace leaves their order alone and u and
    // v keep their directions.
    AddFace(mesh, {{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}}, {0, 1, 0});
    return mesh;
}

// A bar along x from -length/2 to length/2 whose section is the triangle (z, y) of `section`,
// listed in any order.
Mesh3ds Prism(float length, const Point (&section)[3])
{
    Mesh3ds mesh;
    const float h = length / 2;
    // The mean of the three corners lies inside the triangle, so the way from it to the middle of
    // an edge points out of the bar. That is what lets the section be listed in either direction.
    const Point centre{0, (section[0].y + section[1].y + section[2].y) / 3,
                       (section[0].z + section[1].z + section[2].z) / 3};
    for (int i = 0; i < 3; ++i) {
        const Point a = section[i];
        const Point b = section[(i + 1) % 3];
        const Point middle{0, (a.y + b.y) / 2, (a.z + b.z) / 2};
        // With the crown section the centre is at y = -2/3; the edge from z = -1 to 1 has its
        // middle at y = 0, which gives (0, 2/3, 0), an upward face.
        AddFace(mesh, {{-h, a.y, a.z}, {h, a.y, a.z}, {h, b.y, b.z}, {-h, b.y, b.z}}, middle - centre);
    }
    AddFace(mesh, {{h, section[0].y, section[0].z}, {h, section[1].y, section[1].z}, {h, section[2].y, section[2].z}},
            {1, 0, 0});
    AddFace(mesh,
            {{-h, section[0].y, section[0].z}, {-h, section[1].y, section[1].z}, {-h, section[2].y, section[2].z}},
            {-1, 0, 0});
    return mesh;
}

// Takes the mesh by value, so a temporary can be passed straight in; object and material get the
// same name.
Mesh3ds Named(Mesh3ds mesh, const std::string& name)
{
    mesh.objectName = name;
    mesh.materialName = name;
    return mesh;
}

// A 32-bit uncompressed Targa picture, rows from the top, its alpha from `alpha` (0 to 1).
template <class Alpha>
std::string Targa(int size, Alpha alpha)
{
    // The header bytes not set below stay zero: no identification text, no colour map, origin at
    // 0. Width and height are stored low byte first in two bytes each, so `size` must stay below
    // 65536.
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(size & 0xFF);
    bytes[13] = static_cast<char>(size >> 8);
    bytes[14] = static_cast<char>(size & 0xFF);
    bytes[15] = static_cast<char>(size >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, first row at the top
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Pixel centres from -1 to 1 across the picture.
            const float x = (2.0f * static_cast<float>(column) + 1.0f) / static_cast<float>(size) - 1.0f;
            // Sampling at pixel centres keeps the picture symmetric: for size 64 the first column
            // gives 1/64 - 1 = -0.984 and the last one 0.984.
            const float y = (2.0f * static_cast<float>(row) + 1.0f) / static_cast<float>(size) - 1.0f;
            const float a = std::clamp(alpha(x, y), 0.0f, 1.0f);
            bytes.append(3, '\0');  // blue, green, red
            // Full alpha is stored as 160 of 255, so even the middle of a shadow lets some of the
            // floor show through.
            bytes.push_back(static_cast<char>(std::lround(a * 160.0f)));
        }
    }
    return bytes;
}

// Rises from 0 at `from` to 1 at `to`, flat at both ends so that a fade has no visible edge;
// `from` and `to` must differ. From 0.6 to 1, the value 0.7 gives t = 0.25 and 0.156, so a shadow
// there has 0.844 x 160 = 135 as its alpha.
float SmoothStep(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::vector<std::pair<std::string, Mesh3ds>> RoomShellModels()
{
    // Only y and z of these points count, as Prism sets x itself: the flat side lies at y = 0 and
    // the tip at y = -2.
    const Point crownSection[3] = {{0, 0, -1}, {0, 0, 1}, {0, -2, 0}};
    return {
        {"floorplane.3ds", Named(Plane(100), "floorplane")},
        {"topplane.3ds", Named(Plane(100), "topplane")},
        {"shadow.3ds", Named(Plane(100), "shadow")},
        {"wall.3ds", Named(Box({-50, 0, 0}, {50, 30, 1.2f}), "wall")},
        {"walltop.3ds", Named(Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}), "walltop")},
        {"wallbt.3ds", Named(Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}), "wallbt")},
        {"wallside.3ds", Named(Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}), "wallside")},
        {"tjline.3ds", Named(Box({-50, 0, -0.1f}, {50, 1, 0.1f}), "tjline")},
        {"thline.3ds", Named(Prism(100, crownSection), "thline")},
    };
}

std::vector<std::pair<std::string, Mesh3ds>> PlanKindModels()
{
    std::vector<std::pair<std::string, Mesh3ds>> models;
    // The kinds share one box and differ only in the file name, so a further kind needs just its
    // name in this list.
    for (const char* kind : {"吊顶模块", "充填矩形", "射灯", "筒灯", "方柱", "梁", "直墙", "阳台"})
        models.push_back({std::string(kind) + ".3ds", Named(Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}), "plankind")});
    return models;
}

std::pair<std::string, Mesh3ds> PicturePanelModel()
{
    Mesh3ds mesh;
    // The corners start at the top left as seen from -z, so v runs downwards and the picture
    // stands upright.
    AddFace(mesh, {{-5, 10, 0}, {5, 10, 0}, {5, 0, 0}, {-5, 0, 0}}, {0, 0, -1});
    return {"alpha.3ds", Named(std::move(mesh), "alpha")};
}

std::vector<MediaFile> ShadowPictures()
{
    constexpr int size = 64;
    // Full inside, fading out over the outer fifth of the picture.
    const auto rectangle = [](float x, float y) {
        // The larger of the two distances gives square outlines; the fade from 0.6 to 1 takes 0.4
        // of a picture 2 wide, a fifth at each edge.
        return 1.0f - SmoothStep(0.6f, 1.0f, std::max(std::fabs(x), std::fabs(y)));
    };
    // The distance from the middle gives round outlines; the corners lie beyond 1, where the clamp
    // makes them fully clear.
    const auto disc = [](float x, float y) { return 1.0f - SmoothStep(0.6f, 1.0f, std::hypot(x, y)); };
    return {{"shadow.tga", Targa(size, rectangle)}, {"shadowc.tga", Targa(size, disc)}};
}

std::vector<MediaFile> MediaFiles()
{
    std::vector<MediaFile> files;
    for (const auto& [name, mesh] : RoomShellModels())
        files.push_back({name, Encode3ds(mesh)});
    for (const auto& [name, mesh] : PlanKindModels())
        files.push_back({name, Encode3ds(mesh)});
    const auto [panelName, panel] = PicturePanelModel();
    files.push_back({panelName, Encode3ds(panel)});
    for (MediaFile& picture : ShadowPictures())
        files.push_back(std::move(picture));
    return files;
}

bool WriteMediaFiles(const std::filesystem::path& folder)
{
    // The first failure ends the loop, and files written before it stay in the folder. An entry
    // without bytes is refused before its file is opened, so an existing file of that name is not
    // emptied.
    for (const MediaFile& file : MediaFiles()) {
        if (file.bytes.empty())
            return false;
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out)
            return false;
    }
    return true;
}

}  // namespace mkmedia
