// Model files as listed scene nodes: loaded, placed, sized, given their kind by file name, and
// lamps given their light. Positions and sizes are in scene units, rotations in degrees.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <SColor.h>

#include <optional>
#include <string_view>

namespace lib3d {

// `AddToNodeList`: appends the node. A full list grows to 2 * count + 1 places, so that names
// counting the list stay cheap to make.
void AddToNodeList(std::vector<irr::scene::ISceneNode*>& nodeList, irr::scene::ISceneNode* node);

// The kind AddModelNode gives a model file: 4 (door, window) when the file's base name is longer
// than one character and its first "门" (or, without one, its first "窗") ends it; else 7 for
// "walltop.3ds", "wallbt.3ds", "wallside.3ds" in the path, 5 for "tjline.3ds", 6 for
// "thline.3ds"; else 0.
[[nodiscard]] int ModelNodeKind(std::string_view path);

// The kind AddWallModelNode gives: 3 when the lower-case path holds "wall.3ds" or "wall0.3ds",
// else 5 for "tjline.3ds", 6 for "thline.3ds", else 0.
[[nodiscard]] int WallModelNodeKind(std::string_view path);

// The light a lamp model carries, by its file base name.
struct LampLight {
    irr::core::vector3df position;  // in the lamp node's own coordinates
    float radius = 0.0f;
    irr::video::SColorf colour;
    std::optional<irr::s32> type;   // set: the light's Type
    float phi = 0.0f;               // with a type: the outer cone angle
    bool mainLight = false;         // the light becomes the controller's mainLight
    bool glowingMaterial = false;   // material 0 first glows (emissive 0xFFC8C8C8)
};

// The lamp rules, first match: "吊灯", "吸顶灯", "落地灯" (the main light; "吸顶灯" 10 below
// the origin with radius 10, "落地灯" at the height with radius 5, else 12 below with radius
// 12), "槽灯", "台灯" (a spot at the height, radius the height), "筒灯" (a spot, colour and
// radius from the first matching preset, else radius 15). `height` is the model's height and
// `scaleY` the node's y scale, by which the offsets are divided. Nothing for other names.
[[nodiscard]] std::optional<LampLight> LampLightFor(std::string_view baseName, float height, float scaleY,
                                                    std::span<const LightPreset> presets);

// `AddModelNode`: the model at (x, elevation, z), turned `rotation` about y, sized to width
// (x), depth (z) and height (y), with its wire outline when outlines are on (except door
// leaves and wall pieces); kind by ModelNodeKind, listed; a lamp gets its light
// (LampLightFor); a model whose name holds "灯" casts no shadow, and its materials glowing at
// least (190, 190, 190) light themselves. Null when the model could not be loaded.
irr::scene::ISceneNode* AddModelNode(SceneBuild& target, std::string_view path, float x, float z, float elevation,
                                     float width, float depth, float height, float rotation);

// `AddWallModelNode`: a room part of a saved scene from the path as given (the file layer finds
// its names without case where none matches exactly), kind by WallModelNodeKind, placed and
// sized as AddModelNode does it; no lamps, no outline. False,
// nothing added, for width 0, a missing file or a model that could not be loaded (an exception
// from the loader counts as that).
[[nodiscard]] bool AddWallModelNode(SceneBuild& target, std::string_view path, float x, float z, float elevation,
                                    float width, float depth, float height, float rotation);

// `AddPartModelNode`: a cabinet part from the path as given: size (width, height, depth),
// position and rotation (degrees) as given, kind 0, listed. Null as AddWallModelNode fails.
irr::scene::ISceneNode* AddPartModelNode(SceneBuild& target, std::string_view path,
                                         const irr::core::vector3df& size, const irr::core::vector3df& position,
                                         const irr::core::vector3df& rotation);

}  // namespace lib3d
