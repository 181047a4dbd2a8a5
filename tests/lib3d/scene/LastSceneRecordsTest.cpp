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
    const TextList noLights;
    const LastSceneRecordIndex index(NodeRecords, noLights);
    EXPECT_EQ(index.FindNodeRecordBy2dName("墙1"), NodeRecords[0]);
    EXPECT_EQ(index.FindNodeRecordBy2dName(""), "");
    EXPECT_EQ(index.FindNodeRecordBy2dName("墙"), "");  // exact, not a prefix
    EXPECT_EQ(index.FindNodeRecordBy2dNameAndSide("墙1", 2), NodeRecords[1]);
    EXPECT_EQ(index.FindNodeRecordBy2dNameAndSide("客厅", 0), "");  // empty side never matches
    EXPECT_EQ(index.FindNodeRecordById(19), NodeRecords[3]);
    EXPECT_EQ(index.FindNodeRecordById(0), "");  // 0 names nothing, even with "NodeID=0" listed
    EXPECT_EQ(index.FindNodeRecordByBoolName("墙1", "-bool"), NodeRecords[1]);
    // "-bool3" stands at the very start of its boolname: no match there.
    EXPECT_EQ(index.FindNodeRecordByBoolName("墙1", "-bool3"), "");
}

TEST(LastSceneRecords, LightRecordLookupsThroughTheirParents)
{
    const TextList lights = MakeList({
        "name=light&parent=-1&qv2dname=&NodeID=0",
        "name=light&parent=4&qv2dname=&NodeID=0",
        "name=light&parent=3&qv2dname=主灯&NodeID=0",
        "name=light&parent=1&qv2dname=&NodeID=0",
    });
    const LastSceneRecordIndex index(NodeRecords, lights);
    EXPECT_EQ(index.FindLightRecordBy2dName("主灯"), lights[2]);
    EXPECT_EQ(index.FindLightRecordBy2dName(""), "");
    EXPECT_EQ(index.FindLightRecordByParent2dName("客厅"), lights[2]);
    EXPECT_EQ(index.FindLightRecordByParent2dName("墙1"), lights[3]);
    EXPECT_EQ(index.FindLightRecordByParentId(17), lights[3]);
    EXPECT_EQ(index.FindLightRecordByParentId(0), "");
    // Parents -1 and 4 lie outside the four node records: they never match, nor read past them.
    const TextList outside = MakeList({"parent=-1", "parent=4"});
    const LastSceneRecordIndex outsideIndex(NodeRecords, outside);
    EXPECT_EQ(outsideIndex.FindLightRecordByParent2dName("墙1"), "");
    EXPECT_EQ(outsideIndex.FindLightRecordByParentId(17), "");
}

}  // namespace
