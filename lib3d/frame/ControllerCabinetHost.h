// The cabinet realisation's and the cabinet commands' host over the scene controller: builds
// over its document with its scene services, node removal, undo, the selection, the picture and
// scene texts, the host channel and the pick under the cursor.
#pragma once

#include "lib3d/cabinet/commands/CabinetCommandContext.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

namespace lib3d {

class CSceneController;

class ControllerCabinetHost final : public CabinetCommandHost {
public:
    explicit ControllerCabinetHost(CSceneController& controller) : controller_(controller), services_(controller) {}

    [[nodiscard]] SceneBuild MakeBuild() override;
    [[nodiscard]] SceneDocument& Document() override;
    void UnregisterNode(irr::scene::ISceneNode* node) override;
    void UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes) override;
    void RecordUndo(std::string text) override;
    void DropSelection() override;
    void SetNodeHidden(irr::scene::ISceneNode* node, bool hidden) override;
    void ClearCabinetEditMark() override;
    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] bool IsNodeSelectable(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] std::string DescribeNode(irr::scene::ISceneNode* node) override;
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) override;
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor,
                                                                                int kind) override;
    [[nodiscard]] irr::scene::ISceneNode* FindCasingAroundNode(irr::scene::ISceneNode* opening) override;

    void SaveViewPicture(std::string_view path) override;
    [[nodiscard]] bool SaveSceneText(std::string_view path) override;
    [[nodiscard]] bool SaveTemplateSceneText(std::string_view request) override;
    void RenderFrame() override;
    void PostHostCommand(std::string text) override;
    [[nodiscard]] CabinetPick PickAtCursor() override;
    [[nodiscard]] PictureSwitches GetPictureSwitches() const override;
    void SetPictureSwitches(const PictureSwitches& switches) override;
    [[nodiscard]] std::uint8_t GetDisplaySwitch() const override;
    bool SaveWindowPicture(std::string_view path, std::string_view mime) override;
    [[nodiscard]] irr::scene::ISceneNode* FindCeilingAbovePoint(const irr::core::vector3df& point) override;
    bool SaveWindowThumbnail(std::string_view path) override;
    void SendNodeMaterials(irr::scene::ISceneNode& node, int slot, std::string_view text) override;
    [[nodiscard]] irr::core::position2di GetCursorInView() const override;
    [[nodiscard]] int GetPictureOffsetX() const override;
    void SetThumbnailFrameWidth(int width) override;
    [[nodiscard]] int GetCabinetBrightness() const override;
    void SetCabinetBrightness(int level) override;
    [[nodiscard]] std::string RoomGoodsText(std::string_view wallMaterial) override;
    [[nodiscard]] std::string ProductReportText() override;
    bool RunSceneCommand(int id, const std::string& text) override;
    [[nodiscard]] irr::scene::ISceneNode* FindSkirtingOnPlane(irr::scene::ISceneNode* face) override;
    irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& node, std::string_view sectionFile, float width,
                                                bool useNodeFrame) override;

private:
    CSceneController& controller_;
    ControllerSceneServices services_;
};

}  // namespace lib3d
