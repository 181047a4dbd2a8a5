// What the cabinet realisation and the cabinet commands ask of the program around the scene
// beyond the scene host its builds carry: one interface, so that the realisation never sees the
// session nor the user. The session implements it; it is used only while there is a device.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>
#include <string>
#include <vector>

namespace lib3d {

// What the realisation has to tell the user: a notice with an OK button, its text and caption as
// the user reads them.
struct CabinetNotice {
    enum class Icon { None, Information, Warning };
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
};

class CabinetSceneHost {
public:
    virtual ~CabinetSceneHost() = default;

    // A build over the scene document and the engine scene for one operation.
    [[nodiscard]] virtual SceneBuild MakeBuild() = 0;
    // The scene document alone, for the lookups.
    [[nodiscard]] virtual SceneDocument& Document() = 0;
    // `UnregisterNode`: the node leaves every list of the program and the scene.
    virtual void UnregisterNode(irr::scene::ISceneNode* node) = 0;
    // The same for many nodes at once, in time linear in the nodes and the scene's lists.
    virtual void UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes) = 0;
    // Appends an undo text, newest last.
    virtual void RecordUndo(std::string text) = 0;
    // No node is the selection any more (a picture of the view shows no pick): the program's
    // selected node loses its mark and is cleared, and the host hears so.
    virtual void DropSelection() = 0;
    // `SetNodeHidden`: every material slot of the node hidden or shown.
    virtual void SetNodeHidden(irr::scene::ISceneNode* node, bool hidden) = 0;
    // `IsNodeSelectable`: whether the user may select the node.
    [[nodiscard]] virtual bool IsNodeSelectable(const irr::scene::ISceneNode* node) const = 0;
    // `DescribeNode`: the node's description, from which undo rebuilds it.
    [[nodiscard]] virtual std::string DescribeNode(irr::scene::ISceneNode* node) = 0;
    // The cabinet-edit mark of the mouse gestures is cleared with the cabinets.
    virtual void ClearCabinetEditMark() = 0;
    // `CollectNodesOfKindOnFloor`: the listed nodes of that kind standing on the floor, in list
    // order; empty for no floor.
    [[nodiscard]] virtual std::vector<irr::scene::ISceneNode*> CollectNodesOfKindOnFloor(
        const irr::scene::ISceneNode* floor, int kind) = 0;
    // `FindCasingAroundNode`: the door or window casing whose box meets the opening's; null when
    // none.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindCasingAroundNode(irr::scene::ISceneNode* opening) = 0;
    // The notice reaches the user before the realisation goes on; the realisation asks nothing.
    virtual void Tell(CabinetNotice notice) = 0;
};

}  // namespace lib3d
