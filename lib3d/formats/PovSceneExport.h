// The whole scene as the ray tracer's scene text ("render/render.qvr" under the program
// folder): global settings, camera, lights, the chosen nodes and what the view shows behind them. Meshes of model files are not
// printed: each refers to a baked-mesh file under "render/meshs/" by path and buffer number;
// geometry built by the library is written inline.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneManager.h>
#include <ISceneNode.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lib3d {

struct PovExportSettings {
    std::string softShadow;      // "1": area lights
    std::string radiosity;       // "1": the radiosity block goes into the global settings
    std::string radiosityBlock;  // one complete radiosity statement
};

// A node to write, in order, and whether the library built its geometry (walls, trims,
// cabinet parts...: written inline) or it came from a model file (a baked-mesh file).
struct PovExportNode {
    irr::scene::ISceneNode* node = nullptr;
    bool built = false;
};

struct PovExportScene {
    SceneDocument& document;
    irr::scene::ISceneManager& manager;
    std::string programFolder;  // native folder, no trailing separator
    std::uint32_t backgroundColour = 0;  // the view's clear colour, 0x00RRGGBB
};

// The scene text; baked-mesh files that are missing or out of date are written on the way.
// Nothing of the scene is changed but the direction of spot and parallel lights (normalised).
[[nodiscard]] std::string PovSceneText(PovExportScene& scene, const PovExportSettings& settings,
                                       std::span<const PovExportNode> nodes);

// Writes PovSceneText to "render/render.qvr" (the folders made when missing). False, with
// "无法写文件。" shown, when the file cannot be written.
[[nodiscard]] bool ExportPovScene(PovExportScene& scene, const PovExportSettings& settings,
                                  std::span<const PovExportNode> nodes);

// The baked-mesh file of a model node at position k of the written nodes (a path under
// "render/meshs/"). Nodes share a file only when they show one model file with the same
// mirroring and the same texture transforms; a node with a picture laid at its own size, or
// without a name, gets one of its own.
[[nodiscard]] std::string PbdPathOfNode(std::string_view programFolder, irr::scene::ISceneNode& node, int k);

// Nodes of one model with one material of plain texture settings may share a baked-mesh file.
[[nodiscard]] bool CanShareBakedMesh(const irr::scene::ISceneNode& node);

}  // namespace lib3d
