// Compositions changed from the property panel's parameter text.
#include "lib3d/cabinet/realise/CompositionParams.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <array>
#include <optional>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

// A size of the text, or the one the composition has when the key is missing: a panel that
// sends only some keys must not shrink the others to 0.
double SizeOrCurrent(std::string_view text, std::string_view key, double current)
{
    const std::string value = GetRecordValue(key, text);
    return value.empty() ? current : ParseRecordNumber(value);
}

// Only the two ends of the wall place a composition; any other type leaves it where it is
// rather than sending it to the scene's origin.
void PlaceAlongWall(CabinetRealiser& realiser, CComposeGroup& composition, std::string_view text)
{
    const int posType = platform::text::ParseInt(GetRecordValue("PosType", text));
    if (!composition.wallNode || (posType != 1 && posType != 2))
        return;
    const auto [first, second] = GetWallFloorEnds(realiser, *composition.wallNode);
    vector3df direction = second - first;
    if (direction.getLength() != 0.0f)
        direction.normalize();
    const double distance = platform::text::ParseInt(GetRecordValue("Distance", text));
    const std::string widthText = GetRecordValue("Width", text);
    const double width =
        widthText.empty() ? composition.placement.SizeX : static_cast<double>(platform::text::ParseInt(widthText));
    const vector3df target = posType == 1 ? first + direction * static_cast<float>(protocol::MmToScene(distance))
                                          : second - direction * static_cast<float>(protocol::MmToScene(distance + width));
    const ObjectPlacement& p = composition.placement;
    const vector3df current = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
    if (!target.equals(current))
        (void)DragGroupSideways(realiser, composition, target - current, false);
}

// The size keys and the variables they set, with the names the size dialog shows them by.
struct SizeKey {
    std::string_view key;
    std::string_view nick;
    std::string_view label;
};
constexpr std::array<SizeKey, 4> kSizeKeys{{
    {"Width", "W", "宽度"}, {"Height", "H", "高度"}, {"Depth", "D", "深度"}, {"ThickNess", "T", "板厚"}}};

// "1200 ~ 2400", "≥ 9" or "≤ 50", as the parameter panel shows a range.
std::string RangeText(const TemplateVar& var)
{
    if (var.Max.empty())
        return "≥ " + var.Min;
    return var.Min.empty() ? "≤ " + var.Max : var.Min + " ~ " + var.Max;
}

// What to tell of the first new size that its variable's Min or Max rules out; none when all fit.
std::optional<std::string> RefusedSize(const CComposeGroup& composition, std::string_view text)
{
    for (const SizeKey& size : kSizeKeys) {
        const std::string given = GetRecordValue(size.key, text);
        const int index = composition.FindVar(size.nick);
        if (given.empty() || index < 0)
            continue;
        const TemplateVar& var = composition.variables[static_cast<std::size_t>(index)];
        const double value = ParseRecordNumber(given);
        // A size the composition already has is no change, even where an old design lies outside.
        const bool below = !var.Min.empty() && value < platform::text::ParseDouble(var.Min);
        const bool above = !var.Max.empty() && value > platform::text::ParseDouble(var.Max);
        if (value != var.Value && (below || above))
            return std::string(size.label) + NumberToText(value) + "超出了模板的范围（" + RangeText(var) + "）。";
    }
    return std::nullopt;
}

void Resize(CabinetRealiser& realiser, CComposeGroup& composition, std::string_view text)
{
    const ObjectPlacement& p = composition.placement;
    const double width = SizeOrCurrent(text, "Width", p.SizeX);
    const double depth = SizeOrCurrent(text, "Depth", p.SizeY);
    const double height = SizeOrCurrent(text, "Height", p.SizeZ);
    double thickness = 18.0;
    const bool boarded = composition.GetVarValue("T", thickness);
    const double given = SizeOrCurrent(text, "ThickNess", thickness);
    // The boards take a new thickness before the size changes: each step lays the inside out
    // again from where the last one left it. A composition without T is laid out again all the
    // same.
    if (given != thickness && boarded) {
        composition.SetVarValue("T", given);
        composition.EvaluateFormulas();
        realiser.UpdateChangedComposition(composition);
    }
    if ((given != thickness && !boarded) || width != p.SizeX || depth != p.SizeY || height != p.SizeZ)
        realiser.ClampGroupSize(composition, width, depth, height);
}

void SetParams(CabinetRealiser& realiser, CComposeGroup& composition, std::string_view params)
{
    for (const std::string& item : SplitByDelimiter(params, ";")) {
        const std::size_t comma = item.find(',');
        const std::string name = item.substr(0, comma);
        if (name.empty())
            continue;
        const std::string rest = comma == std::string::npos ? std::string() : item.substr(comma + 1);
        composition.SetVarValue(name, ParseRecordNumber(rest.substr(0, rest.find(','))));
        composition.KeepUserSpace(name);
    }
    composition.EvaluateFormulas();
    realiser.UpdateChangedComposition(composition);
}

void SetMaterial(CabinetRealiser& realiser, CComposeGroup& composition, std::string_view text)
{
    composition.material.imagefile = GetRecordValue("MatFile", text);
    composition.material.width = platform::text::ParseInt(GetRecordValue("MatWidth", text));
    composition.material.height = platform::text::ParseInt(GetRecordValue("MatHeight", text));
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        composition.Child(i)->SetMaterial(composition.material, false);
    realiser.ApplyGroupMaterial(composition, true);
}

}  // namespace

bool UpdateCompositionFromParams(CabinetRealiser& realiser, CComposeGroup& composition, std::string_view text)
{
    if (const std::optional<std::string> refused = RefusedSize(composition, text)) {
        realiser.Host().Tell({*refused, "提示"});
        return false;
    }
    if (std::string name = GetRecordValue("Name", text); !name.empty())
        composition.placement.ObjectName = std::move(name);
    PlaceAlongWall(realiser, composition, text);
    Resize(realiser, composition, text);
    if (const std::string params = GetRecordValue("Params", text); !params.empty())
        SetParams(realiser, composition, params);
    if (const std::string z = GetRecordValue("Zpos", text); !z.empty()) {
        composition.placement.PositionZ = ParseRecordNumber(z);
        realiser.UpdateGroupNodeTransforms(composition);
    }
    if (!GetRecordValue("MatFile", text).empty())
        SetMaterial(realiser, composition, text);
    const bool curtain = composition.GoodsType == "窗帘";
    if (composition.GroupType == 0 && !curtain && GetRecordValue("AutoCheck", text) != "0")
        composition.RefitBoards(1);
    if (curtain) {
        std::vector<CGuiGroup*> valances;
        (void)composition.CollectWaveValances(valances);
        composition.RebuildWaveValances();
        for (CGuiGroup* valance : valances)
            realiser.UpdateGroupNodeTransforms(*valance);
    }
    return true;
}

}  // namespace lib3d
