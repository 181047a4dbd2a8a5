// Every part of every bundled model lights itself in a scene, through its material file: a
// lamp's glowing part by its whole colour, any other part by a third of it, as the program
// lights a colour put on a material; by day a room's main light reaches its edges faintly, and
// a part turned from it drew black. The model's own material lines, which the model preview
// shows under its full light, keep plain parts unlit by themselves.
#include "tools/mkpalette/FurnitureCatalogue.h"
#include "tools/mkpalette/FurnitureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace mkpalette;

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        items.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

// The diffuse and emissive fields (2 and 3) of each material record, as 0xAARRGGBB.
struct Lighting {
    std::uint32_t diffuse = 0;
    std::uint32_t emissive = 0;
};

Lighting LightingOf(const std::string& record)
{
    const std::vector<std::string> fields = Split(record, ',');
    EXPECT_GE(fields.size(), 4u) << record;
    if (fields.size() < 4)
        return {};
    return {static_cast<std::uint32_t>(std::stoul(fields[2])), static_cast<std::uint32_t>(std::stoul(fields[3]))};
}

std::uint32_t Third(std::uint32_t colour)
{
    const auto channel = [colour](int shift) { return ((colour >> shift) & 0xFFu) / 3 << shift; };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

TEST(FurnitureFiles, PlainPartsLightThemselvesInTheSceneAndLampsEverywhere)
{
    int parts = 0;
    for (const FurniturePiece& piece : FurnitureCatalogue()) {
        SCOPED_TRACE(piece.name);
        const FurnitureModel model = BuildShape(piece.shape, piece.size, piece.main, piece.trim, piece.count);
        std::vector<std::string> names;
        for (const mkmedia::Mesh3ds& part : model.Parts())
            if (!part.indices.empty())
                names.push_back(part.materialName);

        std::vector<std::string> fileRecords = Split(MaterialFileText(model.Parts(), model.GlowingParts()), ';');
        fileRecords.erase(fileRecords.begin());  // the head
        std::vector<std::string> meshRecords;
        for (const std::string& line : Split(MeshText(model.Parts(), model.GlowingParts()), '\n'))
            if (line.starts_with("#smaterial="))
                meshRecords.push_back(line.substr(line.find('=') + 1));
        ASSERT_EQ(fileRecords.size(), names.size());
        ASSERT_EQ(meshRecords.size(), names.size());

        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const bool glows = std::ranges::find(model.GlowingParts(), names[i]) != model.GlowingParts().end();
            const Lighting scene = LightingOf(fileRecords[i]);
            EXPECT_EQ(scene.emissive, glows ? scene.diffuse : Third(scene.diffuse)) << fileRecords[i];
            const Lighting own = LightingOf(meshRecords[i]);
            EXPECT_EQ(own.emissive, glows ? own.diffuse : 0u) << meshRecords[i];
            ++parts;
        }
    }
    EXPECT_GT(parts, 100);
}

}  // namespace
