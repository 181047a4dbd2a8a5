// The scene's lights: each light node with its name and the system's light record, and how the
// record shows on Irrlicht's light.
#pragma once

#include "lib3d/frame/LightRecord.h"
#include "quvavr/IrrPtr.h"

#include <ILightSceneNode.h>
#include <SLight.h>

#include <span>
#include <string>

namespace lib3d {

struct SceneLight {
    quvavr::IrrPtr<irr::scene::ILightSceneNode> node;  // held while listed
    std::string name;
    SLight record;
};

// Irrlicht's light data for a record: the system's types 1, 2, 3 (point, spot, directional)
// become ELT_POINT, ELT_SPOT, ELT_DIRECTIONAL (other values: point); the cone angles Theta
// and Phi, full angles in radians, become Irrlicht's half angles in degrees; the radius sets
// the range and a linear fall-off.
[[nodiscard]] irr::video::SLight ToEngineLight(const SLight& record);

// Shows the record on the light node: its light data, its direction as the node's rotation
// (the record's direction is in world axes), and visibility: a light that is off or has no
// radius gives no light.
void ApplyLightRecord(irr::scene::ILightSceneNode& node, const SLight& record);

// Lights switched on with a radius above 0.
[[nodiscard]] int CountActiveLights(std::span<const SceneLight> lights);

// Index of the first light named exactly `name`, -1 when none.
[[nodiscard]] int FindLightByName(std::span<const SceneLight> lights, std::string_view name);

// The first light whose parent is the node (the lamp model it was added to), or null. A null
// node finds a light that has no parent.
[[nodiscard]] irr::scene::ILightSceneNode* FindLightOfNode(std::span<const SceneLight> lights,
                                                          const irr::scene::ISceneNode* node);
// The same, and null for a null node.
[[nodiscard]] irr::scene::ILightSceneNode* FindLightOfNodeChecked(std::span<const SceneLight> lights,
                                                                 const irr::scene::ISceneNode* node);

}  // namespace lib3d
