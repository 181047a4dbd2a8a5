// The grooves that hold back panels and drawer bottoms.
#include "lib3d/cabinet/model/CCabinetPart.h"

namespace lib3d {

int CCabinetPart::MakeGrooveLinks(const LineRuleSet& /*set*/)
{
    return 0;
}

}  // namespace lib3d
