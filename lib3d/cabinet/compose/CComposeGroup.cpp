// The composition: construction, variable flow, copies and deletion.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/formula/SizeFormula.h"

#include <utility>

namespace lib3d {

CComposeGroup::CComposeGroup()
{
    // FillComposeCopy tells cabinets by the class name "guigroup", so a composition nested as a
    // child would not be taken for one.
    placement.ClassName = "ComposeGroup";
    // A default only: a derived constructor runs later and can replace it, as the ceiling's does.
    GoodsType = "整体衣柜";
    BaseMat = "20141114-132155741";
    AlignX = 1;
}

void CComposeGroup::EvaluateFormulas()
{
    // The composition's own size is settled from its variables before any cabinet is updated.
    SyncSizeFromVariables();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(Child(i));
        if (!cabinet)
            continue;
        // A body member's variables are replaced as a whole, so values of its own are lost; other
        // cabinets keep theirs and only update them.
        if (cabinet->IsCabinetBodyMember())
            cabinet->variables = variables;
        cabinet->UpdateVariables();
    }
}

bool CComposeGroup::AddToScene()
{
    // A realisation may change the list, so it is read afresh at every step.
    for (std::size_t i = 0; i < ChildCount(); ++i)
        (void)Child(i)->AddToScene();
    return true;
}

void CComposeGroup::ReevaluateFromParent()
{
    SyncSizeFromVariables();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (CGuiGroup* cabinet = AsGroup(Child(i)))
            cabinet->ReevaluateFromParent();
    }
}

std::unique_ptr<CGuiGroup> CComposeGroup::CloneGroup() const
{
    auto copy = std::make_unique<CComposeGroup>();
    FillComposeCopy(*copy, false);
    return copy;
}

void CComposeGroup::FillComposeCopy(CComposeGroup& copy, bool everyChild) const
{
    if (everyChild) {
        FillCopy(copy);
    } else {
        // Assign works on the whole object, so the scene links are cleared right after; otherwise
        // the copy would point at the original's nodes.
        copy.Assign(*this);
        copy.sceneNode = nullptr;
        copy.nodeGroup = nullptr;
        // Only cabinet groups are copied; a copy joins no list until added here.
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            const CGuiGroup* cabinet = AsGroup(Child(i));
            if (cabinet && cabinet->placement.ClassName == "guigroup")
                copy.AddChild(cabinet->CloneGroup());
        }
    }
    // Both branches meet here, since these fields are declared by the composition itself and are
    // wanted whichever children were copied.
    copy.SpaceList = SpaceList;
    copy.Qv2dName = Qv2dName;
    copy.RoomNumber = RoomNumber;
    copy.DoorType = DoorType;
    copy.userSpaces = userSpaces;
}

void CComposeGroup::DeleteChildren()
{
    // Works from the inside out: each cabinet empties itself while it is still in the list, then
    // the base call deals with the composition's own children.
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (CGuiGroup* cabinet = AsGroup(Child(i)))
            cabinet->DeleteChildren();
    }
    CGuiGroup::DeleteChildren();
}

void CComposeGroup::ClearChildMatData()
{
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (CCabinetPart* part : parts)
        part->material = PartMaterial{};
}

void CComposeGroup::PushVariablesToCabinets()
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(Child(i));
        if (!cabinet)
            continue;
        // Variables are brought up to date first, by one of two routes depending on whether the
        // cabinet came from a template file; its position follows.
        if (!cabinet->TemplateFile.empty())
            ReevaluateTemplateVars(cabinet->variables, variables);
        else
            ApplyTemplateVars(cabinet->variables, variables);
        ObjectPlacement& p = cabinet->placement;
        // Each position formula is paired with the address of the coordinate it sets, so the
        // result is written straight into the cabinet's placement.
        const std::pair<const std::string*, double*> steps[] = {
            {&cabinet->fx, &p.PositionX}, {&cabinet->fy, &p.PositionY}, {&cabinet->fz, &p.PositionZ}};
        for (const auto& [formula, value] : steps) {
            // Formulas are worked out with the composition's variables, not the cabinet's: "W-600"
            // with W at 2400 puts the cabinet at 1800. An empty formula leaves the coordinate as
            // it was.
            if (!formula->empty())
                (void)EvaluateFormula(*formula, variables, *value);
        }
    }
}

CGuiGroup* CComposeGroup::FindCabinetByTemplate(std::string_view path) const
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(Child(i));
        // The paths are compared as exact text, so a different case or slash is no match; the
        // first match in list order wins.
        if (cabinet && cabinet->TemplateFile == path)
            return cabinet;
    }
    return nullptr;
}

void CComposeGroup::RemoveCabinetsFromScene()
{
    // The scene removes nodes only, so every cabinet leaves the list here, known to the scene
    // or not: each is asked for once.
    while (ChildCount() > 0)
        DeleteChild(Child(0));
}

}  // namespace lib3d
