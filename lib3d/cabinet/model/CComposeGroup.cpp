// The composition: construction, variable flow, copies and deletion.
#include "lib3d/cabinet/model/CComposeGroup.h"

namespace lib3d {

CComposeGroup::CComposeGroup()
{
    placement.ClassName = "ComposeGroup";
    GoodsType = "整体衣柜";
    BaseMat = "20141114-132155741";
    AlignX = 1;
}

// BASE-STUB: replaced by the composition class work.
void CComposeGroup::EvaluateFormulas() {}
bool CComposeGroup::AddToScene() { return true; }
void CComposeGroup::ReevaluateFromParent() {}
std::unique_ptr<CGuiGroup> CComposeGroup::CloneGroup() const { return nullptr; }
void CComposeGroup::DeleteChildren() { CGuiGroup::DeleteChildren(); }
void CComposeGroup::ClearChildMatData() {}
void CComposeGroup::PushVariablesToCabinets() {}
CGuiGroup* CComposeGroup::FindCabinetByTemplate(std::string_view) const { return nullptr; }
void CComposeGroup::RemoveCabinetsFromScene() {}

}  // namespace lib3d
