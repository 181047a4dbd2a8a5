// The lights a freshly loaded scene gets when its builders made none that lights the room.
#include "lib3d/commands/files/DefaultLights.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/session/SceneSession.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using irr::core::vector3df;

constexpr float SunRadius = 12.0f;
// Caps the room's shorter side, not the radius itself: the light gets a third of the capped value,
// so its radius is at most 10.
constexpr float RoomLightRadiusCap = 30.0f;

// The light the scene already has: mainLight, or the first listed spot light or grille light
// that is on.
irr::scene::ILightSceneNode* ExistingMainLight(const SceneSession& s)
{
    // A set mainLight wins without a look at whether it is switched off; only the listed lights
    // below are tested for that.
    if (s.document.mainLight)
        return s.document.mainLight;
    for (const SceneLight& light : s.document.lights) {
        // A grille light counts by its name, whatever its type.
        if ((light.record.Type == 1 || light.name == "格栅灯") && light.record.Off == 0)
            return light.node.get();
    }
    return nullptr;
}

void SwitchOff(SceneSession& s, irr::scene::ILightSceneNode* node)
{
    if (SceneLight* light = FindSceneLight(s.document.lights, node)) {
        light->record.Off = 1;
        RefreshSceneLight(*light);
    }
}

// A parallel light without shadows shining along `direction`; switched off when `off`.
irr::scene::ILightSceneNode* AddParallelLight(SceneSession& s, const vector3df& position,
                                              const irr::video::SColorf& colour, const vector3df& direction,
                                              const char* name, bool off)
{
    irr::scene::ILightSceneNode* node =
        AddLightNode(s.engine->Scene(), s.document.lights, nullptr, position, colour, SunRadius, name);
    SceneLight* light = FindSceneLight(s.document.lights, node);
    // Without a list entry there is no record to fill, so the node is returned as it was created.
    if (!light)
        return node;
    light->record.Type = 3;
    light->record.Direction = direction;
    light->record.CastShadows = 0;
    if (off)
        light->record.Off = 1;
    // The refresh comes after all the record's fields are set, so that it works from the complete
    // record.
    RefreshSceneLight(*light);
    return node;
}

}  // namespace

void PlaceDefaultLights(SceneSession& s)
{
    if (!s.document.topCamera || !s.engine)
        return;
    // Turns a 0 to 255 brightness into a colour share: 204 gives 0.8.
    const float sun = static_cast<float>(SunLight) / 255.0f;
    const irr::core::aabbox3df box = GetNodesBoundingBox(s.document.nodeList);
    // Looked up before any light is added, or the new lights could be taken for existing ones.
    irr::scene::ILightSceneNode* existing = ExistingMainLight(s);

    if (s.settings.roomCount > 1 || s.settings.sceneType == 2 || SpaceType == 1) {
        if (existing && SpaceType == 1)
            SwitchOff(s, existing);
        const vector3df eye = s.document.topCamera->getPosition();
        const vector3df target = s.document.topCamera->getTarget();
        // The camera's bearing around its target in the ground plane. A camera straight above its
        // target gives 0.
        const double a = std::atan2(eye.Z - target.Z, eye.X - target.X);
        // The new pair is switched off only for SpaceType 0. With 1 the old light was switched off
        // above; with any other value the old light and the new pair all stay as they are, on.
        const bool off = existing && SpaceType == 0;
        // The sun stands one box height plus 10 above the top: a box from 0 to 280 puts it at 570.
        // Its direction is a quarter turn from the camera's bearing and slopes down at 45 degrees;
        // for bearing 0 it is (0, -1, -1).
        s.document.mainLight = AddParallelLight(
            s, vector3df(box.MaxEdge.X, 2 * box.MaxEdge.Y - box.MinEdge.Y + 10, box.MaxEdge.Z),
            irr::video::SColorf(sun, sun, sun, 1.0f),
            vector3df(static_cast<float>(std::cos(a - ScenePi / 2)), -1.0f,
                      static_cast<float>(std::sin(a - ScenePi / 2))),
            "主光源", off);
        // Shines exactly against the sun, (0, 1, 1) for bearing 0. This assignment replaces the
        // sun as mainLight, so the sun is then reached only through the light list.
        s.document.mainLight = AddParallelLight(s, vector3df(0, box.MinEdge.Y - 10, 0),
                                                irr::video::SColorf(0.3f, 0.3f, 0.3f, 1.0f),
                                                vector3df(static_cast<float>(std::cos(a + ScenePi / 2)), 1.0f,
                                                          static_cast<float>(std::sin(a + ScenePi / 2))),
                                                "副光源", off);
        return;
    }
    if (existing || s.settings.sceneType != 0)
        return;

    // The shorter side of the whole scene serves as the reach only when there is no floor node.
    float reach = std::min(box.MaxEdge.X - box.MinEdge.X, box.MaxEdge.Z - box.MinEdge.Z);
    irr::scene::ISceneNode* floor = s.document.floorNode;
    irr::core::aabbox3df floorBox;
    if (floor) {
        floorBox = WorldBox(*floor);
        reach = std::min(floorBox.MaxEdge.X - floorBox.MinEdge.X, floorBox.MaxEdge.Z - floorBox.MinEdge.Z);
    }
    // A floor of 24 by 18 gives a reach of 18 and a radius of 6; one of 60 by 45 is capped to 30
    // and gives 10.
    reach = std::min(reach, RoomLightRadiusCap);
    irr::scene::ILightSceneNode* light = AddLightNode(s.engine->Scene(), s.document.lights, nullptr,
                                                      box.getCenter(), MainLightColour, reach / 3, "主光源");
    if (!light)
        return;
    SceneLight* entry = FindSceneLight(s.document.lights, light);
    if (floor) {
        const vector3df centre = floorBox.getCenter();
        // Moves the light over the floor's centre but keeps the middle height of the whole scene,
        // since the floor's own box says nothing about the room's height.
        light->setPosition(vector3df(centre.X, box.getCenter().Y, centre.Z));
        // The record must follow the moved node, so that both agree when the entry is refreshed
        // below.
        if (entry)
            entry->record.Position = light->getPosition();
        // The light shares the floor's plan name, so a search by that name matches both.
        quvavr::SetNodeText(light, "Qv2dName", quvavr::GetNodeText(floor, "Qv2dName"));
    }
    s.document.mainLight = light;
    if (entry) {
        entry->record.CastShadows = 0;
        RefreshSceneLight(*entry);
    }
}

}  // namespace lib3d
