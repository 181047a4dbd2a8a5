// Formulas compiled once where they are kept (a part's six, a group's variables) with their
// names bound to positions in the variable list they read, so that a pass over a cabinet reads
// no text and looks up no name. The compiled form is redone when the text changes, the
// positions when the list's symbols change; results are those of EvaluateFormula.
#pragma once

#include "lib3d/formula/FormulaParser.h"
#include "lib3d/formula/TemplateVar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// A variable list with the stamp of its symbols (the NickNames in order) when it was bound.
struct BoundVars {
    const TemplateVarList& vars;
    std::uint64_t stamp;
};

// The symbols of one variable list as last seen. Each new sequence of symbols gets a stamp no
// binding has given before, so positions found under a stamp hold while the stamp is the same.
// Bind the list through one binding (its owner's), or each binding's stamps tell the
// formulas to look the names up again.
class VarListBinding {
public:
    // The list with the stamp of its symbols as they are now.
    [[nodiscard]] BoundVars Bind(const TemplateVarList& vars);

private:
    std::vector<std::string> symbols;
    std::uint64_t stamp = 0;  // 0: never bound
};

// Whether two formula texts are the same, in a byte loop: formulas are a few bytes, fewer than
// a library call costs, and passes compare one per formula.
[[nodiscard]] inline bool SameFormulaText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// One formula of a part or variable, kept with the text it was compiled from.
class BoundFormula {
public:
    // As EvaluateFormula(text, bound.vars, value): true and the result in `value`; false and
    // `value` untouched when the text is blank, does not parse, names a variable the list
    // lacks or gives no finite number.
    [[nodiscard]] bool Evaluate(std::string_view text, const BoundVars& bound, double& value);

private:
    void Rebind(const BoundVars& bound);

    // Positions of this many names are kept in place: a template formula names a few.
    static constexpr std::size_t kInlineNames = 6;

    // The state of a new one is that of the empty text, which never compiles.
    std::string text;
    std::shared_ptr<const CompiledFormula> compiled;  // shared with every holder of the text
    std::uint64_t stamp = 0;                          // of the list the positions were found in
    bool missing = false;                             // a name the list lacks: the formula fails
    // The position in the list of each name of the formula, in its order; beyond the inline
    // ones in `morePositions`.
    std::array<std::uint32_t, kInlineNames> positions{};
    std::vector<std::uint32_t> morePositions;
};

}  // namespace lib3d
