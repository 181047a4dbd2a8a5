// Compiled formulas kept with their text and the positions of their names.
#include "lib3d/formula/BoundFormula.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <span>

namespace lib3d {
namespace {

// Stamps are handed out once each across every binding: 0 is never one.
std::uint64_t NextStamp()
{
    // Relaxed order is enough: the atomic add alone keeps two threads from getting the same
    // number, and no other data is published through it.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Templates name a handful of variables per formula; longer ones take the heap.
constexpr std::size_t kLocalValues = 16;

}  // namespace

BoundVars VarListBinding::Bind(const TemplateVarList& vars)
{
    // The stamp test matters for an empty list: it equals the empty `symbols` of a new binding,
    // and returning 0 would look already bound to a new formula. Sizes are compared first because
    // std::equal reads `vars` for the length of `symbols`.
    const bool same = stamp != 0 && symbols.size() == vars.size() &&
                      std::equal(symbols.begin(), symbols.end(), vars.begin(),
                                 [](const std::string& symbol, const TemplateVar& var) { return symbol == var.NickName; });
    if (!same) {
        symbols.clear();
        symbols.reserve(vars.size());
        for (const TemplateVar& var : vars)
            symbols.push_back(var.NickName);
        stamp = NextStamp();
    }
    return {vars, stamp};
}

void BoundFormula::Rebind(const BoundVars& bound)
{
    const std::vector<std::string>& names = compiled->Names();
    // Eight names leave two here, at indices 0 and 1.
    morePositions.resize(names.size() > kInlineNames ? names.size() - kInlineNames : 0);
    missing = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first variable of a symbol, as every lookup answers.
        const int found = FindTemplateVar(bound.vars, names[i]);
        missing = missing || found < 0;
        // A missing name gets 0 only as a filler; Evaluate returns on `missing` before reading
        // positions.
        const auto position = found < 0 ? 0U : static_cast<std::uint32_t>(found);
        if (i < kInlineNames)
            positions[i] = position;
        else
            morePositions[i - kInlineNames] = position;
    }
    // Stored even when a name is missing, so a failing formula is not looked up again until the
    // stamp changes.
    stamp = bound.stamp;
}

bool BoundFormula::Evaluate(std::string_view formula, const BoundVars& bound, double& value)
{
    if (!SameFormulaText(formula, text)) {
        text.assign(formula);
        compiled = SharedFormula(formula);
        // The old positions belong to the old text's names; 0 matches no bound list and forces
        // Rebind.
        stamp = 0;
    }
    if (!compiled)
        return false;
    if (stamp != bound.stamp)
        Rebind(bound);
    if (missing)
        return false;
    const std::size_t count = compiled->Names().size();
    std::array<const double*, kLocalValues> local;
    std::vector<const double*> large;
    std::span<const double*> values(local.data(), std::min(count, kLocalValues));
    if (count > kLocalValues) {
        large.resize(count);
        values = large;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t position = i < kInlineNames ? positions[i] : morePositions[i - kInlineNames];
        // Positions are not range-checked here, so the list must still hold the symbols it had at
        // Bind. Values may change freely, as they are read through these pointers at each
        // evaluation.
        values[i] = &bound.vars[position].Value;
    }
    const std::optional<double> result = compiled->Evaluate(std::span<const double* const>(values));
    if (!result)
        return false;
    value = *result;
    return true;
}

}  // namespace lib3d
