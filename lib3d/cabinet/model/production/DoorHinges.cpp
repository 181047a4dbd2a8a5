// Hinge cups of hinged doors and flaps.
#include "lib3d/cabinet/model/CCabinetPart.h"

namespace lib3d {

int CCabinetPart::MakeDoorHinges(const LineRuleSet& /*set*/)
{
    return 0;
}

}  // namespace lib3d
