// The group's formula passes: itself and its direct children, from its own and its parent's
// variables. None descends into child groups; their own passes run after.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/formula/BoundFormula.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"

#include <array>
#include <cmath>
#include <string_view>

namespace lib3d {
namespace {

// Degrees to radians with the factor the templates were made with (3.14159 / 180, not π / 180).
constexpr double kSlantDegreeFactor = 0.01745327777777778;

void EvaluateInto(const std::string& formula, const TemplateVarList& vars, double& value)
{
    if (!formula.empty())
        (void)EvaluateFormula(formula, vars, value);
}

// Whether the text may call rand(), whose every evaluation differs. Blanks count for nothing
// inside a name, so they are skipped.
bool MayCallRand(std::string_view text)
{
    constexpr std::string_view kRand = "rand";
    std::size_t matched = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        matched = c == kRand[matched] ? matched + 1 : (c == kRand[0] ? 1 : 0);
        if (matched == kRand.size())
            return true;
    }
    return false;
}

// The children's six formulas over one pass of a group. The group's variables stay as they are
// during the pass, so a text that the child before held in the same place gives the same
// result: siblings repeat most of theirs ("T", "W-2*T" on every shelf).
class PlacementPass {
public:
    explicit PlacementPass(const BoundVars& vars) : vars(vars) {}

    // The formula into `value` unless it is empty; a failing one leaves `value`.
    void Evaluate(CCabinetPart& part, std::size_t slot, double& value)
    {
        const std::string CCabinetPart::*formula = CCabinetPart::kPlacementFormulas[slot];
        const std::string& text = part.*formula;
        if (text.empty())
            return;
        Result& last = results[slot];
        Rand rand = Rand::Unknown;
        if (last.text != nullptr && SameFormulaText(*last.text, text)) {
            // Scanned for rand() once a text repeats, not on every evaluation: most never do.
            rand = last.rand != Rand::Unknown ? last.rand : MayCallRand(text) ? Rand::Yes : Rand::No;
            if (rand == Rand::No) {
                last.rand = rand;
                if (last.ok)
                    value = last.value;
                return;
            }
        }
        const bool ok = part.EvaluatePlacementFormula(formula, vars, value);
        last = Result{&text, ok, value, rand};
    }

    static constexpr std::size_t kSlots = CCabinetPart::kPlacementFormulas.size();

private:
    enum class Rand : unsigned char { Unknown, No, Yes };  // whether the text may call rand()
    struct Result {
        const std::string* text = nullptr;  // none: nothing to repeat
        bool ok = false;
        double value = 0.0;
        Rand rand = Rand::Unknown;
    };

    const BoundVars& vars;
    std::array<Result, kSlots> results{};
};

// A child turned about y by an angle that is not a right one stands slanted in its group.
bool IsSlanted(double rotationY)
{
    return rotationY != 0.0 && std::fabs(rotationY) != 90.0 && std::fabs(rotationY) != 270.0;
}

// W, H and D follow the group's size formulas.
void SyncSizeVariable(TemplateVar& var, const CCabinetPart& group)
{
    const std::string* formula = nullptr;
    if (var.NickName == "W")
        formula = &group.fsx;
    else if (var.NickName == "H")
        formula = &group.fsz;
    else if (var.NickName == "D")
        formula = &group.fsy;
    if (formula && var.Exp != *formula)
        var.Exp = *formula;
}

}  // namespace

void CGuiGroup::SizeFromVariables()
{
    for (const TemplateVar& var : variables) {
        if (var.NickName == "W")
            placement.SizeX = var.Value;
        else if (var.NickName == "H")
            placement.SizeZ = var.Value;
        else if (var.NickName == "D")
            placement.SizeY = var.Value;
    }
}

void CGuiGroup::EvaluateOwnVariables(bool syncSizes)
{
    const BoundVars source = parent->BindVariables();
    if (variableFormulas.size() < variables.size())
        variableFormulas.resize(variables.size());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        TemplateVar& var = variables[i];
        if (syncSizes)
            SyncSizeVariable(var, *this);
        if (!var.Exp.empty())
            (void)variableFormulas[i].Evaluate(var.Exp, source, var.Value);
    }
}

void CGuiGroup::EvaluateFormulas()
{
    ObjectPlacement& p = placement;
    // Sizes come from the values as they stand, before the variables below change.
    SizeFromVariables();
    if (parent)
        EvaluateOwnVariables(!IsCabinetBodyMember());
    const BoundVars own = BindVariables();
    PlacementPass pass(own);
    for (const auto& owned : children) {
        CCabinetPart& child = *owned;
        ObjectPlacement& c = child.placement;
        double* const values[PlacementPass::kSlots] = {&c.PositionX, &c.PositionY, &c.PositionZ,
                                                       &c.SizeX,     &c.SizeY,     &c.SizeZ};
        for (std::size_t slot = 0; slot < PlacementPass::kSlots; ++slot)
            pass.Evaluate(child, slot, *values[slot]);
        if (IsSlanted(child.RotationY)) {
            const double cosine = std::cos(child.RotationY * kSlantDegreeFactor);
            if (GoodsType == "中竖板")
                c.SizeZ = std::fabs(p.SizeZ / cosine);
            else if (GoodsType == "中横板")
                c.SizeX = std::fabs(p.SizeX / cosine);
        }
        // The class name first: the kinds below are rare, and a failed cast costs as much as a
        // formula.
        const std::string_view kind = c.ClassName;
        if (kind == "loftframe") {
            auto* frame = dynamic_cast<CLoftFramePart*>(&child);
            if (frame && c.SizeX == p.SizeX && c.SizeZ == p.SizeZ)
                (void)EvaluateFormula("VW", variables, frame->sw);
        } else if (auto* corner = kind == "cornerpanel" ? dynamic_cast<CCornerPanelPart*>(&child) : nullptr) {
            EvaluateInto(corner->cwidthExp, variables, corner->cwidth);
            EvaluateInto(corner->cdepthExp, variables, corner->cdepth);
        } else if (auto* lpanel = kind == "larcpanel" ? dynamic_cast<CLArcPanelPart*>(&child) : nullptr) {
            EvaluateInto(lpanel->lxExp, variables, lpanel->lx);
            EvaluateInto(lpanel->lyExp, variables, lpanel->ly);
            EvaluateInto(lpanel->r1Exp, variables, lpanel->r1);
            EvaluateInto(lpanel->r2Exp, variables, lpanel->r2);
            EvaluateInto(lpanel->r3Exp, variables, lpanel->r3);
        }
    }
}

namespace {

// The group's own six formulas against the parent's list, W, D and H following the sizes.
// `skipLetterFree` leaves a bare number to the value already held.
void EvaluateOwnFormulas(CGuiGroup& group, bool skipLetterFree)
{
    const BoundVars source = group.parent->BindVariables();
    ObjectPlacement& p = group.placement;
    struct Step {
        std::string CCabinetPart::*formula;
        double* value;
        const char* sizeVariable;
    };
    const Step steps[] = {{&CCabinetPart::fx, &p.PositionX, nullptr}, {&CCabinetPart::fy, &p.PositionY, nullptr},
                          {&CCabinetPart::fz, &p.PositionZ, nullptr}, {&CCabinetPart::fsx, &p.SizeX, "W"},
                          {&CCabinetPart::fsy, &p.SizeY, "D"},        {&CCabinetPart::fsz, &p.SizeZ, "H"}};
    for (const Step& step : steps) {
        const std::string& formula = group.*step.formula;
        if (formula.empty() || (skipLetterFree && IsLetterFreeText(formula)))
            continue;
        (void)group.EvaluatePlacementFormula(step.formula, source, *step.value);
        if (step.sizeVariable)
            group.variables.SetVarValue(step.sizeVariable, *step.value);
    }
}

}  // namespace

void CGuiGroup::UpdateVariables()
{
    if (!parent) {
        EvaluateFormulas();
        return;
    }
    if (IsCabinetBodyMember()) {
        ApplyTemplateVars(variables, parent->variables);
        EvaluateFormulas();
        return;
    }
    if (GoodsType == "侧饰柱") {
        double th = 180.0;
        double dh = 140.0;
        (void)parent->variables.GetVarValue("TH", th);
        (void)parent->variables.GetVarValue("DH", dh);
        variables.SetVarValue("TH", th);
        variables.SetVarValue("DH", dh);
    }
    EvaluateOwnVariables(true);
    EvaluateOwnFormulas(*this, true);
    EvaluateFormulas();
}

void CGuiGroup::ReevaluateFromParent()
{
    if (parent) {
        if (GoodsType == "柜体") {
            ApplyTemplateVars(variables, parent->variables);
        } else {
            EvaluateOwnVariables(false);
            EvaluateOwnFormulas(*this, false);
        }
    }
    EvaluateFormulas();
}

void CGuiGroup::UpdateWidths()
{
    ObjectPlacement& p = placement;
    if (parent) {
        if (GoodsType == "柜体") {
            ApplyTemplateVars(variables, parent->variables);
        } else {
            EvaluateInto(fx, parent->variables, p.PositionX);
            if (!fsx.empty()) {
                (void)EvaluateFormula(fsx, parent->variables, p.SizeX);
                variables.SetVarValue("W", p.SizeX);
            }
        }
    }
    (void)variables.GetVarValue("W", p.SizeX);
    for (const auto& owned : children) {
        CCabinetPart& child = *owned;
        double position = child.placement.PositionX;
        double size = child.placement.SizeX;
        EvaluateInto(child.fx, variables, position);
        EvaluateInto(child.fsx, variables, size);
        const std::string& kind = child.placement.ClassName;
        const bool atStart = kind == "hbar" || kind == "vbar" || kind == "loft" ||
                             (kind == "model" && Contains(child.placement.ObjectName, "拉手"));
        child.placement.PositionX = atStart ? position : position + size / 2;
        child.placement.SizeX = size;
    }
}

void CGuiGroup::SetSizeClamped(double width, double height, double depth)
{
    for (TemplateVar& var : variables) {
        double requested = 0.0;
        if (var.NickName == "W")
            requested = width;
        else if (var.NickName == "H")
            requested = height;
        else if (var.NickName == "D")
            requested = depth;
        else
            continue;
        double limit = 0.0;
        if (!var.Min.empty() && requested < (limit = platform::text::ParseDouble(var.Min)))
            requested = limit;
        else if (!var.Max.empty() && requested > (limit = platform::text::ParseDouble(var.Max)))
            requested = limit;
        var.Value = requested;
    }
    EvaluateFormulas();
}

}  // namespace lib3d
