// The cabinet model in the scene: parts become box, extrusion, sweep and model nodes, groups
// get their node groups and join the cabinet lists, nodes follow the model's edits, part
// materials go onto their nodes and back, and parts, groups and compositions are deleted with
// their nodes. It is the model's `CabinetScene`; what it needs of the program around the
// scene goes through `CabinetSceneHost`.
#pragma once

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/parts/PartMaterial.h"
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/cabinet/realise/CabinetSceneHost.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class CComposeGroup;
class CLoftObject;
struct CNodeGroup;

class CabinetRealiser final : public CabinetScene {
public:
    CabinetRealiser(CabinetSceneHost& host, CabinetLists& lists, CabinetModelState& model)
        : host_(host), lists_(lists), model_(model)
    {
    }

    // ---- Realisation.
    // `CreatePartNode`: the part's node by its class name, named, listed, stored in the part,
    // with the part's material; with `addToGroup` also appended to its group's node group.
    // Null (a missing model file told to the user) when no node is made.
    irr::scene::ISceneNode* CreatePartNode(CCabinetPart& part, bool addToGroup);
    // `RealiseCabinetGroup`: the nodes of every part (a nested group's parts too), a part
    // without one taken out and destroyed; the node group, the cabinet list entry, the undo
    // entry when asked, then the refresh. Null when no node was made or the group was refused.
    CNodeGroup* RealiseCabinetGroup(CGuiGroup& group, bool recordUndo);
    // `RealiseWineRackGroup`: as above, but a part without a node stays, silently.
    CNodeGroup* RealiseWineRackGroup(CGuiGroup& rack, bool recordUndo);
    // `RealiseComposition`: every "guigroup" child; the number with a node group.
    int RealiseComposition(CComposeGroup& composition, bool recordUndo);
    // `RealiseAllCompositions`: every listed composition, each but a "组合柜" bound to the wall
    // it faces.
    void RealiseAllCompositions();

    // ---- Refresh.
    void RefreshPartNode(CCabinetPart& part, bool withPivot);
    // While dragging: never turned, no model swapped, sizes of 0 or less drawn as 1 mm.
    void UpdatePartNodeTransform(CCabinetPart& part, bool withPivot);
    // Every part of the tree with a node (a rack's skipped parts have none).
    void RefreshGroupNodes(CGuiGroup& group);
    void UpdateGroupNodeTransforms(CGuiGroup& group);
    // After a composition's size or variables changed and it was evaluated: evaluated once more,
    // so that the flexible space takes what the boards at their new places leave; the dividers and
    // shelf rows its order laid that stand as laid are laid again, those the user placed stay
    // (RelayBoardRows); its nodes follow; and the doors a drop laid over its front are laid again
    // over the opening as it now stands.
    void UpdateChangedComposition(CComposeGroup& composition);
    // After a group's size or variables changed and it was evaluated: a composition is followed
    // as UpdateChangedComposition does, any other group has only its nodes follow.
    void UpdateChangedGroup(CGuiGroup& group);

    // ---- Materials.
    // Slot -1: every slot. Stored in the node's part for the whole node or its first slot.
    void ApplyPartMaterial(irr::scene::ISceneNode* node, PartMaterial material, bool dataMode, int slot);
    void ApplyModelPartMaterial(CCabinetPart& part, PartMaterial material, bool dataMode);
    void ApplyGroupMaterial(CGuiGroup& group, bool dataMode);
    void SyncPartMaterialsFromNodes(CGuiGroup& group);

    // ---- Sweeps and frames (scene units). Null or false, nothing changed, when the section
    // cannot be read.
    irr::scene::ISceneNode* BuildLoftFrameNode(std::string_view sectionFile, std::span<const irr::core::vector3df> path,
                                               float sectionWidth, float sectionHeight,
                                               const irr::core::vector3df& position, bool closed);
    irr::scene::ISceneNode* BuildWineRackLoftFrameNode(std::string_view sectionFile, float width, float depth,
                                                       float height, float sectionWidth,
                                                       const irr::core::vector3df& position);
    bool RebuildLoftFrameNode(irr::scene::ISceneNode* node, std::string_view sectionFile,
                              std::span<const irr::core::vector3df> path, float sectionWidth, float sectionHeight,
                              bool closed);
    bool BuildLoftPartNode(irr::scene::ISceneNode* node, std::string_view sectionFile,
                           std::span<const irr::core::vector3df> path, float sectionWidth, float sectionHeight,
                           int side, bool closed);
    // A new sweep from an edited description, the node's materials kept.
    bool RebuildLoftObject(irr::scene::ISceneNode* node, CLoftObject& loft, std::string_view sectionFile);

    // ---- Lookups.
    // The cabinet group of a node, only while it and its composition are listed.
    [[nodiscard]] CGuiGroup* FindCabinetGroupOfNode(const irr::scene::ISceneNode* node) const;
    // The direct child of that group whose node it is.
    [[nodiscard]] CCabinetPart* FindPartOfNode(const irr::scene::ISceneNode* node) const;
    // Nodes leaving the scene by other hands: the cabinet parts that showed them (nested groups
    // searched too) and the connectors' links to models no longer refer to them.
    void ForgetNodes(std::span<const irr::scene::ISceneNode* const> nodes);

    // ---- Deletion.
    // The part leaves its group and the scene, and is destroyed.
    void DeletePartNode(CCabinetPart& part);
    // Every child (nested groups with theirs) and, for a listed group, its list entries.
    void DeleteCabinetGroup(CGuiGroup& group);
    // The listed group taken out of its parent and destroyed; nothing for an index off the list.
    void DeleteCabinetGroupAt(int index);
    // The node group leaves the list (its nodes stay), with the cabinet group that owns it.
    void DeleteNodeGroupAt(int index);
    // The composition's free models and part nodes leave the scene, its groups the lists; with
    // undo, two undo texts and the composition kept for undo. Without, the composition is
    // handed back to the caller (null when it was not listed).
    std::unique_ptr<CComposeGroup> DeleteComposition(CComposeGroup& composition, bool withUndo);
    // As DeleteComposition without undo, but the free models inside stay in the scene (a merge
    // and its undo move no furniture). Null when the composition was not listed.
    [[nodiscard]] std::unique_ptr<CComposeGroup> TakeCompositionOut(CComposeGroup& composition);
    // Every cabinet list emptied, every tree destroyed once.
    void ClearCabinetScene();

    // ---- Sizing, turning and walls (scene units unless told).
    // `ClampGroupSize`: width, depth, height in millimetres (the template's own unit, so that a
    // typed size arrives whole) within the W, D, H limits of the target (a body member's parent,
    // else the group), evaluated and its nodes updated; a plain group already of that size is left
    // alone. A size without its variable is unbounded.
    void ClampGroupSize(CGuiGroup& group, double width, double depth, double height);
    // `AlignGroupToWall`: a free composition bound to a wall slides to `distance` from the wall's
    // first corner as the active camera sees it, with its part nodes and the models inside it.
    void AlignGroupToWall(CComposeGroup& composition, double distance);
    // `RotateGroupNodes`: the group's part nodes turned about the vertical axis through the
    // group's place (its parent's when it has one) to `angle` degrees; a group without a parent
    // keeps the angle as its rotation.
    void RotateGroupNodes(CGuiGroup& group, double angle);
    // `ListCompositionsOnWall`: the listed compositions bound to that wall, in list order.
    void ListCompositionsOnWall(const irr::scene::ISceneNode* wall, std::vector<CComposeGroup*>& out) const;
    // `FindAdjacentCompositions`: the wall-bound compositions whose footprint (10 mm round it)
    // holds the node's floor corner of that side (0 or 1) and whose depth points along the node.
    void FindAdjacentCompositions(irr::scene::ISceneNode* node, int side, std::vector<CComposeGroup*>& out);
    // `ListModelsInsideGroup`: the free selectable models (no columns or beams) whose box centre
    // lies inside the composition's box, then its connector models.
    void ListModelsInsideGroup(const CComposeGroup& composition, std::vector<irr::scene::ISceneNode*>& out);
    // Those models leave the scene; their descriptions joined by "!", each with its "&" written
    // "$" so that undo can rebuild them ("" when there were none).
    std::string RemoveModelsInsideGroup(const CComposeGroup& composition);
    // The composition a node's cabinet stands in, when it is a body member bound to a wall.
    [[nodiscard]] CComposeGroup* FindWallBoundBody(const irr::scene::ISceneNode* node) const;
    // The composition of the node's cabinet no longer stands against a wall. False when the node
    // is no cabinet's.
    bool LeaveWall(const irr::scene::ISceneNode* node);

    // `DeleteSelection` for a cabinet's node: a body member takes its whole composition (with
    // undo), another group goes alone and is kept for undo. False when the node is no cabinet's.
    bool DeleteSelectedCabinet(const irr::scene::ISceneNode* node);

    // ---- Undo.
    // Takes back one of the cabinet undo texts: "CreateCompose" and "CreateGuiGroup" delete
    // what they name, "DeleteCompose" brings the newest deleted composition back, realised, at
    // the end of the list, "DeleteGuiGroup" the newest deleted group into its composition while
    // that is listed; "GuiTrans" and "ComposeTrans" put a listed group or composition back where
    // a drag began, a composition with the free models inside it. Whether the scene changed;
    // none for another kind.
    [[nodiscard]] std::optional<bool> UndoCabinetRecord(std::string_view kind, std::string_view entry);

    // ---- The model's entries.
    [[nodiscard]] bool SceneAddPart(CCabinetPart& part) override;
    void SceneRefreshPart(CCabinetPart& part) override;
    void SceneDeletePart(CCabinetPart& part) override;
    [[nodiscard]] bool SceneRealiseGroup(CGuiGroup& group) override;
    void SceneRefreshGroup(CGuiGroup& group) override;
    void SceneDeleteGroup(CGuiGroup& group) override;
    bool SceneFitGroupToBay(CGuiGroup& group) override;
    int SceneGetGroupBay(CGuiGroup& group, std::vector<double>& limits) override;
    int SceneFindBayBoards(CGuiGroup& group, std::vector<CCabinetPart*>& parts) override;
    int SceneFindNeighbourParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) override;
    int SceneFindJoinedParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts) override;
    int SceneProbePartSpace(const CCabinetPart& part, std::vector<double>& limits) override;
    [[nodiscard]] Vec3d SceneMapPointBetweenParts(const CCabinetPart& part, const Vec3d& point,
                                                  const CCabinetPart& other) override;
    [[nodiscard]] std::string SceneGetNodeOverlayTexture(const CCabinetPart& part) override;
    int SceneGetWallSpan(CGuiGroup& composition, std::vector<double>& span) override;
    void SceneDestroyConnector(CLink& link) override;
    void SceneShowConnector(CLink& link) override;
    [[nodiscard]] std::vector<CGuiGroup*> CompositionList() const override;

    [[nodiscard]] CabinetLists& Lists() { return lists_; }
    [[nodiscard]] CabinetSceneHost& Host() { return host_; }
    [[nodiscard]] CabinetModelState& Model() { return model_; }
    // The whole tree the part stands in joins the session (realisation does this itself).
    void Adopt(CCabinetPart& part);

private:
    // Node builders by class (PartNodes.cpp).
    irr::scene::ISceneNode* BuildModelNode(SceneBuild& build, CCabinetPart& part, bool inRack);
    irr::scene::ISceneNode* BuildLoftNode(SceneBuild& build, CCabinetPart& part);
    irr::scene::ISceneNode* BuildFrameNode(CCabinetPart& part, bool inRack, const irr::core::vector3df& position);
    irr::scene::ISceneNode* BuildNode(SceneBuild& build, CCabinetPart& part, bool inRack,
                                      const irr::core::vector3df& rackOffset);
    // Names, lists and paints a node just made for the part (CreatePartNode's common steps).
    void AdoptNode(SceneBuild& build, CCabinetPart& part, irr::scene::ISceneNode* node, bool inRack);
    // The parts' nodes of a group into `nodes`, nested groups included; `forgiving` keeps a
    // part without a node (racks), else it is told and destroyed.
    void RealiseChildren(CGuiGroup& group, std::vector<irr::scene::ISceneNode*>& nodes, bool forgiving,
                         const irr::core::vector3df& rackOffset);
    CNodeGroup* RegisterGroup(CGuiGroup& group, std::span<irr::scene::ISceneNode* const> nodes, bool quiet,
                              bool recordUndo);
    void Refresh(CCabinetPart& part, bool withPivot, bool dragging);
    // A model node rescaled, or swapped for its new file: Stop when the file is nowhere (the
    // refresh changes nothing), Kept when the new node could not be made (the old one stays
    // where it is).
    enum class ModelRefresh { Placed, Kept, Stop };
    ModelRefresh SwapModelNode(CCabinetPart& part, const irr::core::vector3df& position,
                       const irr::core::vector3df& rotation);
    // Meshes of sweeps hand their mesh to the node and drop the one it had.
    void ReplaceSweepMesh(irr::scene::ISceneNode* node, irr::scene::IMesh* mesh);

    CabinetSceneHost& host_;
    CabinetLists& lists_;
    CabinetModelState& model_;
};

}  // namespace lib3d
