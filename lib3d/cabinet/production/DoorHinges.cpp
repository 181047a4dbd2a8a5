// Hinge cups of hinged doors and flaps.
#include "lib3d/cabinet/production/PartDrilling.h"

#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/parts/HoleRecord.h"
#include "lib3d/cabinet/production/LinkPositions.h"

#include <memory>
#include <vector>

namespace lib3d {
namespace {

// A hinge that lands on a fixed shelf moves twice the shelf's thickness towards the door's
// middle, clear of the shelf's front edge.
void DoorHingesClearShelf(CLink& hinge, const CCabinetPart& door, const CComposeGroup& composition)
{
    const CCabinetPart* shelf = composition.FindShelfAt(door.LocalToWorld(hinge.GetHolePosition()));
    if (shelf == nullptr)
        return;
    const double shift = 2 * shelf->placement.SizeZ;
    hinge.X += hinge.X < door.placement.SizeZ / 2 ? shift : -shift;
}

}  // namespace

int MakeDoorHinges(CCabinetPart& board, const LineRuleSet& set)
{
    if (board.GetThinAxis() != 1 || board.parent == nullptr)
        return 0;
    const std::string& kind = board.parent->GoodsType;
    const bool hinged = kind == "掩门";
    if (!hinged && kind != "上翻门" && kind != "下翻门")
        return 0;
    const double cup = HoleKindRecord(HoleKind::HingeCup).Diameter;
    const double edgeGap = Production().HingeOffset;
    const double inset = cup / 2 + edgeGap;  // the cup's centre from the hinged edge
    std::vector<double> positions;
    // Hinged doors turn about their height, flaps about their width.
    if (!ComputeLinkPositions(set, hinged ? board.placement.SizeZ : board.placement.SizeX, positions))
        return 0;
    const auto* door = dynamic_cast<const CPivotDoor*>(board.parent);
    const bool opensRight = door != nullptr && door->OpenDir == 1;
    // A door group outside a composition has no carcass whose shelves it must clear.
    const auto* composition = dynamic_cast<const CComposeGroup*>(board.parent->parent);
    int made = 0;
    for (const double position : positions) {
        auto hinge = std::make_shared<CLink>();
        hinge->Name = set.LinkType;
        hinge->Part = &board;
        if (hinged) {
            hinge->X = position;
            hinge->Y = opensRight ? board.placement.SizeX - edgeGap - cup / 2 : inset;
            hinge->Face = 1;
            hinge->RotY = 90;
            if (composition != nullptr)
                DoorHingesClearShelf(*hinge, board, *composition);
        } else {
            hinge->X = inset;
            hinge->Y = position;
            hinge->Face = 0;
            hinge->RotX = -90;
        }
        hinge->MakeHoles();
        board.Links.push_back(std::move(hinge));
        ++made;
    }
    return made;
}

}  // namespace lib3d
