// The size-formula language of cabinet templates: operators, functions and names as the
// formula kit of the templates defines them. A text is read once into a compiled form, which
// the passes evaluate again and again.
#pragma once

#include "lib3d/formula/FormulaCode.h"

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The variables a formula can name. Several variables may share a name; the scope answers
// the first of them, as a formula must see it.
class FormulaScope {
public:
    // The value of the first variable called `name`, or null when there is none. The
    // pointer is read during the evaluation only.
    [[nodiscard]] virtual const double* FindValue(std::string_view name) const = 0;

protected:
    FormulaScope() = default;
    FormulaScope(const FormulaScope&) = default;
    FormulaScope& operator=(const FormulaScope&) = default;
    ~FormulaScope() = default;
};

// Evaluates a formula text against the scope's variables.
//
// Grammar, loosest binding first, every binary level left-associative:
//   |   &   == !=   < > <= >=   + -   * / %   ^   then the prefix operators - + !
// so 2^3^2 is 64 and -2^2 is 4. Comparisons and the logical operators give 1 or 0. A single
// "=" is no operator: it belongs to the name around it. Blanks are ignored everywhere, also
// inside names and numbers ("1 2" is 12). A name is any run of other characters that is not a
// number ("2W", "_x" and Chinese names are names); numbers are decimal with an optional
// exponent ("1e-05"). A name followed by "(" calls a function:
//   sin cos tan asin acos atan sinh cosh tanh sqrt abs ceil floor round log log10 fact
//   isNaN isFinite (one argument), min max avg sum (one or more), if(c, a, b), rand(),
//   rand(lo, hi), hex(text), bin(text).
// The constant NaN is predefined. Function names and variable names are case-sensitive.
//
// Returns nothing when the text is blank, does not parse, names an unknown variable or
// function or calls a function with the wrong number of arguments, or when the result is
// not finite.
[[nodiscard]] std::optional<double> EvaluateExpression(std::string_view text, const FormulaScope& scope);

// A formula text read once. Evaluating it gives what EvaluateExpression gives for the text.
class CompiledFormula {
public:
    // The formula of the text; nothing when the text is blank or does not parse.
    [[nodiscard]] static std::optional<CompiledFormula> Compile(std::string_view text);

    // The names the formula reads, in the order of the text; a name read twice is listed twice.
    [[nodiscard]] const std::vector<std::string>& Names() const { return names_; }
    // With values[i] the value of Names()[i] (null: no such variable, which fails).
    [[nodiscard]] std::optional<double> Evaluate(std::span<const double* const> values) const
    {
        return Finite(ValueOrNaN(values));
    }
    [[nodiscard]] std::optional<double> Evaluate(const FormulaScope& scope) const
    {
        return Finite(ValueOrNaN(scope));
    }

private:
    friend class FormulaCompiler;
    // The evaluators hand a plain double across the call and the optional is made in the
    // caller: an optional returned from out of line costs a stalled load, as much as a short
    // formula. A missing value gives NaN, which Finite refuses like any other non-finite result.
    [[nodiscard]] static std::optional<double> Finite(double value)
    {
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    }
    [[nodiscard]] double ValueOrNaN(std::span<const double* const> values) const;
    [[nodiscard]] double ValueOrNaN(const FormulaScope& scope) const;
    std::vector<formula::Instruction> code_;
    std::vector<std::string> names_;
    std::size_t stackSize_ = 0;
};

// The compiled form of the text from this thread's cache, each text compiled on its first use;
// null when it does not parse. The pointer stays valid until the next call on this thread.
[[nodiscard]] const CompiledFormula* CachedFormula(std::string_view text);
// The same compiled form, shared: it stays valid for as long as it is held.
[[nodiscard]] std::shared_ptr<const CompiledFormula> SharedFormula(std::string_view text);

}  // namespace lib3d
