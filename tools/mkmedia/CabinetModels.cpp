// Geometry of the cabinet library's models.
#include "CabinetModels.h"

#include "MeshShapes.h"

namespace mkmedia {

std::vector<std::pair<std::string, Mesh3ds>> CabinetModels()
{
    Mesh3ds handle;
    handle.objectName = "拉手";
    handle.materialName = "拉丝钢";
    handle.red = 190;
    handle.green = 192;
    handle.blue = 196;
    AppendBox(handle, {0.0F, 0.0F, 0.2F}, {1.5F, 0.1F, 0.3F});
    // Posts centred 11 mm in from each end, 128 mm apart, 10 mm square.
    AppendBox(handle, {0.06F, 0.0F, 0.0F}, {0.16F, 0.1F, 0.2F});
    AppendBox(handle, {1.34F, 0.0F, 0.0F}, {1.44F, 0.1F, 0.2F});

    Mesh3ds rail;
    rail.objectName = "挂衣杆";
    rail.materialName = "镀铬";
    rail.red = 200;
    rail.green = 202;
    rail.blue = 206;
    AppendBox(rail, {0.0F, 0.0F, 0.0F}, {8.0F, 0.25F, 0.25F});
    // End brackets, 5 mm thick, rising 35 mm above the tube to the fixing.
    AppendBox(rail, {0.0F, 0.0F, 0.0F}, {0.05F, 0.6F, 0.25F});
    AppendBox(rail, {7.95F, 0.0F, 0.0F}, {8.0F, 0.6F, 0.25F});

    Mesh3ds storage;
    storage.objectName = "收纳盒";
    storage.materialName = "灰色布艺";
    storage.red = 150;
    storage.green = 146;
    storage.blue = 140;
    // Open at the top: a 10 mm bottom and four 10 mm walls.
    AppendBox(storage, {0.0F, 0.0F, 0.0F}, {4.0F, 0.1F, 3.5F});
    AppendBox(storage, {0.0F, 0.1F, 0.0F}, {4.0F, 2.0F, 0.1F});
    AppendBox(storage, {0.0F, 0.1F, 3.4F}, {4.0F, 2.0F, 3.5F});
    AppendBox(storage, {0.0F, 0.1F, 0.1F}, {0.1F, 2.0F, 3.4F});
    AppendBox(storage, {3.9F, 0.1F, 0.1F}, {4.0F, 2.0F, 3.4F});

    Mesh3ds ceilingBoard;
    ceilingBoard.objectName = "吊顶板";
    ceilingBoard.materialName = "白色石膏板";
    ceilingBoard.red = 236;
    ceilingBoard.green = 234;
    ceilingBoard.blue = 228;
    // A 600 mm square board, 12 mm thick, with a 10 mm rim standing down along its edges.
    AppendBox(ceilingBoard, {0.0F, 0.0F, 0.0F}, {6.0F, 0.12F, 6.0F});
    AppendBox(ceilingBoard, {0.0F, -0.1F, 0.0F}, {6.0F, 0.0F, 0.1F});
    AppendBox(ceilingBoard, {0.0F, -0.1F, 5.9F}, {6.0F, 0.0F, 6.0F});

    std::vector<std::pair<std::string, Mesh3ds>> models;
    models.emplace_back("拉手.3ds", std::move(handle));
    models.emplace_back("挂衣杆.3ds", std::move(rail));
    models.emplace_back("收纳盒.3ds", std::move(storage));
    models.emplace_back("吊顶板.3ds", std::move(ceilingBoard));
    return models;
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
