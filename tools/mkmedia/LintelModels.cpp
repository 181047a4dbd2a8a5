// Geometry and mesh text of the carved lintels.
#include "LintelModels.h"

#include "MeshShapes.h"

#include "platform/text/Numbers.h"

#include <cstdint>
#include <fstream>

namespace mkmedia {
namespace {

// A lintel `width` scene units wide with `rosettes` raised squares spread evenly along its front
// and a moulded rail along its top.
Mesh3ds Lintel(float width, int rosettes)
{
    Mesh3ds mesh;
    mesh.objectName = "楣板雕花";
    mesh.materialName = "实木";
    mesh.red = 150;
    mesh.green = 98;
    mesh.blue = 56;
    constexpr float Depth = 0.18F;
    constexpr float Height = 1.5F;
    AppendBox(mesh, {0.0F, 0.0F, 0.0F}, {width, Height, Depth});
    // The rail: 20 mm high, standing 10 mm proud of the board.
    AppendBox(mesh, {0.0F, Height - 0.2F, Depth}, {width, Height, Depth + 0.1F});
    const float pitch = width / static_cast<float>(rosettes);
    for (int i = 0; i < rosettes; ++i) {
        const float centre = pitch * (static_cast<float>(i) + 0.5F);
        AppendBox(mesh, {centre - 0.35F, 0.25F, Depth}, {centre + 0.35F, 0.95F, Depth + 0.08F});
        AppendBox(mesh, {centre - 0.15F, 0.45F, Depth + 0.08F}, {centre + 0.15F, 0.75F, Depth + 0.14F});
    }
    return mesh;
}

std::string Number(float value)
{
    return platform::text::FormatG(static_cast<double>(value));
}

}  // namespace

std::vector<std::pair<std::string, Mesh3ds>> LintelModels()
{
    std::vector<std::pair<std::string, Mesh3ds>> models;
    models.emplace_back("眉板实木单女房雕花一区.c3d", Lintel(6.5F, 2));
    models.emplace_back("眉板实木单女房雕花一区半.c3d", Lintel(9.6F, 3));
    models.emplace_back("眉板实木单女房雕花.c3d", Lintel(18.0F, 6));
    return models;
}

std::string EncodeMeshText(const Mesh3ds& mesh)
{
    const auto colour = [&mesh](double scale) {
        const auto channel = [scale](std::uint8_t c) { return static_cast<std::uint32_t>(c * scale); };
        return std::to_string(0xFF000000U | channel(mesh.red) << 16U | channel(mesh.green) << 8U | channel(mesh.blue));
    };
    // Tile 1 x 1, diffuse, no emission, opaque, no picture, shadow cast, ambient and specular.
    std::string text = "#smaterial=1,1," + colour(1.0) + ",0,0,,1,0,0,0,10," + colour(0.6) + "," + colour(0.2) + "\r\n";
    text += "PointsPolygons [";
    for (std::size_t i = 0; i < mesh.indices.size() / 3; ++i)
        text += " 3";
    text += " ] [";
    for (const std::uint16_t index : mesh.indices)
        text += " " + std::to_string(index);
    text += " ] \"P\" [";
    for (const Vertex3ds& v : mesh.vertices)
        text += " " + Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
    text += " ] \"st\" [";
    for (const Vertex3ds& v : mesh.vertices)
        text += " " + Number(v.u) + " " + Number(v.v);
    text += " ]\r\n";
    return text;
}

bool WriteLintelModels(const std::filesystem::path& folder)
{
    for (const auto& [name, mesh] : LintelModels()) {
        std::ofstream out(folder / std::filesystem::u8path(name), std::ios::binary);
        out << EncodeMeshText(mesh);
        if (!out.flush())
            return false;
    }
    return true;
}

}  // namespace mkmedia
