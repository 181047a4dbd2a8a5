// The laying editor's result is written and read by one table: every field comes back as it was
// written, the text is the one the editor has always sent, and a text of an older editor reads
// as the 3D library and the design program read it by hand before.
#include "designer/UpubfuntionKeys.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/LaidPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using protocol::LaidPicture;

TEST(LaidPictureTest, EveryFieldComesBackAsWritten)
{
    const LaidPicture results[] = {
        {.node = 12, .slot = 0, .picture = "/p/temp/pavork\\12.jpg", .design = "/p/temp/pavork\\12.pa", .laid = {}},
        {.node = 2147483647, .slot = 3, .picture = "C:\\我的 设计\\a=b.jpg", .design = "", .laid = "x"},
        {.node = 7,
         .slot = 1,
         .picture = "p.jpg",
         .design = "d.pa",
         .laid = "PartsNumber=PD1001$PartsName=米黄$%2C抛光砖$area=0.0252,PartsNumber=PD2$area=1"},
    };
    for (const LaidPicture& result : results) {
        const std::string text = protocol::WriteLaidPicture(result);
        SCOPED_TRACE(text);
        EXPECT_EQ(protocol::ReadLaidPicture(text), result);
        EXPECT_EQ(protocol::ReadLaidPictureFields(text), result);
    }
}

TEST(LaidPictureTest, TheTextIsTheOneTheEditorHasAlwaysSent)
{
    LaidPicture result{
        .node = 12, .slot = 2, .picture = "/p/temp/pavork\\12.jpg", .design = "/p/temp/pavork\\12.pa", .laid = {}};
    EXPECT_EQ(protocol::WriteLaidPicture(result),
              "comm=ExportImage&mapfile=/p/temp/pavork\\12.jpg&binfile=/p/temp/pavork\\12.pa&nodeid=12&matindex=2&");
    result.laid = "PartsNumber=PD1001$PartsName=米黄$%2C抛光砖$area=0.0252";
    EXPECT_EQ(protocol::WriteLaidPicture(result),
              "comm=ExportImage&mapfile=/p/temp/pavork\\12.jpg&binfile=/p/temp/pavork\\12.pa&nodeid=12&matindex=2&"
              "laid=PartsNumber=PD1001$PartsName=米黄$%2C抛光砖$area=0.0252&");
}

// The library took each field with GetRecordValue and its numbers as atoi does; the design
// program routed by GetKeyValue("comm").
TEST(LaidPictureTest, OlderTextsReadAsTheyWereReadByHand)
{
    const char* texts[] = {
        "comm=ExportImage&mapfile=/t/7.jpg&binfile=/t/7.pa&nodeid=7&matindex=0&",  // an editor without "laid"
        "comm=ExportImage&mapfile=/t/7.jpg&binfile=/t/7.pa&nodeid=7&matindex=1&laid=a=1$area=2&",
        "nodeid=9&matindex=2&binfile=b.pa&mapfile=m.jpg&comm=ExportImage",  // another order, no closing "&"
        "nodeid=9&mapfile=m.jpg&binfile=c.bin",                             // a command's own text, no "comm"
        "nodeid=&mapfile=m.jpg",
        "mapfile=m.jpg&matindex=4",
        "nodeid=12abc&matindex= 3x&mapfile=m.jpg",
        "nodeid=-5&mapfile=&laid=",
        "comm=exportimage&nodeid=7&",
        "comm=Other&nodeid=7&mapfile=m.jpg&",
        "",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        const LaidPicture fields = protocol::ReadLaidPictureFields(text);
        EXPECT_EQ(fields.node, platform::text::ParseInt(lib3d::GetRecordValue("nodeid", text)));
        EXPECT_EQ(fields.slot, platform::text::ParseInt(lib3d::GetRecordValue("matindex", text)));
        EXPECT_EQ(fields.picture, lib3d::GetRecordValue("mapfile", text));
        EXPECT_EQ(fields.design, lib3d::GetRecordValue("binfile", text));
        EXPECT_EQ(fields.laid.value_or(""), lib3d::GetRecordValue("laid", text));
        const bool routed = designer::GetKeyValue("comm", text) == "ExportImage";
        EXPECT_EQ(protocol::ReadLaidPicture(text).has_value(), routed);
        if (routed) {
            EXPECT_EQ(*protocol::ReadLaidPicture(text), fields);
        }
    }
}

}  // namespace
