// The cabinet realisation's host over the scene controller: builds over its document with its
// scene services, node removal, undo and the selection.
#pragma once

#include "lib3d/cabinet/realise/CabinetSceneHost.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

namespace lib3d {

class CSceneController;

class ControllerCabinetHost final : public CabinetSceneHost {
public:
    explicit ControllerCabinetHost(CSceneController& controller) : controller_(controller), services_(controller) {}

    [[nodiscard]] SceneBuild MakeBuild() override;
    [[nodiscard]] SceneDocument& Document() override;
    void UnregisterNode(irr::scene::ISceneNode* node) override;
    void RecordUndo(std::string text) override;
    void DropSelection() override;
    void SetNodeHidden(irr::scene::ISceneNode* node, bool hidden) override;
    void ClearCabinetEditMark() override;
    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] bool IsNodeSelectable(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] std::string DescribeNode(irr::scene::ISceneNode* node) override;

private:
    CSceneController& controller_;
    ControllerSceneServices services_;
};

}  // namespace lib3d
