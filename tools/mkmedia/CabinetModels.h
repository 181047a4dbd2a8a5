// The fitted models of the cabinet library ("\定制产品\模型\"), made by code: the library ships
// models of its own, never ones taken from elsewhere.
#pragma once

#include "Writer3ds.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

// 拉手.3ds: a bar handle with 128 mm between its posts, 150 mm long, standing 30 mm out of the
// front and 10 mm high. In the engine's axes (scene units of 100 mm): the bar along x from 0,
// y up from 0, the posts from z = 0 (the front the handle sits on) to the bar at z = 0.2..0.3.
// The accessories: 挂衣杆.3ds, a clothes rail 800 mm along x, its 25 mm tube at y = 0..0.25
// between two brackets 60 mm high; 收纳盒.3ds, an open storage box 400 wide (x), 200 high (y)
// and 350 deep (z); 吊顶板.3ds, a ceiling board 600 mm square (x, z) and 12 mm thick (y).
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> CabinetModels();

// Writes every cabinet model into the folder (which must exist); false when one cannot be written.
[[nodiscard]] bool WriteCabinetModels(const std::filesystem::path& folder);

}  // namespace mkmedia
