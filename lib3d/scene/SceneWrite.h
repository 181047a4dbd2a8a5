// What every scene writer works with: the scene document it writes, the engine (for the driver,
// the file system and the node handles; null without a device), and one interface for what the
// writers ask of the program around the scene: the view's choice of nodes, the rooms' floors,
// the session's state and the host channel. The controller implements the host; tests use it.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/Selection.h"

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

class SceneWriteHost {
public:
    virtual ~SceneWriteHost() = default;

    // Whether the view hides the node (all its materials hidden, or a ceiling in the top view).
    [[nodiscard]] virtual bool IsNodeHidden(const irr::scene::ISceneNode* node) const = 0;
    // The nodes the frame would draw for the active camera.
    [[nodiscard]] virtual std::vector<irr::scene::ISceneNode*> CollectSeenNodes() const = 0;
    // The floor under the point, and under the node (behind its front when none lies under its
    // centre); null for none.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const = 0;
    [[nodiscard]] virtual irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const = 0;
    // The selection, the quick state, the plan text the host sent with the scene and the undo
    // records, newest last.
    [[nodiscard]] virtual const Selection& Selected() const = 0;
    [[nodiscard]] virtual int QuickState() const = 0;
    [[nodiscard]] virtual std::string_view PlanText() const = 0;
    [[nodiscard]] virtual std::span<const std::string> UndoTexts() const = 0;
    // Posts the text to the host.
    virtual void PostHostCommand(std::string text) = 0;
};

struct SceneWrite {
    SceneDocument& document;
    quvavr::EngineDevice* engine;
    SceneWriteHost& host;
    CabinetLists* cabinets = nullptr;  // the scene's cabinets; none: a scene without cabinets
    // The nodes' places in nodeList, when a writer of many records made them once; none: each
    // place is searched for.
    const NodePlaces* nodePlaces = nullptr;
};

}  // namespace lib3d
