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
// and 350 deep (z); 吊顶板.3ds, a ceiling board 600 mm square (x, z) and 12 mm thick (y);
// 柱头.3ds, a column cap 60 wide (x), 90 high (y) and 50 deep (z), set in at its neck.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> CabinetModels();

// The connector hardware that the bundled line rules drill for, one model per connector name, each
// centred on its hole point and as large as the fitting (scene units of 100 mm): 三合一 a 15 mm
// cam with its 30 mm bolt along x, 木榫 an 8 mm dowel 30 mm long, 层板托 a 5 mm shelf pin with its
// 10 mm rest, 门铰 a 35 mm hinge cup with its arm, 双头连杆 a 60 mm rod with a cam at each end,
// 强力连接件 a 25 mm cam with its bolt.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> ConnectorModels();

// Writes every cabinet model into the folder (which must exist), the connectors into its
// "连接件"; false when one cannot be written.
[[nodiscard]] bool WriteCabinetModels(const std::filesystem::path& folder);

}  // namespace mkmedia
