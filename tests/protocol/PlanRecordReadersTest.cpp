// The plan editor writes its records once; the 3D library and the design program read them with
// their own rules. Every key the editor writes must read the same through all three.
#include "designer/UpubfuntionKeys.h"
#include "lib3d/records/RecordText.h"
#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"
#include "protocol/NodeRecord.h"
#include "protocol/PlanRecord.h"
#include "protocol/ProductRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every key named in a table row of the record reference.
std::vector<std::string> DocumentedKeys()
{
    const std::string text = ReadFile(std::string(PROTOCOL_SOURCE_DIR) + "/docs/plan-records.md");
    std::set<std::string> keys;
    const std::regex key("`([A-Za-z][A-Za-z0-9_]*)`");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.starts_with("|"))
            for (std::sregex_iterator it(line.begin(), line.end(), key), none; it != none; ++it)
                keys.insert((*it)[1]);
        start = end + 1;
    }
    return {keys.begin(), keys.end()};
}

// The three readers agree with the plan editor's own on every key the record holds.
void ExpectReadersAgree(const std::string& record)
{
    const protocol::PlanRecord parsed = protocol::PlanRecord::Parse(record);
    for (const protocol::RecordPair& pair : parsed.Pairs()) {
        if (!pair.hasValue || pair.key.empty())
            continue;
        const std::string key(pair.key);
        SCOPED_TRACE(key + " in '" + record + "'");
        const std::string expected(parsed.Value(key));
        EXPECT_EQ(lib3d::GetRecordValue(key, record), expected);
        EXPECT_EQ(designer::GetKeyValue(key, record), expected);
    }
}

TEST(PlanRecordReadersTest, EveryDocumentedKeyReadsAlikeWhateverStandsBeforeIt)
{
    const std::vector<std::string> keys = DocumentedKeys();
    ASSERT_GT(keys.size(), 100u);
    // Keys that begin with another key ("lightdai" and "light", "name1" and "name") stand first,
    // where a prefix rule would take them for the shorter one.
    for (const std::string& key : keys) {
        std::string record;
        for (const std::string& longer : keys)
            if (longer != key && longer.starts_with(key))
                record += longer + "=other&";
        ExpectReadersAgree(record + key + "=" + key + "-value");
    }
    // All of them in one record, in either order.
    std::string forward, backward;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        forward += (i ? "&" : "") + keys[i] + "=" + std::to_string(i);
        backward += (i ? "&" : "") + keys[keys.size() - 1 - i] + "=" + std::to_string(i);
    }
    ExpectReadersAgree(forward);
    ExpectReadersAgree(backward);
}

TEST(PlanRecordReadersTest, EveryRecordOfTheSampleFlatReadsAlike)
{
    const std::string flat = ReadFile(std::string(PROTOCOL_SOURCE_DIR) + "/bundle/samples/flat.txt");
    ASSERT_FALSE(flat.empty());
    for (const std::string& record : lib3d::SplitByDelimiter(flat, "!"))
        ExpectReadersAgree(record);
}

TEST(PlanRecordReadersTest, PartRecordsStillReadByTheirNumberedKeys)
{
    // The catalogue's part records carry "file1", "name1", "info1": the shorter key finds them
    // when no plain pair is there.
    const std::string part = "name1=柜子&width1=30&file1=a.c3d&info1=PartsName=柜子";
    for (const char* key : {"name", "width", "file", "info"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(lib3d::GetRecordValue(key, part), designer::GetKeyValue(key, part));
        EXPECT_FALSE(lib3d::GetRecordValue(key, part).empty());
    }
    EXPECT_EQ(lib3d::GetRecordValue("file", part), "a.c3d");
}

// A record written by hand with blanks round its keys reads as the design program has always read
// it: the pair's name and value trimmed; an exact pair still comes first. Writing a row back that
// still reads the same keeps the pair as it stands; a new value goes into that pair, not a second.
TEST(PlanRecordReadersTest, KeysWrittenWithBlanksReadAsTheDesignProgramReadsThem)
{
    const struct {
        const char* record;
        const char* key;
        const char* value;  // none: no pair
    } cases[] = {
        {"name=meshobj&file=a.c3d& xpos = 100.00&ypos=2", "xpos", "100.00"},
        {"PartsName=瓷砖& PartsPrice = 85", "PartsPrice", "85"},
        {"\tPartsNumber\t=T1&x=1", "PartsNumber", "T1"},
        {" xpos =1&xpos=2", "xpos", "2"},
        {"xpos =&ypos=1", "xpos", ""},
        // An exact pair's value stays as it stands, blanks and all, as every file written keeps it.
        {"name=a&rname= 主 卧", "rname", " 主 卧"},
        {"name=a& rname = 主 卧 ", "rname", "主 卧"},
        {"x pos=1& =2", "xpos", nullptr},
        {"x pos=1& =2", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const protocol::PlanRecord record = protocol::PlanRecord::Parse(c.record);
        EXPECT_EQ(record.Has(c.key), c.value != nullptr);
        EXPECT_EQ(record.Value(c.key), c.value ? c.value : "");
    }
    EXPECT_EQ(designer::GetKeyValue("xpos", cases[0].record), "100.00");

    const protocol::NodeRecord node =
        protocol::ReadRows(protocol::PlanRecord::Parse("qv2dname=椅子1& xpos = 100.00 & flip = 1"), protocol::NodeRows());
    EXPECT_EQ(node.x, 100.0);
    EXPECT_TRUE(node.flipped);
    // A laid product's pairs, nested with "$" in the scene text.
    const std::string laid = protocol::UnnestRecord("PartsNumber=T1$ PartsPrice = 85$PartsName=砖");
    const protocol::ProductRecord product = protocol::ReadProductRecord(laid);
    EXPECT_EQ(product.price, "85");
    EXPECT_EQ(product.partsNumber, "T1");
    EXPECT_EQ(protocol::StoreProductRecord(product, laid), laid);

    protocol::PlanRecord edited = protocol::PlanRecord::Parse("name=a& xpos = 100.00&ypos=1");
    edited.SetNumber("xpos", 120);
    EXPECT_EQ(edited.Text(), "name=a& xpos =120&ypos=1");
    EXPECT_EQ(edited.Value("xpos"), "120");
    edited.Remove("xpos");
    EXPECT_EQ(edited.Text(), "name=a&ypos=1");
    EXPECT_FALSE(edited.Has("xpos"));
}

TEST(PlanRecordReadersTest, EventNamesGoBothWays)
{
    for (int i = 0; i <= static_cast<int>(protocol::HostEvent::ViewClick); ++i) {
        const auto event = static_cast<protocol::HostEvent>(i);
        SCOPED_TRACE(i);
        ASSERT_FALSE(protocol::HostEventName(event).empty());
        EXPECT_EQ(protocol::FindHostEvent(protocol::HostEventName(event)), event);
        EXPECT_EQ(protocol::HostEventText(event), "command=" + std::string(protocol::HostEventName(event)));
    }
    for (const char* other : {"", "delete", "Delete ", "Unknown"})
        EXPECT_FALSE(protocol::FindHostEvent(other).has_value()) << other;
}

}  // namespace
