// The one road from the cabinet model into the 3D scene: the realisation implements this
// interface, tests fake it, and the model never sees the scene controller.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <string>
#include <vector>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;
class CLink;

// Every entry runs on the GUI thread. Parts and groups stay owned by the model: an entry
// makes, refreshes or removes nodes, and never destroys a part.
class CabinetScene {
public:
    virtual ~CabinetScene() = default;

    // Makes and places the part's node. False when no node could be made.
    [[nodiscard]] virtual bool SceneAddPart(CCabinetPart& part) = 0;
    virtual void SceneRefreshPart(CCabinetPart& part) = 0;
    // Removes the part's node from its node group and the scene.
    virtual void SceneDeletePart(CCabinetPart& part) = 0;
    // Makes the nodes of the group's parts. True when a node group was made.
    [[nodiscard]] virtual bool SceneRealiseGroup(CGuiGroup& group) = 0;
    virtual void SceneRefreshGroup(CGuiGroup& group) = 0;
    // Removes the nodes of the group's parts and its node group.
    virtual void SceneDeleteGroup(CGuiGroup& group) = 0;
    virtual bool SceneFitGroupToBay(CGuiGroup& group) = 0;
    // 1 and (top, bottom, left, right) in the group's parent frame when a bay was found.
    virtual int SceneGetGroupBay(CGuiGroup& group, std::vector<double>& limits) = 0;
    // The boards above, below, left and right of the group's bay (null for an open side).
    virtual int SceneFindBayBoards(CGuiGroup& group, std::vector<CCabinetPart*>& parts) = 0;
    // The nearest board, bar or sweep in the six probe directions from the part's centre.
    virtual int SceneFindNeighbourParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) = 0;
    // The boards and bars touching the part's six faces (within 0.1 mm).
    virtual int SceneFindJoinedParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) = 0;
    // Six free-space limits around the part in its position's frame; 6, or fewer when open.
    virtual int SceneProbePartSpace(const CCabinetPart& part, std::vector<double>& limits) = 0;
    [[nodiscard]] virtual Vec3d SceneMapPointBetweenParts(const CCabinetPart& part, const Vec3d& point,
                                                          const CCabinetPart& other) = 0;
    [[nodiscard]] virtual std::string SceneGetNodeOverlayTexture(const CCabinetPart& part) = 0;
    virtual int SceneGetWallSpan(CGuiGroup& composition, std::vector<double>& span) = 0;
    // Drops the connector's model when one is shown (ModelNode cleared); the caller frees it.
    virtual void SceneDestroyConnector(CLink& link) = 0;
    // Shows the connector's model at its hole position, turned by its rotations; keeps the
    // node in ModelNode.
    virtual void SceneShowConnector(CLink& link) = 0;
    // The scene's compositions in creation order.
    [[nodiscard]] virtual std::vector<CGuiGroup*> CompositionList() const = 0;
};

}  // namespace lib3d
