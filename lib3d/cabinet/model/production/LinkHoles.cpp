// The holes each kind of connector drills into its board and its neighbour.
#include "lib3d/cabinet/model/CCabinetPart.h"

namespace lib3d {

int CLink::MakeHoles()
{
    OwnHoles.clear();
    return 0;
}

int CGrooveLink::MakeHoles()
{
    return 1;
}

}  // namespace lib3d
