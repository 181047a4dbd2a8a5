// Variable lists: every lookup acts on the first variable of a symbol, comma records fill
// the fields by position, and the texts list the variables in order.
#include "lib3d/formula/TemplateVar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lib3d {
namespace {

// Min, Max, Exp, Selects and Type keep their defaults, so tests that compare whole variables also
// check that those fields were left alone.
TemplateVar Var(std::string nick, std::string name, double value)
{
    TemplateVar var;
    var.NickName = std::move(nick);
    var.Name = std::move(name);
    var.Value = value;
    return var;
}

// A missing symbol is added with the symbol as its display name too. The whole variable is
// compared, so any other field filled on the way would show.
TEST(TemplateVarTest, SetVarValueAppendsOnceThenChangesTheValue)
{
    TemplateVarList vars{Var("W", "宽", 600)};
    vars.SetVarValue("X", 5);
    ASSERT_EQ(2U, vars.size());
    TemplateVar expected = Var("X", "X", 5);
    EXPECT_EQ(expected, vars[1]);

    vars.SetVarValue("X", 7);
    ASSERT_EQ(2U, vars.size());
    EXPECT_EQ(7, vars[1].Value);
}

TEST(TemplateVarTest, LookupsActOnTheFirstOfTwoVariablesOfOneSymbol)
{
    // H stands first so that the right index is 1 and can't be mistaken for a default of 0.
    TemplateVarList vars{Var("H", "高", 1), Var("W", "first", 600), Var("W", "second", 900)};
    EXPECT_EQ(1, vars.FindVar("W"));
    EXPECT_EQ(1, FindTemplateVar(vars, "W"));
    double value = 0;
    ASSERT_TRUE(vars.GetVarValue("W", value));
    EXPECT_EQ(600, value);

    // Setting a formula does not evaluate it: with H at 1, H*2 would be 2, yet W keeps the 800 set
    // after it. Both setters leave the second W alone.
    vars.SetVarExp("W", "H*2");
    vars.SetVarValue("W", 800);
    EXPECT_EQ("H*2", vars[1].Exp);
    EXPECT_EQ(800, vars[1].Value);
    EXPECT_EQ("", vars[2].Exp);
    EXPECT_EQ(900, vars[2].Value);
    EXPECT_EQ("H*2", vars.GetVarExp("W"));
}

TEST(TemplateVarTest, MissingSymbolsChangeNothing)
{
    TemplateVarList vars{Var("W", "宽", 600)};
    const TemplateVarList before = vars;
    double value = -1;
    EXPECT_EQ(-1, vars.FindVar("w"));  // case-sensitive
    EXPECT_FALSE(vars.GetVarValue("D", value));
    EXPECT_EQ(-1, value);
    EXPECT_EQ("", vars.GetVarExp("D"));
    // Unlike SetVarValue, SetVarExp does not append a missing symbol, so the list must still equal
    // the copy taken before.
    vars.SetVarExp("D", "W/2");
    EXPECT_EQ(before, vars);
}

// AddVar can therefore create duplicates, of which symbol lookups reach only the first.
// SetVarValue and AddVarFromText do look for the symbol before adding.
TEST(TemplateVarTest, AddVarDoesNotTestForAnExistingSymbol)
{
    TemplateVarList vars;
    vars.AddVar("W", "宽", "H/2", 1);
    vars.AddVar("W", "宽", "", 2);
    ASSERT_EQ(2U, vars.size());
    EXPECT_EQ("H/2", vars[0].Exp);
    EXPECT_EQ(2, vars[1].Value);
}

// The order of a record is symbol, value, name, Min, Max, Exp, Selects, Type. Fewer than three
// items add nothing, a known symbol leaves the old variable as it is, and items after the eighth
// are dropped. GetVarsText writes another order, with the name before the value, so its output
// can't be read back as such a record.
TEST(TemplateVarTest, AddVarFromTextNeedsThreeItemsAndANewSymbol)
{
    TemplateVarList vars;
    vars.AddVarFromText("W,600");
    EXPECT_TRUE(vars.empty());

    vars.AddVarFromText("W,600,宽度");
    ASSERT_EQ(1U, vars.size());
    EXPECT_EQ(Var("W", "宽度", 600), vars[0]);

    vars.AddVarFromText("W,900,other");
    ASSERT_EQ(1U, vars.size());
    EXPECT_EQ(600, vars[0].Value);

    vars.AddVarFromText("D,560.5,深度,300,800,W/2,300|560,1,ignored");
    ASSERT_EQ(2U, vars.size());
    const TemplateVar& d = vars[1];
    EXPECT_EQ("D", d.NickName);
    EXPECT_EQ(560.5, d.Value);
    EXPECT_EQ("深度", d.Name);
    EXPECT_EQ("300", d.Min);
    EXPECT_EQ("800", d.Max);
    EXPECT_EQ("W/2", d.Exp);
    EXPECT_EQ("300|560", d.Selects);
    EXPECT_EQ("1", d.Type);
}

// Three items leave both limits alone. A fourth sets Min and empties Max, so a caller who wants to
// keep Max must send it as the fifth item. Fields past the end of the record, such as Exp here,
// stay. Two items are enough for an update, and an unknown symbol returns false without being
// added.
TEST(TemplateVarTest, UpdateVarFromTextSetsPresentItemsAndFourItemsClearMax)
{
    TemplateVar w = Var("W", "宽", 1);
    w.Min = "100";
    w.Max = "2400";
    w.Exp = "H/2";
    TemplateVarList vars{w};

    ASSERT_TRUE(vars.UpdateVarFromText("W,600,Width"));
    EXPECT_EQ(600, vars[0].Value);
    EXPECT_EQ("Width", vars[0].Name);
    EXPECT_EQ("100", vars[0].Min);
    EXPECT_EQ("2400", vars[0].Max);

    ASSERT_TRUE(vars.UpdateVarFromText("W,650,Width,300"));
    EXPECT_EQ(650, vars[0].Value);
    EXPECT_EQ("300", vars[0].Min);
    EXPECT_EQ("", vars[0].Max);
    EXPECT_EQ("H/2", vars[0].Exp);

    ASSERT_TRUE(vars.UpdateVarFromText("W, 7.5"));
    EXPECT_EQ(7.5, vars[0].Value);  // read as atof reads it

    EXPECT_FALSE(vars.UpdateVarFromText("W"));
    EXPECT_FALSE(vars.UpdateVarFromText("D,600,深"));
    EXPECT_EQ(1U, vars.size());
}

// A comma inside the formula item must not shift Selects and Type.
TEST(TemplateVarTest, CommaRecordsKeepAFormulaWithCommasInOnePiece)
{
    // Commas within brackets belong to the formula. A plain split would cut it into "max(min(H",
    // "900)" and "600)", and the last two would land in Selects and Type.
    TemplateVarList vars;
    vars.AddVarFromText("W,600,宽度,300,2400,max(min(H,900),600),600|900,1");
    ASSERT_EQ(1U, vars.size());
    EXPECT_EQ("max(min(H,900),600)", vars[0].Exp);
    EXPECT_EQ("600|900", vars[0].Selects);
    EXPECT_EQ("1", vars[0].Type);

    // An item that is present but empty still counts: it clears Selects, which held 600|900 from
    // the record above.
    ASSERT_TRUE(vars.UpdateVarFromText("W,700,宽度,,,if(H>900,H,900),,2"));
    EXPECT_EQ("if(H>900,H,900)", vars[0].Exp);
    EXPECT_EQ("", vars[0].Selects);
    EXPECT_EQ("2", vars[0].Type);

    // A bracket that never closes takes nothing with it.
    ASSERT_TRUE(vars.UpdateVarFromText("W,700,宽度,,,(H,600|900,3"));
    EXPECT_EQ("(H", vars[0].Exp);
    EXPECT_EQ("600|900", vars[0].Selects);
    EXPECT_EQ("3", vars[0].Type);
}

TEST(TemplateVarTest, VarsTextListsVariablesInOrderAndHidesTheTVariable)
{
    TemplateVar w = Var("W", "柜宽", 600.5);
    w.Selects = "600|900";
    w.Type = "1";
    w.Exp = "max(H,600)";
    TemplateVarList vars{w, Var("T", "T", 1), Var("T", "厚度", 0.00001), Var("H", "柜高", 2000)};

    // Each variable gives symbol, name, value, Selects, Type and Exp. The formula comes last, so
    // its commas can't shift another field. The variable with both symbol and name T is left out,
    // while the T named 厚度 is listed.
    EXPECT_EQ("W,柜宽,600.5,600|900,1,max(H,600);T,厚度,1e-05,,,;H,柜高,2000,,,", vars.GetVarsText(""));
    // The argument filters by display name and may match anywhere in it: 高 finds 柜高. An empty
    // argument lets the other variables through.
    EXPECT_EQ("W,柜宽,600.5,600|900,1,max(H,600);H,柜高,2000,,,", vars.GetVarsText("柜"));
    EXPECT_EQ("H,柜高,2000,,,", vars.GetVarsText("高"));
    EXPECT_EQ("", vars.GetVarsText("无"));
    EXPECT_EQ("", TemplateVarList{}.GetVarsText(""));
}

// A variable is passed over when its Selects holds too few entries for the index. Index 0 is
// answered by the second W with 300, but index 1 needs two entries and so comes from the third W,
// 450.5. One symbol's choices can thus come from different variables. Indexes count from 0, so 3
// is past the end of the longest list.
TEST(TemplateVarTest, SelectValueComesFromTheFirstVariableOfferingThatMany)
{
    TemplateVar plain = Var("W", "宽", 1);
    TemplateVar few = Var("W", "宽", 2);
    few.Selects = "300";
    TemplateVar many = Var("W", "宽", 3);
    many.Selects = "300|450.5|600";
    TemplateVarList vars{plain, few, many};

    double value = -1;
    ASSERT_TRUE(vars.GetVarSelectValue("W", 0, value));
    EXPECT_EQ(300, value);
    ASSERT_TRUE(vars.GetVarSelectValue("W", 1, value));
    EXPECT_EQ(450.5, value);
    value = -1;
    EXPECT_FALSE(vars.GetVarSelectValue("W", 3, value));
    EXPECT_FALSE(vars.GetVarSelectValue("W", -1, value));
    EXPECT_FALSE(vars.GetVarSelectValue("H", 0, value));
    EXPECT_EQ(-1, value);
}

// A separator at the end adds no empty piece, while one at the start or a doubled one in the
// middle does. A blank as separator differs: runs of blanks count as one and leading blanks give
// no piece. With an empty separator the text stays whole.
TEST(TemplateVarTest, SplitToStringListFollowsTheSeparatorRules)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"1,2,", ",", {"1", "2"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {",", ",", {""}},
        {"a  b", " ", {"a", "b"}},
        {" a ", " ", {"a"}},
        {"a::b::", "::", {"a", "b"}},
        {"a,b", "", {"a,b"}},
        {"宽|高", "|", {"宽", "高"}},
    };
    for (const Case& c : cases) {
        // The quotes make blanks at the ends of a text visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.text + "' at '" + c.separator + "'");
        EXPECT_EQ(c.pieces, SplitToStringList(c.text, c.separator));
    }
}

// The test is for letters, not for a valid number: (600+18)/2 passes with its brackets and
// operators, while 1e3 is refused for its e. Chinese characters count as letters, and an empty
// text is refused.
TEST(TemplateVarTest, LetterFreeTextsAreBareNumbers)
{
    struct Case {
        const char* text;
        bool letterFree;
    };
    const Case cases[] = {
        {"600", true}, {"-36.5", true}, {"(600+18)/2", true}, {"", false},
        {"W", false}, {"w-18", false}, {"1e3", false}, {"宽度", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.letterFree, IsLetterFreeText(c.text));
    }
}

}  // namespace
}  // namespace lib3d
