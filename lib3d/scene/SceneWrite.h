// What every scene writer works with: the scene document it writes, the engine (for the driver,
// the file system and the node handles; null without a device), and the scene host for what the
// writers ask of the program around the scene: the view's choice of nodes, the rooms' floors,
// the session's state and the host channel.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneHost.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

struct CabinetLists;
class NodePlaces;

struct SceneWrite {
    SceneDocument& document;
    quvavr::EngineDevice* engine;
    SceneHost& host;
    CabinetLists* cabinets = nullptr;  // the scene's cabinets; none: a scene without cabinets
    // The nodes' places in nodeList, when a writer of many records made them once; none: each
    // place is searched for.
    const NodePlaces* nodePlaces = nullptr;
};

}  // namespace lib3d
