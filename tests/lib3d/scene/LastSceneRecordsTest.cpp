// The saved node and light records are searched in order, by exact texts; ids of 0 and parent
// indices outside the node records never match.
#include "lib3d/scene/walk/LastSceneRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace lib3d;

TextList MakeList(std::initializer_list<const char*> records)
{
    TextList list;
    for (const char* record : records)
        list.push_back(record);
    return list;
}

const TextList NodeRecords = MakeList({
    "NodeID=0&qv2dname=墙1&side=1&boolname=&smaterial=a",
    "NodeID=17&qv2dname=墙1&side=2&boolname=墙1-bool2&smaterial=b",
    "NodeID=18&qv2dname=墙1&side=2&boolname=-bool3&smaterial=c",
    "NodeID=19&qv2dname=客厅&side=&boolname=&smaterial=d",
});

TEST(LastSceneRecords, NodeRecordLookups)
{
    EXPECT_EQ(FindNodeRecordBy2dName(NodeRecords, "墙1"), NodeRecords[0]);
    EXPECT_EQ(FindNodeRecordBy2dName(NodeRecords, ""), "");
    EXPECT_EQ(FindNodeRecordBy2dName(NodeRecords, "墙"), "");  // exact, not a prefix
    EXPECT_EQ(FindNodeRecordBy2dNameAndSide(NodeRecords, "墙1", 2), NodeRecords[1]);
    EXPECT_EQ(FindNodeRecordBy2dNameAndSide(NodeRecords, "客厅", 0), "");  // empty side never matches
    EXPECT_EQ(FindNodeRecordById(NodeRecords, 19), NodeRecords[3]);
    EXPECT_EQ(FindNodeRecordById(NodeRecords, 0), "");  // 0 names nothing, even with "NodeID=0" listed
    EXPECT_EQ(FindNodeRecordByBoolName(NodeRecords, "墙1", "-bool"), NodeRecords[1]);
    // "-bool3" stands at the very start of its boolname: no match there.
    EXPECT_EQ(FindNodeRecordByBoolName(NodeRecords, "墙1", "-bool3"), "");
}

TEST(LastSceneRecords, LightRecordLookupsThroughTheirParents)
{
    const TextList lights = MakeList({
        "name=light&parent=-1&qv2dname=&NodeID=0",
        "name=light&parent=4&qv2dname=&NodeID=0",
        "name=light&parent=3&qv2dname=主灯&NodeID=0",
        "name=light&parent=1&qv2dname=&NodeID=0",
    });
    EXPECT_EQ(FindLightRecordBy2dName(lights, "主灯"), lights[2]);
    EXPECT_EQ(FindLightRecordBy2dName(lights, ""), "");
    EXPECT_EQ(FindLightRecordByParent2dName(lights, NodeRecords, "客厅"), lights[2]);
    EXPECT_EQ(FindLightRecordByParent2dName(lights, NodeRecords, "墙1"), lights[3]);
    EXPECT_EQ(FindLightRecordByParentId(lights, NodeRecords, 17), lights[3]);
    EXPECT_EQ(FindLightRecordByParentId(lights, NodeRecords, 0), "");
    // Parents -1 and 4 lie outside the four node records: they never match, nor read past them.
    const TextList outside = MakeList({"parent=-1", "parent=4"});
    EXPECT_EQ(FindLightRecordByParent2dName(outside, NodeRecords, "墙1"), "");
    EXPECT_EQ(FindLightRecordByParentId(outside, NodeRecords, 17), "");
}

}  // namespace
