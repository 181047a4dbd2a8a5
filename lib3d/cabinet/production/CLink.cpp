// The connector's place on its board and its twin on the same face.
#include "lib3d/cabinet/production/CLink.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"

namespace lib3d {

// Answers two questions about a connector from its board: which other connector shares its face
// and X, and where it sits in the board's frame. Both reach the board through Part and allow it to
// be null. Neither changes anything, and a twin that is found stays owned by the board's Links.
CLink* CLink::FindTwin(std::string_view name) const
{
    if (Part == nullptr)
        return nullptr;
    for (const std::shared_ptr<CLink>& link : Part->Links) {
        if (link.get() == this)
            continue;
        // X is compared exactly, so twins must have been given the identical value; 37 and 37.001
        // do not match.
        if (link->Face == Face && link->X == X && link->Y != 0.0 && (name.empty() || link->Name == name))
            return link.get();
    }
    return nullptr;
}

Vec3d CLink::GetHolePosition() const
{
    if (Part == nullptr)
        return {X, Y, 0.0};
    const ObjectPlacement& p = Part->placement;
    const double sx = p.SizeX;
    const double sy = p.SizeY;
    const double sz = p.SizeZ;
    switch (Part->GetThinAxis()) {
    case 3:
        // X runs along the edge and Y through the thickness: on a board with sx 600, face 3 with X
        // 50 and Y 9 gives {600, 50, 9}.
        switch (Face) {
        case 2: return {0.0, X, Y};
        case 3: return {sx, X, Y};
        case 4: return {X, 0.0, Y};
        case 5: return {X, sy, Y};
        default: return {X, Y, 0.0};
        }
    case 2:
        switch (Face) {
        case 2: return {Y, X, 0.0};
        case 3: return {Y, X, sz};
        case 4: return {Y, 0.0, X};
        case 5: return {Y, sy, X};
        default: return {X, Y, 0.0};
        }
    case 1:
        // Only this axis gives faces 0 and 1 places of their own, at y = sy and y = 0, with X as
        // the height.
        switch (Face) {
        case 0: return {Y, sy, X};
        case 1: return {Y, 0.0, X};
        case 2: return {X, Y, 0.0};
        case 3: return {X, Y, sz};
        case 4: return {0.0, Y, X};
        case 5: return {sx, Y, X};
        default: return {X, Y, 0.0};
        }
    default:
        return {X, Y, 0.0};
    }
}

}  // namespace lib3d
