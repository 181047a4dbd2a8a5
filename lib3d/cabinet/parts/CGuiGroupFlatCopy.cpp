// A cabinet flattened for saving as a module: every part a direct child at fixed numbers.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/records/NumberText.h"

#include <memory>
#include <vector>

namespace lib3d {

std::unique_ptr<CGuiGroup> CGuiGroup::MakeFlatCopy() const
{
    auto flat = std::make_unique<CGuiGroup>();
    flat->AlignX = 0;
    flat->placement.SizeX = placement.SizeX;
    flat->placement.SizeY = placement.SizeY;
    flat->placement.SizeZ = placement.SizeZ;
    flat->GoodsType = GoodsType;
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (const CCabinetPart* part : parts) {
        std::unique_ptr<CCabinetPart> copy = part->Clone();
        ObjectPlacement& p = copy->placement;
        // Every group from the part's own up to this one adds its offset, so nested parts
        // land where the direct ones do.
        for (const CGuiGroup* group = part->parent; group != nullptr; group = group->parent) {
            p.PositionX += group->placement.PositionX;
            p.PositionY += group->placement.PositionY;
            p.PositionZ += group->placement.PositionZ;
            if (group == this)
                break;
        }
        copy->fx = NumberToText(p.PositionX);
        copy->fy = NumberToText(p.PositionY);
        copy->fz = NumberToText(p.PositionZ);
        copy->fsx = NumberToText(p.SizeX);
        copy->fsy = NumberToText(p.SizeY);
        copy->fsz = NumberToText(p.SizeZ);
        (void)flat->AddChild(std::move(copy));
    }
    flat->placement.ObjectName = placement.ObjectName;
    flat->variables = variables;
    return flat;
}

}  // namespace lib3d
