// Which rule sets apply to a board, and the connectors each places along the board's joints.
#include "lib3d/cabinet/production/PartDrilling.h"

#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/parts/CBarPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/production/HardwarePlacement.h"
#include "lib3d/cabinet/production/LinkPositions.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

#include <string_view>

namespace lib3d {
namespace {

constexpr std::string_view kHardwareShelfSupport = "层板托";
constexpr std::string_view kHardwareDowel = "木榫";
constexpr std::string_view kHardwareCamFitting = "三合一";
// A joint's neighbour must be thicker than this to take fittings, mm.
constexpr double kHardwareMinNeighbourThickness = 10.0;
// How far a connector's point may stand outside its board or its neighbour, mm.
constexpr double kHardwareTolerance = 1.0;

// Back panels and drawer bottoms take grooves only in the thickness range of the groove rule,
// and other fittings only from 18 mm up.
bool HardwarePassesBoardFilter(const LineRuleSet& set, int thickness)
{
    if (!Contains(set.PanelType, "背板") && !Contains(set.PanelType, "抽底"))
        return true;
    if (set.LinkType == kGrooveName) {
        if (set.Rules.empty())
            return false;
        const LineRule& rule = set.Rules.front();
        return rule.Lower < thickness && thickness <= rule.Upper;
    }
    return thickness >= 18;
}

// Across the joint: the rod's distance from face 0 and the large face that takes the cam.
void HardwareApplyYRule(CLink& link, LinkYRule rule, const CCabinetPart& board, double thick, double height)
{
    const ProductionSettings& settings = Production();
    bool turned = false;
    switch (rule) {
    case LinkYRule::Height:
        if (link.Name == kHardwareShelfSupport) {
            link.Y = -2.5;
            return;
        }
        turned = height >= settings.ThreeZpos;
        break;
    case LinkYRule::Side: {
        // Without a composition its group stands in for it.
        const CGuiGroup* group = board.parent;
        const CGuiGroup* composition = group ? group->parent : nullptr;
        double x = board.placement.PositionX;
        if (composition != nullptr)
            x += group->placement.PositionX;
        const CGuiGroup* frame = composition != nullptr ? composition : group;
        const double width = frame != nullptr ? frame->placement.SizeX : 0.0;
        turned = x > width / 2;
        break;
    }
    case LinkYRule::Fixed:
        link.Y = settings.RodOffset;
        link.FaceSide = 0;
        return;
    }
    link.Y = turned ? thick - settings.RodOffset : settings.RodOffset;
    link.FaceSide = turned ? 0 : 1;
}

// A dowel where an earlier rule set put a cam fitting moves 32 mm along, or is given up when
// that leaves the joint. False: drop it.
bool HardwareMoveDowelOffCam(CLink& link, double limit)
{
    if (link.Name != kHardwareDowel || link.FindTwin(kHardwareCamFitting) == nullptr)
        return true;
    if (link.X + 32 >= limit)
        return false;
    link.X += 32;
    return true;
}

bool HardwareInsideBox(const Vec3d& p, const CCabinetPart& part)
{
    const ObjectPlacement& s = part.placement;
    const auto within = [](double v, double size) {
        return -kHardwareTolerance <= v && v <= size + kHardwareTolerance;
    };
    return within(p.x, s.SizeX) && within(p.y, s.SizeY) && within(p.z, s.SizeZ);
}

// `test` of the part when it is a profile bar (of any of the three kinds); true for other parts.
template <typename Test>
bool ProfileBarTest(const CCabinetPart& part, Test test)
{
    if (const auto* bar = dynamic_cast<const CBarPart*>(&part))
        return test(*bar);
    return true;
}

// Profile bars hold fittings only on their outline's edge; other parts always.
bool HardwareOnBarEdge(const CCabinetPart& part, const Vec3d& p)
{
    return ProfileBarTest(part, [&p](const auto& bar) { return bar.IsOnSectionEdge(p); });
}

// Profile bars take fittings only inside their outline; a bar drawn from a file never does.
bool HardwareInsideBar(const CCabinetPart& part, const Vec3d& p)
{
    return ProfileBarTest(part, [&p](const auto& bar) { return bar.IsInsideSection(p); });
}

// Whether the connector's point lies in its board and, carried over, in its neighbour. A shelf
// support hangs below its shelf, so only the side board it drills is asked.
bool HardwareKeepsLink(const CLink& link)
{
    const Vec3d p = link.GetHolePosition();
    if (link.Name != kHardwareShelfSupport && !(HardwareInsideBox(p, *link.Part) && HardwareOnBarEdge(*link.Part, p)))
        return false;
    const Vec3d q = link.Part->MapPointToPart(p, *link.Other);
    return HardwareInsideBox(q, *link.Other) && HardwareInsideBar(*link.Other, q);
}

}  // namespace

int SelectLineSets(CCabinetPart& board)
{
    board.LineSetsOfPart.clear();
    const std::string& name = board.placement.ObjectName;
    if (FindExcludedPanel(name) >= 0)
        return 0;
    // Whole millimetres, so that a board cut at 17.999 counts as 18 and one at 17.5 as 17.
    const int thickness = RoundHalfUp(board.GetGrainSize()[2] * 100) / 100;
    const std::vector<LineRuleSet>& sets = Production().LineSets;
    for (const LineRuleSet& set : sets) {
        if (set.PanelType == name && HardwarePassesBoardFilter(set, thickness))
            board.LineSetsOfPart.push_back(set);
    }
    if (board.LineSetsOfPart.empty()) {
        // The first set whose panel type occurs in the name picks the type for the rest.
        const std::string* type = nullptr;
        for (const LineRuleSet& set : sets) {
            if (type == nullptr && Contains(name, set.PanelType))
                type = &set.PanelType;
            if (type != nullptr && set.PanelType == *type && HardwarePassesBoardFilter(set, thickness))
                board.LineSetsOfPart.push_back(set);
        }
    }
    if (board.LineSetsOfPart.empty() && thickness >= 12) {
        for (const LineRuleSet& set : sets) {
            if (set.PanelType == "default")
                board.LineSetsOfPart.push_back(set);
        }
    }
    return static_cast<int>(board.LineSetsOfPart.size());
}

int MakeHardware(CCabinetPart& board, const LineRuleSet& set)
{
    if (set.LinkType == "门铰")
        return MakeDoorHinges(board, set);
    if (set.LinkType == kGrooveName)
        return MakeGrooveLinks(board, set);

    std::vector<CCabinetPart*> joins;
    board.FindCornerJoins(joins);
    // Without a scene, or with nothing near, fewer than six entries come back.
    joins.resize(6, nullptr);
    DropExcludedParts(joins);
    const double thick = board.GetGrainSize()[2];
    const double height = board.LocalToWorld({0.0, 0.0, 0.0}).z;

    std::vector<std::shared_ptr<CLink>> made;
    int ends = 0;
    for (const FaceJoint& joint : BoardFaceJoints(board)) {
        CCabinetPart* other = joins[static_cast<std::size_t>(joint.neighbour)];
        if (other == nullptr)
            continue;
        const double otherThick = joint.depthAsThickness ? other->placement.SizeY : other->GetGrainSize()[2];
        if (!(otherThick > kHardwareMinNeighbourThickness))
            continue;
        if (joint.counted)
            ++ends;
        if (joint.rods && CountLinkRods(board, *other) != 0)
            continue;
        if (joint.oneEnd && ends >= 2)
            continue;
        std::vector<double> positions;
        if (!ComputeLinkPositions(set, joint.length, positions))
            continue;
        for (const double position : positions) {
            auto link = std::make_shared<CLink>();
            link->Name = set.LinkType;
            link->X = position + joint.shift;
            link->Face = joint.face;
            link->Part = &board;
            link->Other = other;
            link->RotY = joint.rotY;
            link->RotZ = joint.rotZ;
            HardwareApplyYRule(*link, joint.yRule, board, thick, height);
            if (joint.dowelMargin != 0.0 && !HardwareMoveDowelOffCam(*link, board.placement.SizeZ - joint.dowelMargin))
                continue;
            made.push_back(std::move(link));
        }
    }

    int kept = 0;
    for (std::shared_ptr<CLink>& link : made) {
        if (!HardwareKeepsLink(*link))
            continue;
        link->MakeHoles();
        board.Links.push_back(std::move(link));
        ++kept;
    }
    return kept;
}

}  // namespace lib3d
