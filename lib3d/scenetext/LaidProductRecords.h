// The products laid on a node's faces, kept in the node's record of the scene text so that the
// product reports still count them after the scene is reopened.
#pragma once

#include "lib3d/scene/GeometryRecords.h"

#include <ISceneNode.h>

#include <span>
#include <string>
#include <string_view>

namespace lib3d {

// The record with "&laid<slot>=<list>" appended for each of the node's faces with laid products
// (LaidFacesByNode), in their order; the list is the entry's own (nested records joined by ",":
// it holds no "&" and no "!").
[[nodiscard]] std::string WithLaidProducts(std::string record, std::span<const FaceMaterialEntry* const> faces);

// Reads the "laid<slot>" keys of a node's record for each material slot of the node into the
// table, replacing the products of an entry the node and slot have already. An entry made here
// names no design file: the slot's picture has its design beside it. A record without the keys
// (every older file) adds nothing.
void ReadLaidProducts(std::string_view record, irr::scene::ISceneNode& node, FaceMaterialEntries& table);

}  // namespace lib3d
