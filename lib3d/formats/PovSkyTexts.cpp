#include "lib3d/formats/PovSkyTexts.h"

#include "lib3d/formats/PovObjectTexts.h"
#include "lib3d/records/NumberText.h"

#include <array>

namespace lib3d {
namespace {

// A corner of the unit sky box and the corner of the picture the engine puts there (0 or 1;
// v = 0 is the picture's top row).
struct SkyCorner {
    float x, y, z;
    float u, v;
};

// Four corners to a face, in the engine's order: front (z -1), the side at x +1, back (z +1), the
// side at x -1, top, bottom. The sides stand upright; the top and the bottom are turned so that
// the picture's top lies towards -x over the camera and towards +x under it.
constexpr std::array<SkyCorner, 24> SkyCorners{{
    {-1, -1, -1, 1, 1}, {1, -1, -1, 0, 1}, {1, 1, -1, 0, 0}, {-1, 1, -1, 1, 0},
    {1, -1, -1, 1, 1},  {1, -1, 1, 0, 1},  {1, 1, 1, 0, 0},  {1, 1, -1, 1, 0},
    {1, -1, 1, 1, 1},   {-1, -1, 1, 0, 1}, {-1, 1, 1, 0, 0}, {1, 1, 1, 1, 0},
    {-1, -1, 1, 1, 1},  {-1, -1, -1, 0, 1}, {-1, 1, -1, 0, 0}, {-1, 1, 1, 1, 0},
    {1, 1, -1, 1, 1},   {1, 1, 1, 0, 1},   {-1, 1, 1, 0, 0}, {-1, 1, -1, 1, 0},
    {1, -1, 1, 0, 0},   {1, -1, -1, 1, 0}, {-1, -1, -1, 1, 1}, {-1, -1, 1, 0, 1},
}};

constexpr std::string_view SkyPictureFinish = "finish{ambient 1 diffuse 0}}\n  no_shadow\n  no_radiosity\n";

}  // namespace

std::string PovSkyCubeText(std::string_view pictureFile, irr::u32 pictureWidth, const irr::core::vector3df& centre,
                           float halfSize)
{
    // The engine keeps the picture's outer texels out of the filter so that the edges meet.
    const float inset = pictureWidth > 0 ? 1.0f / (static_cast<float>(pictureWidth) * 1.5f) : 0.0f;
    const auto along = [inset](float share) { return inset + share * (1.0f - 2.0f * inset); };
    std::string vertices, uvs;
    for (std::size_t i = 0; i < SkyCorners.size(); ++i) {
        const SkyCorner& c = SkyCorners[i];
        const char* end = i + 1 < SkyCorners.size() ? ",\n  " : "\n  ";
        vertices += PovVec3({c.x, c.y, c.z}) + end;
        // The ray tracer's picture has v = 0 at its bottom row.
        uvs += "<" + PovNumber(along(c.u)) + "," + PovNumber(1.0f - along(c.v)) + ">" + end;
    }
    std::string faces;
    for (int f = 0; f < 6; ++f) {
        const std::string a = IntToText(4 * f), b = IntToText(4 * f + 1), c = IntToText(4 * f + 2),
                          d = IntToText(4 * f + 3);
        faces += "<" + a + "," + b + "," + c + ">,<" + a + "," + c + "," + d + ">" + (f < 5 ? ",\n  " : "\n  ");
    }
    return "object{\nmesh2 {\nvertex_vectors{\n  24,\n  " + vertices + "}\nuv_vectors{\n  24,\n  " + uvs
        + "}\nface_indices{\n  12,\n  " + faces + "}\n}\ntexture{\nuv_mapping " + PovFramePicturePigment(pictureFile)
        + "\n" + std::string(SkyPictureFinish) + "scale " + PovNumber(halfSize) + "\ntranslate " + PovVec3(centre)
        + "\n}\n";
}

std::string PovFramePicturePigment(std::string_view pictureFile)
{
    return "pigment{image_map{" + PovImageType(pictureFile) + " \"" + std::string(pictureFile) + "\" interpolate 2}}";
}

std::string PovColourPigment(irr::u32 colour)
{
    return "pigment{color rgb <" + PovNumber(((colour >> 16) & 0xFF) / 255.0) + ","
        + PovNumber(((colour >> 8) & 0xFF) / 255.0) + "," + PovNumber((colour & 0xFF) / 255.0) + ">}";
}

std::string PovFrameBackdropText(const PovBackdropCamera& camera, std::string_view pigment, double depth)
{
    // The frame's axes as the ray tracer makes them from the camera's sky and look_at.
    irr::core::vector3df forward = camera.target - camera.position;
    if (forward.getLengthSQ() == 0.0f)
        forward.set(0, 0, 1);
    forward.normalize();
    irr::core::vector3df right = camera.up.crossProduct(forward);
    if (right.getLengthSQ() == 0.0f)
        right = irr::core::vector3df(0, 0, 1).crossProduct(forward);
    if (right.getLengthSQ() == 0.0f)
        right.set(1, 0, 0);
    right.normalize();
    const irr::core::vector3df up = forward.crossProduct(right);
    const irr::core::vector3df centre = camera.position + forward * static_cast<float>(depth);

    // The frame's half extents at that depth, in the terms the camera is written in, and a
    // little more so that no edge pixel misses it.
    const std::string halfWidth = PovNumber(camera.halfWidth);
    const std::string halfHeight = PovNumber(camera.halfHeight);
    std::string across, down;
    if (camera.parallel) {
        across = "max(" + halfWidth + "," + halfHeight + "*image_width/image_height)";
        down = "max(" + halfHeight + "," + halfWidth + "*image_height/image_width)";
    } else {
        const std::string tangent = "max(" + halfWidth + "," + halfHeight + "*image_width/image_height)";
        across = PovNumber(depth) + "*" + tangent;
        down = PovNumber(depth) + "*" + tangent + "*image_height/image_width";
    }
    const auto row = [](const irr::core::vector3df& v) {
        return PovNumber(v.X) + "," + PovNumber(v.Y) + "," + PovNumber(v.Z);
    };
    return "polygon{5, <0,0>,<1,0>,<1,1>,<0,1>,<0,0>\n  texture{" + std::string(pigment) + "\n"
        + std::string(SkyPictureFinish) + "translate <-0.5,-0.5,0>\nscale <2.02*" + across + ",2.02*" + down
        + ",1>\nmatrix <" + row(right) + ", " + row(up) + ", " + row(forward) + ", " + row(centre) + ">\n}\n";
}

}  // namespace lib3d
