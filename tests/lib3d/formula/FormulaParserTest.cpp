// The formula language: every formula of the table evaluates to its value, or fails and
// leaves the target alone, against one variable list that holds duplicates, Chinese names
// and names that start with a digit.
#include "lib3d/formula/FormulaParser.h"
#include "lib3d/formula/SizeFormula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// Only symbol, name and value are set. The formula stays empty, so each variable of the list below
// is a plain number.
TemplateVar Var(const char* nick, double value)
{
    TemplateVar var;
    var.NickName = nick;
    var.Name = nick;
    var.Value = value;
    return var;
}

// The second W makes a wrong lookup visible: W*1E2 gives 120000 with the first W and would give
// 100 with the later one. Changing a value here changes the expected results of the table and of
// the tests after it.
const TemplateVarList kVars{
    Var("W", 1200), Var("H", 2000), Var("D", 560), Var("TL", 18), Var("TR", 18), Var("VW", 50),
    Var("W", 1),  // a later duplicate is never seen
    Var("宽度", 800), Var("板厚", 18), Var("2W", 5), Var("_x", 1), Var("a.b", 7),
};

struct Case {
    const char* formula;
    std::optional<double> expected;  // nothing: the evaluation fails
};

// Many rows are picked so that a wrong grouping gives another number. 2^3^2 is (2^3)^2 = 64, where
// grouping from the right would give 512; 7%4*2 is 3*2 = 6, not 7%8 = 7; !W-1 is 0-1 = -1. The two
// rounds of 2.5 and -2.5 must cancel, which rounding halves upward would not do (3-2 = 1). The
// compiled form is run over the same rows further down, so a new row is tested in both ways and
// must give the same value each time: a random one would not.
const Case kCases[] = {
    // typical template formulas
    {"W-TL-TR", 1164},
    {"(W-VW*3)/2", 525},
    {"if(W>900,2,1)*H/3", 4000.0 / 3},
    {"H-D+TL*2", 1476},
    // precedence and associativity
    {"2+3*4", 14},
    {"(2+3)*4", 20},
    {"10-4-3", 3},
    {"100/10/5", 2},
    {"2^3^2", 64},
    {"2*3^2", 18},
    {"7%4*2", 6},
    {"1+2>2+0", 1},
    {"0==1<0", 1},   // == binds looser than <: 0 == (1 < 0)
    {"1|0&0", 1},    // & binds tighter than |
    {"(1|0)&0", 0},
    {"3>=3", 1}, {"2<=1", 0}, {"2!=2", 0}, {"4<5", 1},
    // prefix operators bind tighter than ^
    {"-2^2", 4},
    {"2^-2", 0.25},
    {"--3", 3},
    {"+W", 1200},
    {"-W+1", -1199},
    {"!0", 1},
    {"!W-1", -1},
    {"-7%4", -3},
    // functions, several arguments
    {"max(W,600)", 1200},
    {"min(W,600)", 600},
    {"max(600,W)-min(H,W)", 0},
    // two arguments take the later on a tie or against NaN, a constant one too
    {"max(NaN,1)+min(NaN,1)", 2},
    {"max(NaN,H-1)", 1999},
    {"min(3,1,2)", 1},
    {"max(1,5,3,4)", 5},
    {"sum(1,2,3,4)", 10},
    {"avg(2,4,6)", 4},
    {"round(2.5)+round(-2.5)", 0},
    {"round(2.4)", 2},
    {"floor(-1.5)*ceil(1.2)", -4},
    {"abs(-3)+sqrt(16)", 7},
    {"fact(5)+fact(0)", 121},
    {"log10(1000)+log(1)", 3},
    {"hex(FF)+bin(101)", 260},
    {"if(1,2,1/0)", 2},  // every argument is evaluated, only the result must be finite
    {"isNaN(NaN)", 1},
    // numbers
    {"1e-05*1e5", 1},
    {"1.5e+06/W", 1250},
    {"W*1E2", 120000},
    {".5+5.", 5.5},
    {"007+123456789012345", 123456789012352},
    {"12345678901234567", 12345678901234567.0},
    {"1 2", 12},  // blanks vanish before the text is read
    // names
    {"宽度-2*板厚", 764},
    {" T L + 1 ", 19},
    {"2W*2", 10},
    {"_x+a.b", 8},
    // failures
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"(W-TL", std::nullopt},
    {"W-TL)", std::nullopt},
    {"max(W,600", std::nullopt},
    {"W-", std::nullopt},
    {"W*", std::nullopt},
    {"*W", std::nullopt},
    {"W=600", std::nullopt},
    {"X+1", std::nullopt},
    {"w", std::nullopt},
    {"foo(1)", std::nullopt},
    {"MAX(1,2)", std::nullopt},
    {"if(W<900,1)", std::nullopt},
    {"max()", std::nullopt},
    {"max(1,)", std::nullopt},
    {"rand(1)", std::nullopt},
    {"()", std::nullopt},
    {"(1)(2)", std::nullopt},
    {"2(3)", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1e999", std::nullopt},
    {"1/0", std::nullopt},
    {"NaN", std::nullopt},
    {"0^-1", std::nullopt},
    {"!=1", std::nullopt},
    {"hex(FG)", std::nullopt},
};

TEST(FormulaParserTest, TableOfFormulasEvaluatesOrFails)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.formula);
        // No row expects this number, so finding it again after a failure shows that the target
        // was not written.
        double value = -12345;
        const bool ok = EvaluateFormula(c.formula, kVars, value);
        if (c.expected) {
            // ASSERT leaves the whole test at the first row that wrongly fails, so later rows are
            // then not run; a wrong value only marks its row and the loop goes on.
            ASSERT_TRUE(ok);
            EXPECT_DOUBLE_EQ(*c.expected, value);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(-12345, value);
        }
    }
}

// Compared with EXPECT_EQ, not with the few units of tolerance that EXPECT_DOUBLE_EQ allows. The
// sum 0.1+0.2 is not the double nearest to 0.3, so a result rounded to fewer digits on its way out
// would be caught.
TEST(FormulaParserTest, ResultsKeepFullDoublePrecision)
{
    double value = 0;
    ASSERT_TRUE(EvaluateFormula("0.1+0.2", kVars, value));
    EXPECT_EQ(0.1 + 0.2, value);
    ASSERT_TRUE(EvaluateFormula("W/7", kVars, value));
    EXPECT_EQ(1200.0 / 7, value);
}

// The whole powers have results that a double holds exactly, such as 2^-3 = 1/8 = 0.125, so they
// can be compared without tolerance. The fractional exponent must match std::pow to the last bit.
TEST(FormulaParserTest, WholePowersMultiplyOutAndOthersUsePow)
{
    double value = 0;
    ASSERT_TRUE(EvaluateFormula("3^5", kVars, value));
    EXPECT_EQ(243, value);
    ASSERT_TRUE(EvaluateFormula("2^-3", kVars, value));
    EXPECT_EQ(0.125, value);
    ASSERT_TRUE(EvaluateFormula("0^0", kVars, value));
    EXPECT_EQ(1, value);
    ASSERT_TRUE(EvaluateFormula("2^0.5", kVars, value));
    EXPECT_EQ(std::pow(2.0, 0.5), value);
}

TEST(FormulaParserTest, RoundNeverGivesNegativeZero)
{
    // Starts at 1 so that the call has to replace it. The sign bit is tested because -0.0 == 0
    // holds, so comparing with zero could not tell the two apart.
    double value = 1;
    ASSERT_TRUE(EvaluateFormula("round(-0.2)", kVars, value));
    EXPECT_FALSE(std::signbit(value));
}

TEST(FormulaParserTest, RandomValuesStayInTheirRange)
{
    for (int i = 0; i < 20; ++i) {
        // -1 lies outside both ranges, so a target left unwritten fails the checks below. Both
        // ends of a range are accepted.
        double unit = -1, ranged = -1;
        ASSERT_TRUE(EvaluateFormula("rand()", kVars, unit));
        ASSERT_TRUE(EvaluateFormula("rand(5,6)", kVars, ranged));
        EXPECT_GE(unit, 0);
        EXPECT_LE(unit, 1);
        EXPECT_GE(ranged, 5);
        EXPECT_LE(ranged, 6);
    }
}

// A hundred brackets must still evaluate, while a hundred thousand brackets or minus signs must be
// refused with the target kept instead of using up the call stack. Both long texts are well formed
// and would come to 1, so depth is the only reason to refuse them. The limit between the two
// depths is not fixed here.
TEST(FormulaParserTest, DeepNestingWorksAndHostileNestingFailsCleanly)
{
    const std::string deep = std::string(100, '(') + "W" + std::string(100, ')');
    double value = 0;
    ASSERT_TRUE(EvaluateFormula(deep, kVars, value));
    EXPECT_EQ(1200, value);

    value = 7;
    const std::string hostile = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(EvaluateFormula(hostile, kVars, value));
    EXPECT_FALSE(EvaluateFormula(std::string(100000, '-') + "1", kVars, value));
    EXPECT_EQ(7, value);
}

TEST(FormulaParserTest, ScopeIsAskedOnlyForNamesOfTheText)
{
    struct CountingScope final : FormulaScope {
        // Mutable because FindValue is const in the interface but has to count its calls.
        mutable int lookups = 0;
        double x = 4;
        const double* FindValue(std::string_view name) const override
        {
            ++lookups;
            return name == "x" ? &x : nullptr;
        }
    } scope;
    // With x at 4 this is 16+4-3 = 17. The three lookups are the three places where x stands: a
    // repeated name is asked for again, and the function name max is not asked for at all.
    EXPECT_EQ(std::optional<double>(17), EvaluateExpression("x*x+max(x,1)-3", scope));
    EXPECT_EQ(3, scope.lookups);
}

// The compiled form read once and evaluated with its names bound gives what the text gives,
// also for a stack deeper than the evaluator keeps at hand; an unbound name fails.
TEST(FormulaParserTest, CompiledFormulaWithBoundNamesEvaluatesAsTheText)
{
    // Each round wraps the text in another W-(...), so a W waits on the stack at every level until
    // the innermost part is done. The value flips between 1199 and 1, and after 60 rounds it is 1.
    std::string deep = "1";
    for (int i = 0; i < 60; ++i) deep = "(W-" + deep + ")*1";
    std::vector<std::string> texts{deep, "max(W,H,D,TL)-min(3,W)", "-(W-VW)*2+!0"};
    for (const Case& c : kCases) texts.emplace_back(c.formula);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected = -12345;
        const bool ok = EvaluateFormula(text, kVars, expected);
        const std::optional<CompiledFormula> compiled = CompiledFormula::Compile(text);
        // A text that does not compile must fail as text too. The reverse need not hold: 1/0 or an
        // unknown name may compile and fail only when evaluated, which the has_value comparison
        // below covers.
        if (!compiled) {
            EXPECT_FALSE(ok);
            continue;
        }
        // One pointer for each entry of Names(), in the same order. An unknown name gets a null
        // pointer, and the pointers lead into kVars, so a duplicate symbol resolves to its first
        // variable, as in the text form.
        std::vector<const double*> values;
        for (const std::string& name : compiled->Names()) {
            const int i = kVars.FindVar(name);
            values.push_back(i < 0 ? nullptr : &kVars[static_cast<std::size_t>(i)].Value);
        }
        const std::optional<double> value = compiled->Evaluate(values);
        ASSERT_EQ(ok, value.has_value());
        if (ok) {
            EXPECT_EQ(expected, *value);
        }
    }
    const std::optional<CompiledFormula> twice = CompiledFormula::Compile("W*W+H");
    ASSERT_TRUE(twice);
    // Names are listed once per occurrence, not once per symbol, so the caller must pass W's
    // pointer twice. A null pointer or a list shorter than Names() makes the evaluation fail.
    EXPECT_EQ((std::vector<std::string>{"W", "W", "H"}), twice->Names());
    const double w = 3;
    EXPECT_EQ(std::nullopt, twice->Evaluate(std::vector<const double*>{&w, &w, nullptr}));
    EXPECT_EQ(std::nullopt, twice->Evaluate(std::vector<const double*>{&w}));
}

}  // namespace
}  // namespace lib3d
