// The size-formula language of cabinet templates: operators, functions and names as the
// formula kit of the templates defines them, evaluated straight from the text.
#pragma once

#include <optional>
#include <string_view>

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

}  // namespace lib3d
