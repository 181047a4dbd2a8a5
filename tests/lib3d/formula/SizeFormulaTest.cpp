// Formulas over lists: a variable's formula is always evaluated against the other list, a
// failing formula keeps the value, and the text-list form binds names to values by position.
#include "lib3d/formula/SizeFormula.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

TemplateVar SizedVar(const char* nick, double value, const char* exp = "")
{
    TemplateVar var;
    var.NickName = nick;
    var.Name = nick;
    var.Exp = exp;
    var.Value = value;
    return var;
}

TEST(SizeFormulaTest, EvaluateWithListsBindsNamesToValuesByPosition)
{
    struct Case {
        const char* formula;
        const char* names;
        const char* values;
        double expected;
    };
    const Case cases[] = {
        {"a+b", "a,b", "1,2,3", 3},      // extra values are ignored
        {"a*2", "a,a", "4,100", 8},      // the first of a name wins
        {"a+b", "a,b", " 2.5x,abc", 2.5},  // values read as atof reads them
        {"宽-1", "宽", "601", 600},
        {"7", "", "", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        double value = -1;
        ASSERT_TRUE(EvaluateWithLists(c.formula, c.names, c.values, value));
        EXPECT_EQ(c.expected, value);
    }
}

TEST(SizeFormulaTest, EvaluateWithListsFailsWithFewerValuesThanNames)
{
    double value = -1;
    EXPECT_FALSE(EvaluateWithLists("a+b", "a,b", "1", value));
    EXPECT_FALSE(EvaluateWithLists("a+c", "a,b", "1,2", value));
    EXPECT_FALSE(EvaluateWithLists("a+", "a", "1", value));
    EXPECT_EQ(-1, value);
}

TEST(SizeFormulaTest, MergeAppendsMissingVariablesAndCopiesValuesOfPresentOnes)
{
    TemplateVarList target{SizedVar("W", 600, "H/2"), SizedVar("H", 2000)};
    MergeTemplateVars(target, TemplateVarList{SizedVar("W", 900, "D"), SizedVar("D", 560, "W-40")});
    ASSERT_EQ(3U, target.size());
    EXPECT_EQ(900, target[0].Value);
    EXPECT_EQ("H/2", target[0].Exp);
    EXPECT_EQ(2000, target[1].Value);
    EXPECT_EQ(SizedVar("D", 560, "W-40"), target[2]);

    MergeTemplateVars(target, target);  // a list merged with itself stays as it is
    EXPECT_EQ(3U, target.size());
}

TEST(SizeFormulaTest, ReevaluateUsesTheSourceListNotTheOwnOne)
{
    TemplateVarList target{SizedVar("X", 0, "W/2"), SizedVar("W", 100), SizedVar("Y", 1, "W"), SizedVar("Z", 5, "Q+1")};
    ReevaluateTemplateVars(target, TemplateVarList{SizedVar("X", 5), SizedVar("W", 600), SizedVar("Z", 9)});
    EXPECT_EQ(300, target[0].Value);  // W of the source
    EXPECT_EQ(100, target[1].Value);  // no own formula: untouched
    EXPECT_EQ(1, target[2].Value);    // not in the source: untouched
    EXPECT_EQ(5, target[3].Value);    // failing formula keeps the value
}

TEST(SizeFormulaTest, ApplyEvaluatesOwnFormulasAndCopiesPlainValues)
{
    TemplateVarList target{SizedVar("X", 0, "W/2"), SizedVar("W", 100), SizedVar("Y", 1)};
    ApplyTemplateVars(target, TemplateVarList{SizedVar("X", 5), SizedVar("W", 600), SizedVar("N", 7)});
    ASSERT_EQ(3U, target.size());
    EXPECT_EQ(300, target[0].Value);
    EXPECT_EQ(600, target[1].Value);
    EXPECT_EQ(1, target[2].Value);
    EXPECT_EQ(-1, target.FindVar("N"));
}

// A list applied to itself reads the values as they were before the pass.
TEST(SizeFormulaTest, ApplyToItselfReadsTheValuesBeforeThePass)
{
    TemplateVarList vars{SizedVar("A", 1, "B+1"), SizedVar("B", 10, "A+1")};
    ApplyTemplateVars(vars, vars);
    EXPECT_EQ(11, vars[0].Value);
    EXPECT_EQ(2, vars[1].Value);  // A as it was, not the 11 just computed
}

}  // namespace
}  // namespace lib3d
