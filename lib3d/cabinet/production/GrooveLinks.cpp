// The grooves that hold back panels and drawer bottoms: one groove connector per touching
// neighbour edge.
#include "lib3d/cabinet/production/PartDrilling.h"

#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/production/CLink.h"

#include <array>
#include <memory>
#include <vector>

namespace lib3d {
namespace {

// One row: which neighbour (index of the six joins), the board's edge facing it, the
// connector's place on that edge and the joint's length.
struct GrooveLinksPlace {
    int neighbour;
    int face;
    double x;
    double y;
    double length;
};

}  // namespace

int MakeGrooveLinks(CCabinetPart& board, const LineRuleSet& set)
{
    const int axis = board.GetThinAxis();
    if (set.Rules.empty() || (axis != 1 && axis != 3))
        return 0;
    std::vector<CCabinetPart*> joins;
    board.FindCornerJoins(joins);
    joins.resize(6, nullptr);  // the scene finds none without other boards
    DropExcludedParts(joins);
    const double sx = board.placement.SizeX;
    const double sy = board.placement.SizeY;
    const double sz = board.placement.SizeZ;
    // A horizontal board is grooved into the boards at its four edges, a standing one into
    // those below, above and at either end.
    const std::array<GrooveLinksPlace, 4> places =
        axis == 3 ? std::array<GrooveLinksPlace, 4>{{{2, 2, sy / 2, sz / 2, sy},
                                                     {3, 3, sy / 2, sz / 2, sy},
                                                     {4, 4, sx / 2, sz / 2, sx},
                                                     {5, 5, sx / 2, sz / 2, sx}}}
                  : std::array<GrooveLinksPlace, 4>{{{1, 2, sx / 2, sy / 2, sx},
                                                     {0, 3, sx / 2, sy / 2, sx},
                                                     {2, 4, sz / 2, sy / 2, sz},
                                                     {3, 5, sz / 2, sy / 2, sz}}};
    const LineRule& rule = set.Rules.front();
    int made = 0;
    for (const GrooveLinksPlace& place : places) {
        CCabinetPart* other = joins[static_cast<std::size_t>(place.neighbour)];
        if (other == nullptr)
            continue;
        auto groove = std::make_shared<CGrooveLink>();
        groove->Name = set.LinkType;
        groove->Part = &board;
        groove->Other = other;
        groove->Depth = rule.Module;
        groove->Delta = rule.Last;
        groove->MinDis = rule.First;
        groove->Face = place.face;
        groove->X = place.x;
        groove->Y = place.y;
        groove->Length = place.length;
        board.Links.push_back(groove);
        groove->MakeHoles();
        ++made;
    }
    return made;
}

}  // namespace lib3d
