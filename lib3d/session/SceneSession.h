// The state of one scene apart from the window that shows it: the document, the loaded house
// and model records, the selection, the undo list, the cabinets, the options the host sets, the
// host post and the scene's loose settings. The commands work on it; the controller owns one
// and adds the device and the window.
#pragma once

#include "lib3d/cabinet/realise/CabinetSession.h"
#include "lib3d/formats/HouseXml.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/Selection.h"
#include "lib3d/session/HostChannel.h"
#include "lib3d/session/SceneOptions.h"
#include "lib3d/session/UndoList.h"

#include <vector3d.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

class SceneWindow;

struct SceneSession {
    // The cabinets reach the program around the scene through `cabinetHost`.
    explicit SceneSession(std::unique_ptr<CabinetSceneHost> cabinetHost);
    SceneSession(const SceneSession&) = delete;
    SceneSession& operator=(const SceneSession&) = delete;

    // ---- Floors and ceilings (SceneRooms.cpp) ----
    // The floor (kind 1 in nodeList; in scene mode 3 also a node named "地面...") nearest under
    // the point within 10 scene units, or null.
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const;
    // `FindFloorUnderNode`: the floor under the centre of the node's world box, else under the
    // point 0.2 behind its front (along its local -z), or null.
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const;
    // `FindCeilingAbovePoint`: the nearest ceiling (kind 2 of structureList) within 10 scene units
    // above the point, also one through the point itself; null for none.
    [[nodiscard]] irr::scene::ISceneNode* FindCeilingAbovePoint(const irr::core::vector3df& point) const;

    // ---- Hidden and selectable nodes (SceneNodeTests.cpp) ----
    // Ceilings, cornices and ceiling modules are hidden while the top camera is active and
    // HideCeilingsInTopView is set; otherwise a node is hidden when all its materials are
    // (a node without materials counts as hidden).
    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode* node) const;
    // Cameras (kind 9) always; other nodes only when listed in nodeList, not in structureList,
    // with an engine id other than -1, and of kind 0 (or 10, read as 0) or 11, or kind 8 with
    // "SubType" 4 in Info.
    [[nodiscard]] bool IsNodeSelectable(const irr::scene::ISceneNode* node) const;
    // A node of nodeList that is no room structure.
    [[nodiscard]] bool IsListedModel(const irr::scene::ISceneNode* node) const;

    quvavr::EngineDevice* engine = nullptr;  // not owned; null without a device
    SceneWindow* window = nullptr;           // not owned; null without a window

    SceneDocument document;
    // The loaded house file and its records (nodes by handle), and the scene material records.
    HouseFile house;
    SceneModelRecordList sceneModelRecords;
    HostChannel hostChannel;
    SceneOptions options;
    UndoList undo;
    // The cabinets of the scene and their realisation; the model's scene while there is a
    // device. Declared after the document, so that every cabinet goes before the scene it
    // stands in.
    CabinetSession cabinet;
    Selection selection;

    std::string packagePassword;
    int sceneType = 0;
    int quickState = 0;
    int logoEnabled = 0;
    int option30 = 5;
    int roomCount = 0;
    int rayGridDivisor = 10;
    int subdivisionParameter = 25;
    std::string sceneText;
    std::uint32_t backgroundColour = 0;  // 0x00RRGGBB
    irr::core::vector3df ceilingPosition{0, 0, 0};
    irr::scene::ISceneNode* pendingTransformNode = nullptr;
    irr::core::vector3df initialEye{0, 0, 0};
    irr::core::vector3df initialTarget{0, 0, 0};
    float initialFov = 0.0f;
    std::uint8_t cabinetChanged = 0;
    int cabinetBrightness = 128;  // the grey level of the cabinets' boards (cabinet command 5183)
};

}  // namespace lib3d
