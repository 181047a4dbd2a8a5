// Geometry of the cabinet library's models.
#include "CabinetModels.h"

#include "MeshShapes.h"

namespace mkmedia {

std::vector<std::pair<std::string, Mesh3ds>> CabinetModels()
{
    Mesh3ds handle;
    handle.objectName = "handle";
    handle.materialName = "brushed steel";
    handle.red = 190;
    handle.green = 192;
    handle.blue = 196;
    AppendBox(handle, {0.0F, 0.0F, 0.2F}, {1.5F, 0.1F, 0.3F});
    // Posts centred 11 mm in from each end, 128 mm apart, 10 mm square.
    AppendBox(handle, {0.06F, 0.0F, 0.0F}, {0.16F, 0.1F, 0.2F});
    AppendBox(handle, {1.34F, 0.0F, 0.0F}, {1.44F, 0.1F, 0.2F});
    return {{"拉手.3ds", std::move(handle)}};
}

bool WriteCabinetModels(const std::filesystem::path& folder)
{
    for (const auto& [name, mesh] : CabinetModels()) {
        if (!Write3dsFile(folder / std::filesystem::u8path(name), mesh))
            return false;
    }
    return true;
}

}  // namespace mkmedia
