// What a cabinet command is given, made afresh for each call: the program around the scene, the
// cabinets, the selection, the pick under the cursor and the drop option; and the ways the
// commands find the node, part or group a text or the selection names.
#pragma once

#include "lib3d/cabinet/realise/CabinetSession.h"
#include "lib3d/scene/Selection.h"

#include <ISceneNode.h>
#include <position2d.h>
#include <vector3d.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quvavr {
class SceneExtras;
}

namespace lib3d {

// What lies under the mouse cursor: the nearest listed node, the hit point (scene units), the
// normal of the hit face and the index of the hit mesh buffer. No node: nothing was hit.
struct CabinetPick {
    irr::scene::ISceneNode* node = nullptr;
    irr::core::vector3df hit{0.0f, 0.0f, 0.0f};
    irr::core::vector3df normal{0.0f, 0.0f, 0.0f};
    int buffer = -1;
};

// The realisation's host with what the commands ask of the program besides. Texts are UTF-8,
// paths in the system's own form.
class CabinetCommandHost : public CabinetSceneHost {
public:
    // Two frames without the plan camera's overlay, then the 3D window's picture saved by the
    // type of the path's extension.
    virtual void SaveViewPicture(std::string_view path) = 0;
    // The whole scene as a scene text at the path. False when it could not be written.
    [[nodiscard]] virtual bool SaveSceneText(std::string_view path) = 0;
    // The template scene text of a request ("Qv3dFile", "RenderAll", "CopyMat"). False when it
    // could not be written.
    [[nodiscard]] virtual bool SaveTemplateSceneText(std::string_view request) = 0;
    // `RenderFrame`: one frame of the 3D window, for a command that shows its work before it
    // goes on.
    virtual void RenderFrame() = 0;
    // `PostHostCommand`: the text becomes the pending host text and the host is signalled.
    virtual void PostHostCommand(std::string text) = 0;
    // The engine window takes the keyboard focus, then `PickNodeAtCursor`.
    [[nodiscard]] virtual CabinetPick PickAtCursor() = 0;

    // The plan-camera mode and the mirror switch, which a picture turns off while it is taken.
    struct PictureSwitches {
        int planCameraMode = 0;
        std::uint8_t mirrors = 0;
    };
    [[nodiscard]] virtual PictureSwitches GetPictureSwitches() const = 0;
    virtual void SetPictureSwitches(const PictureSwitches& switches) = 0;
    // The display switch (key V, scene command 5093): every listed node's display flag outside a
    // picture.
    [[nodiscard]] virtual std::uint8_t GetDisplaySwitch() const = 0;
    // `SaveWindowImage` of the engine window's client area as it was last drawn, with the
    // encoder of `mime`. False when nothing was written.
    virtual bool SaveWindowPicture(std::string_view path, std::string_view mime) = 0;
    // `FindCeilingAbovePoint`: the nearest ceiling of the room shell above the scene point; null
    // when none.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindCeilingAbovePoint(const irr::core::vector3df& point) = 0;

    // `SaveWindowThumbnail`: the picture as SaveWindowPicture less `PictureOffsetX` pixels at
    // the left and the right, by the type of the path's extension. False when nothing was
    // written.
    virtual bool SaveWindowThumbnail(std::string_view path) = 0;
    // `SendNodeMaterials`: a "!"-joined material text on slot `slot` of the node, with its undo
    // text. A slot the node lacks: nothing.
    virtual void SendNodeMaterials(irr::scene::ISceneNode& node, int slot, std::string_view text) = 0;
    // `GetCursorInView`: the cursor in the engine window (pixels) at the last mouse event.
    [[nodiscard]] virtual irr::core::position2di GetCursorInView() const = 0;
    // `PictureOffsetX`: the left edge of the background picture in the engine window (pixels).
    [[nodiscard]] virtual int GetPictureOffsetX() const = 0;
    // `ThumbnailFrame` of `width` pixels, three quarters of it high, hung by the placement (the
    // map corner): 0 its top-right corner on the view port's, 1 its top-left on (0, 0), each
    // side one pixel in; an empty frame for any other placement.
    virtual void SetThumbnailFrameWidth(int width) = 0;
    // `CabinetBrightness`: the grey level the cabinets' boards were last given.
    [[nodiscard]] virtual int GetCabinetBrightness() const = 0;
    virtual void SetCabinetBrightness(int level) = 0;
    // `BuildPartCountEntry`: the goods of every room, one record per floor joined by "!", the
    // walls counted whose product type holds the wall material.
    [[nodiscard]] virtual std::string RoomGoodsText(std::string_view wallMaterial) = 0;
    // `ReportYshInfo`: the host text of the scene's products and materials ("command=AllYshInfo"
    // with its lists).
    [[nodiscard]] virtual std::string ProductReportText() = 0;
    // `SceneCommand`: a scene command of the controller with its text, ended as its row says.
    virtual bool RunSceneCommand(int id, const std::string& text) = 0;
    // `FindSkirtingOnPlane`: the first skirting lying on the face of the node; null when none.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindSkirtingOnPlane(irr::scene::ISceneNode* face) = 0;
    // `CreateOpeningCasing`: a casing round the door, window or model from the section file,
    // `width` in scene units, sized by the node itself or by its opening face; null when the
    // section cannot be read.
    virtual irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& node, std::string_view sectionFile,
                                                        float width, bool useNodeFrame) = 0;
};

// A `Param` text: the name before the first comma and the value after it up to the next comma
// (empty without a comma).
struct CabinetParam {
    std::string name;
    std::string value;
};
[[nodiscard]] CabinetParam ReadCabinetParam(std::string_view text);

// Whether the group's variable of that name allows the value (a bound itself is allowed); a name
// no variable bears has no bounds. A refusal is told with the bound it passes ("值超出最小值…").
[[nodiscard]] bool WithinVariableBounds(const CGuiGroup& group, std::string_view name, double value);

// A number of a command's text: a decimal integer or fraction read from the start ("12.5abc" is
// 12.5); a text that does not begin with a number is 0.
[[nodiscard]] double ReadCommandNumber(std::string_view text);

struct CabinetCommandContext {
    CabinetCommandHost& host;
    CabinetSession& cabinet;
    Selection& selection;
    quvavr::SceneExtras* extras;  // the engine's registries; null without a device
    // The pick of the command: the host's unless a caller puts another in.
    std::function<CabinetPick()> pick;
    bool dropOption5014 = false;  // dropped objects take the hit point's height

    // The node's handle as the host reads it: its registry id in decimal ("0" without a device).
    [[nodiscard]] std::string HandleText(irr::scene::ISceneNode* node) const;
    // The node a handle text names (its registry id in decimal, read from the start as C atoi
    // does); null for an id that names no node of the scene.
    [[nodiscard]] irr::scene::ISceneNode* FindNode(std::string_view handle) const;
    // The same, only for a node of the node list.
    [[nodiscard]] irr::scene::ISceneNode* FindListedNode(std::string_view handle) const;
    // `FindCabinetGroupOfNode` and `FindPartOfNode` of the node a handle names; null when it
    // names none or the node is no listed cabinet's.
    [[nodiscard]] CGuiGroup* FindGroupOfNode(std::string_view handle) const;
    [[nodiscard]] CCabinetPart* FindPartOfNode(std::string_view handle) const;
    // The selected group, first form: the group of the selected node, else of the first node of
    // the multi-selection. Null when neither gives one.
    [[nodiscard]] CGuiGroup* SelectedGroup() const;
    // The node that gives the first form's group; null when none does.
    [[nodiscard]] irr::scene::ISceneNode* SelectedGroupNode() const;
    // The selected group, second form: the group of the first node of the multi-selection only.
    [[nodiscard]] CGuiGroup* SelectedGroupOfMultiSelection() const;
    // The composition of the second form's group: its parent. Null without one.
    [[nodiscard]] CComposeGroup* SelectedComposition() const;
};

}  // namespace lib3d
