// A cabinet group's place as a text.
#include "lib3d/cabinet/realise/GroupPlacementText.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {

// Joins the group's id and stored placement into one line of key=value fields separated by
// ampersands, reading the group without changing it. The numbers come straight from the placement
// record, not from the scene nodes, so a caller that wants the place before a move must ask before
// the record is updated.
std::string DescribeGroupPlacement(const CGuiGroup& group)
{
    const ObjectPlacement& place = group.placement;
    std::string text = "NodeID=" + PartNodeIDText(group) + "&xpos=" + NumberToText(place.PositionX) + "&ypos="
                       + NumberToText(place.PositionY) + "&zpos=" + NumberToText(place.PositionZ) + "&rot="
                       + NumberToText(place.RotationZ);
    if (group.GoodsType == "上翻门" || group.GoodsType == "下翻门")
        text += "&xrot=" + NumberToText(group.RotationX);
    return text;
}

}  // namespace lib3d
