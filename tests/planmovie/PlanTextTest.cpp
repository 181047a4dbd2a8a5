// A plan text read and written without an edit comes back byte for byte, whatever records it
// holds; an edited object writes only the pairs that changed; free text never splits a record;
// texts beyond the limits or with unplaceable numbers are refused whole.
#include "planmovie/model/PlanDocument.h"
#include "planmovie/model/PlanText.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace planmovie;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string RoundTrip(std::string_view text)
{
    PlanDocument document;
    std::string error;
    EXPECT_TRUE(document.Load(text, error)) << error;
    return document.Text();
}

TEST(PlanTextTest, FlatsComeBackByteForByte)
{
    const std::string bundled = ReadFile(PLANMOVIE_SOURCE_DIR "/bundle/samples/flat.txt");
    ASSERT_FALSE(bundled.empty());
    const std::string cases[] = {
        lib3d::test::FlatDescription("/home/u/程序"),
        bundled,
        // No closing "!", empty records, a settings record, odd pairs and a relative list.
        "wireState=1!!name=地面#7&array=0,0;10,0;10,10;0,10&&novalue&x==1&area=-100",
        "name=多义线#2&type=5&array=1.5,2;3,4;L;5,6;A&holestr=0,0;1,0;1,1$2,2;3,2;3,3;A^255,40&closed=1!!",
        "name=自由墙#1&pl1x=0&pl1y=0&pr1x=1E5&pr1y=0&wbmpw=NaN&wbmpc=undefined!",
        "GsetData=1&name=GsetData&WallColor=16777215!name=DWG图块#1&xpos=1&ypos=2&file=\\a\\b.c3d&info=PartsID=9,PartsName=床",
        "",
        "!",
        "name=地面#1&qv2dname=客厅\n第二行&array=0,0;1,0;1,1;A!\r\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(RoundTrip(text), text);
    }
}

TEST(PlanTextTest, MovedObjectRewritesOnlyItsPlacingPairs)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load(lib3d::test::FlatDescription("C:\\d"), error)) << error;
    const std::string before = document.Text();

    struct Case {
        std::size_t index;
        std::string expected;
    };
    const Case cases[] = {
        {1, "name=地面#1&qv2dname=客厅&array=10,-5;200,0;200,150;0,150&area=30000&zpos=0&topzpos=2800&col=12632256"},
        {2, "name=地面#2&qv2dname=卧室&array=210,-5;360,-5;360,145;210,145;A&area=22500&zpos=0&topzpos=2800&col=12632256"},
        {3, "name=自由墙#1&qv2dname=墙A&pl1x=10&pl1y=-15&pr1x=210&pr1y=-15&pl2x=10&pl2y=-5&pr2x=210&pr2y=-5"
            "&length=10&xpos=110&ypos=-10&rot=0&zheight=2800&zpos=0&twoside=1"
            "&holedata=height=2100,width=900,xpos=0,inx=0,outx=0,zpos=0,qv2dname=门洞"},
        {7, "name=多义线#1&qv2dname=吊顶1&type=1&array=30,15;190,15;190,125;30,125;A&area=17600"
            "&holestr=70,45;150,45;150,95;70,95;A^16777215,300&zheight=100&zpos=2600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlanDocument moved;
        ASSERT_TRUE(moved.Load(before, error));
        PlanObject object = moved.Objects()[c.index];
        object.Move(10, -5);
        moved.Replace(object);
        EXPECT_EQ(moved.Objects()[c.index].record.Text(), c.expected);
        // Every other record is untouched.
        for (std::size_t i = 0; i < moved.Objects().size(); ++i) {
            if (i != c.index) {
                EXPECT_EQ(moved.Objects()[i].record.Text(), document.Objects()[i].record.Text());
            }
        }
    }
}

// A record keeps its text and where its pairs stand in it: every edit must leave the two agreeing,
// as if the edited text had been read afresh, also when the new value is a view of the record.
TEST(PlanTextTest, RecordEditsRewriteOnlyTheirPair)
{
    struct Case {
        const char* what;
        const char* text;
        void (*edit)(protocol::PlanRecord&);
        const char* expected;
        std::size_t pairs;
    };
    const Case cases[] = {
        {"longer value", "a=1&b=2&c=3", [](protocol::PlanRecord& r) { r.Set("b", "2222"); }, "a=1&b=2222&c=3", 3},
        {"shorter value", "a=111&b=2&c=3", [](protocol::PlanRecord& r) { r.Set("a", ""); }, "a=&b=2&c=3", 3},
        {"new pair", "a=1&flag", [](protocol::PlanRecord& r) { r.Set("flag", "1"); }, "a=1&flag&flag=1", 3},
        {"into an empty record", "", [](protocol::PlanRecord& r) { r.Set("a", "1"); }, "a=1", 1},
        {"own value copied", "a=12345&b=1", [](protocol::PlanRecord& r) { r.Set("b", r.Value("a")); }, "a=12345&b=12345", 2},
        {"own key reused", "a=1&b=2", [](protocol::PlanRecord& r) { r.Set(r.Pairs()[1].key, "3"); }, "a=1&b=3", 2},
        {"every pair of a key", "a=1&b=2&a=3&c", [](protocol::PlanRecord& r) { r.Remove("a"); }, "b=2&c", 2},
        {"down to an empty piece", "&a=1", [](protocol::PlanRecord& r) { r.Remove("a"); }, "", 1},
        {"down to nothing", "a=1", [](protocol::PlanRecord& r) { r.Remove("a"); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        protocol::PlanRecord record = protocol::PlanRecord::Parse(c.text);
        c.edit(record);
        EXPECT_EQ(record.Text(), c.expected);
        EXPECT_EQ(record.Pairs().size(), c.pairs);
        if (c.pairs > 0 || record.Text().empty()) {
            const protocol::PlanRecord reread = protocol::PlanRecord::Parse(record.Text());
            for (const protocol::RecordPair& pair : reread.Pairs())
                EXPECT_EQ(record.Value(pair.key), reread.Value(pair.key)) << pair.key;
        }
        record.Set("z", "9");  // a later edit lands after what is there
        EXPECT_EQ(record.Value("z"), "9");
        EXPECT_TRUE(record.Text().ends_with("z=9"));
    }
}

// A copy owns its own text and pairs: editing either leaves the other as it was; a moved record
// keeps the views into it valid and leaves an empty one behind.
TEST(PlanTextTest, RecordCopiesAreIndependent)
{
    for (const char* text : {"", "&a=1", "a=1&flag&b=2"}) {
        SCOPED_TRACE(text);
        protocol::PlanRecord original = protocol::PlanRecord::Parse(text);
        if (std::string_view(text) == "&a=1")
            original.Remove("a");  // one empty piece left, which a copy must keep
        const protocol::PlanRecord before = original;
        protocol::PlanRecord copy = original;
        EXPECT_EQ(copy, original);
        copy.Set("b", "22");
        copy.Set("c", "3");
        EXPECT_EQ(original, before);
        EXPECT_EQ(original.Value("c"), "");
        EXPECT_EQ(copy.Value("c"), "3");
        copy = original;
        EXPECT_EQ(copy, before);
        const std::string_view value = copy.Value("b");
        const protocol::PlanRecord moved = std::move(copy);
        EXPECT_EQ(value, moved.Value("b"));
        EXPECT_EQ(copy, protocol::PlanRecord());  // what is left behind
    }
}

TEST(PlanTextTest, FreeTextNeverSplitsARecord)
{
    const std::string hostile = "客厅&name=x!GroupArray=y|||z%41=,;\r\n";
    protocol::PlanRecord record = protocol::PlanRecord::Parse("name=地面#1&array=0,0;1,0;1,1;A");
    record.SetFreeText("rname", hostile);
    const std::string text = std::string(record.Text()) + "!name=方柱#1&xpos=1";
    EXPECT_EQ(text.find("|||"), std::string::npos);

    const ReadPlan plan = ReadPlanText(text);
    ASSERT_TRUE(plan.error.empty()) << plan.error;
    ASSERT_EQ(plan.objects.size(), 2u);
    EXPECT_EQ(plan.objects[0].record.Pairs().size(), 3u);
    EXPECT_EQ(plan.objects[0].record.FreeText("rname"), hostile);
    EXPECT_EQ(protocol::DecodeFreeText("100%"), "100%");  // a lone "%" stays
}

TEST(PlanTextTest, HostileTextsAreRefusedWhole)
{
    std::string manyPoints = "name=地面#1&array=";
    for (int i = 0; i < 20001; ++i)
        manyPoints += "1,1;";
    std::string manyRecords;
    for (int i = 0; i < 11; ++i)
        manyRecords += "name=方柱#1!";
    const PlanTextLimits small{1000, 10, 100};
    struct Case {
        std::string text;
        PlanTextLimits limits;
    };
    const Case cases[] = {
        {std::string(1001, 'a'), small},
        {manyRecords, small},
        {"name=方柱#1&" + std::string(200, 'x'), small},
        {manyPoints, {}},
        {"name=方柱#1&xpos=nan", {}},
        {"name=方柱#1&xpos=1&width=inf", {}},
        {"name=自由墙#1&pl1x=1e999", {}},
        {"name=地面#1&array=0,0;1,NaN;1,1", {}},
        {"name=多义线#1&array=0,0;1,1&holestr=0,0;1e300,0;1,1", {}},
        {"name=方柱#1&xpos=1e9", {}},
        {"name=地面#1&qv2dname=a|||b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 50));
        const ReadPlan plan = ReadPlanText(c.text, c.limits);
        EXPECT_FALSE(plan.error.empty());
        EXPECT_TRUE(plan.objects.empty());
    }
    // A refused load keeps the plan.
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load("name=方柱#1&xpos=5!", error));
    EXPECT_FALSE(document.Load("name=方柱#1&xpos=nan", error));
    EXPECT_EQ(document.Text(), "name=方柱#1&xpos=5!");
}

}  // namespace
