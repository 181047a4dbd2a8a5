// Which part of a door is which member of its frame: one rule for both door readers and the
// door commands.
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/records/TextMatch.h"

#include <cassert>

namespace lib3d {
namespace {

// A bar with its own repeat pitch or outline is a shaped infill, not a frame member.
template <class Bar>
bool IsShapedBar(const CCabinetPart& part)
{
    const auto* bar = dynamic_cast<const Bar*>(&part);
    return bar && (bar->shapewidth > 0.0 || !bar->shapedata.empty());
}

}  // namespace

void AssignDoorRole(CSlidingDoor& door, CCabinetPart& part, std::string_view typeText)
{
    assert(door.IndexOfChild(&part) >= 0 && "roles only point at the door's own parts");
    const std::string& name = part.placement.ObjectName;
    const std::string& kind = part.placement.ClassName;
    auto* hinged = dynamic_cast<CPivotDoor*>(&door);
    if (kind == "vbar") {
        if (name == "左竖框")
            door.LeftVbar = &part;
        else if (name == "右竖框")
            door.RightVbar = &part;
        else if (IsShapedBar<CVbarPart>(part))
            door.PanelParts.push_back(&part);
    } else if (kind == "hbar") {
        if (name == "上横框")
            door.TopHbar = &part;
        else if (name == "下横框")
            door.BottomHbar = &part;
        else if (Contains(name, "中横框") || typeText == "HbarM")
            door.MiddleHbars.push_back(&part);
        else if (IsShapedBar<CHbarPart>(part))
            door.PanelParts.push_back(&part);
    } else if (kind == "panel" || kind == "dbar") {
        door.PanelParts.push_back(&part);
    } else if (kind == "model") {
        if (hinged && Contains(name, "拉手"))
            hinged->Handle = &part;
        else if (Contains(name, "门板"))
            door.PanelParts.push_back(&part);
    } else if (kind == "loftframe") {
        if (hinged)
            hinged->PivotFrameLoft = &part;
        else
            door.FrameLoft = &part;
    }
}

}  // namespace lib3d
