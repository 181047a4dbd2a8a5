// Geometry of the curtain bodies.
#include "CurtainModels.h"

#include "MeshShapes.h"

namespace mkmedia {

namespace {

constexpr float Width = 24.0F;
constexpr float Height = 26.0F;
constexpr float Depth = 1.0F;
constexpr int Pleats = 24;

Mesh3ds Fabric(const char* name)
{
    Mesh3ds mesh;
    mesh.objectName = name;
    mesh.materialName = "米色布艺";
    mesh.red = 214;
    mesh.green = 196;
    mesh.blue = 160;
    return mesh;
}

// Pleats across [x0, x1) from the floor to `top`, every other one standing forward.
void AppendPleats(Mesh3ds& mesh, float x0, float x1, int count, float bottom, float top)
{
    const float step = (x1 - x0) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float front = i % 2 == 0 ? Depth : Depth * 0.5F;
        const float x = x0 + step * static_cast<float>(i);
        AppendBox(mesh, {x, bottom, 0.0F}, {x + step, top, front});
    }
}

}  // namespace

std::vector<std::pair<std::string, Mesh3ds>> CurtainModels()
{
    Mesh3ds closed = Fabric("帘身");
    AppendPleats(closed, 0.0F, Width, Pleats, 0.0F, Height);

    Mesh3ds tied = Fabric("挽起帘身");
    constexpr float side = 3.6F;
    constexpr float tie = 10.0F;
    constexpr float band = 2.0F;
    // Below the tie each panel hangs gathered to half its width; above it, full width.
    for (const float x0 : {0.0F, Width - side}) {
        const float inner = x0 == 0.0F ? 0.0F : side / 2;
        AppendPleats(tied, x0 + inner, x0 + inner + side / 2, 3, 0.0F, tie);
        AppendPleats(tied, x0, x0 + side, 6, tie, Height - band);
        AppendBox(tied, {x0, tie - 0.2F, 0.0F}, {x0 + side, tie, Depth * 1.2F});
    }
    // The lace valance: a band with scallops hanging from its lower edge.
    AppendBox(tied, {0.0F, Height - band, 0.0F}, {Width, Height, Depth});
    for (int i = 0; i < Pleats; ++i) {
        const float x = static_cast<float>(i) * (Width / Pleats);
        AppendBox(tied, {x + 0.2F, Height - band - 0.6F, 0.0F}, {x + 0.8F, Height - band, Depth * 0.8F});
    }

    std::vector<std::pair<std::string, Mesh3ds>> models;
    models.emplace_back("帘身.3ds", std::move(closed));
    models.emplace_back("挽起帘身(带花边).3ds", std::move(tied));
    return models;
}

bool WriteCurtainModels(const std::filesystem::path& folder)
{
    for (const auto& [name, mesh] : CurtainModels()) {
        if (!Write3dsFile(folder / std::filesystem::u8path(name), mesh))
            return false;
    }
    return true;
}

}  // namespace mkmedia
