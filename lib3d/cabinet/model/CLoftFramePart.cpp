// A swept frame.
#include "lib3d/cabinet/model/CLoftFramePart.h"

#include "lib3d/cabinet/model/CPanelPart.h"

namespace lib3d {

// Gives a swept frame its class name, its copies and its pivot at the centre of its footprint.
CLoftFramePart::CLoftFramePart()
{
    placement.ClassName = "loftframe";
}

// The copy takes over buildState along with the path, so it starts in the same state.
std::unique_ptr<CCabinetPart> CLoftFramePart::Clone() const
{
    auto copy = CloneBase<CLoftFramePart>();
    copy->sectfile = sectfile;
    copy->sw = sw;
    copy->pathdata = pathdata;
    copy->ClosePath = ClosePath;
    copy->buildState = buildState;
    return copy;
}

Vec3d CLoftFramePart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

}  // namespace lib3d
