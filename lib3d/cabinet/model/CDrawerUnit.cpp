// A drawer's own fields and copies.
#include "lib3d/cabinet/model/CDrawerUnit.h"

namespace lib3d {

// Sets a drawer's group defaults and copies drawers, with FillCopy carrying over what belongs to
// the group.
CDrawerUnit::CDrawerUnit()
{
    GoodsType = "抽屉";
    AlignX = 1;
    AlignZ = 0;
}

std::unique_ptr<CGuiGroup> CDrawerUnit::CloneGroup() const
{
    auto copy = std::make_unique<CDrawerUnit>();
    FillCopy(*copy);
    // The covers and rail belong to this class, so they are copied here.
    copy->CoverLeft = CoverLeft;
    copy->CoverRight = CoverRight;
    copy->CoverUp = CoverUp;
    copy->CoverDown = CoverDown;
    copy->Rail = Rail;
    return copy;
}

}  // namespace lib3d
