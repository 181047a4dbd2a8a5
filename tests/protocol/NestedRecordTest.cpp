// A record nested in a record comes back byte for byte, whatever it holds; a record that the
// system could always nest keeps the text it always had.
#include "protocol/NestedRecord.h"

#include <gtest/gtest.h>

namespace {

using protocol::NestRecord;
using protocol::UnnestRecord;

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

}  // namespace
