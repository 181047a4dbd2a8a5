// The wire outlines drawn over a frame while the engine's outline switch is on.
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <SColor.h>

namespace lib3d {

class CSceneController;

// The outline colour: black, as the outlines of the scene modes 4 and 5 show on white walls.
inline const irr::video::SColor OutlineColour(255, 0, 0, 0);

// `DrawWireOutlines`: for every visible node of nodeList, the outline registered under its name
// or else the one of its mesh, drawn as lines in the node's absolute transformation. Nothing
// while the switch is off. Call between the driver's beginScene and endScene. `among`: the
// listed nodes a frame found it may show, every other one hidden in it (nodeList without).
void DrawWireOutlines(CSceneController& controller, const NodeArray* among = nullptr);

}  // namespace lib3d
