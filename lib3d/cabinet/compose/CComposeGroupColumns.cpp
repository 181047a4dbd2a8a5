// The column pieces of a composition: casings, side columns and the caps over and under them,
// each looked for in the left or the right half of the width.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <string_view>

namespace lib3d {
namespace {

constexpr std::string_view kColumnEdgingKind = "柱包边";
constexpr std::string_view kSideColumnKind = "侧饰柱";

enum class ComposeHalf { Left, Right };

// A child at exactly W/2 lies in neither half.
bool InComposeHalf(const CCabinetPart& child, double width, ComposeHalf half)
{
    const double x = child.placement.PositionX;
    return half == ComposeHalf::Left ? x < width / 2 : x > width / 2;
}

template <class Match>
CGuiGroup* FirstChildInHalf(const CComposeGroup& compose, ComposeHalf half, Match match)
{
    const double width = compose.placement.SizeX;
    for (std::size_t i = 0; i < compose.ChildCount(); ++i) {
        CGuiGroup* child = AsGroup(compose.Child(i));
        if (child != nullptr && InComposeHalf(*child, width, half) && match(*child))
            return child;
    }
    return nullptr;
}

CGuiGroup* FindChildOfKind(const CComposeGroup& compose, ComposeHalf half, std::string_view kind)
{
    return FirstChildInHalf(compose, half, [kind](const CGuiGroup& child) { return child.GoodsType == kind; });
}

// A cap is named for its place, or is a side column standing in a composition of another kind.
CGuiGroup* FindColumnCap(const CComposeGroup& compose, ComposeHalf half, std::string_view capName)
{
    const bool sideColumnsAreCaps = compose.GoodsType != kSideColumnKind;
    return FirstChildInHalf(compose, half, [&](const CGuiGroup& child) {
        return child.placement.ObjectName == capName || (sideColumnsAreCaps && child.GoodsType == kSideColumnKind);
    });
}

}  // namespace

CGuiGroup* CComposeGroup::FindLeftColumnEdging() const
{
    return FindChildOfKind(*this, ComposeHalf::Left, kColumnEdgingKind);
}

CGuiGroup* CComposeGroup::FindRightColumnEdging() const
{
    return FindChildOfKind(*this, ComposeHalf::Right, kColumnEdgingKind);
}

CGuiGroup* CComposeGroup::FindLeftSideColumn() const
{
    return FindChildOfKind(*this, ComposeHalf::Left, kSideColumnKind);
}

CGuiGroup* CComposeGroup::FindRightSideColumn() const
{
    return FindChildOfKind(*this, ComposeHalf::Right, kSideColumnKind);
}

CGuiGroup* CComposeGroup::FindLeftUpperColumnCap() const
{
    return FindColumnCap(*this, ComposeHalf::Left, "上柱头");
}

CGuiGroup* CComposeGroup::FindRightUpperColumnCap() const
{
    return FindColumnCap(*this, ComposeHalf::Right, "上柱头");
}

CGuiGroup* CComposeGroup::FindLeftLowerColumnCap() const
{
    return FindColumnCap(*this, ComposeHalf::Left, "下柱头");
}

CGuiGroup* CComposeGroup::FindRightLowerColumnCap() const
{
    return FindColumnCap(*this, ComposeHalf::Right, "下柱头");
}

}  // namespace lib3d
