// Geometry of the cabinet library's models.
#include "CabinetModels.h"

#include "MeshShapes.h"

#include <initializer_list>
#include <system_error>

namespace mkmedia {

// Builds small furniture and fitting meshes from axis-aligned boxes and writes each to its own 3ds
// file. CabinetModels and ConnectorModels return pairs of file name and mesh, and
// WriteCabinetModels goes through both lists, the second into a subfolder. Each box is given by
// its lowest and highest corner in units of 100 mm, so 0.1 is 10 mm. A new model needs only
// another entry in one of the lists.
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
    // Post centres lie at x = 0.11 and 1.39, and their difference of 1.28 is the 128 mm hole
    // spacing; move both posts together to keep it.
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
    // Starts at 8.0 - 0.05, so the bracket ends flush with the tube; a new rail length must change
    // both.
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
    // The side walls run only from z = 0.1 to 3.4, between the two full-width walls, so the
    // corners are not filled twice.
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
    // The rim strips follow the two edges at low and high z and hang below y = 0, so the board's
    // underside stays at y = 0 and the model reaches down to -0.1.
    AppendBox(ceilingBoard, {0.0F, -0.1F, 0.0F}, {6.0F, 0.0F, 0.1F});
    AppendBox(ceilingBoard, {0.0F, -0.1F, 5.9F}, {6.0F, 0.0F, 6.0F});

    Mesh3ds cap;
    cap.objectName = "柱头";
    cap.materialName = "白色混油";
    cap.red = 240;
    cap.green = 236;
    cap.blue = 226;
    // A plinth 10 mm high, a neck set in 5 mm all round, and a crown as wide as the plinth.
    AppendBox(cap, {0.0F, 0.0F, 0.0F}, {0.6F, 0.1F, 0.5F});
    // The neck keeps the z = 0 face, so that side is flat from plinth to crown, and is set in on
    // the other three.
    AppendBox(cap, {0.05F, 0.1F, 0.0F}, {0.55F, 0.7F, 0.45F});
    AppendBox(cap, {0.0F, 0.7F, 0.0F}, {0.6F, 0.9F, 0.5F});

    std::vector<std::pair<std::string, Mesh3ds>> models;
    // The meshes are moved into the list, so the local ones must not be read after this.
    models.emplace_back("拉手.3ds", std::move(handle));
    models.emplace_back("挂衣杆.3ds", std::move(rail));
    models.emplace_back("收纳盒.3ds", std::move(storage));
    models.emplace_back("吊顶板.3ds", std::move(ceilingBoard));
    models.emplace_back("柱头.3ds", std::move(cap));
    return models;
}

namespace {

// A fitting in zinc grey, its boxes given as (min, max) pairs.
Mesh3ds Fitting(const char* name, std::initializer_list<std::pair<Point, Point>> boxes)
{
    // Object and material fields are filled here once, so the fittings differ only in name and
    // boxes.
    Mesh3ds mesh;
    mesh.objectName = name;
    mesh.materialName = "锌合金";
    mesh.red = 168;
    mesh.green = 170;
    mesh.blue = 174;
    for (const auto& [min, max] : boxes)
        AppendBox(mesh, min, max);
    return mesh;
}

}  // namespace

std::vector<std::pair<std::string, Mesh3ds>> ConnectorModels()
{
    std::vector<std::pair<std::string, Mesh3ds>> models;
    // The cam is centred on the origin, the hole point, and the bolt starts at its face: x from
    // 0.075 to 0.375 is 30 mm.
    models.emplace_back("三合一.3ds", Fitting("三合一", {{{-0.075F, -0.07F, -0.075F}, {0.075F, 0.07F, 0.075F}},
                                                       {{0.075F, -0.04F, -0.04F}, {0.375F, 0.04F, 0.04F}}}));
    models.emplace_back("木榫.3ds", Fitting("木榫", {{{-0.15F, -0.04F, -0.04F}, {0.15F, 0.04F, 0.04F}}}));
    // The rest is a plate 2 mm thick starting at the middle of the 12 mm pin.
    models.emplace_back("层板托.3ds", Fitting("层板托", {{{-0.06F, -0.025F, -0.025F}, {0.06F, 0.025F, 0.025F}},
                                                       {{0.0F, -0.05F, -0.05F}, {0.02F, 0.05F, 0.05F}}}));
    models.emplace_back("门铰.3ds", Fitting("门铰", {{{-0.175F, -0.065F, -0.175F}, {0.175F, 0.065F, 0.175F}},
                                                   {{0.175F, -0.05F, -0.075F}, {0.675F, 0.05F, 0.075F}}}));
    // The cams are centred on the rod's ends at x = -0.3 and 0.3, so the model is 75 mm long over
    // all while the rod is 60 mm.
    models.emplace_back("双头连杆.3ds", Fitting("双头连杆", {{{-0.3F, -0.04F, -0.04F}, {0.3F, 0.04F, 0.04F}},
                                                         {{-0.375F, -0.07F, -0.075F}, {-0.225F, 0.07F, 0.075F}},
                                                         {{0.225F, -0.07F, -0.075F}, {0.375F, 0.07F, 0.075F}}}));
    models.emplace_back("强力连接件.3ds", Fitting("强力连接件", {{{-0.125F, -0.1F, -0.125F}, {0.125F, 0.1F, 0.125F}},
                                                             {{0.125F, -0.05F, -0.05F}, {0.475F, 0.05F, 0.05F}}}));
    return models;
}

bool WriteCabinetModels(const std::filesystem::path& folder)
{
    // Stops at the first file that fails; files already written stay in the folder.
    for (const auto& [name, mesh] : CabinetModels()) {
        // u8path reads the name as UTF-8, so the Chinese file names do not depend on the system's
        // code page.
        if (!Write3dsFile(folder / std::filesystem::u8path(name), mesh))
            return false;
    }
    const std::filesystem::path connectors = folder / std::filesystem::u8path("连接件");
    std::error_code error;
    // With the error code a failure comes back as false instead of an exception, and a folder that
    // already exists is not an error.
    std::filesystem::create_directories(connectors, error);
    if (error)
        return false;
    for (const auto& [name, mesh] : ConnectorModels()) {
        if (!Write3dsFile(connectors / std::filesystem::u8path(name), mesh))
            return false;
    }
    return true;
}

}  // namespace mkmedia
