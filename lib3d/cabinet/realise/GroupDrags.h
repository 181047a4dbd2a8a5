// Cabinet groups dragged with the mouse: sideways along their wall or their cabinet's width,
// up and down, in and out. The model and the nodes change at once; each drag answers whether
// the cabinet changed, which the caller keeps as its cabinet-edit mark for the gesture's undo
// entry. Scene units are 100 mm, y up; cabinet coordinates mm in the parent's frame.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

#include <utility>

namespace lib3d {

class CGuiGroup;
class CabinetRealiser;

// What a drag of the group moves: the group, or its parent when the group belongs to its
// cabinet's body or cannot move itself (`MoveType` -1); null when that parent is missing or
// fixed too. The press records this item's placement and the release undoes the same one.
[[nodiscard]] CGuiGroup* FindDraggedItem(CGuiGroup& group);

// `DragGroupSideways`: the item moves by `drag` (the dragged point's move) projected on its
// wall, or on its cabinet's width without one. A whole cabinet stays within its wall's ends
// and, with `snap`, meets a wall end or a neighbour within 10 mm; an inner group stays within
// its cabinet's sides and its bay, and bays beside a "中竖板" widen and narrow with it. A free
// cabinet with `snap` fits under a ceiling product over it and joins cabinets it comes near.
// Free models inside a whole cabinet travel with it. False when nothing moved.
bool DragGroupSideways(CabinetRealiser& realiser, CGuiGroup& group, const irr::core::vector3df& drag, bool snap);

// `DragGroupVertically`: the item rises by `step` within its cabinet (`T` from its bottom and
// top) and its bay; vertical boards under and over a "中横板" or "层板" follow. False when
// nothing moved.
bool DragGroupVertically(CabinetRealiser& realiser, CGuiGroup& group, float step);

// `DragGroupInDepth`: the group comes forward by `step`, never further back than `BD` nor
// further forward than its cabinet's depth less `T`, `GD` and 100 mm (then nothing moves).
// False when nothing moved.
bool DragGroupInDepth(CabinetRealiser& realiser, CGuiGroup& group, float step);

// `FindCeilingOverGroup`: the ceiling product over the first of the group's part nodes that has
// one; null when none (or the group has no nodes).
[[nodiscard]] irr::scene::ISceneNode* FindCeilingOverGroup(CabinetRealiser& realiser, const CGuiGroup& group);

// The wall's ends as the drags use them: the first floor corner the active camera sees and the
// unit direction along the wall's length towards the second, with that length (scene units).
// The box diagonal between the corners also crosses the wall's thickness; the direction is the
// wall's own length axis, so that a cabinet slid along it keeps its distance from the wall.
struct WallSlide {
    irr::core::vector3df start;
    irr::core::vector3df direction;
    float length = 0.0f;

    // The horizontal distance of a point from the start along the wall.
    [[nodiscard]] float Along(const irr::core::vector3df& point) const
    {
        return irr::core::vector3df(point.X - start.X, 0.0f, point.Z - start.Z).dotProduct(direction);
    }
};
[[nodiscard]] WallSlide GetWallSlide(CabinetRealiser& realiser, irr::scene::ISceneNode& wall);

}  // namespace lib3d
