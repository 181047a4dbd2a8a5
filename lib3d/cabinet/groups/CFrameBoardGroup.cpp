// A frame board's own fields and copies.
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"

namespace lib3d {

// Marks a frame board group with its goods type and clones it; FillCopy does the shared part and
// the frame fields follow one by one, so a new field needs its own line there.
CFrameBoardGroup::CFrameBoardGroup()
{
    GoodsType = "框式板";
}

std::unique_ptr<CGuiGroup> CFrameBoardGroup::CloneGroup() const
{
    auto copy = std::make_unique<CFrameBoardGroup>();
    FillCopy(*copy);
    copy->MH = MH;
    copy->VW = VW;
    copy->FrameSectX = FrameSectX;
    copy->FrameSectY = FrameSectY;
    copy->CellWidth = CellWidth;
    copy->CellHeight = CellHeight;
    copy->HorizontalThrough = HorizontalThrough;
    copy->Flat = Flat;
    return copy;
}

}  // namespace lib3d
