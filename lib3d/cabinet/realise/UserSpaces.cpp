// Bays set by hand, kept while the wardrobe's width leaves its flexible bay room.
#include "lib3d/cabinet/realise/UserSpaces.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/records/NumberText.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// Evaluated numbers: a bay this close to its room fits.
constexpr double kFitTolerance = 0.01;

double LimitOr(const std::string& limit, double fallback)
{
    double value = fallback;
    return !limit.empty() && platform::text::TryParseDouble(limit, value) ? value : fallback;
}

}  // namespace

std::string KeepUserSpacesFitting(CComposeGroup& composition)
{
    const auto flexible = std::ranges::find(composition.SpaceList, 1, &ComposeSpace::Type);
    if (composition.userSpaces.empty() || flexible == composition.SpaceList.end())
        return {};
    double thickness = 18.0;
    (void)composition.GetVarValue("T", thickness);
    const int flexibleIndex = composition.FindVar(flexible->NickName);
    const double least =
        flexibleIndex < 0 ? thickness
                          : LimitOr(composition.variables[static_cast<std::size_t>(flexibleIndex)].Min, thickness);
    // The flexible width counts only the partitions inside the width: one that stood outside comes
    // in at the evaluation and takes its thickness from the bay once more.
    std::vector<std::pair<std::string, double>> was;
    for (int pass = 0; pass < 3; ++pass) {
        double missing = least - flexible->Width;
        if (missing <= kFitTolerance)
            break;
        for (auto nick = composition.userSpaces.rbegin(); nick != composition.userSpaces.rend() && missing > 0;
             ++nick) {
            const int index = composition.FindVar(*nick);
            if (index < 0)
                continue;
            const TemplateVar& var = composition.variables[static_cast<std::size_t>(index)];
            const double now = std::max(LimitOr(var.Min, 0.0), var.Value - missing);
            if (now >= var.Value)
                continue;
            if (std::ranges::find(was, *nick, &std::pair<std::string, double>::first) == was.end())
                was.emplace_back(*nick, var.Value);
            missing -= var.Value - now;
            composition.SetVarValue(*nick, now);
        }
        // Twice: the flexible width is measured off the side boards as they stood before.
        composition.EvaluateFormulas();
        composition.EvaluateFormulas();
    }
    std::string told;
    for (const auto& [nick, value] : was) {
        const TemplateVar& var = composition.variables[static_cast<std::size_t>(composition.FindVar(nick))];
        told += var.Name + NumberToText(value) + "在宽度" + NumberToText(composition.placement.SizeX) +
                "的衣柜里放不下，已改为" + NumberToText(var.Value) + "。";
    }
    return told;
}

}  // namespace lib3d
