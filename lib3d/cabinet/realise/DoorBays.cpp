// Partitions moved behind the joints of hinged leaves through the composition's space widths.
#include "lib3d/cabinet/realise/DoorBays.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace lib3d {
namespace {

// Board positions are evaluated formulas: a bay agrees with its space within this (mm).
constexpr double kBayTolerance = 0.5;

bool IsInside(const BodySideBoard& board, double width)
{
    return board.x > kBayTolerance && board.Right() < width - kBayTolerance;
}

bool StandsAcrossAJoint(const BodySideBoard& board, const std::vector<double>& joints)
{
    return std::ranges::any_of(joints, [&](double joint) { return joint >= board.x && joint <= board.Right(); });
}

void TellNotAligned(CabinetRealiser& realiser, std::string_view reason)
{
    realiser.Host().Tell({"柜门的门缝对不上柜体的中侧板：" + std::string(reason) + "中侧板留在原处。", "提示"});
}

bool WithinLimits(const TemplateVar& var, double value)
{
    if (value <= 0)
        return false;
    double limit = 0;
    if (!var.Min.empty() && platform::text::TryParseDouble(var.Min, limit) && value < limit - kBayTolerance)
        return false;
    return var.Max.empty() || !platform::text::TryParseDouble(var.Max, limit) || value <= limit + kBayTolerance;
}

// The space widths that put partition i's middle at joint chosen[i]; none when a space would
// leave its limits.
std::optional<std::vector<double>> SpaceWidthsFor(const CComposeGroup& composition,
                                                  const std::vector<BodySideBoard>& boards,
                                                  const std::vector<double>& middles)
{
    std::vector<double> widths;
    double left = boards.front().Right();
    for (std::size_t i = 0; i + 1 < boards.size(); ++i) {
        const bool last = i + 2 == boards.size();
        const double x = last ? boards.back().x : middles[i] - boards[i + 1].thickness / 2;
        widths.push_back(x - left);
        left = x + boards[i + 1].thickness;
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int index = composition.FindVar(composition.SpaceList[i].NickName);
        if (index < 0 || !WithinLimits(composition.variables[static_cast<std::size_t>(index)], widths[i]))
            return std::nullopt;
    }
    return widths;
}

// Each increasing choice of `count` of the `total` joints, first to last.
template <typename Visit>
void ForEachChoice(std::size_t total, std::size_t count, Visit visit)
{
    std::vector<std::size_t> chosen(count);
    for (std::size_t i = 0; i < count; ++i)
        chosen[i] = i;
    while (true) {
        visit(chosen);
        std::size_t i = count;
        while (i > 0 && chosen[i - 1] == total - count + i - 1)
            --i;
        if (i == 0)
            return;
        ++chosen[i - 1];
        for (std::size_t j = i; j < count; ++j)
            chosen[j] = chosen[j - 1] + 1;
    }
}

// The bays are the spaces in their order, between the outer side boards and the partitions.
// The flexible space is left out: it is worked out from the boards as they stood before the
// last evaluation, and takes what the fixed ones leave at the next.
bool SpacesAreBays(const CComposeGroup& composition, const std::vector<BodySideBoard>& boards, std::size_t partitions)
{
    const double width = composition.placement.SizeX;
    const std::vector<ComposeSpace>& spaces = composition.SpaceList;
    if (boards.size() != partitions + 2 || spaces.size() != boards.size() - 1 || IsInside(boards.front(), width) ||
        IsInside(boards.back(), width))
        return false;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        double space = 0;
        if (!composition.GetVarValue(spaces[i].NickName, space))
            return false;
        if (spaces[i].Type != 1 && std::abs(boards[i + 1].x - boards[i].Right() - space) > kBayTolerance)
            return false;
    }
    return true;
}

// Bays of as few leaves as may be (a leaf or a pair each where there are enough bays), then the
// partitions moved least: the spaces' widths for it, none when no way fits the spaces' limits.
std::optional<std::vector<double>> BestSpaceWidths(const CComposeGroup& composition,
                                                   const std::vector<BodySideBoard>& boards,
                                                   const std::vector<BodySideBoard>& partitions,
                                                   const std::vector<double>& joints)
{
    std::optional<std::vector<double>> best;
    std::pair<std::size_t, double> bestCost{std::numeric_limits<std::size_t>::max(), 0.0};
    ForEachChoice(joints.size(), partitions.size(), [&](const std::vector<std::size_t>& chosen) {
        std::vector<double> middles;
        std::pair<std::size_t, double> cost{joints.size() - chosen.back(), 0.0};
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            middles.push_back(joints[chosen[i]]);
            cost.first = std::max(cost.first, chosen[i] + 1 - (i > 0 ? chosen[i - 1] + 1 : 0));
            cost.second += std::abs(joints[chosen[i]] - (partitions[i].x + partitions[i].thickness / 2));
        }
        if (cost >= bestCost)
            return;
        if (std::optional<std::vector<double>> widths = SpaceWidthsFor(composition, boards, middles)) {
            best = std::move(widths);
            bestCost = cost;
        }
    });
    return best;
}

}  // namespace

bool AlignPartitionsToJoints(CabinetRealiser& realiser, CComposeGroup& composition, const std::vector<double>& joints)
{
    const double width = composition.placement.SizeX;
    const std::vector<BodySideBoard> boards = composition.BodySideBoards();
    std::vector<BodySideBoard> partitions;
    std::ranges::copy_if(boards, std::back_inserter(partitions),
                         [width](const BodySideBoard& b) { return IsInside(b, width); });
    // Bays the user set by hand are the user's: the partitions stay where those put them.
    if (partitions.empty() || !composition.userSpaces.empty())
        return true;
    const bool standAtJoints =
        std::ranges::all_of(partitions, [&](const BodySideBoard& b) { return StandsAcrossAJoint(b, joints); });
    if (joints.size() < partitions.size()) {
        TellNotAligned(realiser, "柜门的扇数少于柜体的开间数，");
        return false;
    }
    const bool movable = SpacesAreBays(composition, boards, partitions.size());
    const std::optional<std::vector<double>> best =
        movable ? BestSpaceWidths(composition, boards, partitions, joints) : std::nullopt;
    if (!best) {
        // Partitions that the template cannot move may stand at joints already.
        if (standAtJoints)
            return true;
        TellNotAligned(realiser, movable ? "开间宽度超出了衣柜模板的范围，" : "这个衣柜的开间宽度不能移动中侧板，");
        return false;
    }
    const std::vector<ComposeSpace>& spaces = composition.SpaceList;
    bool moved = false;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        double space = 0;
        if (spaces[i].Type != 1 && composition.GetVarValue(spaces[i].NickName, space) &&
            std::abs(space - (*best)[i]) > kBayTolerance / 10) {
            composition.SetVarValue(spaces[i].NickName, (*best)[i]);
            moved = true;
        }
    }
    // The boards the build laid between the partitions follow them.
    if (moved)
        realiser.UpdateChangedComposition(composition);
    return true;
}

}  // namespace lib3d
