// A standing object's distances to the walls around it, and moving it along or away from them.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <string>
#include <utility>

namespace lib3d {

// `NodeWallPositionText`: "front=..&back=..&left=..&right=..&width=..&length=..&height=.."
// (mm) of MeasureNodeWalls, the numbers the dimension overlay shows where no other piece stands in
// its way: against the front or back wall, "left" and "right" are the clearances along it and the
// rest is left out. Empty when no probe meets a wall.
[[nodiscard]] std::string NodeWallPositionText(const SceneSession& s, irr::scene::ISceneNode& node);
// `SetNodeWallDistance`: moves the node so that its distance (scene units) to the wall of
// side 1 back, 2 front, 3 left or 4 right becomes `distance`; left and right along the wall
// it stands against, if any. False when nothing moved.
bool SetNodeWallDistance(const SceneSession& s, irr::scene::ISceneNode& node, float distance, int side);
// `PlaceNodeAlongWall`: the node moves onto the line of the nearest wall within WallReach
// of its position, `along` from the wall's first end and `height` above its foot. Nothing
// without such a wall.
void PlaceNodeAlongWall(const SceneSession& s, irr::scene::ISceneNode& node, float along, float height);

}  // namespace lib3d
