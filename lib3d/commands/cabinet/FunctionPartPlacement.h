// A function part placed in the bay around the point it was dropped at: shelves between the
// uprights, lintels under the top, boards, posts, rails, drawers and fittings sized and moved by
// their kind and alignment, then realised and, for some kinds, repeated across the bay.
#pragma once

#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <cstdint>

namespace lib3d {

class CComposeGroup;
class CDrawerUnit;
class CGuiGroup;

// Where a function part was dropped: the picking ray's hit point, the drop point a little off
// the hit face (both scene units) and the node that was hit.
struct FunctionPartDrop {
    irr::core::vector3df hit;
    irr::core::vector3df drop;
    irr::scene::ISceneNode* picked = nullptr;
};

// The new group takes a copy of the composition's material when that names a picture.
void ApplyCompositionMaterial(const CComposeGroup& composition, CGuiGroup& group);

// `group` has just been appended to `composition`. True when it was placed (and realised);
// false when no bay is found around the drop point: the user is told "未找到周围物体。" and the
// group is removed and destroyed. Middle boards ask for a count, drawers for the drawer settings;
// middle side boards end as boards of the cabinet body (the group is destroyed) unless dropped
// on a rail's board.
bool PlaceFunctionPartInBay(CabinetCommandContext& c, CComposeGroup& composition, CGuiGroup& group,
                            const FunctionPartDrop& drop);

// The last step of every placement, and all of it for a group that replaced one of its kind:
// material, variables, nodes with an undo entry; a replaced drawer lays out its racks.
void RealiseFunctionPart(CabinetCommandContext& c, CComposeGroup& composition, CGuiGroup& group, bool replaced);

// `n` copies in all of `group` spread evenly over [start, start + length) along x or z (the
// count question's OK branch): the gaps between them and the bay's ends are equal. With
// `centred` a single group also moves to the middle. The copies are realised, with undo entries
// when `recordUndo`.
enum class RowAxis { X, Z };
void SpreadAcrossBay(CabinetCommandContext& c, CGuiGroup& group, RowAxis axis, double start, double length, int n,
                     bool centred, bool recordUndo);

// What the drawer settings dialog answers for a row of drawers.
struct DrawerRowAnswer {
    int count = 1;
    bool adaptive = false;  // "自适应": the drawers share the bay's height
    DrawerRail rail;
    // "内嵌" 0, "半盖" 1, "全盖" 2.
    std::int32_t coverUp = 0;
    std::int32_t coverDown = 0;
    std::int32_t coverLeft = 0;
    std::int32_t coverRight = 0;
};

// The drawer dialog's OK branch: the drawer takes the rail, its covers and, with "自适应", its
// share of the bay (bottom, height) with its front kept in place; then copies are stacked above
// it while each starts below the composition's height. Every drawer of the row lays out its racks.
// The number of drawers in the row.
int StackDrawerRow(CabinetCommandContext& c, CDrawerUnit& drawer, const DrawerRowAnswer& answer, double bayBottom,
                   double bayHeight);

}  // namespace lib3d
