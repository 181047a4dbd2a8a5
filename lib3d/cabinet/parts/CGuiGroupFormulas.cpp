// The group's formula passes: itself and its direct children, from its own and its parent's
// variables. None descends into child groups; their own passes run after.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace lib3d {
namespace {

// Degrees to radians with the factor the templates were made with (3.14159 / 180, not π / 180).
constexpr double kSlantDegreeFactor = 0.01745327777777778;

void EvaluateInto(const std::string& formula, const TemplateVarList& vars, double& value)
{
    if (!formula.empty())
        (void)EvaluateFormula(formula, vars, value);
}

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

void CGuiGroup::EvaluateFormulas()
{
    ObjectPlacement& p = placement;
    // Sizes come from the values as they stand, before the variables below change.
    SizeFromVariables();
    if (parent) {
        const bool bodyMember = IsCabinetBodyMember();
        for (TemplateVar& var : variables) {
            if (!bodyMember)
                SyncSizeVariable(var, *this);
            EvaluateInto(var.Exp, parent->variables, var.Value);
        }
    }
    for (const auto& owned : children) {
        CCabinetPart& child = *owned;
        ObjectPlacement& c = child.placement;
        EvaluateInto(child.fx, variables, c.PositionX);
        EvaluateInto(child.fy, variables, c.PositionY);
        EvaluateInto(child.fz, variables, c.PositionZ);
        EvaluateInto(child.fsx, variables, c.SizeX);
        EvaluateInto(child.fsy, variables, c.SizeY);
        EvaluateInto(child.fsz, variables, c.SizeZ);
        if (IsSlanted(child.RotationY)) {
            const double cosine = std::cos(child.RotationY * kSlantDegreeFactor);
            if (GoodsType == "中竖板")
                c.SizeZ = std::fabs(p.SizeZ / cosine);
            else if (GoodsType == "中横板")
                c.SizeX = std::fabs(p.SizeX / cosine);
        }
        if (auto* frame = dynamic_cast<CLoftFramePart*>(&child)) {
            if (c.ClassName == "loftframe" && c.SizeX == p.SizeX && c.SizeZ == p.SizeZ)
                (void)EvaluateFormula("VW", variables, frame->sw);
        } else if (auto* corner = dynamic_cast<CCornerPanelPart*>(&child); corner && c.ClassName == "cornerpanel") {
            EvaluateInto(corner->cwidthExp, variables, corner->cwidth);
            EvaluateInto(corner->cdepthExp, variables, corner->cdepth);
        } else if (auto* lpanel = dynamic_cast<CLArcPanelPart*>(&child); lpanel && c.ClassName == "larcpanel") {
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
    const TemplateVarList& source = group.parent->variables;
    ObjectPlacement& p = group.placement;
    struct Step {
        const std::string* formula;
        double* value;
        const char* sizeVariable;
    };
    const Step steps[] = {{&group.fx, &p.PositionX, nullptr}, {&group.fy, &p.PositionY, nullptr},
                          {&group.fz, &p.PositionZ, nullptr}, {&group.fsx, &p.SizeX, "W"},
                          {&group.fsy, &p.SizeY, "D"},        {&group.fsz, &p.SizeZ, "H"}};
    for (const Step& step : steps) {
        if (step.formula->empty() || (skipLetterFree && IsLetterFreeText(*step.formula)))
            continue;
        (void)EvaluateFormula(*step.formula, source, *step.value);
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
    for (TemplateVar& var : variables) {
        SyncSizeVariable(var, *this);
        EvaluateInto(var.Exp, parent->variables, var.Value);
    }
    EvaluateOwnFormulas(*this, true);
    EvaluateFormulas();
}

void CGuiGroup::ReevaluateFromParent()
{
    if (parent) {
        if (GoodsType == "柜体") {
            ApplyTemplateVars(variables, parent->variables);
        } else {
            for (TemplateVar& var : variables)
                EvaluateInto(var.Exp, parent->variables, var.Value);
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
