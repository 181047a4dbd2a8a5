// What a cabinet command is given, made afresh for each call: the cabinets' host, the session
// and its window, the cabinets, the selection, the pick under the cursor and the drop option;
// and the ways the commands find the node, part or group a text or the selection names.
#pragma once

#include "lib3d/cabinet/realise/CabinetSession.h"
#include "lib3d/scene/Selection.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SceneWindow.h"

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

// The plan-camera mode and the mirror switch, which a picture turns off while it is taken.
struct PictureSwitches {
    int planCameraMode = 0;
    std::uint8_t mirrors = 0;
};
[[nodiscard]] PictureSwitches GetPictureSwitches(const SceneSession& s);
void SetPictureSwitches(SceneSession& s, const PictureSwitches& switches);

// The engine window takes the keyboard focus, then `PickNodeAtCursor` at the cursor.
[[nodiscard]] CabinetPick PickAtCursor(SceneWindow& window);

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
    CabinetSceneHost& host;
    SceneSession& session;  // with its window, for all the commands ask of the program besides
    CabinetSession& cabinet;
    Selection& selection;
    quvavr::SceneExtras* extras;  // the engine's registries; null without a device
    // The pick of the command: at the cursor unless a caller puts another in; none without one.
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
