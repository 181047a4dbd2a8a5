// The plan data report: head, one record per reported node in list order, wall pieces and
// structure left out unless they carry a plan name.
#include "lib3d/commands/reports/PlanDataReport.h"

#include "lib3d/frame/SceneLibrary.h"
#include "tests/support/ControllerScene.h"

#include <string>

namespace lib3d::test {
namespace {

// Compares the plan data text with whole expected strings, so the order of keys and the separators
// count as well as the values. AddNode puts a box in the session's node list, which the report
// follows in order. Id gives the handle number that records without a plan name carry, and
// Placement holds the geometry keys those boxes share. The last test calls the per-node predicate
// directly on boxes it never adds to the node list.
class PlanDataReportTest : public ControllerScene {
protected:
    // A listed box of 1 x 2 x 3 scene units (x, y, z) at (1, 0.5, 2), turned 90 degrees.
    quvavr::MeshNode* AddNode(const char* name, int kind)
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 2, 3});
        node->setName(name);
        quvavr::SetNodeKind(node, kind);
        node->setPosition({1.0f, 0.5f, 2.0f});
        node->setRotation({0.0f, 90.0f, 0.0f});
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // Handles are assigned at run time, so expected strings must ask the engine for the number.
    std::string Id(irr::scene::ISceneNode* node) const
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // Plan x is scene x negated and times 5, plan y is scene z times 5, and heights go by 100: (1,
    // 0.5, 2) becomes -5, 10 and 50. The size 1 x 2 x 3 becomes width 5, length 15 and height 200,
    // and the turn changes sign.
    static constexpr const char* Placement =
        "&xpos=-5.000000&ypos=10.000000&zpos=50.000000&rot=-90.000000&width=5.000000&length=15.000000"
        "&height=200.000000";
};

TEST_F(PlanDataReportTest, EmptySceneIsTheHeadAlone)
{
    EXPECT_EQ(ReportAllQv2Data(controller.session, ModuleFolder), "command=AllQv2Data&!");
}

TEST_F(PlanDataReportTest, RecordsInListOrder)
{
    quvavr::MeshNode* named = AddNode("wallbt.3ds", 3);
    // A plan name replaces both the file name and the NodeID, and it lets a wall piece of kind 3
    // into the report.
    quvavr::SetNodeText(named, "Qv2dName", "墙1");
    quvavr::SetNodeText(named, "VemoNum", "V7");
    quvavr::MeshNode* door = AddNode("\\doors\\门.3ds", 4);
    // The "&" inside Info must come out as ",", otherwise Price would read as a key of the record
    // itself.
    quvavr::SetNodeText(door, "Info", "Name=门&Price=12");
    quvavr::SetNodeFlip(door, 1);
    quvavr::MeshNode* module = AddNode("m.3ds", 8);
    quvavr::SetNodeText(module, "Info", "a=1");
    AddNode("wallbt.3ds", 0);   // a wall piece without a plan name
    AddNode("light", 5);        // not a reportable kind
    AddWall(5.0f);              // structure

    EXPECT_EQ(ReportAllQv2Data(controller.session, ModuleFolder),
              std::string("command=AllQv2Data&!") +
                  "qv2dname=墙1&VemoNum=V7" + Placement + "!" +
                  "filename=\\doors\\门.3ds&NodeID=" + Id(door) + "&info=Name=门,Price=12" + Placement + "&flip=1!" +
                  "filename=m.3ds&NodeID=" + Id(module) + "&info=a=1&NodeType=VombObj" + Placement + "!");
}

TEST_F(PlanDataReportTest, NodeGroupsNamedAheadAndMarkedOnTheirNodes)
{
    quvavr::MeshNode* chair = AddNode("chair.3ds", 0);
    quvavr::MeshNode* table = AddNode("table.3ds", 0);
    quvavr::MeshNode* lamp = AddNode("lamp.3ds", 0);
    for (const char* name : {"餐厅组", "空组"})
        controller.session.document.nodeGroupList.push_back(NewNodeGroup(name));
    // The groupid is the index in nodeGroupList, and ghead goes to the group's first node, not to
    // the first one listed. The chair's record therefore still comes first, without ghead.
    controller.session.document.nodeGroupList[0]->nodes = {table, chair};  // the table heads the group

    EXPECT_EQ(ReportAllQv2Data(controller.session, ModuleFolder),
              std::string("command=AllQv2Data&!GroupArray=餐厅组,空组!") +
                  "filename=chair.3ds&NodeID=" + Id(chair) + Placement + "&groupid=0!" +
                  "filename=table.3ds&NodeID=" + Id(table) + Placement + "&groupid=0&ghead=1!" +
                  "filename=lamp.3ds&NodeID=" + Id(lamp) + Placement + "!");
}

TEST_F(PlanDataReportTest, ReportableKindsAndWallPieces)
{
    struct Case {
        const char* name;
        int kind;
        int id;
        bool reportable;
    };
    // Kinds 0, 4 and 8 pass unless the name marks a wall piece. "walltop" is refused with id -1
    // but accepted with id 5, while the wallbt and wallside names are refused even with id 1, also
    // behind a folder or with kind 4.
    const Case cases[] = {
        {"chair.3ds", 0, 1, true},      {"door.3ds", 4, 1, true},       {"module.3ds", 8, 1, true},
        {"floor", 1, 1, false},         {"wall", 3, 1, false},          {"camera", 9, 1, false},
        {"walltop", 0, -1, false},      {"walltop", 0, 5, true},        {"x\\wallbt.3ds", 0, 1, false},
        {"wallside.3ds", 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quvavr::MeshNode* node = AddBox();
        node->setName(c.name);
        node->setID(c.id);
        quvavr::SetNodeKind(node, c.kind);
        EXPECT_EQ(IsPlanReportable(*node), c.reportable);
    }
}

}  // namespace
}  // namespace lib3d::test
