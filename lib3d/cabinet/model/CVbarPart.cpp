// A profile bar along z ("vbar"): its length is the height, its section in the x-y plane.
#include "lib3d/cabinet/model/CVbarPart.h"

namespace lib3d {

CVbarPart::CVbarPart()
{
    placement.ClassName = "vbar";
}

std::unique_ptr<CCabinetPart> CVbarPart::Clone() const
{
    auto copy = CloneBase<CVbarPart>();
    copy->sectfile = sectfile;
    copy->side = side;
    copy->shapecount = shapecount;
    copy->countdir = countdir;
    copy->shapewidth = shapewidth;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

}  // namespace lib3d
