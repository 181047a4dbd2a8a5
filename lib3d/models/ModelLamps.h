// The light that a model brought in by the user gets when it is a lamp, told from its model
// file path, its type text and its product name.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/LightPresets.h"

#include <ISceneManager.h>
#include <ISceneNode.h>

#include <span>
#include <string_view>

namespace lib3d {

enum class LampKind {
    None,
    Hanging,    // hanging, ceiling and floor lamps: the room's own lights go off under the first two
    Table,      // table and wall lamps
    Downlight,  // downlights and grille lamps
};

struct LampTexts {
    std::string_view path;       // the model file
    std::string_view type;       // the product's type text
    std::string_view partsName;  // the product's name
};

// The kind of lamp the texts name, first match: "吊灯", "吸顶灯", "落地灯"; "台灯", "壁灯";
// "筒灯" (in the path), "筒灯" or "格栅灯" (in the type or the name).
[[nodiscard]] LampKind LampKindOf(const LampTexts& texts);

// Whether the lamp hangs from the ceiling or sits in it: a hanging lamp that is no floor lamp, a
// downlight or a grille lamp. Its origin is its mount, its light at or below it.
[[nodiscard]] bool IsCeilingLamp(const LampTexts& texts);

// Gives a new lamp node its spot light (named after the model file), the colour and radius of
// the first preset the texts name, and lamp materials (no shadow for hanging and table lamps,
// self-lit bright parts); a hanging or ceiling lamp turns off the lights of no listed node (a
// floor lamp leaves them on), a downlight is lowered by 0.1. `height` is the node's height in scene units. The kind made.
LampKind AddCreatedLampLight(SceneDocument& document, irr::scene::ISceneManager& scene, irr::scene::ISceneNode& node,
                             const LampTexts& texts, float height, std::span<const LightPreset> presets);

}  // namespace lib3d
