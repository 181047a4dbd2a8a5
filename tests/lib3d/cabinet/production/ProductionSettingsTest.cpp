// The production settings file and its line-rule files: what each element changes, what a
// faulty or hostile entry leaves alone, and the settings the program folder ships.
#include "lib3d/cabinet/production/ProductionSettingsFile.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/parts/HoleRecord.h"
#include "platform/fs/ProgramFolder.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

constexpr const char* kBomSetPath = "\\定制产品\\bomset.xml";
// The trailing backslash matters: tests build a rule file's path by appending its name directly,
// as in kRuleFolder + "r.txt".
constexpr const char* kRuleFolder = "\\定制产品\\linerule\\";

// Every test starts from the built-in settings and hole kinds and leaves them so.
class ProductionSettingsTest : public testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }

    // Both accessors hand out state that lives outside the fixture, so googletest's new fixture
    // object per test does not renew it. Tests that loop over cases also call this between loads.
    static void ResetSettings()
    {
        // Puts each member back to its own default. Later tests count on these values for elements
        // they omit, for example ThreeZpos 1600, HingeOffset 5 and ThickEdgeThickness 1.
        Production() = {};
        // Hole kinds are kept apart from the settings, yet a HoleData element rewrites them too,
        // so they need their own reset.
        HoleKinds() = DefaultHoleKinds();
    }

    // A settings file whose BomSet holds `body`, in GBK as the system writes it.
    void LoadSettings(const std::string& body)
    {
        // The body is pasted in without escaping, so it must already be well-formed XML; one
        // unclosed element would make the load change nothing.
        folder.WriteGbkText(kBomSetPath, "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BomSet>" + body + "</BomSet>");
        LoadBomSet(platform::fs::ProgramPath(kBomSetPath));
    }

    // Only puts the file on disk. A test that names it in a LineSet must write it before calling
    // LoadSettings, because rules are read during that load.
    void WriteRuleFile(const std::string& name, const std::string& text)
    {
        folder.WriteGbkText(kRuleFolder + name, text);
    }

    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it
    // exists for the whole test body.
    TempProgramFolder folder;
};

// Fills only the rules; panel type, connector and file keep their defaults, which is enough for
// FindLineRule to match a length.
LineRuleSet SetOf(std::vector<LineRule> rules)
{
    LineRuleSet set;
    set.Rules = std::move(rules);
    return set;
}

// ---- Condition and action lines

struct ConditionCase {
    const char* line;
    // When false, the two bounds below are ignored and the test expects the rule's starting values
    // instead.
    bool understood;
    double lower;
    double upper;
};

TEST(LineRuleLines, ConditionLinesGiveTheirBounds)
{
    // A missing lower bound reads as 0 and a missing upper one as 100000. Spaces and a trailing
    // "mm" do not count: "  if  300mm < x <= 1200 mm " gives 300 and 1200.
    const ConditionCase cases[] = {
        {"if 0<x<=300mm", true, 0, 300},
        {"if x<=600mm", true, 0, 600},
        {"if 600<x<=1200", true, 600, 1200},
        {"if x>1200", true, 1200, 100000},
        {"if x>=1200mm", true, 1200, 100000},
        {"if 300<x<1200", true, 300, 1200},  // "<" before the upper bound includes it too
        {"  if  300mm < x <= 1200 mm ", true, 300, 1200},
        {"if 600", false, 0, 0},         // no length
        {"if 600<x", false, 0, 0},       // nothing after the length
        {"if <x<=300", false, 0, 0},     // "<" with no lower bound before it
        {"if mm<x<=300", false, 0, 0},   // a lower bound that is only a unit
        {"if 300x<=600", false, 0, 0},   // text before the length without "<"
        {"if x=300", false, 0, 0},       // no comparison
        {"if x<=mm", false, 0, 0},       // an upper bound that is only a unit
        {"if x>", false, 0, 0},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.line);
        LineRule rule;
        // The value also proves that a bound is really written: "if x<=600mm" must turn -5 into 0,
        // which a rule starting at 0 could not show.
        rule.Lower = -5;  // a line not understood leaves the rule as it was
        EXPECT_EQ(ParseRuleCondition(c.line, rule), c.understood);
        EXPECT_DOUBLE_EQ(rule.Lower, c.understood ? c.lower : -5);
        // 100000 is the upper bound a new LineRule starts with, so "if 600<x" has to leave it
        // there even though its 600 could be read.
        EXPECT_DOUBLE_EQ(rule.Upper, c.understood ? c.upper : 100000);
    }
}

// Half-open ranges let neighbouring rules share a number: with 0<x<=300 and 300<x<=1200, a length
// of 300 belongs to the first alone. FindLineRule returns the rule's index, or -1 when none fits.
TEST(LineRuleLines, LowerBoundIsExclusiveUpperInclusive)
{
    LineRule rule;
    ASSERT_TRUE(ParseRuleCondition("if 0<x<=300mm", rule));
    const LineRuleSet set = SetOf({rule});
    EXPECT_EQ(FindLineRule(set, 300), 0);
    EXPECT_EQ(FindLineRule(set, 0), -1);
    EXPECT_EQ(FindLineRule(set, 300.5), -1);
}

struct ActionCase {
    const char* line;
    bool understood;
    double first;
    int firstHasPlus;
    double last;
    int intervals;
};

// Intervals equals the number of colons and Last comes from the final token. "32+5:1:32" has two
// colons, so it gives First 32, the plus flag 1, Last 32 and 2 intervals; "x/3" as the last token
// gives a third.
TEST(LineRuleLines, ActionLinesGiveTheirEndsAndIntervals)
{
    const ActionCase cases[] = {
        {"37mm:x/3", true, 37, 0, 1.0 / 3, 1},
        {"32+5:1:32", true, 32, 1, 32, 2},
        {"37:1:1:37mm", true, 37, 0, 37, 3},
        {"37:x/0", true, 37, 0, 1, 1},   // a fraction of nothing is the whole length
        {"+5:1", true, 5, 0, 1, 1},      // "+" in front is the number's sign
        {"37", false, 0, 0, 0, 0},
        {":1:37", false, 0, 0, 0, 0},
        {"37:", false, 0, 0, 0, 0},     // no last token
        {"", false, 0, 0, 0, 0},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.line);
        LineRule rule;
        // An assertion, not an expectation, because the checks below branch on c.understood and
        // would mislead after a mismatch.
        ASSERT_EQ(ParseRuleAction(c.line, rule), c.understood);
        if (!c.understood) {
            EXPECT_TRUE(rule.Action.empty());
            continue;
        }
        // The action is kept as written, unit included, so "37:1:1:37mm" keeps its "mm" here while
        // Last holds the plain 37.
        EXPECT_EQ(rule.Action, c.line);
        EXPECT_DOUBLE_EQ(rule.First, c.first);
        EXPECT_EQ(rule.FirstHasPlus, c.firstHasPlus);
        EXPECT_DOUBLE_EQ(rule.Last, c.last);
        EXPECT_EQ(rule.Intervals, c.intervals);
        // No action line sets Module; 32 is its default. Groove rules use the same field for their
        // depth.
        EXPECT_DOUBLE_EQ(rule.Module, 32.0);
    }
}

// ---- Line-rule files

TEST_F(ProductionSettingsTest, RuleFilePairsConditionsWithTheLineAfterThem)
{
    // An action before any condition, a description, a condition not understood whose action
    // is dropped with it, and a condition as the last line.
    WriteRuleFile("r.txt",
                  "37:1\r\n说明:两端各一个\r\nif 0<x<=300mm\r\n37:1\r\nif 300x\r\n37:1:37\r\n"
                  "if x>300\r\nif x>900\r\n37:1:1:37\r\nif x>2000");
    // Aggregate initialisation in member order: panel type, connector, file, rules. The first
    // three are all strings, so reordering the members would still compile and quietly mix them
    // up.
    LineRuleSet set{"default", "三合一", folder.OnDisk(kRuleFolder + std::string("r.txt")).string(), {}};
    LoadLineRuleFile(set);
    // Only "if 0<x<=300mm" with its "37:1" survives. "if x>300" uses up the next line, "if x>900",
    // as its action, which has no colon and fails; "37:1:1:37" is then left without a condition.
    // Treating "if x>900" as a fresh condition would give a second rule.
    ASSERT_EQ(set.Rules.size(), 1u);
    EXPECT_EQ(set.Rules[0].Action, "37:1");
    EXPECT_DOUBLE_EQ(set.Rules[0].Upper, 300);
}

TEST_F(ProductionSettingsTest, EmptyRuleFileKeepsTheRulesAnyOtherReplacesThem)
{
    WriteRuleFile("empty.txt", "");
    WriteRuleFile("one.txt", "if x>1200\r\n37:1:1:37\r\n");
    LineRuleSet set;
    // Two placeholder rules: a count that neither file can produce, so keeping, replacing and
    // appending each end in a different size.
    set.Rules.resize(2);
    set.File = folder.OnDisk(kRuleFolder + std::string("empty.txt")).string();
    LoadLineRuleFile(set);
    EXPECT_EQ(set.Rules.size(), 2u);

    // The same set is reused on purpose. The two old rules must go; appending would leave three.
    set.File = folder.OnDisk(kRuleFolder + std::string("one.txt")).string();
    LoadLineRuleFile(set);
    ASSERT_EQ(set.Rules.size(), 1u);
    EXPECT_DOUBLE_EQ(set.Rules[0].Lower, 1200);
    EXPECT_EQ(set.Rules[0].Intervals, 3);
}

TEST_F(ProductionSettingsTest, RuleFileReadsGbkAndUtf8WithOrWithoutMark)
{
    const std::string text = "if x<=300mm\r\n37:1\r\n层板托说明\r\nif x>300\r\n37:1:37\r\n";
    struct Encoded {
        const char* name;
        std::string bytes;
    };
    const Encoded files[] = {
        {"gbk.txt", {}},
        {"utf8.txt", text},
        // Without a Chinese line the text is valid GBK too: a mark read as GBK would swallow
        // the "i" of the first condition.
        {"mark.txt", "\xEF\xBB\xBFif x<=300mm\r\n37:1\r\nif x>300\r\n37:1:37\r\n"},
    };
    // This file goes through the GBK writer, so its entry above has empty bytes and the loop skips
    // writing it. The others are written byte for byte.
    folder.WriteGbkText(kRuleFolder + std::string("gbk.txt"), text);
    for (const Encoded& file : files) {
        SCOPED_TRACE(file.name);
        if (!file.bytes.empty())
            folder.WriteBytes(kRuleFolder + std::string(file.name), file.bytes);
        LineRuleSet set{"default", "三合一", folder.OnDisk(kRuleFolder + std::string(file.name)).string(), {}};
        LoadLineRuleFile(set);
        // A first condition spoilt by the wrong decoding would be dropped with its action and
        // leave one rule.
        ASSERT_EQ(set.Rules.size(), 2u);
        EXPECT_DOUBLE_EQ(set.Rules[0].Upper, 300);
        EXPECT_DOUBLE_EQ(set.Rules[1].Lower, 300);
    }
}

// ---- The settings file

TEST_F(ProductionSettingsTest, FileWithOnlyEdgeThicknessLeavesNoLineRules)
{
    // Seeds one entry in each list, to tell a list the load clears from one it leaves. The file
    // below has neither a LineSet nor a HoleData element.
    Production().LineSets.push_back(LineRuleSet{"default", "三合一", "", {LineRule{}}});
    Production().LinkTypes.push_back(LinkTypeInfo{"三合一", "", "", ""});
    LoadSettings("<EdgeThick><Var name=\"薄边\" value=\"0.5\" code=\"A\"/><Var name=\"厚边\" value=\"2\" code=\"B\"/>"
                 "<Var name=\"中边\" value=\"9\" code=\"C\"/></EdgeThick>");
    const ProductionSettings& settings = Production();
    EXPECT_TRUE(settings.LineSets.empty());
    EXPECT_EQ(settings.LinkTypes.size(), 1u);  // only hole data replaces the connector kinds
    EXPECT_DOUBLE_EQ(settings.ThinEdgeThickness, 0.5);
    EXPECT_EQ(settings.ThinEdgeCode, "A");
    EXPECT_DOUBLE_EQ(settings.ThickEdgeThickness, 2);
    EXPECT_EQ(settings.ThickEdgeCode, "B");
    EXPECT_DOUBLE_EQ(settings.ThreeZpos, 1600);
}

TEST_F(ProductionSettingsTest, UnreadableFileChangesNothing)
{
    // The malformed file lacks only its closing BomSet tag, so its ThreeZpos of 5 comes before the
    // error. It must still not be applied: nothing may change until the whole document has parsed.
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no file at all
    } files[] = {
        {"missing", nullptr},
        {"no BomSet", "<?xml version=\"1.0\"?><Settings><ThreeZpos value=\"5\"/></Settings>"},
        {"malformed", "<?xml version=\"1.0\"?><BomSet><ThreeZpos value=\"5\"/>"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ResetSettings();
        // A successful load empties LineSets, so this entry surviving shows the load stopped
        // before touching the settings.
        Production().LineSets.push_back(LineRuleSet{"default", "三合一", "", {}});
        const std::string path = platform::fs::ProgramPath(std::string("\\定制产品\\") + file.name + ".xml");
        if (file.bytes != nullptr)
            folder.WriteBytes(std::string("\\定制产品\\") + file.name + ".xml", file.bytes);
        LoadBomSet(path);
        EXPECT_EQ(Production().LineSets.size(), 1u);
        EXPECT_DOUBLE_EQ(Production().ThreeZpos, 1600);
    }
}

TEST_F(ProductionSettingsTest, ListsAreEmptiedAndTakeOnlyCompleteEntries)
{
    Production().SpecialEdges.push_back(SpecialEdge{"侧板", "1111"});
    Production().ExPanels.push_back("踢脚");
    // Each EdgeSet lacks one of its two attributes and the first panel type has an empty name, so
    // only one entry is complete. The seeded values must disappear as well.
    LoadSettings("<SpecailEdge><EdgeSet PanelType=\"背板\"/><EdgeSet value=\"2222\"/></SpecailEdge>"
                 "<ExPanels><PanelType name=\"\"/><PanelType name=\"顶线\"/></ExPanels>");
    EXPECT_TRUE(Production().SpecialEdges.empty());
    EXPECT_EQ(Production().ExPanels, std::vector<std::string>{"顶线"});
}

TEST_F(ProductionSettingsTest, MissingValuesReadAsZeroExceptIntegersWhichKeepTheirs)
{
    // The bare CareDoor keeps the 1 read just before it, whereas the bare ThreeZpos drops from
    // 1600 to 0. The thick edge is not mentioned at all and so keeps its default.
    LoadSettings("<CareDoor value=\"1\"/><CareDoor/><CareDrawer value=\"1\"/><CareDrawer value=\"0\"/>"
                 "<SameEdge value=\"1\"/><ThreeZpos/><EdgeThick><Var name=\"薄边\"/></EdgeThick><Unknown value=\"3\"/>");
    const ProductionSettings& settings = Production();
    EXPECT_EQ(settings.CareDoor, 1);
    EXPECT_EQ(settings.CareDrawer, 0);  // a later element overrides
    EXPECT_EQ(settings.SameEdge, 1);
    EXPECT_DOUBLE_EQ(settings.ThreeZpos, 0);
    EXPECT_DOUBLE_EQ(settings.ThinEdgeThickness, 0);
    EXPECT_EQ(settings.ThinEdgeCode, "");
    EXPECT_DOUBLE_EQ(settings.ThickEdgeThickness, 1.0);
}

struct KindCase {
    HoleKind kind;
    double diameter;
    double depth;
    // The offset stored in the hole kind's record, which is separate from settings such as
    // RodOffset and CamOffset.
    double offset;
};

TEST_F(ProductionSettingsTest, HoleDataChangesKindsAndOffsets)
{
    Production().LinkTypes.push_back(LinkTypeInfo{"旧", "", "", ""});
    // Differs from what the file could supply, so the check below can tell a kept offset from one
    // overwritten with zero.
    Production().RodOffset = 11;
    LoadSettings("<HoleData>"
                 "<LinkType name=\"三合一\" Brand=\"甲\" Number=\"N1\" Specs=\"S1\">"
                 "<Hole name=\"连杆水平孔\" diam=\"7\" depth=\"31\"/>"           // no offset
                 "<Hole name=\"大柄孔\" diam=\"16\" depth=\"13\" offset=\"24\"/>"
                 "<Hole name=\"胶粒孔\" diam=\"11\" depth=\"12\" offset=\"3\"/>"  // its offset is not read
                 "</LinkType>"
                 "<Other name=\"门铰\"><Hole name=\"门铰孔\" diam=\"1\" depth=\"1\"/></Other>"
                 "<LinkType name=\"二合一\"><Hole name=\"大柄孔\" diam=\"21\" depth=\"15\"/>"
                 "<Hole name=\"系统孔\" diam=\"6\"/></LinkType>"                  // no depth: skipped
                 "<LinkType name=\"木榫\"><Hole name=\"水平孔\" diam=\"8\" depth=\"28\" offset=\"4\"/>"
                 "<Hole name=\"大柄孔\" diam=\"99\" depth=\"99\"/></LinkType>"     // not a hole of dowels
                 "<LinkType name=\"层板托\"><Hole name=\"活层孔\" diam=\"5\" depth=\"10\" offset=\"50\"/></LinkType>"
                 "</HoleData>");
    const ProductionSettings& settings = Production();
    // The four LinkType elements replace the seeded connector. The Other element adds none, and
    // its hinge hole leaves the hinge cup at 35 by 13.
    ASSERT_EQ(settings.LinkTypes.size(), 4u);
    EXPECT_EQ(settings.LinkTypes[0].Name, "三合一");
    EXPECT_EQ(settings.LinkTypes[0].Brand, "甲");
    EXPECT_EQ(settings.LinkTypes[0].Number, "N1");
    EXPECT_EQ(settings.LinkTypes[0].Specs, "S1");
    EXPECT_EQ(settings.LinkTypes[1].Brand, "");

    EXPECT_DOUBLE_EQ(settings.RodOffset, 11);  // kept: the hole names no offset
    EXPECT_DOUBLE_EQ(settings.CamOffset, 24);
    EXPECT_DOUBLE_EQ(settings.ShelfPinOffset, 50);
    EXPECT_DOUBLE_EQ(settings.HingeOffset, 5.0);

    // A missing offset acts differently in the two places: the rod's record gets 0 while RodOffset
    // stays 11. The system hole entry, having no depth, changes nothing, not even the diameter.
    const KindCase kinds[] = {
        {HoleKind::Rod, 7, 31, 0},
        {HoleKind::Cam, 16, 13, 24},
        {HoleKind::Insert, 11, 12, 0},
        {HoleKind::TwinCam, 21, 15, 0},  // its built-in 9 gives way to the missing offset
        {HoleKind::System, 5, 5, 0},
        {HoleKind::DowelEdge, 8, 28, 4},
        {HoleKind::ShelfPin, 5, 10, 50},
        {HoleKind::HingeCup, 35, 13, 0},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const HoleRecord& kind = HoleKindRecord(c.kind);
        EXPECT_DOUBLE_EQ(kind.Diameter, c.diameter);
        EXPECT_DOUBLE_EQ(kind.Depth, c.depth);
        EXPECT_DOUBLE_EQ(kind.KindOffset, c.offset);
    }
}

TEST_F(ProductionSettingsTest, ThinBackPanelsGetAGrooveRuleThickOnesAFile)
{
    // Must exist before the load, since an entry whose rule file cannot be found produces no set.
    WriteRuleFile("三合一.txt", "if x>0\r\n37:1:37\r\n");
    LoadSettings("<LineSet>"
                 "<PanelType name=\"背板\" thick=\"9\" thick0=\"5\">"
                 "<LinkType name=\"三合一\" file=\"三合一.txt\" delta=\"1\" mindis=\"10\" depth=\"8\"/></PanelType>"
                 "<PanelType name=\"抽底\" thick=\"18\"><LinkType name=\"开槽\" file=\"无.txt\"/>"
                 "<LinkType name=\"开槽\" file=\"三合一.txt\"/></PanelType>"
                 "<PanelType name=\"背板\"><LinkType name=\"开槽\" depth=\"8\"/></PanelType>"  // no thickness
                 "<PanelType name=\"侧板\"><LinkType name=\"开槽\" file=\"三合一.txt\"/>"
                 "<LinkType name=\"木榫\" file=\"无.txt\"/><LinkType name=\"三合一\" file=\"三合一.txt\"/></PanelType>"
                 "</LineSet>");
    const std::vector<LineRuleSet>& sets = Production().LineSets;
    // Three of the seven entries remain. Dropped are the two naming a file that does not exist,
    // the back panel without a thickness, and the side panel's groove entry, although its file
    // exists.
    ASSERT_EQ(sets.size(), 3u);

    EXPECT_EQ(sets[0].PanelType, "背板");
    EXPECT_EQ(sets[0].LinkType, "三合一");
    EXPECT_EQ(sets[0].File, "");
    ASSERT_EQ(sets[0].Rules.size(), 1u);
    // A groove rule reuses LineRule's fields: Lower is thick0, Upper is thick, Last is delta,
    // First is mindis and Module is depth. No file is read, which is why File is empty.
    const LineRule& groove = sets[0].Rules[0];
    EXPECT_DOUBLE_EQ(groove.Lower, 5);
    EXPECT_DOUBLE_EQ(groove.Upper, 9);
    EXPECT_DOUBLE_EQ(groove.Last, 1);
    EXPECT_DOUBLE_EQ(groove.First, 10);
    EXPECT_DOUBLE_EQ(groove.Module, 8);
    EXPECT_EQ(groove.FirstHasPlus, 1);

    const std::string ruleFile = folder.OnDisk(kRuleFolder + std::string("三合一.txt")).string();
    for (const std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sets[i].File, ruleFile);
        ASSERT_EQ(sets[i].Rules.size(), 1u);
        EXPECT_EQ(sets[i].Rules[0].Action, "37:1:37");
    }
    EXPECT_EQ(sets[1].PanelType, "抽底");
    EXPECT_EQ(sets[1].LinkType, "开槽");
    EXPECT_EQ(sets[2].PanelType, "侧板");
    EXPECT_EQ(sets[2].LinkType, "三合一");
}

TEST_F(ProductionSettingsTest, RuleFilesOutsideTheRuleFolderAreRefused)
{
    // Both files hold valid rules, so a refusal can only come from where the file lies, not from
    // what it contains.
    const std::string rules = "if x>0\r\n37:1:37\r\n";
    folder.WriteGbkText("\\定制产品\\outside.txt", rules);
    folder.WriteGbkText("\\定制产品\\linerule\\门\\门铰.txt", rules);
    const std::string absolute = folder.OnDisk("\\定制产品\\outside.txt").string();
    const struct {
        std::string file;
        bool taken;
    } cases[] = {
        {"..\\outside.txt", false},
        {"../outside.txt", false},
        {absolute, false},
        {"门\\..\\..\\outside.txt", false},
        {"门\\门铰.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetSettings();
        LoadSettings("<LineSet><PanelType name=\"default\"><LinkType name=\"三合一\" file=\"" + c.file +
                     "\"/></PanelType></LineSet>");
        // A refused file leaves no set at all, just as a missing one does. The path starting in an
        // existing subfolder and climbing out is refused, while a file inside that subfolder is
        // accepted.
        EXPECT_EQ(Production().LineSets.size(), c.taken ? 1u : 0u);
    }
}

// ---- The program folder's settings

class BundledProductionSettingsTest : public ProductionSettingsTest {
protected:
    // Being in the derived class, it is constructed after the inherited temporary folder and
    // destroyed before it.
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledProductionSettingsTest, SettingsLoadWithTheirRuleFiles)
{
    LoadBomSet(platform::fs::ProgramPath(kBomSetPath));
    const ProductionSettings& settings = Production();
    EXPECT_EQ(settings.ExPanels, std::vector<std::string>{"踢脚"});
    EXPECT_EQ(settings.CareDrawer, 1);
    EXPECT_EQ(FindSpecialEdge("背板"), 0);
    EXPECT_GE(FindLinkType("三合一"), 0);
    EXPECT_GE(FindLinkType("门铰"), 0);

    const struct {
        const char* panel;
        const char* link;
        std::size_t rules;
    } expected[] = {
        {"default", "三合一", 3}, {"default", "木榫", 2}, {"层板", "三合一", 3}, {"层板", "层板托", 1},
        {"掩门", "门铰", 3},      {"背板", "开槽", 1},   {"抽底", "开槽", 1},
    };
    // Stops the test on a different count, because the loop and the checks after it index LineSets
    // by position. The table must therefore follow the order of the shipped file.
    ASSERT_EQ(settings.LineSets.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(settings.LineSets[i].PanelType, expected[i].panel);
        EXPECT_EQ(settings.LineSets[i].LinkType, expected[i].link);
        EXPECT_EQ(settings.LineSets[i].Rules.size(), expected[i].rules);
    }
    const LineRuleSet& cams = settings.LineSets[0];
    // 1200 still falls to the second rule because upper bounds are inclusive; 2400 reaches the
    // third.
    EXPECT_EQ(FindLineRule(cams, 300), 0);
    EXPECT_EQ(FindLineRule(cams, 1200), 1);
    EXPECT_EQ(FindLineRule(cams, 2400), 2);
    EXPECT_EQ(cams.Rules[2].Action, "37:1:1:37");
    // Set 5 is the back panel's groove. A Module of 8 instead of the default 32 shows it was built
    // from the entry's attributes, not from a rule file.
    EXPECT_DOUBLE_EQ(settings.LineSets[5].Rules[0].Module, 8);
}

TEST_F(BundledProductionSettingsTest, BaseMaterialNamesByExactCode)
{
    const std::string file = platform::fs::ProgramPath("\\定制产品\\基材种类.xml");
    EXPECT_EQ(LookupBaseMatName(file, "E1"), "E1级颗粒板");
    EXPECT_EQ(LookupBaseMatName(file, "20141114-132155741"), "双饰面颗粒板");  // new compositions' base
    // Neither another letter case nor a mere prefix of "E1" may match. An unknown code gives an
    // empty name, and so does a missing file.
    EXPECT_EQ(LookupBaseMatName(file, "e1"), "");
    EXPECT_EQ(LookupBaseMatName(file, "E"), "");
    EXPECT_EQ(LookupBaseMatName(platform::fs::ProgramPath("\\定制产品\\无.xml"), "E1"), "");
}

}  // namespace
}  // namespace lib3d
