// Group placement texts of the drags' undo entries.
#include "lib3d/cabinet/realise/GroupPlacementText.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

namespace lib3d {

std::string DescribeGroupPlacement(const CGuiGroup& group)
{
    using platform::text::FormatG;
    const ObjectPlacement& p = group.placement;
    return "NodeID=" + PartNodeIDText(group) + "&xpos=" + FormatG(p.PositionX) + "&ypos=" + FormatG(p.PositionY) +
           "&zpos=" + FormatG(p.PositionZ) + "&rot=" + FormatG(p.RotationZ);
}

void ApplyGroupPlacement(CGuiGroup& group, std::string_view text)
{
    const auto number = [&](std::string_view key) { return platform::text::ParseDouble(GetRecordValue(key, text)); };
    ObjectPlacement& p = group.placement;
    p.PositionX = number("xpos");
    p.PositionY = number("ypos");
    p.PositionZ = number("zpos");
    p.RotationZ = number("rot");
}

}  // namespace lib3d
