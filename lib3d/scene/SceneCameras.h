// The camera geometry of a loaded scene: the top camera's straight-down test and its tilt, and
// the orthographic projections of the top and map cameras. Scene units, angles in radians.
#pragma once

#include <ICameraSceneNode.h>
#include <aabbox3d.h>
#include <matrix4.h>

namespace lib3d {

// The library's pi, as every angle of the scene texts was computed with it.
inline constexpr double ScenePi = 3.14159;

// The camera's target has exactly the x and z of its position.
[[nodiscard]] bool LooksStraightDown(const irr::scene::ICameraSceneNode& camera);

// The up vector that shows a plan camera's picture as the plan is drawn: looking straight down,
// the plan's y (the engine's z) runs down the picture and its x (the engine's -x) to the right;
// any other camera stands upright.
[[nodiscard]] irr::core::vector3df PlanUpVector(const irr::scene::ICameraSceneNode& camera);

// The camera aimed at the box's centre from as far along its present line of sight as makes the
// whole box fill its view (aspect: width over height of the view); the direction is kept.
void FitCameraToBox(irr::scene::ICameraSceneNode& camera, const irr::core::aabbox3df& box, float aspect);

// How far from its target a perspective camera may stand and still show the whole box: every
// corner within the far plane, and the sphere about the target through the farthest corner at
// least an eighth of the view's height across.
[[nodiscard]] float FarthestViewDistance(const irr::scene::ICameraSceneNode& camera, const irr::core::aabbox3df& box);

// The plan view scale (the orthographic width over 100 scene units) at which a straight-down view
// with that aspect shows the whole box in x and z with a narrow margin.
[[nodiscard]] float PlanScaleForBox(const irr::core::aabbox3df& box, float aspect);

// `TiltTopCamera`: the camera moves at its height, away from its target towards +x and +z,
// until it looks down at 60 degrees from the horizontal; the target stays.
void TiltTopCamera(irr::scene::ICameraSceneNode& camera);

// The node as a camera the scene made (an engine camera of kind camera), or null.
[[nodiscard]] irr::scene::ICameraSceneNode* AsCamera(irr::scene::ISceneNode* node);

// An orthographic projection `width` by `height` scene units across, its depth scaled by
// `depthScale` around 0.5 (0.0005: from -1000 to 1000; 0.00025: from -2000 to 2000).
[[nodiscard]] irr::core::matrix4 OrthographicProjection(float width, float height, float depthScale);

}  // namespace lib3d
