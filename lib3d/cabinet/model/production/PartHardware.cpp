// Which rule sets apply to a board, and the connectors each places on it.
#include "lib3d/cabinet/model/CCabinetPart.h"

namespace lib3d {

int CCabinetPart::SelectLineSets()
{
    LineSetsOfPart.clear();
    return 0;
}

int CCabinetPart::MakeHardware(const LineRuleSet& set)
{
    if (set.LinkType == "门铰")
        return MakeDoorHinges(set);
    if (set.LinkType == kGrooveName)
        return MakeGrooveLinks(set);
    return 0;
}

}  // namespace lib3d
