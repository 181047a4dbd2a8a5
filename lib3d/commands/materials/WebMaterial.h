// A catalogue material on one material slot of a node, and the undo entry that takes it back.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace lib3d {

// `ApplyWebMaterial`: "picture!product record!placement record" on slot `slot` of the node
// (slot 0 of a room piece; every slot of a skirting line takes the picture), with a WebMat
// undo entry. A slot the node lacks: nothing.
void ApplyWebMaterial(SceneSession& s, irr::scene::ISceneNode& node, int slot, std::string_view text);
// The WebMat undo entry of a slot as it is now: "command=WebMat&handle=..&filename=..&meshn=
// ..&mapfile=..&color=..", and "&info=" with the old Info (protocol::PackProductRecord) when one
// is given.
[[nodiscard]] std::string WebMatUndoText(const SceneSession& s, irr::scene::ISceneNode& node, int slot,
                                         std::string_view oldInfo);

}  // namespace lib3d
