// Reports from the undo list: the deleted plan names in record order, as the plan is told
// them, and Transform entries.
#include "lib3d/scene/reports/DeletedNodesReport.h"

#include "tests/support/ControllerScene.h"

namespace lib3d::test {
namespace {

using DeletedNodesReportTest = ControllerScene;

TEST_F(DeletedNodesReportTest, NamesOfDeletionsOldestFirst)
{
    EXPECT_EQ(ReportDeletedNodes(DeletedPlanNames(controller.session.undo.texts)), "command=AllDelData&namelist=");
    controller.session.undo.texts = {
        "command=Transform&handle=3&qv2dname=moved",
        "command=Delete&qv2dname=椅1&NodeID=4",
        "command=Delete&NodeID=5",  // a node the plan does not know
        "command=DeleteObjs&ObjDatas=filename=a,qv2dname=桌1!filename=b!filename=c,qv2dname=桌2",
        // A deleted wardrobe's models travel with "&" as "$", their own values keep ",".
        "command=DeleteObjs&ObjDatas=filename=d$smaterial=1,2$qv2dname=椅2",
        "command=DeleteCompose&qv2dname=柜1",
    };
    EXPECT_EQ(ReportDeletedNodes(DeletedPlanNames(controller.session.undo.texts)), "command=AllDelData&namelist=椅1,桌1,桌2,椅2,柜1,");
}

TEST_F(DeletedNodesReportTest, TransformOfTheNodeOnly)
{
    quvavr::MeshNode* node = AddBox();
    quvavr::MeshNode* other = AddBox();
    const std::string id = std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    EXPECT_FALSE(HasUndoTransform(controller.session.undo.texts, controller.Engine(), node));
    controller.session.undo.texts = {"command=Delete&handle=" + id, "command=Transform&handle=" + id};
    EXPECT_TRUE(HasUndoTransform(controller.session.undo.texts, controller.Engine(), node));
    EXPECT_FALSE(HasUndoTransform(controller.session.undo.texts, controller.Engine(), other));
    EXPECT_FALSE(HasUndoTransform(controller.session.undo.texts, controller.Engine(), nullptr));
}

}  // namespace
}  // namespace lib3d::test
