// The node records of a scene text rebuilt as scene nodes: the working state of one load, the
// values every named record carries, and the node builders of the loader's two passes.
#pragma once

#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scenetext/SceneRecord.h"
#include "quvavr/EngineDevice.h"

#include <ICameraSceneNode.h>
#include <ISceneNode.h>
#include <vector3d.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lib3d {

// A record's value for the key; "" when the key is missing. The key must be followed by "=", so
// "Camera" never reads "CameraFov=" and "file" never reads "XmlFile=".
[[nodiscard]] std::string SceneRecordValue(std::string_view record, std::string_view key);

// The values every named record is read for, in scene units and degrees: position from
// "xpos", "ypos", "zpos", size from "width", "length", "zheight", turns from "xrot", "rot" + 180,
// "zrot". Numbers that do not parse read as 0.
struct SceneRecordPlacement {
    irr::core::vector3df position;  // (X, Y, Z)
    irr::core::vector3df size;      // (W, L, ZH): across, along, up
    irr::core::vector3df rotation;  // (xrot, R, zrot)
};

[[nodiscard]] SceneRecordPlacement ReadRecordPlacement(const SceneRecord& record);

// The state of one load. Every reference must outlive it.
struct SceneTextLoad {
    SceneTextLoad(SceneBuild& build, quvavr::EngineDevice& engine, std::vector<std::string> texts);
    SceneTextLoad(const SceneTextLoad&) = delete;
    SceneTextLoad& operator=(const SceneTextLoad&) = delete;

    SceneBuild& build;
    quvavr::EngineDevice& engine;
    const std::vector<std::string> texts;  // the text split at "!"
    std::vector<SceneRecord> records;      // each of them read into its pairs
    // One entry per node record (non-empty "name" and "file"), in text order; null until built.
    std::vector<irr::scene::ISceneNode*> nodeTable;
    // "NodeID" of each rebuilt node: the saved identities that lights resolve against.
    std::map<int, irr::scene::ISceneNode*> savedIdentities;
    // The groups of this text's "GroupArray", in its order: "groupid" counts them.
    std::vector<CNodeGroup*> groups;
    // The record each light of this text was made from: free lights are made in the first pass,
    // a product's in the second, and then all take back the text's order.
    std::unordered_map<const irr::scene::ISceneNode*, std::size_t> lightRecords;
    irr::scene::ICameraSceneNode* activationCamera = nullptr;
    int cameraFlag = 0;
};

// First pass, a record with "name" and "file": its node table entry is added and its node built
// ("qv3dmesh" inline, "meshobj" without "info" by the model lookup, any other name a standard
// room model from "\media\" or a ".c3d" found by the lookup) and finished. A "meshobj" whose
// model cannot be found or read gets a stand-in (AddStandInNode, its missing file noted in the
// document's missingModelFiles); any other node that cannot be built leaves its entry empty.
void BuildFirstPassNode(SceneTextLoad& load, std::size_t recordIndex);

// Second pass, a record with "name" and "file": the next node table entry; a "meshobj" with
// "info" is built into it (or its stand-in) and finished in the second pass's order.
void BuildSecondPassNode(SceneTextLoad& load, std::size_t recordIndex, std::size_t tableIndex);

}  // namespace lib3d
