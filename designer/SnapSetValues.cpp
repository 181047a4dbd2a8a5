// Grid, snapping and general settings as the settings dialog's callers send and store them.
#include "designer/SnapSetValues.h"
#include "designer/TextParts.h"

#include "platform/text/Numbers.h"
#include "protocol/MovieNames.h"

namespace designer {

int WholeNumberOr(std::string_view text, int previous)
{
    // The previous number is returned explicitly on failure, so the result does not depend on what
    // the conversion left in the variable.
    int value = previous;
    return TryStrToInt(text, value) ? value : previous;
}

MovieAssignments GridPageAssignments(int gridSizeMm, int gridExtentMm, std::string_view movieGridSize,
                                     std::string_view movieGridExtent, const SnapFlags& flags)
{
    using platform::text::FormatInt;
    MovieAssignments sent;
    const double movieSize = platform::text::ParseDouble(movieGridSize);
    const double movieExtent = platform::text::ParseDouble(movieGridExtent);
    // The movie's values are scaled up to millimetres for the comparison: 5 units times 20 equal a
    // grid size of 100. One difference is enough to send both sizes.
    if (movieSize * PlanUnitMm != gridSizeMm || movieExtent * PlanUnitMm != gridExtentMm) {
        // This is an integer division that drops the remainder, so 100 and 110 are both sent as 5.
        // The redraw request comes after both sizes, because the assignments are made in list
        // order and the redraw should find the new values.
        sent.emplace_back(protocol::movie::GridSize, FormatInt(gridSizeMm / PlanUnitMm));
        sent.emplace_back(protocol::movie::GridExtent, FormatInt(gridExtentMm / PlanUnitMm));
        sent.emplace_back(protocol::movie::RedrawGrid, "1");
    }
    // The snap flags are sent on every call, even when the grid is unchanged.
    sent.emplace_back(protocol::movie::SnapGrid, Flag(flags.grid));
    sent.emplace_back(protocol::movie::SnapCentre, Flag(flags.center));
    sent.emplace_back(protocol::movie::SnapEnd, Flag(flags.end));
    sent.emplace_back(protocol::movie::SnapEdge, Flag(flags.edge));
    sent.emplace_back(protocol::movie::SnapObjects, Flag(flags.align));
    return sent;
}

std::string DrawWallTypeValue(WallDrawing drawing)
{
    switch (drawing) {
    case WallDrawing::Inside:
        return "-1";
    case WallDrawing::Outside:
        return "1";
    case WallDrawing::Middle:
        // The middle choice leaves the switch and shares the final "0", so the function returns a
        // value on every path.
        break;
    }
    return "0";
}

void StoreGeneralSettings(std::string_view wallHeight, std::string_view wallThick, bool softDevice, StringList& ini)
{
    SetListKeyValue("WallHeight", wallHeight, ini);
    SetListKeyValue("WallThick", wallThick, ini);
    SetListKeyValue("SoftDevice", softDevice ? "1" : "0", ini);
}

ShopInfo ReadShopInfo(const StringList& ini)
{
    // The values fill the struct by position. All four are strings, so a changed field order would
    // still compile and put texts under the wrong names.
    return {GetListKeyValue("SaleName", ini), GetListKeyValue("SaleTel", ini), GetListKeyValue("SaleAdd", ini),
            GetListKeyValue("SaleShop", ini)};
}

void StoreShopInfo(const ShopInfo& shop, StringList& ini)
{
    SetListKeyValue("SaleName", shop.SaleName, ini);
    SetListKeyValue("SaleTel", shop.SaleTel, ini);
    SetListKeyValue("SaleAdd", shop.SaleAdd, ini);
    SetListKeyValue("SaleShop", shop.SaleShop, ini);
}

bool ShopInfoAccepted(const ShopInfo& shop)
{
    // The shop name in SaleShop is not tested, so a "$" there is accepted.
    for (const std::string* text : {&shop.SaleName, &shop.SaleAdd, &shop.SaleTel})
        if (text->find('$') != std::string::npos)
            return false;
    return true;
}

}  // namespace designer
