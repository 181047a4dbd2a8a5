// Evaluation of size formulas through the formula language, and the list merges that
// evaluate one list's formulas against another list.
#include "lib3d/formula/SizeFormula.h"

#include "lib3d/formula/FormulaParser.h"
#include "platform/text/Numbers.h"

#include <optional>
#include <string>
#include <vector>

namespace lib3d {
namespace {

class TemplateVarScope final : public FormulaScope {
public:
    explicit TemplateVarScope(const TemplateVarList& vars) : vars(vars) {}

    [[nodiscard]] const double* FindValue(std::string_view name) const override
    {
        // Sizes and first bytes rule out most symbols before a full comparison; names are
        // never empty.
        for (const TemplateVar& var : vars) {
            const std::string& nick = var.NickName;
            if (nick.size() == name.size() && nick.front() == name.front() && nick == name) {
                return &var.Value;
            }
        }
        return nullptr;
    }

private:
    const TemplateVarList& vars;
};

class NamedValueScope final : public FormulaScope {
public:
    NamedValueScope(const std::vector<std::string>& names, const std::vector<double>& values)
        : names(names), values(values)
    {
    }

    [[nodiscard]] const double* FindValue(std::string_view name) const override
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return &values[i];
        }
        return nullptr;
    }

private:
    const std::vector<std::string>& names;
    const std::vector<double>& values;
};

bool Store(std::optional<double> result, double& value)
{
    if (!result) return false;
    value = *result;
    return true;
}

// Evaluates the target variable's own formula against the source list; false when the
// variable has no formula of its own.
bool ReevaluateOwnExp(TemplateVar& var, const TemplateVarList& source)
{
    if (var.Exp.empty()) return false;
    // A formula that fails keeps the old value, as everywhere in the passes.
    (void)EvaluateFormula(var.Exp, source, var.Value);
    return true;
}

}  // namespace

bool EvaluateFormula(std::string_view formula, const TemplateVarList& vars, double& value)
{
    return Store(EvaluateExpression(formula, TemplateVarScope(vars)), value);
}

bool EvaluateWithLists(std::string_view formula, std::string_view names, std::string_view values, double& value)
{
    const std::vector<std::string> nameList = SplitToStringList(names, ",");
    const std::vector<std::string> valueTexts = SplitToStringList(values, ",");
    if (nameList.size() > valueTexts.size()) return false;
    std::vector<double> numbers;
    numbers.reserve(nameList.size());
    for (std::size_t i = 0; i < nameList.size(); ++i) {
        numbers.push_back(platform::text::ParseDouble(valueTexts[i]));
    }
    return Store(EvaluateExpression(formula, NamedValueScope(nameList, numbers)), value);
}

void MergeTemplateVars(TemplateVarList& target, TemplateVarList source)
{
    for (const TemplateVar& var : source) {
        const int i = target.FindVar(var.NickName);
        if (i < 0) target.push_back(var);
        else target[static_cast<std::size_t>(i)].Value = var.Value;
    }
}

void ReevaluateTemplateVars(TemplateVarList& target, TemplateVarList source)
{
    for (const TemplateVar& var : source) {
        const int i = target.FindVar(var.NickName);
        if (i >= 0) ReevaluateOwnExp(target[static_cast<std::size_t>(i)], source);
    }
}

void ApplyTemplateVars(TemplateVarList& target, TemplateVarList source)
{
    for (const TemplateVar& var : source) {
        const int i = target.FindVar(var.NickName);
        if (i < 0) continue;
        TemplateVar& own = target[static_cast<std::size_t>(i)];
        if (!ReevaluateOwnExp(own, source)) own.Value = var.Value;
    }
}

}  // namespace lib3d
