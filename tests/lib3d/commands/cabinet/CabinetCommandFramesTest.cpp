// A cabinet command that changes the bay cabinet draws one frame: the one its row ends with, or
// the one it draws itself before a notice, never both.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

#include <functional>

namespace lib3d::test {
namespace {

// Runs a table of commands through the scene controller on one realised cabinet and compares the
// scene counter's frame total before and after each. A case first prepares its selection, any
// dialog answer and the command text. The cabinet is not rebuilt between cases, so every command
// works on what the earlier ones left, and a selection stays until a later case replaces it.
class CabinetCommandFramesTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
        // The cases later set W to 900 and T to 25: both differ from the starting values here and
        // lie between the two numbers that end each text, 800 to 1200 and 9 to 50.
        cabinet->AddVarFromText("W,1000,宽度,800,1200");
        cabinet->AddVarFromText("H,2000,高度");
        cabinet->AddVarFromText("D,600,深度");
        cabinet->AddVarFromText("T,18,板厚,9,50");
        Realise(*cabinet);
        counter = FrameCounterNode::AddTo(Scene());
    }

    std::string Handle(const CCabinetPart& part) { return controller.session.HandleText(part.sceneNode); }
    // Most part commands in the table take this prefixed form; the copy command takes the bare
    // handle.
    std::string NodeOf(const CCabinetPart& part) { return "NodeID=" + Handle(part); }

    void Select(irr::scene::ISceneNode* node)
    {
        controller.session.selection.node = node;
        // The multi-selection is emptied too, since a node left in it can stand in for a missing
        // single selection.
        controller.session.selection.nodes.clear();
    }

    // The first wall in node list order, or null if the list holds none, which would leave the
    // wall case with nothing selected.
    irr::scene::ISceneNode* AWall()
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindWall)
                return node;
        return nullptr;
    }

    FrameCounterNode* counter = nullptr;
};

TEST_F(CabinetCommandFramesTest, EachCommandDrawsOneFrame)
{
    CCabinetPart& side = *body->FindPartByName("左侧板");
    CCabinetPart& shelf = *leftShelf->Child(0);
    struct Case {
        const char* what;
        int id;
        // Called just before its command, not when the table is built, so the handle is read from
        // the part's current scene node and selections do not overwrite one another.
        std::function<std::string()> prepare;  // the selection and the dialogs' answers; the text
    };
    const Case cases[] = {
        {"the wardrobe's board thickness", protocol::CommandSetGroupValue, [&] { return NodeOf(side) + "&Param=T,25"; }},
        {"the wardrobe's width", protocol::CommandSetGroupValue, [&] { return NodeOf(side) + "&Param=W,900"; }},
        {"a board's place", protocol::CommandEditPart, [&] { return NodeOf(shelf) + "&Param=posz,900"; }},
        {"a board's thickness", protocol::CommandEditPart, [&] { return NodeOf(shelf) + "&PanelThick=25&TypeCode=B25"; }},
        {"a part's grain", protocol::CommandEditPartFields, [&] { return NodeOf(shelf) + "&matdir=90"; }},
        {"a part copied beside it", protocol::CommandCopyPart, [&] { return Handle(shelf); }},
        {"a part added beside another", protocol::CommandAddPart, [&] { return NodeOf(shelf) + "&Class=panel"; }},
        {"a part fitted to its space", protocol::CommandFitPartToSpace, [&] { return NodeOf(shelf); }},
        {"a shelf set in its bay", protocol::CommandBoardOffsetInBay,
         [&] {
             Select(rightShelf->Child(0)->sceneNode);
             return std::string("type=1&dis=300");
         }},
        {"a shelf fitted into its bay", protocol::CommandFitToBay,
         [&] {
             Select(leftShelf->Child(0)->sceneNode);
             return std::string();
         }},
        {"the cabinets' brightness", protocol::CommandCabinetBrightness,
         [&] {
             ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Ok; });
             return std::string();
         }},
        {"a wall's materials on the other walls", protocol::CommandCopyMaterials,
         [&] {
             Select(AWall());
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.prepare();
        // Read after the preparation, so that only frames drawn by the command count. The total
        // runs on across cases, hence the difference: 0 means no redraw, 2 a double one.
        const int before = counter->frames;
        EXPECT_TRUE(controller.SceneCommand(c.id, text));
        EXPECT_EQ(counter->frames - before, 1);
    }
    // The brightness case queues the only dialog answer; one left over would mean its dialog never
    // opened, which the frame count alone could not show.
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace lib3d::test
