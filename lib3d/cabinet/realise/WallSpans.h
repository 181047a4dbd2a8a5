// The free run of a wall that cabinets are fitted to: between the cabinets on it, those on the
// neighbouring walls, door and window openings and square columns ("方柱") standing against it;
// and the height of a room's ceiling over its floor. Walls are ordered from the corner the
// active camera sees first; scene units are 100 mm, y up.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <utility>
#include <vector>

namespace lib3d {

// The wall's two floor corners, first the one the active camera sees first (`GetNodeFloorDiagonal`
// with both ends brought down to the wall's foot, and an end that lies inside a wall crossing the
// face brought out to that wall's face: the room's corner, not the middle of the wall it meets).
[[nodiscard]] std::pair<irr::core::vector3df, irr::core::vector3df> GetWallFloorEnds(CabinetRealiser& realiser,
                                                                                   irr::scene::ISceneNode& wall);

// `GetCeilingHeightOverFloor`: the lowest ceiling node standing on the floor (else the top of the
// floor's world box), brought down to any listed "吊顶" composition below it; scene units.
[[nodiscard]] double GetCeilingHeightOverFloor(CabinetRealiser& realiser, irr::scene::ISceneNode& floor);

// `MeasureWallSpan`: the run of the wall around a scene point. `left` gets its start in mm from
// the wall's first corner; the result is its length in mm.
double MeasureWallSpan(CabinetRealiser& realiser, irr::scene::ISceneNode& wall, const irr::core::vector3df& point,
                       double& left);

// `MeasurePanellingRun`: the run for wall panelling around the scene point, the cabinets widened
// by side columns standing out past their ends. `offset` gets its start (mm from the first
// corner), `baseHeight` and `height` its bottom and height (mm); the result is its length. A
// point within an opening's or column's span gives that span: the wall over the opening when the
// point is above the opening's place, else the wall under it.
double MeasurePanellingRun(CabinetRealiser& realiser, irr::scene::ISceneNode& wall, const irr::core::vector3df& point,
                           double& offset, double& baseHeight, double& height);

// `GetCompositionWallSpan`: the run of the composition's own wall around its origin, as four
// values in mm relative to the composition: top (the ceiling over its floor, else the wall's
// top), bottom (the wall's foot), left and right; the result is 4. The list is emptied first;
// it stays empty and the result is 0 without a wall, or when the origin lies within an opening
// or column (no run to fill there).
int GetCompositionWallSpan(CabinetRealiser& realiser, CComposeGroup& composition, std::vector<double>& span);

// Moves a composition standing on a wall along the wall, as little as it takes, so that its
// width lies between the wall's two ends instead of running into the walls across them; one
// wider than the wall starts at the wall's first end. Nothing for a composition on no wall.
void KeepWithinWallEnds(CabinetRealiser& realiser, CComposeGroup& composition);

}  // namespace lib3d
