// Modules dropped into a bay: finding the bay, clearing it and taking the new groups into it.
#include "lib3d/commands/cabinet/BayModules.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/compose/ComposeTemplateLoader.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace lib3d {

namespace {

// A bay of a composition: its low and high x in the composition's frame.
struct ModuleBay {
    CComposeGroup* composition = nullptr;
    double left = 0;
    double right = 0;
};

std::optional<ModuleBay> FindModuleBay(CabinetCommandContext& c, const CGuiGroup& picked,
                                       const irr::core::vector3df& dropPoint)
{
    auto* composition = dynamic_cast<CComposeGroup*>(picked.parent);
    if (!composition || composition->placement.ClassName != "ComposeGroup")
        return std::nullopt;
    const std::string& kind = picked.GoodsType;
    std::vector<double> limits;
    const bool atPoint = kind == "柜体" || kind == "中侧板" || kind == "中竖板";
    const int found = atPoint ? FindBayAtPoint(c.cabinet.Realiser(), dropPoint, *composition, limits)
                              : FindGroupBay(c.cabinet.Realiser(), picked, limits);
    if (found < 6 || limits.size() < 4)
        return std::nullopt;
    // The probes meet the boards in float scene units: a bay of whole millimetres is read to the
    // hundredth, so that one exactly at a width limit is not refused.
    const auto toHundredth = [](double mm) { return std::round(mm * 100) / 100; };
    return ModuleBay{composition, toHundredth(limits[2]), toHundredth(limits[3])};
}

// Doors, column edgings and the body stay whatever the bay.
bool StaysInBay(const CGuiGroup& group)
{
    const std::string& kind = group.GoodsType;
    return kind == "柜体" || kind == "移门" || kind == "掩门" || kind == "柱包边";
}

// The groups whose centre lies strictly inside the bay are deleted; the number of children left.
std::size_t ClearBay(CabinetCommandContext& c, const ModuleBay& bay)
{
    std::vector<CGuiGroup*> doomed;
    for (std::size_t i = 0; i < bay.composition->ChildCount(); ++i) {
        CGuiGroup* group = AsGroup(bay.composition->Child(i));
        if (!group || StaysInBay(*group))
            continue;
        const double centre = group->placement.PositionX + group->placement.SizeX / 2;
        if (bay.left < centre && centre < bay.right)
            doomed.push_back(group);
    }
    for (CGuiGroup* group : doomed)
        c.cabinet.Realiser().DeleteCabinetGroup(*group);
    return bay.composition->ChildCount();
}

// The group moved by `offset` with its x, z and width free of formulas; one standing above the
// composition or reaching past the bay's right side by its centre is dropped.
void TakeIntoBay(CabinetCommandContext& c, const ModuleBay& bay, std::unique_ptr<CGuiGroup> group, double offset)
{
    CComposeGroup& composition = *bay.composition;
    group->parent = &composition;
    ObjectPlacement& p = group->placement;
    p.PositionX += offset;
    group->fx.clear();
    group->fz.clear();
    group->fsx.clear();
    group->SetVarExp("W", "");
    if (p.PositionZ > composition.placement.SizeZ || p.PositionX + p.SizeX / 2 > bay.right)
        return;
    CGuiGroup* added = composition.AddChild(std::move(group));
    if (!composition.material.imagefile.empty())
        added->SetMaterial(composition.material, true);
    if (added->GoodsType == "层板") {
        added->fsy.clear();
        added->SetVarExp("H", "");
    }
    (void)c.cabinet.Realiser().RealiseCabinetGroup(*added, false);
}

// The groups from `first` on, but a middle vertical board, stretched to their bays.
void FitNewcomers(CComposeGroup& composition, std::size_t first)
{
    for (std::size_t i = first; i < composition.ChildCount(); ++i) {
        CGuiGroup* group = AsGroup(composition.Child(i));
        if (group && group->GoodsType != "中竖板")
            group->FitToSpace(0);
    }
}

}  // namespace

bool LoadModuleIntoBay(CabinetCommandContext& c, CGuiGroup& picked, std::string_view modulePath,
                       const irr::core::vector3df& dropPoint)
{
    const std::optional<ModuleBay> bay = FindModuleBay(c, picked, dropPoint);
    if (!bay)
        return false;
    std::vector<std::unique_ptr<CGuiGroup>> groups;
    double reference = 0;
    if (!LoadManyGroup(modulePath, groups, reference))
        return false;
    const std::size_t kept = ClearBay(c, *bay);
    // The groups read the wardrobe's variables, but the width they know is the bay's: one as
    // wide as "W" would else be as wide as the whole wardrobe and never fit into its bay.
    CGuiGroup bayFrame;
    bayFrame.variables = bay->composition->variables;
    bayFrame.placement = bay->composition->placement;
    bayFrame.placement.SizeX = bay->right - bay->left;
    bayFrame.SetVarValue("W", bayFrame.placement.SizeX);
    for (std::unique_ptr<CGuiGroup>& group : groups) {
        group->parent = &bayFrame;
        group->ReevaluateFromParent();
        TakeIntoBay(c, *bay, std::move(group), bay->left - reference);
    }
    FitNewcomers(*bay->composition, kept);
    return true;
}

bool LoadCompositionIntoBay(CabinetCommandContext& c, CGuiGroup& picked, const irr::core::vector3df& dropPoint,
                            std::string_view templatePath)
{
    const std::optional<ModuleBay> bay = FindModuleBay(c, picked, dropPoint);
    if (!bay)
        return false;
    const double width = bay->right - bay->left;
    auto loaded = std::make_unique<CComposeGroup>();
    if (!loaded->LoadXml(templatePath))
        return false;
    if (const int index = loaded->FindVar("W"); index >= 0) {
        const TemplateVar& w = loaded->variables[static_cast<std::size_t>(index)];
        const char* refusal = nullptr;
        if (!w.Min.empty() && platform::text::ParseDouble(w.Min) - 36 > width)
            refusal = "宽度小于柜体最小值。";
        else if (!w.Max.empty() && platform::text::ParseDouble(w.Max) + 36 < width)
            refusal = "宽度大于柜体最大值。";
        if (refusal) {
            (void)platform::ui::MessageBox(refusal, "软件提示");
            return false;
        }
    }
    loaded->SetVarValue("W", width);
    loaded->SetVarValue("TL", 0);
    loaded->SetVarValue("TR", 0);
    loaded->ReevaluateFromParent();
    std::vector<std::unique_ptr<CGuiGroup>> parts;
    for (std::size_t i = 0; i < loaded->ChildCount();) {
        const CGuiGroup* group = AsGroup(loaded->Child(i));
        const bool body = !group || group->GoodsType == "柜体" || group->GoodsType == "柜脚" || group->GoodsType == "支脚";
        if (body) {
            ++i;
            continue;
        }
        std::unique_ptr<CCabinetPart> taken = loaded->RemoveChild(group);
        parts.emplace_back(static_cast<CGuiGroup*>(taken.release()));
    }
    const std::size_t kept = ClearBay(c, *bay);
    for (std::unique_ptr<CGuiGroup>& group : parts)
        TakeIntoBay(c, *bay, std::move(group), bay->left);
    FitNewcomers(*bay->composition, kept);
    return true;
}

}  // namespace lib3d
