// A wine rack's own fields and copies.
#include "lib3d/cabinet/groups/CWineRack.h"

namespace lib3d {

CWineRack::CWineRack()
{
    GoodsType = "酒格架";
}

std::unique_ptr<CGuiGroup> CWineRack::CloneGroup() const
{
    auto copy = std::make_unique<CWineRack>();
    FillCopy(*copy);
    copy->CeilType = CeilType;
    copy->CeilSize = CeilSize;
    copy->Thick = Thick;
    return copy;
}

}  // namespace lib3d
