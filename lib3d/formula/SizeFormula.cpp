// Evaluation of size formulas through the formula language, and the list merges that
// evaluate one list's formulas against another list.
#include "lib3d/formula/SizeFormula.h"

#include "lib3d/formula/FormulaParser.h"
#include "platform/text/Numbers.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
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

// The first variable of each symbol, by hash: the passes look up every symbol of a list.
class VarIndex {
public:
    explicit VarIndex(const TemplateVarList& vars)
    {
        first.reserve(vars.size());
        for (std::size_t i = 0; i < vars.size(); ++i) first.try_emplace(vars[i].NickName, i);
    }

    [[nodiscard]] int Find(std::string_view nick) const
    {
        const auto found = first.find(nick);
        return found == first.end() ? -1 : static_cast<int>(found->second);
    }
    // A variable appended to the list: found from now on unless its symbol was there before.
    void Appended(std::string_view nick, std::size_t index) { first.try_emplace(std::string(nick), index); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> first;
};

class IndexedScope final : public FormulaScope {
public:
    IndexedScope(const TemplateVarList& vars, const VarIndex& index) : vars(vars), index(index) {}

    [[nodiscard]] const double* FindValue(std::string_view name) const override
    {
        const int i = index.Find(name);
        return i < 0 ? nullptr : &vars[static_cast<std::size_t>(i)].Value;
    }

private:
    const TemplateVarList& vars;
    const VarIndex& index;
};

// Evaluates the target variable's own formula against the source list; false when the
// variable has no formula of its own.
bool ReevaluateOwnExp(TemplateVar& var, const FormulaScope& source)
{
    if (var.Exp.empty()) return false;
    // A formula that fails keeps the old value, as everywhere in the passes.
    const CompiledFormula* formula = CachedFormula(var.Exp);
    (void)Store(formula ? formula->Evaluate(source) : std::nullopt, var.Value);
    return true;
}

}  // namespace

bool EvaluateFormula(std::string_view formula, const TemplateVarList& vars, double& value)
{
    const CompiledFormula* compiled = CachedFormula(formula);
    return compiled != nullptr && Store(compiled->Evaluate(TemplateVarScope(vars)), value);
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

void MergeTemplateVars(TemplateVarList& target, const TemplateVarList& source)
{
    if (&target == &source) {
        const TemplateVarList before = source;  // a repeated symbol passes its value to the first
        return MergeTemplateVars(target, before);
    }
    VarIndex index(target);
    for (const TemplateVar& var : source) {
        const int i = index.Find(var.NickName);
        if (i >= 0) {
            target[static_cast<std::size_t>(i)].Value = var.Value;
        } else {
            target.push_back(var);
            index.Appended(var.NickName, target.size() - 1);
        }
    }
}

void ReevaluateTemplateVars(TemplateVarList& target, const TemplateVarList& source)
{
    if (&target == &source) {
        const TemplateVarList before = source;  // formulas read the values as they were
        return ReevaluateTemplateVars(target, before);
    }
    const VarIndex targetIndex(target);
    const VarIndex sourceIndex(source);
    const IndexedScope scope(source, sourceIndex);
    for (const TemplateVar& var : source) {
        const int i = targetIndex.Find(var.NickName);
        if (i >= 0) ReevaluateOwnExp(target[static_cast<std::size_t>(i)], scope);
    }
}

void ApplyTemplateVars(TemplateVarList& target, const TemplateVarList& source)
{
    if (&target == &source) {
        const TemplateVarList before = source;
        return ApplyTemplateVars(target, before);
    }
    const VarIndex targetIndex(target);
    const VarIndex sourceIndex(source);
    const IndexedScope scope(source, sourceIndex);
    for (const TemplateVar& var : source) {
        const int i = targetIndex.Find(var.NickName);
        if (i < 0) continue;
        TemplateVar& own = target[static_cast<std::size_t>(i)];
        if (!ReevaluateOwnExp(own, scope)) own.Value = var.Value;
    }
}

}  // namespace lib3d
