// The products laid on a node's faces, kept in the node's record: in the scene text, so that the
// product reports still count them after the scene is reopened, and in the record kept while the
// host rebuilds the scene from its plan.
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

// The list a record keeps under "laid<slot>"; "" when it keeps none.
[[nodiscard]] std::string LaidProductsOfSlot(std::string_view record, int slot);

// The products laid on the node's slot, in the table: they replace those of an entry the node and
// slot have already. An entry made here names no design file: the slot's picture has its design
// beside it.
void KeepLaidProducts(irr::scene::ISceneNode& node, int slot, std::string products, FaceMaterialEntries& table);

// Reads the "laid<slot>" keys of a node's record for each material slot of the node into the
// table (KeepLaidProducts). A record without the keys (every older file) adds nothing.
void ReadLaidProducts(std::string_view record, irr::scene::ISceneNode& node, FaceMaterialEntries& table);

}  // namespace lib3d
