// Side decorative columns: their widths and the composition's width that follows them.
#include "lib3d/commands/cabinet/SideColumnWidths.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/records/RecordText.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <span>

namespace lib3d {

namespace {

// The composition's size and every cabinet follow its variables.
void FollowVariables(CabinetCommandContext& c, CComposeGroup& composition)
{
    composition.ReevaluateFromParent();
    c.cabinet.Realiser().UpdateChangedComposition(composition);
}

// The side variable ("TL" or "TR") takes the new column width; the composition's width takes
// the difference from the column's present width.
void WidenBySide(CabinetCommandContext& c, CComposeGroup& composition, const CGuiGroup& column,
                 std::string_view side, double value)
{
    const double width = value - column.placement.SizeX + composition.placement.SizeX;
    composition.SetVarValue(side, value);
    composition.SetVarValue("W", width);
    FollowVariables(c, composition);
}

// Whether the width is one a column beside a composition of this style may have; told when not.
bool AllowedColumnWidth(std::string_view style, double width)
{
    static constexpr double singleWidths[] = {125, 182};
    static constexpr double rowWidths[] = {68, 125, 182};
    const bool single = style == "2";
    const std::span<const double> allowed = single ? std::span<const double>(singleWidths) : rowWidths;
    if (std::ranges::find(allowed, width) != allowed.end())
        return true;
    (void)platform::ui::MessageBox(single ? "单女房侧饰柱宽度只能是125或182" : "一字柜侧饰柱宽度只能是68、125或182", "提示");
    return false;
}

}  // namespace

bool SetCompositionSideThickness(CabinetCommandContext& c, CComposeGroup& composition, std::string_view name,
                                 double value)
{
    if (name == "TL" || name == "TR") {
        const CGuiGroup* column = name == "TL" ? composition.FindLeftSideColumn() : composition.FindRightSideColumn();
        if (!column)
            return false;
        WidenBySide(c, composition, *column, name, value);
    }
    return true;
}

bool SetSideColumnParam(CabinetCommandContext& c, CGuiGroup& column, std::string_view param)
{
    auto* composition = dynamic_cast<CComposeGroup*>(column.parent);
    if (!composition)
        return false;
    const CabinetParam pair = ReadCabinetParam(param);
    const double value = ReadCommandNumber(pair.value);
    if (pair.name == "W") {
        if (composition->GoodsType == "转角柜") {
            composition->SetVarValue("WZ", value);
            FollowVariables(c, *composition);
            return true;
        }
        const std::string style = GetRecordValue("StyleType", composition->placement.SpareText);
        const bool left = composition->FindLeftSideColumn() == &column;
        const CGuiGroup* side = left ? &column : composition->FindRightSideColumn();
        if (!side)
            return false;
        if (!AllowedColumnWidth(style, value))
            return false;
        WidenBySide(c, *composition, *side, left ? "TL" : "TR", value);
        return true;
    }
    if (pair.name == "D") {
        composition->SetVarValue("TZ", value);
        column.SetVarValue("D", value);
        column.placement.SizeY = value;
        column.EvaluateFormulas();
        c.cabinet.Realiser().UpdateGroupNodeTransforms(column);
    }
    return true;
}

}  // namespace lib3d
