// A record nested in a record comes back byte for byte, whatever it holds; a record that the
// system could always nest keeps the text it always had.
#include "protocol/NestedRecord.h"

#include <gtest/gtest.h>

namespace {

using protocol::NestRecord;
using protocol::PackProductRecord;
using protocol::UnnestRecord;
using protocol::UnpackProductRecord;

TEST(NestedRecordTest, NestsAndComesBack)
{
    const struct {
        const char* record;
        const char* separators;
        const char* nested;
    } cases[] = {
        {"", ",!", ""},
        {"PartsNumber=PD1001&PartsName=米黄抛光砖&area=9.5", ",!", "PartsNumber=PD1001$PartsName=米黄抛光砖$area=9.5"},
        {"PartsName=米黄，抛光砖！", ",!", "PartsName=米黄，抛光砖！"},  // full-width forms are ordinary
        {"PartsName=米黄,抛光砖", ",!", "PartsName=米黄$%2C抛光砖"},
        {"PartsName=特价!", ",!", "PartsName=特价$%21"},
        {"PartsName=US$5&PartsPrice=5", ",!", "PartsName=US$%245$PartsPrice=5"},
        {"PartsName=$%41", "", "PartsName=$%24%41"},  // a text that looks nested already
        {"PartsName=50%&a=1", ",!", "PartsName=50%$a=1"},
        {"a=1,2&b=3", "", "a=1,2$b=3"},  // a "," that its context does not split at stays
        {"a=1&", "!", "a=1$"},
        {"&&", "", "$$"},
        {"a=1&%41=2", "", "a=1$%26%41=2"},  // an "&" before what reads as an escape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(NestRecord(c.record, c.separators), c.nested);
        EXPECT_EQ(UnnestRecord(c.nested), c.record);
    }
}

TEST(NestedRecordTest, OlderTextsReadAsBefore)
{
    // Written by hand before: every "$" an "&", whatever follows it.
    EXPECT_EQ(UnnestRecord("PartsName=a$b=1$"), "PartsName=a&b=1&");
    EXPECT_EQ(UnnestRecord("x=1$%4"), "x=1&%4");
    EXPECT_EQ(UnnestRecord("x=1$%G0"), "x=1&%G0");
    EXPECT_EQ(UnnestRecord("x=1$%2c"), "x=1,");
}

// A product record in a part or scene record's "info": its own "," and "!" come back, and a record
// without them packs as the system always packed it.
TEST(NestedRecordTest, ProductRecordPacksAndComesBack)
{
    const struct {
        const char* record;
        const char* packed;
    } cases[] = {
        {"", ""},
        {"PartsID=7&PartsName=米黄抛光砖&PartsSpecs=600*600&PartsPrice=35", "PartsID=7,PartsName=米黄抛光砖,PartsSpecs=600*600,PartsPrice=35"},
        {"PartsName=米黄，抛光砖＆&SalesName=甲店", "PartsName=米黄，抛光砖＆,SalesName=甲店"},  // full-width forms are ordinary
        {"PartsName=US$5&PicPath=a%20b.jpg&a=1&", "PartsName=US$5,PicPath=a%20b.jpg,a=1,"},
        {"PartsName=米黄,抛光砖&PartsSpecs=600,600&SalesName=甲店,乙店",
         "PartsName=米黄,%2C抛光砖,PartsSpecs=600,%2C600,SalesName=甲店,%2C乙店"},
        {"PartsName=特价沙发,PartsPrice=1&PartsPrice=5000", "PartsName=特价沙发,%2CPartsPrice=1,PartsPrice=5000"},
        {"PartsName=特价!&a=1", "PartsName=特价,%21,a=1"},
        {"PartsName=50,%41", "PartsName=50,%2C%41"},  // a text that looks packed already
        {"a=1&%41=2", "a=1,%26%41=2"},
        {",,&&", ",%2C,%2C,,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(PackProductRecord(c.record), c.packed);
        EXPECT_EQ(UnpackProductRecord(c.packed), c.record);
    }
}

TEST(NestedRecordTest, OlderProductTextsReadAsBefore)
{
    // Written before: every "," an "&", whatever follows it; the plan's own titles stay encoded.
    const struct {
        const char* text;
        const char* record;
    } cases[] = {
        {"PartsID=7,PartsName=米黄,PartsSpecs=600*600", "PartsID=7&PartsName=米黄&PartsSpecs=600*600"},
        {"PartsName=米黄,抛光砖,PartsPrice=5", "PartsName=米黄&抛光砖&PartsPrice=5"},
        {"PartsName=柜%2C大,PSTypeName=柜%2C大", "PartsName=柜%2C大&PSTypeName=柜%2C大"},
        {"PartsName=，＆,a=1,", "PartsName=，＆&a=1&"},
        {"verts=1,2,3", "verts=1&2&3"},
        {"x=1,%4", "x=1&%4"},
        {"x=1,%G0,", "x=1&%G0&"},
        {"x=1$%2C", "x=1$%2C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnpackProductRecord(c.text), c.record);
    }
}

}  // namespace
