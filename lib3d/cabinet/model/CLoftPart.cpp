// A trim line.
#include "lib3d/cabinet/model/CLoftPart.h"

namespace lib3d {

// Gives a trim line its class name and its copies.
CLoftPart::CLoftPart()
{
    placement.ClassName = "loft";
}

// CloneBase covers the shared part; any field added to this class needs its own line here, or
// copies lose its value.
std::unique_ptr<CCabinetPart> CLoftPart::Clone() const
{
    auto copy = CloneBase<CLoftPart>();
    copy->sectfile = sectfile;
    copy->PosType = PosType;
    copy->PathType = PathType;
    copy->Side = Side;
    copy->sectwidth = sectwidth;
    copy->sectheight = sectheight;
    copy->CareZhu = CareZhu;
    copy->PathPoints = PathPoints;
    copy->PathSectFile = PathSectFile;
    return copy;
}

}  // namespace lib3d
