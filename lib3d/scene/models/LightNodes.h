// Making the scene's lights: the one way a light is created, lights from light record texts,
// the update of a light from such a text, and the light record of a model in the scene text.
#pragma once

#include "lib3d/scene/SceneLights.h"

#include <ISceneManager.h>
#include <SColor.h>
#include <vector3d.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The entry of `lights` for the light node, or null.
[[nodiscard]] SceneLight* FindSceneLight(SceneLightList& lights, const irr::scene::ILightSceneNode* node);

// The entry of the light a selected node is or carries, or null (also for a null node).
[[nodiscard]] SceneLight* FindSceneLightOfNode(SceneLightList& lights, irr::scene::ISceneNode* node);

// Shows the entry's record on its light node again after a change to the record.
void RefreshSceneLight(SceneLight& light);

// `AddLightNode`: when a light of `lights` hangs on `parent` (never for a null parent), that
// light unchanged. Otherwise a new light node under `parent` (the scene root when null) at the
// position relative to it, engine id -1, with the colour as diffuse and specular colour, half
// its red, green and blue as ambient colour (alpha 1) and the radius; named `name`, "辅助光"
// when empty, and appended to `lights` under that name. The scene owns the node, `lights`
// holds it while listed.
irr::scene::ILightSceneNode* AddLightNode(irr::scene::ISceneManager& scene, SceneLightList& lights,
                                          irr::scene::ISceneNode* parent, const irr::core::vector3df& position,
                                          const irr::video::SColorf& colour, float radius, std::string_view name);

// `CreateLightFromRecord`: the light of a light record text (keys "xpos", "ypos", "zpos" in
// plan units and millimetres, "color", "Radius", "type", "Phi", "Theta", "xd", "yd", "zd",
// "CastShadows", "off", "OutSide", "qv2dname", "SpecularColor", "AmbientColor") through
// AddLightNode, named "辅助光", or after the parent's file base name when there is a parent.
// Missing numbers read 0; the direction starts as (0, -1, 0) and takes each component given;
// the flags, the node's "Qv2dName" and the two extra colours change only when their keys have
// a value.
irr::scene::ILightSceneNode* CreateLightFromRecord(irr::scene::ISceneManager& scene, SceneLightList& lights,
                                                   std::string_view record, irr::scene::ISceneNode* parent);

// The direction of a light record: (0, -1, 0), each component "xd", "yd", "zd" has taken from
// the record, in world axes.
[[nodiscard]] irr::core::vector3df RecordDirection(std::string_view record);

// `ApplyLightRecord`: updates a listed light from a light record text; an empty text changes
// nothing. The position only when "xpos", "ypos" and "zpos" all have values; diffuse colour,
// radius, type and cone angles always (missing: 0); flags and the extra colours only when
// their keys have values. The direction keys are not read.
void ApplyLightRecord(SceneLight& light, std::string_view record);

// `FindLightRecordOfModel`: in the scene text (records joined by "!"), the model records are
// those whose "name" and "file" both have values, counted from 0; the first that contains
// `modelRecord` gives the model's index. The result is the first record whose "name" is
// "light" and whose "parent" has a value of that index; "" when either step finds nothing.
[[nodiscard]] std::string FindLightRecordOfModel(std::string_view sceneText, std::string_view modelRecord);

// `FirstNumberInList`: the integer value (C atoi rule) of the first "," item of the first ";"
// item.
[[nodiscard]] int FirstNumberInList(std::string_view text);

// A light record colour: decimal (or "0x" hexadecimal) 0xAARRGGBB of which the low 32 bits
// count, as four floats 0..1; "" is black with alpha 0.
[[nodiscard]] irr::video::SColorf ParseLightColour(std::string_view text);

}  // namespace lib3d
