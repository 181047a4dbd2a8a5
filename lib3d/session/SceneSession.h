// The state of one scene apart from the window that shows it: the document, the loaded house
// and model records, the selection, the undo list, the cabinets, the options the host sets, the
// host post and the scene's settings. The commands work on it; the controller owns one
// and adds the device and the window.
#pragma once

#include "lib3d/cabinet/realise/CabinetSession.h"
#include "lib3d/formats/HouseXml.h"
#include "lib3d/mesh/NodeArray.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/Selection.h"
#include "lib3d/session/CabinetState.h"
#include "lib3d/session/HostChannel.h"
#include "lib3d/session/KeptSceneWork.h"
#include "lib3d/session/SceneOptions.h"
#include "lib3d/session/SceneSettings.h"
#include "lib3d/session/UndoList.h"
#include "lib3d/session/ViewOptions.h"

#include <vector3d.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

class SceneWindow;
class SceneViewLayout;
class ScenePictures;

struct SceneSession {
    // The cabinets reach the program around the scene through the session itself.
    SceneSession();
    SceneSession(const SceneSession&) = delete;
    SceneSession& operator=(const SceneSession&) = delete;

    // The camera's eye, target and field of view become the scene's first view, the one the
    // view commands go back to (SceneSession.cpp).
    void KeepInitialView(const irr::scene::ICameraSceneNode& camera);

    // ---- Floors, ceilings and rooms (SceneRooms.cpp) ----
    // The floor (kind 1 in nodeList; in scene mode 3 also a node named "地面...") nearest under
    // the point within 10 scene units, or null.
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const;
    // `FindFloorUnderNode`: the floor under the centre of the node's world box, else under the
    // point 0.2 behind its front (along its local -z), or null.
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const;
    // `FindCeilingAbovePoint`: the nearest ceiling (kind 2 of structureList) within 10 scene units
    // above the point, also one through the point itself; null for none.
    [[nodiscard]] irr::scene::ISceneNode* FindCeilingAbovePoint(const irr::core::vector3df& point) const;
    // `CollectWallsOnFloor`: `walls` becomes the walls (kind 3) of nodeList whose floor
    // (FindFloorUnderNode) is `floor`, in list order; empty for no floor.
    void CollectWallsOnFloor(const irr::scene::ISceneNode* floor, NodeArray& walls) const;
    // `CollectNodesOfKindOnFloor`: the same for the nodes of that kind, by the floor under the
    // centre of their world box.
    void CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor, NodeArray& nodes, int kind) const;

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

    // ---- Selection (SceneSelection.cpp) ----
    // The node alone becomes the selection, selected byte set: the current one becomes the
    // previous one, and it and the multi-selection (a group's nodes too) lose their bytes.
    void SetSelectedNode(irr::scene::ISceneNode* node);
    // No selection, no multi-selection, every selected byte cleared; the host is told with an
    // empty selection text.
    void ClearSelection();
    // `SelectNodeGroup`: no single selection; the multi-selection becomes the group's nodes in
    // order, each marked selected, the nodes before unmarked. The number of nodes.
    int SelectNodeGroup(const CNodeGroup& group);

    // ---- The post to the host (HostPost.cpp) ----
    // The pending text for the host, signalled to the host window with a synchronous
    // mouse-move (events) or left-button-up (selection) message; the host fetches it while
    // the message is handled. The text stays until the next post replaces it. A selection with
    // a text also makes its node the posted piece (`hostChannel.postedSelection`), met where the
    // last click met it or else at the middle of its box.
    void PostHostCommand(std::string text);
    void PostHostSelection(std::string text);
    // A post the host takes at once: the text left pending stays pending.
    void PostHostNotice(std::string text);
    // `SendTransformMessage`: posts "command=Transform&qv2dname=..." with the placement of a moved
    // plan object. Nothing for a node without a plan name, a door or window, or a node that is
    // not a listed, non-structure node.
    void SendTransformMessage(irr::scene::ISceneNode* node);

    // ---- Node descriptions (NodeDescriptions.cpp) ----
    // `NodeDescriptionText` of the node: file name, identities, kind, attributes, placement
    // (plan units and millimetres, "%f"), material summary; a stand-in's kept texts, nested
    // (StandInRecord, StandInStart).
    [[nodiscard]] std::string DescribeNode(irr::scene::ISceneNode* node);
    // A new listed node from a description: the mesh its MeshAddr names, placed, sized, kinded,
    // named, with its materials, attributes and lamp light, a stand-in again when it was one.
    // Nothing when the mesh is unknown.
    void RebuildNodeFromDescription(std::string_view text);

    // ---- Node services (SceneNodeServices.cpp) ----
    // The node's handle as the host reads it: its registry id in decimal.
    [[nodiscard]] std::string HandleText(irr::scene::ISceneNode* node) const;
    // `FindNodeByBaseName`: the index in nodeList of the first node whose name without folder
    // and extension is the text; -1 for none.
    [[nodiscard]] int FindNodeByBaseName(std::string_view baseName) const;
    // `SwapNodeListEntries`: two entries of nodeList exchange places; nothing unless both
    // indices lie in the list.
    void SwapNodeListEntries(int first, int second);
    void SetNodeHidden(irr::scene::ISceneNode* node, bool hidden);
    // The first light band (kind 11) of nodeList whose Info "parent" is the node's id.
    [[nodiscard]] irr::scene::ISceneNode* FindParentNode(const irr::scene::ISceneNode* node) const;
    // The polygons of the meshes of nodeList's mesh nodes.
    [[nodiscard]] irr::u32 TotalPolygonCount() const;

    // ---- Model files (ModelNodeLoading.cpp) ----
    // A new node for the model file (`lib3d::LoadModelNode`), made the selection: the former one
    // becomes the previous selection and the multi-selection is emptied. Not listed in nodeList.
    // Null without a device or when the model cannot be loaded (the loader tells the user).
    [[nodiscard]] irr::scene::ISceneNode* LoadModelNode(std::string_view path);
    // The same node with the selection left as it is: the handle or connector a cabinet makes for
    // itself is no pick of the user's.
    [[nodiscard]] irr::scene::ISceneNode* LoadUnselectedModelNode(std::string_view path);

    // ---- The bake display (BakedLightMaps.cpp) ----
    // Some material of a listed node shows its baked light map in one of the switchable types.
    [[nodiscard]] bool HasSwitchedMaterials() const;
    // Turns the baked light maps of the listed nodes' materials on (lit types) or off.
    void SwitchMaterialTypes(bool on);

    // ---- Lights (SceneLightQueries.cpp) ----
    [[nodiscard]] int CountActiveLights() const;
    [[nodiscard]] int FindLightByName(std::string_view name) const;

    // ---- Taking nodes out (NodeRemoval.cpp) ----
    // Takes a listed node out of the scene and every list; nothing for a node not in nodeList.
    void UnregisterNode(irr::scene::ISceneNode* node);
    // The same for many nodes at once, in time linear in the nodes and the lists.
    void UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes);

    quvavr::EngineDevice* engine = nullptr;  // not owned; null without a device
    SceneWindow* window = nullptr;           // not owned; null without a window
    SceneViewLayout* viewLayout = nullptr;   // the same window's view layout
    ScenePictures* pictures = nullptr;       // the same window's pictures and prints

    SceneDocument document;
    // The loaded house file and its records (nodes by handle), and the scene material records.
    HouseFile house;
    SceneModelRecordList sceneModelRecords;
    HostChannel hostChannel;
    SceneOptions options;
    ViewOptions viewOptions;
    SceneSettings settings;
    UndoList undo;
    // What the 3D view held of the design when the host last left it, for the next build from
    // the plan; it outlives the scenes the controller clears, never the design.
    KeptSceneWork keptWork;
    // The cabinets of the scene and their realisation; the model's scene while there is a
    // device. Declared after the document, so that every cabinet goes before the scene it
    // stands in.
    CabinetSession cabinet;
    CabinetState cabinetState;
    Selection selection;

    // Posts the properties text of a new selection; the window sets it. Unset: nothing.
    std::function<void(irr::scene::ISceneNode*)> selectionInfo;
};

}  // namespace lib3d
