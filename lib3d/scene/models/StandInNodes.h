// Grey boxes that stand where a piece of an opened scene stands whose model file cannot be found
// or read: listed, selectable and movable like the piece, they keep the piece's record, which the
// scene text writer saves in the piece's place, so that no save loses it.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>
#include <string>
#include <string_view>

namespace lib3d {

// `AddStandInNode`: a listed mesh node of a grey box (engine id 1, kind 0) named `name`, keeping
// `record` as it was read. Its origin is the middle of its bottom face; it stands at `position`
// (scene units), sized to (width, depth, height) = size.X, size.Y, size.Z (a size of 0 shows as
// one scene unit) and turned `rotation` degrees about y. Null when the engine makes no node.
irr::scene::ISceneNode* AddStandInNode(SceneBuild& target, std::string_view name, std::string_view record,
                                       const irr::core::vector3df& position, const irr::core::vector3df& size,
                                       float rotation);

// The record a stand-in keeps; "" for any other node.
[[nodiscard]] std::string StandInRecord(const irr::scene::ISceneNode* node);
[[nodiscard]] bool IsStandIn(const irr::scene::ISceneNode* node);

// What the writer took from the stand-in when it was made (a record of the writer's own pairs),
// so that it can tell what the user changed since; "" until it is set.
[[nodiscard]] std::string StandInValuesAtStart(const irr::scene::ISceneNode* node);
void SetStandInValuesAtStart(irr::scene::ISceneNode* node, std::string_view values);

// Makes `node` the stand-in that keeps `record`, with the values at its start (a stand-in made
// again from its description).
void MakeStandIn(irr::scene::ISceneNode& node, std::string_view record, std::string_view valuesAtStart);

// A copy of a stand-in stands in for the same piece: `copy` gets what `node` keeps (nothing
// when `node` is no stand-in).
void CopyStandIn(const irr::scene::ISceneNode& node, irr::scene::ISceneNode& copy);

// The listed stand-in whose record `text` begins with, followed by "&" (the record a download
// placeholder was made from, with its own pairs after it); null when there is none.
[[nodiscard]] irr::scene::ISceneNode* FindStandInOfRecord(std::span<irr::scene::ISceneNode* const> nodes,
                                                          std::string_view text);

}  // namespace lib3d
