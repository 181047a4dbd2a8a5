// The scene session as the host of its cabinets: builds over its document with its scene host,
// node removal, undo, the selection, the look-ups on the scene the cabinets need, and their
// notices handed to the window.
#pragma once

#include "lib3d/cabinet/realise/CabinetSceneHost.h"
#include "lib3d/session/SessionSceneHost.h"

namespace lib3d {

struct SceneSession;

class SessionCabinetHost : public CabinetSceneHost {
public:
    // The cabinets' handles, connectors and accessories load beside the user's pick.
    explicit SessionCabinetHost(SceneSession& session) : session_(session), services_(session, LoadedModels::Unselected) {}

    [[nodiscard]] SceneBuild MakeBuild() override;
    [[nodiscard]] SceneDocument& Document() override;
    void UnregisterNode(irr::scene::ISceneNode* node) override;
    void UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes) override;
    void RecordUndo(std::string text) override;
    void DropSelection() override;
    void SetNodeHidden(irr::scene::ISceneNode* node, bool hidden) override;
    void ClearCabinetEditMark() override;
    [[nodiscard]] bool IsNodeSelectable(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] std::string DescribeNode(irr::scene::ISceneNode* node) override;
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor,
                                                                                int kind) override;
    [[nodiscard]] irr::scene::ISceneNode* FindCasingAroundNode(irr::scene::ISceneNode* opening) override;
    void Tell(CabinetNotice notice) override;

private:
    SceneSession& session_;
    SessionSceneHost services_;
};

}  // namespace lib3d
