// The system's fields of any scene node: kind, flip, selected and simplified bytes, attribute
// texts and material records. Mesh nodes of ours carry them; every other node keeps them in
// the side table of its scene (SceneExtras), which must exist to write them.
#pragma once

#include "quvavr/SMaterial.h"

#include <ISceneNode.h>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace quvavr {

// Reads give the defaults (0, empty) for a null node or a node that has none set.
[[nodiscard]] int GetNodeKind(const irr::scene::ISceneNode* node);
void SetNodeKind(irr::scene::ISceneNode* node, int kind);

[[nodiscard]] int GetNodeFlip(const irr::scene::ISceneNode* node);
void SetNodeFlip(irr::scene::ISceneNode* node, int flip);

[[nodiscard]] std::uint8_t GetNodeSelected(const irr::scene::ISceneNode* node);
void SetNodeSelected(irr::scene::ISceneNode* node, std::uint8_t selected);

[[nodiscard]] std::uint8_t GetNodeSimplified(const irr::scene::ISceneNode* node);
void SetNodeSimplified(irr::scene::ISceneNode* node, std::uint8_t simplified);

// Attribute text by key; "" when unset.
[[nodiscard]] std::string GetNodeText(const irr::scene::ISceneNode* node, std::string_view key);
void SetNodeText(irr::scene::ISceneNode* node, std::string_view key, std::string_view value);
// Every attribute text of the node by key, in key order; lent while the node lives unchanged.
using NodeTextMap = std::map<std::string, std::string, std::less<>>;
[[nodiscard]] const NodeTextMap& NodeTexts(const irr::scene::ISceneNode* node);

// The material records of a node, one per slot; empty for nodes without records of the system
// (lights, cameras and Irrlicht's own node types).
[[nodiscard]] std::span<SMaterial> NodeMaterials(irr::scene::ISceneNode* node);
[[nodiscard]] std::span<const SMaterial> NodeMaterials(const irr::scene::ISceneNode* node);

}  // namespace quvavr
