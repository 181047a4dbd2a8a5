// Which edges of a board are banded: by a special edge its name matches, else by its
// thickness, its role and what lies around it in the scene.
#include "lib3d/cabinet/parts/CCabinetPart.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {
namespace {

constexpr int kNoBanding = 0;
constexpr int kThinBanding = 1;
constexpr int kThickBanding = 2;

// The neighbour directions in the scene's probe order.
enum class BandingProbe { Above, Below, BeyondX0, BeyondXMax, BeyondY0 };

int BandUnlessOpen(bool neighbour, int whenNeighbour)
{
    return neighbour ? whenNeighbour : kThickBanding;
}

// The edge at y = 0 of a side board or shelf: thin where it meets something or its
// composition stands against a wall, thick when it is seen.
bool AgainstWallOrNeighbour(const CCabinetPart& part, bool neighbourBeyondY0)
{
    if (neighbourBeyondY0)
        return true;
    const CGuiGroup* cabinet = part.parent ? part.parent->parent : nullptr;
    return cabinet && cabinet->IsAgainstWall();
}

}  // namespace

int CCabinetPart::GetEdgeBanding(std::vector<int>& codes) const
{
    const ProductionSettings& settings = Production();
    if (const int special = FindSpecialEdge(placement.ObjectName); special >= 0)
        return ParseDigitList(settings.SpecialEdges[static_cast<std::size_t>(special)], codes);
    codes.clear();
    if (GetGrainSize()[2] <= 9.0) {
        codes.assign(4, kNoBanding);
        return 4;
    }
    const int thinAxis = GetThinAxis();
    if (thinAxis == 0)
        return 0;

    std::vector<CCabinetPart*> found;
    (void)FindNeighbourBoards(found);
    found.resize(6, nullptr);  // a shorter answer found nothing in the remaining directions
    const auto near = [&found](BandingProbe direction) { return found[static_cast<std::size_t>(direction)] != nullptr; };
    const std::string& name = placement.ObjectName;
    using enum BandingProbe;

    switch (thinAxis) {
    case 1:  // a front or back board: its edges are top, x = SizeX, bottom, x = 0
        if (Contains(name, "面板")) {
            codes = {BandUnlessOpen(near(Above), kThinBanding), BandUnlessOpen(near(BeyondXMax), kThinBanding),
                     BandUnlessOpen(near(Below), kThinBanding), BandUnlessOpen(near(BeyondX0), kThinBanding)};
        } else if (ContainsAny(name, {"踢脚", "抽前板", "抽后板"})) {
            codes = {BandUnlessOpen(near(Above), kThinBanding), BandUnlessOpen(near(BeyondXMax), kNoBanding),
                     BandUnlessOpen(near(Below), kThinBanding), BandUnlessOpen(near(BeyondX0), kNoBanding)};
        } else {
            codes = {BandUnlessOpen(near(BeyondXMax), kThinBanding), BandUnlessOpen(near(Above), kThinBanding),
                     BandUnlessOpen(near(BeyondX0), kThinBanding), BandUnlessOpen(near(Below), kThinBanding)};
        }
        break;
    case 2: {  // a side board: y = SizeY, top, y = 0, bottom
        const double bottom = LocalToWorld({}).z;
        const double top = bottom + placement.SizeZ;
        codes = {kThickBanding, BandUnlessOpen(near(Above) || top > settings.ThreeZpos, kThinBanding),
                 AgainstWallOrNeighbour(*this, near(BeyondY0)) ? kThinBanding : kThickBanding,
                 BandUnlessOpen(near(Below) || bottom < settings.ThreeZpos, kThinBanding)};
        break;
    }
    default:  // a shelf: y = SizeY, x = SizeX, y = 0, x = 0
        codes = {kThickBanding, BandUnlessOpen(near(BeyondXMax), kThinBanding),
                 AgainstWallOrNeighbour(*this, near(BeyondY0)) ? kThinBanding : kThickBanding,
                 BandUnlessOpen(near(BeyondX0), kThinBanding)};
        break;
    }
    return 4;
}

}  // namespace lib3d
