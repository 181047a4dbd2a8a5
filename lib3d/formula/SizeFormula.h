// Size formulas over template variables, and the merging of variable lists.
#pragma once

#include "lib3d/formula/TemplateVar.h"

#include <string_view>

namespace lib3d {

// Evaluates `formula` with the variables of `vars` by NickName (the first of a symbol wins).
// True and the result in `value`; false and `value` untouched when the formula is empty or
// blank, cannot be evaluated (syntax, unknown variable or function) or gives no finite number.
[[nodiscard]] bool EvaluateFormula(std::string_view formula, const TemplateVarList& vars, double& value);

// Evaluates `formula` with the comma-separated `names` bound to the comma-separated `values`
// (read as C atof reads them; extra values are ignored). False and `value` untouched when
// there are fewer values than names or the formula fails as in EvaluateFormula.
[[nodiscard]] bool EvaluateWithLists(std::string_view formula, std::string_view names, std::string_view values,
                                     double& value);

// For each source variable in order: a missing one is appended to `target`, an existing one
// takes the source's Value (its Exp stays).
void MergeTemplateVars(TemplateVarList& target, const TemplateVarList& source);

// Each target variable that the source also has and that has its own Exp gets that Exp
// evaluated against the source list.
void ReevaluateTemplateVars(TemplateVarList& target, const TemplateVarList& source);

// As ReevaluateTemplateVars, and a target variable without its own Exp takes the source's
// Value. Variables missing from the target are not added.
void ApplyTemplateVars(TemplateVarList& target, const TemplateVarList& source);

}  // namespace lib3d
