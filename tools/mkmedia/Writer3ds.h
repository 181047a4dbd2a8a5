// A small writer of 3D Studio (.3ds) files: objects of triangles with one plain-coloured material
// each, enough for the media and sample models. Irrlicht reads .3ds but cannot write it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// A vertex in the engine's axes: y up, left-handed; scene units of 100 mm.
struct Vertex3ds {
    float x = 0;
    float y = 0;
    float z = 0;
    float u = 0;
    float v = 0;
};

// Triangles in the engine's axes, each clockwise seen from the side it faces (the engine's front
// face), indices into `vertices`. At most 65,535 vertices and faces: the format counts in 16 bits.
// Names are UTF-8; the file holds them in GBK.
struct Mesh3ds {
    std::string objectName = "object";
    std::string materialName = "material";
    std::uint8_t red = 255;  // diffuse and ambient colour
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t transparency = 0;  // percent; glass lets the view through
    std::vector<Vertex3ds> vertices;
    std::vector<std::uint16_t> indices;
};

// The file's bytes. The format keeps z up, right-handed, counter-clockwise faces and v from the
// picture's bottom: positions are written (x, z, y), each face with its second and third corner
// exchanged and v as 1 - v, which is exactly what Irrlicht's loader undoes. Empty for a mesh the
// format cannot hold (too many vertices or faces, an index past the vertices, a name GBK cannot
// spell).
[[nodiscard]] std::string Encode3ds(const Mesh3ds& mesh);

// A file of several objects, each with its own material (names must differ); the loader makes
// one mesh buffer per material. Empty when one part cannot be encoded.
[[nodiscard]] std::string Encode3ds(const std::vector<Mesh3ds>& parts);

// Writes Encode3ds to the file; false when the mesh cannot be encoded or the file not written.
[[nodiscard]] bool Write3dsFile(const std::filesystem::path& file, const Mesh3ds& mesh);

}  // namespace mkmedia
