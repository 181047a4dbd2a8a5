// A compiled formula kept with its text and variable positions must give what evaluating the
// text gives after any change to the text or to the list's symbols, and never a value read
// through a position found before the change.
#include "lib3d/formula/BoundFormula.h"
#include "lib3d/formula/SizeFormula.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lib3d {
namespace {

TemplateVarList Cabinet()
{
    TemplateVarList vars;
    vars.AddVar("W", "宽", "", 600);
    vars.AddVar("H", "高", "", 2000);
    vars.AddVar("T", "厚", "", 18);
    return vars;
}

// EvaluateFormula's answer and value, -1 left where it fails.
std::pair<bool, double> ByText(const std::string& text, const TemplateVarList& vars)
{
    double value = -1;
    const bool ok = EvaluateFormula(text, vars, value);
    return {ok, value};
}

std::pair<bool, double> Bound(BoundFormula& formula, const std::string& text, VarListBinding& binding,
                              const TemplateVarList& vars)
{
    double value = -1;
    const bool ok = formula.Evaluate(text, binding.Bind(vars), value);
    return {ok, value};
}

TEST(BoundFormulaTest, FollowsEveryChangeOfTheTextOrTheSymbols)
{
    struct Case {
        const char* what;
        std::string before;  // the text evaluated first
        std::string after;   // the text evaluated after the change
        std::function<void(TemplateVarList&)> change;
    };
    const Case cases[] = {
        {"values only", "W-2*T", "W-2*T", [](TemplateVarList& v) { v[0].Value = 900; }},
        {"a read variable renamed", "W-2*T", "W-2*T", [](TemplateVarList& v) { v[2].NickName = "MT"; }},
        {"renamed to a read name", "W-2*T", "W-2*T", [](TemplateVarList& v) { v[1].NickName = "T"; }},
        {"an earlier variable of the same name added", "W-2*T", "W-2*T",
         [](TemplateVarList& v) {
             TemplateVarList front;
             front.AddVar("T", "T", "", 25);
             for (const TemplateVar& var : v) front.push_back(var);
             v = front;
         }},
        {"a later variable of the same name added", "W-2*T", "W-2*T",
         [](TemplateVarList& v) { v.AddVar("T", "T", "", 25); }},
        {"a missing name added", "W-X", "W-X", [](TemplateVarList& v) { v.AddVar("X", "X", "", 7); }},
        {"a read variable removed", "W-2*T", "W-2*T",
         [](TemplateVarList& v) {
             TemplateVarList rest;
             for (const TemplateVar& var : v)
                 if (var.NickName != "W") rest.push_back(var);
             v = rest;
         }},
        {"variables reordered", "W-T", "W-T", [](TemplateVarList& v) { std::swap(v[0], v[2]); }},
        {"the list emptied", "W", "W", [](TemplateVarList& v) { v.clear(); }},
        {"the text changed", "W-2*T", "H/2", [](TemplateVarList&) {}},
        {"the text broken", "W-2*T", "W-", [](TemplateVarList&) {}},
        {"the text mended", "W-", "W-1", [](TemplateVarList&) {}},
        {"the text emptied", "W", "", [](TemplateVarList&) {}},
        {"a result no longer finite", "W/(H-2000)+1", "W/(H-2000)+1", [](TemplateVarList& v) { v[1].Value = 2000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemplateVarList vars = Cabinet();
        VarListBinding binding;
        BoundFormula formula;
        ASSERT_EQ(ByText(c.before, vars), Bound(formula, c.before, binding, vars));
        c.change(vars);
        EXPECT_EQ(ByText(c.after, vars), Bound(formula, c.after, binding, vars));
        // And again, now that it is bound afresh.
        EXPECT_EQ(ByText(c.after, vars), Bound(formula, c.after, binding, vars));
    }
}

TEST(BoundFormulaTest, ListsOfTheSameSymbolsShareAStampAndOthersNever)
{
    TemplateVarList first = Cabinet();
    TemplateVarList second = Cabinet();
    second[0].Value = 1200;
    VarListBinding firstBinding;
    VarListBinding secondBinding;
    const std::uint64_t stamp = firstBinding.Bind(first).stamp;
    EXPECT_EQ(stamp, firstBinding.Bind(first).stamp);
    EXPECT_NE(stamp, secondBinding.Bind(second).stamp);

    // One formula moved between lists reads the list it is given.
    BoundFormula formula;
    double value = 0;
    ASSERT_TRUE(formula.Evaluate("W", firstBinding.Bind(first), value));
    EXPECT_EQ(600, value);
    ASSERT_TRUE(formula.Evaluate("W", secondBinding.Bind(second), value));
    EXPECT_EQ(1200, value);

    first[1].NickName = "HH";
    EXPECT_NE(stamp, firstBinding.Bind(first).stamp);
}

}  // namespace
}  // namespace lib3d
