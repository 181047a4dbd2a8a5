// mesh_file_seeds <folder>: writes the fuzz target's seed files: a file of each body layout, with
// two-coordinate buffers and records, and a few damaged ones.
#include "tests/lib3d/formats/MeshFileFixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace lib3d::test;

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mesh_file_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    FixtureBuffer twoCoords = FanBuffer(5, 1, true);
    twoCoords.record = std::string(584, 'a');
    FixtureBuffer standard = FanBuffer(4);
    standard.record = std::string(584, 'b');
    for (const int version : {0, 2, 3, 4, 11}) {
        FixtureBuffer first = version >= 2 ? twoCoords : FanBuffer(5, 1);
        FixtureBuffer second = standard;
        if (version == 11) {
            first.record = std::string(724, 'e');
            second.record = std::string(724, 'f');
        }
        Write(folder, "v" + std::to_string(version) + ".c3d",
              MeshFile(static_cast<std::uint8_t>(version), {first, second}));
    }
    Write(folder, "v4.z3d", MeshFile(4, {standard}, kZ3dMagic, "QUVA.Z3D"));
    FixtureBuffer pastVertices = FanBuffer(4);
    pastVertices.indices[2] = 9;
    Write(folder, "index.c3d", MeshFile(2, {pastVertices}));
    Write(folder, "counts.c3d", FileBytes().Header(kC3dMagic, "QUVA.C3D", 4, 1).U32(0xFFFFFFF).U32(3).U32(1).bytes);
    return 0;
}
