// F11's insertion point: every entry moves the mesh by the right offset (the centre entries by
// the box centre, so a box away from the origin ends centred), and Cancel moves nothing.
#include "InputScene.h"
#include "lib3d/frame/input/InsertionPoint.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/ui/ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>

#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

TEST(InsertionPointFor, OffsetsAndMessagesForEveryEntry)
{
    // A box away from the origin: half its size is not its centre.
    const irr::core::aabbox3df box({2, 1, 4}, {6, 3, 10});
    struct Case {
        const char* text;
        vector3df offset;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"底部", {0, -1, 0}, "物体插入点已设置到底部。"},
        {"顶部", {0, -3, 0}, "物体插入点已设置到顶部。"},
        {"中心", {-4, -2, -7}, "物体插入点已设置到中心。"},
        {"中心背部", {0, -2, -4}, "物体插入点已设置到中心背部。"},
        {"中心前部", {0, -2, -10}, "物体插入点已设置到中心前部。"},
        {"150", {0, -1.5f, 0}, "物体插入点已移动150毫米。"},
        {"-20.5", {0, 0.205f, 0}, "物体插入点已移动-20.5毫米。"},
        {"abc", {0, 0, 0}, "物体插入点已移动abc毫米。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InsertionPointMove move = InsertionPointFor(box, c.text);
        EXPECT_TRUE(move.offset.equals(c.offset)) << move.offset.X << "," << move.offset.Y << "," << move.offset.Z;
        EXPECT_EQ(move.message, c.message);
    }
}

class InsertionPointKeyTest : public test::InputScene {
protected:
    ui::ScriptedUi scripted;
};

TEST_F(InsertionPointKeyTest, EnteredTextMovesTheSelectedMesh)
{
    quvavr::MeshNode* box = AddModel({2, 1, 4}, {6, 3, 10});
    Tap(irr::KEY_F11);  // nothing selected: no dialog
    EXPECT_TRUE(scripted.Records().empty());

    controller.session.SetSelectedNode(box);
    QString shownDefault;
    scripted.AnswerModal([&shownDefault](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("1095");
        shownDefault = edit->text();
        edit->setText("中心");
        return ui::ModalResult::Ok;
    });
    Tap(irr::KEY_F11);
    EXPECT_EQ(shownDefault, "0");
    EXPECT_TRUE(box->getBoundingBox().MinEdge.equals({-2, -1, -3}));
    EXPECT_TRUE(box->getBoundingBox().MaxEdge.equals({2, 1, 3}));
    ASSERT_EQ(scripted.Records().size(), 2u);
    EXPECT_EQ(scripted.Records()[0].dialogTitle, "输入偏移尺寸");
    EXPECT_EQ(scripted.Records()[1].message.text, "物体插入点已设置到中心。");
    EXPECT_EQ(scripted.Records()[1].message.caption, "软件提示");

    scripted.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    Tap(irr::KEY_F11);
    EXPECT_TRUE(box->getBoundingBox().MinEdge.equals({-2, -1, -3}));
    EXPECT_EQ(scripted.Records().size(), 3u);

    quvavr::SetNodeKind(box, NodeKindFloor);  // a floor has no insertion point
    Tap(irr::KEY_F11);
    EXPECT_EQ(scripted.Records().size(), 3u);
}

}  // namespace
