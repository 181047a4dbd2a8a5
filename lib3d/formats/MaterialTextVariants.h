// The variants of the node material text beside the full one (NodeMaterialText.h): the render
// form of the render and template scene texts, the basic form of the basic scene text, and
// the one-slot comment line of the mesh text; and the assembly of a node's whole text.
#pragma once

#include <ISceneNode.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace lib3d {

// A node's material text: material count, ",", shadow kind, then ";" and the record that
// `recordOfSlot` builds for each slot. A node without slots gives the head alone ("0,1").
[[nodiscard]] std::string BuildNodeMaterialText(irr::scene::ISceneNode* node,
                                                const std::function<std::string(int slot)>& recordOfSlot);

// `BuildRenderMaterialText`: the full record with the renderer's adjustments. The scale is
// multiplied by the node's repeat for a slot laid at its picture's size, swapped for a turn of
// exactly 90 or 270 degrees, and 1 by 1 for a single-alpha node (whose offsets and turn are
// written "0,0,0"); colours are signed decimals; slot 0 of a replaced product (kind 8) without
// reflection writes "20.00". The first picture is copied into the copy folder by `copyMode`:
// 0 or less never, 1 only for the structure nodes (walls, floors, ceilings), 2 or more always.
// The second picture is only looked for beside the model. "" for a slot the node lacks.
[[nodiscard]] std::string BuildRenderMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder,
                                                  int copyMode,
                                                  std::span<irr::scene::ISceneNode* const> structureNodes);

// `BuildBasicMaterialText`: fields 0 to 23 of the full record. Pictures are looked for beside
// the model and, with a copy folder, copied there under their file name with every non-ASCII
// byte written as two hex digits; the record then names the copy. The first picture is copied
// only when its file exists; the copy's path is written even when the copy failed.
[[nodiscard]] std::string BuildBasicMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder);

// `WriteMeshMaterialLine`: writes "#smaterial=" + fields 0 to 12 of the full record (and 13 to
// 15 when the slot has a first picture) + a line feed, in GBK, to the open file. The first
// picture is looked for beside the model and copied into the copy folder under its file name;
// returns that destination path, or "" when the slot has no first picture, the node no such
// slot, or there is no copy folder.
std::string WriteMeshMaterialLine(std::FILE& file, irr::scene::ISceneNode* node, int slot,
                                  std::string_view copyFolder);

}  // namespace lib3d
