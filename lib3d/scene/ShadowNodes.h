// `AttachShadowNode`: the flat shadow under an object that stands in the room: a child plane
// from "\media\shadow.3ds" with the picture "\media\shadow.tga" (or the round "shadowc.tga").
#pragma once

#include <ISceneNode.h>

namespace lib3d {

// Shadow kind 1 takes shadow.tga, 2 (or an object whose material 0 is of type 13) shadowc.tga.
// Nothing for kind 0, objects of another kind than 0, engine id -1, the room-shell models
// ("wall.3ds", "topplane.3ds", ...) and a missing picture or plane. An object that has a shadow
// child gets the picture renewed and the child fitted again (FitShadowNode). Otherwise the new
// child (engine id 1) is fitted and returned. The engine's always-32-bit texture flag is left on.
irr::scene::ISceneNode* AttachShadowNode(irr::scene::ISceneNode* node, int kind);

// `FitShadowNode`: the object's shadow child, if it has one, spans the object's box in x and z
// and lies 5 mm above its base, for the object as it is scaled now. The child scales with the
// object, so an object sized after its shadow was attached (a model read with its material file,
// then given the size its record holds) needs this again, or its shadow hangs above the floor by
// the object's height scale.
void FitShadowNode(irr::scene::ISceneNode& node);

}  // namespace lib3d
