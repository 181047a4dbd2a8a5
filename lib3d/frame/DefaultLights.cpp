// The lights a freshly loaded scene gets when its builders made none that lights the room.
#include "lib3d/frame/DefaultLights.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Radius that AddParallelLight hands to AddLightNode for both parallel lights, whatever the size
// of the scene.
constexpr float SunRadius = 12.0f;
// Upper limit of the shorter room side before it is divided by three, so the single room light
// never gets a radius above 10.
constexpr float RoomLightRadiusCap = 30.0f;

// The light the scene already has: mainLight, or the first listed spot light or grille light
// that is on.
irr::scene::ILightSceneNode* ExistingMainLight(const CSceneController& controller)
{
    // A mainLight wins even when its record says it is off, as only the listed lights below are
    // tested for that.
    if (controller.session.document.mainLight)
        return controller.session.document.mainLight;
    // The order of the list decides when several lights qualify. Lights of another type count only
    // under the one name tested here.
    for (const SceneLight& light : controller.session.document.lights) {
        if ((light.record.Type == 1 || light.name == "格栅灯") && light.record.Off == 0)
            return light.node.get();
    }
    return nullptr;
}

// Does nothing for a node without an entry in the document's list. The record is changed before
// the refresh, which is given the entry as a whole.
void SwitchOff(CSceneController& controller, irr::scene::ILightSceneNode* node)
{
    if (SceneLight* light = FindSceneLight(controller.session.document.lights, node)) {
        light->record.Off = 1;
        RefreshSceneLight(*light);
    }
}

// A parallel light without shadows shining along `direction`; switched off when `off`.
irr::scene::ILightSceneNode* AddParallelLight(CSceneController& controller, const vector3df& position,
                                              const irr::video::SColorf& colour, const vector3df& direction,
                                              const char* name, bool off)
{
    // The node comes first, then its entry is looked up by that node, because type, direction and
    // shadows are set in the entry's record. Without an entry the node is returned as AddLightNode
    // made it.
    irr::scene::ILightSceneNode* node =
        AddLightNode(controller.Engine()->Scene(), controller.session.document.lights, nullptr, position, colour, SunRadius, name);
    SceneLight* light = FindSceneLight(controller.session.document.lights, node);
    if (!light)
        return node;
    light->record.Type = 3;
    light->record.Direction = direction;
    light->record.CastShadows = 0;
    if (off)
        light->record.Off = 1;
    RefreshSceneLight(*light);
    return node;
}

}  // namespace

// Takes one of two ways: a pair of opposed parallel lights for several rooms, scene type 2 or
// space type 1, or else a single light in the middle of one room. Without a top camera or an
// engine the scene stays unchanged.
void PlaceDefaultLights(CSceneController& controller)
{
    if (!controller.session.document.topCamera || !controller.Engine())
        return;
    const float sun = static_cast<float>(SunLight) / 255.0f;
    const irr::core::aabbox3df box = GetNodesBoundingBox(controller.session.document.nodeList);
    // Looked up before a light is added, so the result can only be one the scene already had.
    irr::scene::ILightSceneNode* existing = ExistingMainLight(controller);

    if (controller.session.roomCount > 1 || controller.session.sceneType == 2 || SpaceType == 1) {
        // With space type 1 the old light goes off and the new pair shines. With space type 0 an
        // existing light stays as it is and the pair is added switched off.
        if (existing && SpaceType == 1)
            SwitchOff(controller, existing);
        const vector3df eye = controller.session.document.topCamera->getPosition();
        const vector3df target = controller.session.document.topCamera->getTarget();
        // Angle of the camera around its target in the ground plane. The two lights shine a
        // quarter turn to either side of it: an eye due +X of the target gives a = 0, so the
        // directions are (0, -1, -1) and (0, 1, 1).
        const double a = std::atan2(eye.Z - target.Z, eye.X - target.X);
        const bool off = existing && SpaceType == 0;
        controller.session.document.mainLight = AddParallelLight(
            controller, vector3df(box.MaxEdge.X, 2 * box.MaxEdge.Y - box.MinEdge.Y + 10, box.MaxEdge.Z),
            irr::video::SColorf(sun, sun, sun, 1.0f),
            vector3df(static_cast<float>(std::cos(a - ScenePi / 2)), -1.0f,
                      static_cast<float>(std::sin(a - ScenePi / 2))),
            "主光源", off);
        controller.session.document.mainLight = AddParallelLight(controller, vector3df(0, box.MinEdge.Y - 10, 0),
                                                irr::video::SColorf(0.3f, 0.3f, 0.3f, 1.0f),
                                                vector3df(static_cast<float>(std::cos(a + ScenePi / 2)), 1.0f,
                                                          static_cast<float>(std::sin(a + ScenePi / 2))),
                                                "副光源", off);
        return;
    }
    if (existing || controller.session.sceneType != 0)
        return;

    // The shorter horizontal side of the whole scene serves only until a floor node is found,
    // whose own box then replaces it.
    float reach = std::min(box.MaxEdge.X - box.MinEdge.X, box.MaxEdge.Z - box.MinEdge.Z);
    irr::scene::ISceneNode* floor = controller.session.document.floorNode;
    irr::core::aabbox3df floorBox;
    if (floor) {
        floorBox = WorldBox(*floor);
        reach = std::min(floorBox.MaxEdge.X - floorBox.MinEdge.X, floorBox.MaxEdge.Z - floorBox.MinEdge.Z);
    }
    reach = std::min(reach, RoomLightRadiusCap);
    // A floor of 6 by 9 gives a reach of 6 and a radius of 2; one of 50 by 40 is capped at 30 and
    // gives 10.
    irr::scene::ILightSceneNode* light = AddLightNode(controller.Engine()->Scene(), controller.session.document.lights, nullptr,
                                                      box.getCenter(), MainLightColour, reach / 3, "主光源");
    if (!light)
        return;
    SceneLight* entry = FindSceneLight(controller.session.document.lights, light);
    // Centres the light over the floor but keeps the height of the scene box's middle. The record
    // gets the same position as the node, so that the two agree when the entry is refreshed below.
    if (floor) {
        const vector3df centre = floorBox.getCenter();
        light->setPosition(vector3df(centre.X, box.getCenter().Y, centre.Z));
        if (entry)
            entry->record.Position = light->getPosition();
        quvavr::SetNodeText(light, "Qv2dName", quvavr::GetNodeText(floor, "Qv2dName"));
    }
    controller.session.document.mainLight = light;
    if (entry) {
        entry->record.CastShadows = 0;
        RefreshSceneLight(*entry);
    }
}

}  // namespace lib3d
