// The small questions the library asks of its node lists and of the scene root's children:
// list membership, camera nodes, nodes by id or file name, and a model's shadow child.
#pragma once

#include <ICameraSceneNode.h>
#include <ISceneNode.h>

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lib3d {

// Index of the first element that is the node, -1 when none.
[[nodiscard]] int IndexInNodeArray(std::span<irr::scene::ISceneNode* const> nodes, const irr::scene::ISceneNode* node);

// The same index for many nodes of one list, each found in constant time: made once for a pass
// that asks it of every node, over a list that stays as it is meanwhile.
class NodePlaces {
public:
    explicit NodePlaces(std::span<irr::scene::ISceneNode* const> nodes);
    [[nodiscard]] int Of(const irr::scene::ISceneNode* node) const;

private:
    std::unordered_map<const irr::scene::ISceneNode*, int> places_;
};

// Index of the first room camera whose name contains the text (case-sensitive), -1 when none.
[[nodiscard]] int FindRoomCameraIndex(std::span<irr::scene::ICameraSceneNode* const> roomCameras,
                                      std::string_view text);

// Every child of the root of kind 9 (camera), in the root's order.
[[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectCameraNodes(const irr::scene::ISceneNode& root);

// The name the scene builders give the room's own view camera: a system camera like an unnamed
// one, never one that the user placed and named.
inline constexpr std::string_view RoomCameraName = "camra";

// A camera that the user placed and named (any name but the room camera's).
[[nodiscard]] bool IsUserNamedCamera(const irr::scene::ISceneNode* camera);

// The first system camera node (unnamed, or the room camera) that is not the plan camera, or null.
[[nodiscard]] irr::scene::ISceneNode* FindSpareCameraNode(const irr::scene::ISceneNode& root,
                                                          const irr::scene::ISceneNode* planCamera);

// The first child of the root with that engine id, or null.
[[nodiscard]] irr::scene::ISceneNode* FindRootChildById(const irr::scene::ISceneNode& root, irr::s32 id);

// Every child of the root of kind -999 (download placeholder) whose name equals the file name
// without regard to case.
[[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectDownloadPlaceholders(const irr::scene::ISceneNode& root,
                                                                               std::string_view fileName);

// The first child whose name contains "shadow.3ds", or null.
[[nodiscard]] irr::scene::ISceneNode* FindShadowNode(const irr::scene::ISceneNode* node);

// 0 without a shadow child; 1 when the shadow's picture (material 0's first texture, without
// folder and extension) is "shadow", 2 when it is "shadowc" (case-sensitive); else 0.
[[nodiscard]] int ShadowKindOfNode(const irr::scene::ISceneNode* node);

}  // namespace lib3d
