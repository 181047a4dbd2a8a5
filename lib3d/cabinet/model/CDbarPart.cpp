// A profile bar along y ("dbar"): its length is the depth, its section in the x-z plane.
#include "lib3d/cabinet/model/CDbarPart.h"

namespace lib3d {

CDbarPart::CDbarPart()
{
    placement.ClassName = "dbar";
}

std::unique_ptr<CCabinetPart> CDbarPart::Clone() const
{
    auto copy = CloneBase<CDbarPart>();
    copy->sectfile = sectfile;
    copy->side = side;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

}  // namespace lib3d
