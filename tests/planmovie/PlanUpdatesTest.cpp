// What the 3D side reports comes back into the golden flat by plan name, in the forms of the
// library's reports: placements (unmoved objects keep their text byte for byte, a moved door
// stays in its wall), groups, objects and ceiling modules added in 3D, deletions, floor pictures
// and materials. Each text is one undo step that gives the plan text back; records naming no
// plan object are skipped.
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanUpdates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace planmovie;

constexpr const char* Placement = "&zpos=0.000000&width=100.000000&length=45.000000&height=850.000000";

class PlanUpdatesTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        ASSERT_TRUE(document.Load(text.str(), error)) << error;
        original = document.Text();
    }
    std::string Text(std::string_view planName) const
    {
        const auto id = FindByPlanName(document, planName);
        return id ? std::string(document.Find(*id)->record.Text()) : std::string("(none)");
    }
    std::string Value(std::string_view planName, std::string_view key) const
    {
        const auto id = FindByPlanName(document, planName);
        return id ? std::string(document.Find(*id)->record.Value(key)) : std::string("(none)");
    }
    // Undoes the one step the text made.
    void ExpectOneStep()
    {
        EXPECT_TRUE(undo.Undo(document));
        EXPECT_FALSE(undo.CanUndo());
        EXPECT_EQ(document.Text(), original);
    }

    PlanDocument document;
    UndoStack undo;
    std::string original;
};

TEST_F(PlanUpdatesTest, PlacementsGroupsAndObjectsAddedIn3d)
{
    const std::string sofaBefore = Text("沙发");
    const std::string tableBefore = Text("茶几");
    const std::string text =
        // The 3D side's own group first: only the one the sofa is in stays, renumbered.
        std::string("GroupArray=墙18-贴脚,客厅组!") +
        "qv2dname=沙发&xpos=120.000000&ypos=25.000000&rot=-90.000000" + Placement + "&flip=1&groupid=1&ghead=1!" +
        // Float noise and a whole turn: not moved.
        "qv2dname=茶几&xpos=100.000004&ypos=57.999998&zpos=0.000000&rot=360.000000&width=55.000000&length=30.000000"
        "&height=420.000000!" +
        "qv2dname=无此物体&xpos=1.000000&ypos=1.000000!" +
        "filename=C:\\models\\柜子.3ds&NodeID=77&info=PartsName=柜,PartsNumber=G1&xpos=300.000000&ypos=200.000000"
        "&zpos=0.000000&rot=90.000000&width=40.000000&length=20.000000&height=2000.000000&pngfile=C:\\models\\柜子.png"
        "&bmpfw=64&bmpfh=32!" +
        "filename=C:\\media\\m.c3d&NodeID=78&info=PartsNumber=DD1,SubType=3&NodeType=VombObj&xpos=100.000000"
        "&ypos=75.000000&zpos=2600.000000&rot=0.000000&width=15.000000&length=15.000000&height=50.000000!" +
        "filename=C:\\models\\书架.x&NodeID=79&xpos=50.000000&ypos=140.000000&zpos=0.000000&rot=0.000000"
        "&width=40.000000&length=10.000000&height=1800.000000&data=0,0;1,0;1,1$0,1;1,0";
    std::string message;
    ASSERT_TRUE(ApplyObjectUpdates(document, undo, text, message));
    EXPECT_EQ(Text("沙发"), "name=沙发#1&qv2dname=沙发&file=沙发.3ds&xpos=120&ypos=25&width=100&length=45&zheight=850"
                           "&zpos=0&rot=-90&info=PartsName=布艺沙发,PSTypeName=沙发,PartsNumber=S1&flip=1&groupid=0&ghead=1");
    EXPECT_NE(Text("沙发"), sofaBefore);
    EXPECT_EQ(Text("茶几"), tableBefore);
    const auto& objects = document.Objects();
    ASSERT_GE(objects.size(), 4u);
    const std::size_t n = objects.size();
    // The groups before every object, so that the 3D side knows them when it meets their members.
    EXPECT_EQ(objects[0].record.Text(), "GroupArray=客厅组");
    EXPECT_EQ(objects[0].kind, PlanKind::Settings);
    EXPECT_EQ(objects[n - 3].record.Text(),
              "name=PNG图块#1&file=C:\\models\\柜子.3ds&xpos=300&ypos=200&zpos=0&rot=90&width=40&length=20&zheight=2000"
              "&NodeID=77&info=PartsName=柜,PartsNumber=G1&pngfile=C:\\models\\柜子.png&bmpfw=64&bmpfh=32");
    EXPECT_EQ(objects[n - 2].record.Text(),
              "name=射灯#1&layer=9999&xpos=100&ypos=75&zpos=2600&rot=0&width=15&length=15&zheight=50&NodeID=78"
              "&info=PartsNumber=DD1,SubType=3");
    EXPECT_EQ(objects[n - 1].record.Text(),
              "name=DWG图块#1&file=C:\\models\\书架.x&xpos=50&ypos=140&zpos=0&rot=0&width=40&length=10&zheight=1800"
              "&NodeID=79&data=0,0;1,0;1,1$0,1;1,0");
    ExpectOneStep();

    // A composition: a new cabinet record, then the same one by its plan name.
    ASSERT_TRUE(ApplyObjectUpdates(document, undo,
                                   "NodeType=ComposeGroup&NodeID=5&guiname=衣柜&TempleName=T&width=60&length=30"
                                   "&height=2200&xpos=100&ypos=120&zpos=0&rot=0&WallNodeID=0&XmlFile=C:\\tempxml\\5-1.xml",
                                   message));
    EXPECT_EQ(document.Objects().back().record.Text(),
              "name=整体衣柜#1&XmlFile=C:\\tempxml\\5-1.xml&xpos=100&ypos=120&zpos=0&rot=0&width=60&length=30"
              "&zheight=2200&NodeID=5");
    ASSERT_TRUE(ApplyObjectUpdates(document, undo,
                                   "NodeType=ComposeGroup&NodeID=5&qv2dname=整体衣柜#1&width=60&length=30&height=2200"
                                   "&xpos=110&ypos=120&zpos=0&rot=0&WallNodeID=0&XmlFile=C:\\tempxml\\整体衣柜#1.xml",
                                   message));
    EXPECT_EQ(Value("整体衣柜#1", "xpos"), "110");
    EXPECT_EQ(Value("整体衣柜#1", "XmlFile"), "C:\\tempxml\\整体衣柜#1.xml");
}

TEST_F(PlanUpdatesTest, DoorMovedIn3dStaysInItsWall)
{
    const std::string holesBefore = Value("卧室隔墙", "holedata");
    EXPECT_TRUE(ApplyTransform(document, undo,
                               "command=Transform&qv2dname=卧室门&xpos=208.500000&ypos=100.000000&zpos=0.000000"
                               "&rot=90.000000&width=45.000000&length=10.000000&height=2100.000000"));
    EXPECT_EQ(Value("卧室门", "xpos"), "205");  // back on the wall's centre line
    EXPECT_EQ(Value("卧室门", "ypos"), "100");
    EXPECT_NE(Value("卧室隔墙", "holedata"), holesBefore);
    EXPECT_NE(Value("卧室隔墙", "holedata").find("qv2dname=卧室门"), std::string::npos);
    ExpectOneStep();
    EXPECT_FALSE(ApplyTransform(document, undo, "command=Transform&qv2dname=无此物体&xpos=1"));
    EXPECT_FALSE(ApplyTransform(document, undo, "command=Transform&qv2dname=客厅&xpos=1"));  // floors stay
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(PlanUpdatesTest, AMalformedNumberLeavesItsPartOfThePlacementAsItWas)
{
    // Each malformed value keeps the table's own; the one well-formed value moves it.
    const struct {
        const char* report;
        const char* table;
    } cases[] = {
        {"&xpos=12abc&ypos=70", "xpos=100&ypos=70&width=55&length=30&zheight=420&zpos=0&rot=0"},
        {"&xpos=&ypos=inf&zpos=nan&rot=1e9&width=55.5", "xpos=100&ypos=58&width=55.5&length=30&zheight=420&zpos=0&rot=0"},
        {"&length=abc&height=-1e12&zpos=-100000001&rot=-45", "xpos=100&ypos=58&width=55&length=30&zheight=420&zpos=0&rot=-45"},
        {"&xpos=1e-30&height=420.004", "xpos=0&ypos=58&width=55&length=30&zheight=420&zpos=0&rot=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_TRUE(ApplyTransform(document, undo, std::string("command=Transform&qv2dname=茶几") + c.report));
        EXPECT_EQ(Text("茶几"), std::string("name=茶几#1&qv2dname=茶几&file=茶几.3ds&") + c.table
                                    + "&info=PartsName=茶几,PSTypeName=茶几,PartsNumber=T1");
        while (undo.Undo(document)) {
        }
        EXPECT_EQ(document.Text(), original);
    }
}

TEST_F(PlanUpdatesTest, DeletionsFloorPicturesAndMaterials)
{
    EXPECT_EQ(DeleteByPlanNames(document, undo, "餐椅1,无此物体,餐椅2,"), 2u);
    EXPECT_EQ(Text("餐椅1"), "(none)");
    EXPECT_EQ(Text("餐椅2"), "(none)");
    ExpectOneStep();

    // The floor map report's records, after the host took off the head and the closing "!".
    ApplyFloorMaps(document, undo,
                   "qv2dname=客厅&bitmap=maps\\地板.jpg&bmpw=1000&bmpl=500&imgw=0&imgl=0&bmpa=90&info=PartsNumber=F1"
                   "!qv2dname=卧室&bitmap=!qv2dname=无此地面&bitmap=x.jpg");
    EXPECT_EQ(Text("客厅"), "name=地面#1&qv2dname=客厅&rname=客厅&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0"
                           "&topzpos=2800&bitmap=maps\\地板.jpg&bmpw=1000&bmpl=500&col=12632256&bmpa=90&info=PartsNumber=F1");
    EXPECT_FALSE(Value("卧室", "bitmap").size());
    EXPECT_EQ(Value("卧室", "bmpw"), "1200");
    ExpectOneStep();

    // The material report's records (everything after its first "!").
    ApplyMaterials(document, undo,
                   "qv2dname=客厅&material3d=Rg==&ringtop=1&thdepth=300&thcao=1&topline=0&topmat3d=VA==&daimat3d=RA=="
                   "!qv2dname=北墙&material3d=Vw==&side=1&tjmat3d=SQ=="
                   "!qv2dname=北墙&material3d=Ww==&side=-1&tjmat3d=Tw=="
                   "!qv2dname=西墙&material3d=WA=="
                   "!qv2dname=西墙&material3d=WQ=="
                   "!qv2dname=卧室门&nodetype=4&hasframe=1&framemat3d=RnI="
                   "!qv2dname=餐厅门&nodetype=4&hasframe=0"
                   "!qv2dname=卧室&material3d=Rg==&ringtop=0"
                   "!qv2dname=无此墙&material3d=Vw==&side=1&tjmat3d=SQ==");
    EXPECT_TRUE(Text("客厅").ends_with("&material3d=Rg==&topmat3d=VA==&daimat3d=RA==&thdepth=300&thcao=1&topline=0"))
        << Text("客厅");
    EXPECT_TRUE(Text("北墙").ends_with("&material3d=Vw==&intjmat3d=SQ==&material3d1=Ww==&outtjmat3d=Tw==")) << Text("北墙");
    EXPECT_TRUE(Text("西墙").ends_with("&material3d=WA==&material3d1=WQ==")) << Text("西墙");  // by their order
    EXPECT_TRUE(Text("卧室门").ends_with("&framewidth=60&framemat3d=RnI=")) << Text("卧室门");
    EXPECT_FALSE(Text("餐厅门").find("framewidth") != std::string::npos);  // its casing went in 3D
    EXPECT_TRUE(Text("卧室").ends_with("&material3d=Rg==")) << Text("卧室");  // no ring ceiling to drop
    ExpectOneStep();
}

}  // namespace
