// A profile bar along x ("hbar"): its length is the width, its section in the y-z plane.
#include "lib3d/cabinet/model/CHbarPart.h"

namespace lib3d {

CHbarPart::CHbarPart()
{
    placement.ClassName = "hbar";
}

std::unique_ptr<CCabinetPart> CHbarPart::Clone() const
{
    auto copy = CloneBase<CHbarPart>();
    copy->sectfile = sectfile;
    copy->shapecount = shapecount;
    copy->countdir = countdir;
    copy->shapewidth = shapewidth;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

}  // namespace lib3d
