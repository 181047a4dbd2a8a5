// The composition's documents: ComposeGroup (whole) and ManyGroup (module).
#include "lib3d/cabinet/model/CComposeGroup.h"

namespace lib3d {

// BASE-STUB: replaced by the composition XML work.
bool CComposeGroup::SaveXml(std::string_view) const { return false; }
std::string CComposeGroup::GetXmlText() const { return {}; }
bool CComposeGroup::SaveModuleXml(std::string_view, double, double) const { return false; }
bool CComposeGroup::LoadXml(std::string_view) { return false; }

}  // namespace lib3d
