// The moulding commands on a cornice of the null-driver room: 5219 takes a new section (from
// "\sects\" when its own path is missing) and size, only the width on a casing, nothing on a
// plain model; 5223 takes the settings dialog's sides and size, and never reads its text.
#include "tests/support/CabinetRoom.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// These tests drive the two moulding commands through the controller and judge them by the
// "ObjData" text on one cornice node. The set-up builds the room, has a ceiling surrounded with a
// cornice and keeps the resulting crown line node. Each test then sends command text, built with
// that node's handle or relying on the selection, and reads single keys back from the node. Since
// the tests rewrite the node's text and kind between steps, they first keep a copy of the text to
// restore or compare.
class LoftCommandsTest : public tests::support::CabinetRoom {
protected:
    void SetUp() override
    {
        CabinetRoom::SetUp();
        BuildPlan();
        // The command text below names no surface, so the ceiling is passed through the selection.
        for (irr::scene::ISceneNode* node : controller.session.document.structureList)
            if (quvavr::GetNodeKind(node) == NodeKindCeiling)
                controller.session.selection.node = node;
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandSurroundCeiling, "topline=1"));
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindCrownLine)
                cornice = node;
        ASSERT_NE(cornice, nullptr);
        // The settings test first expects a refusal with nothing selected, so the ceiling must not
        // stay selected.
        controller.session.selection.node = nullptr;
    }

    // Reads the node's text afresh on each call, so it shows the state after the latest command.
    std::string Key(std::string_view key) { return GetRecordValue(key, quvavr::GetNodeText(cornice, "ObjData")); }

    std::string Section(std::string_view rest) { return "NodeID=" + controller.session.HandleText(cornice) + "&" + std::string(rest); }

    irr::scene::ISceneNode* cornice = nullptr;
};

TEST_F(LoftCommandsTest, NewSectionBySizeAndKind)
{
    struct Case {
        int kind;
        const char* width;
        const char* height;
    };
    // The sizes are stored in hundredths: 50 becomes 0.5 and 30 becomes 0.3. A "1" is the value
    // the cornice already had.
    const Case cases[] = {
        {NodeKindCrownLine, "0.5", "0.3"},
        // A casing's height follows its part.
        {NodeKindDoorCasing, "0.5", "1"},
        {NodeKindModel, "1", "1"},
    };
    const std::string before = quvavr::GetNodeText(cornice, "ObjData");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One node plays all three kinds, so its text is put back first; otherwise the 0.5 of the
        // crown line would still stand in the plain model's case.
        quvavr::SetNodeText(cornice, "ObjData", before);
        quvavr::SetNodeKind(cornice, c.kind);
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandLoftSection,
                                              Section("SectFile=C:\\其他\\frame.xml&SectWidth=50&SectHeight=30")));
        EXPECT_EQ(Key("SectWidth"), c.width);
        EXPECT_EQ(Key("SectHeight"), c.height);
        if (c.kind == NodeKindModel)
            EXPECT_EQ(quvavr::GetNodeText(cornice, "ObjData"), before);
        else
            EXPECT_TRUE(Key("SectFile").ends_with("\\sects\\frame.xml")) << Key("SectFile");
    }
    // Back to a kind that does take sections, so that the missing file is the one reason for the
    // text staying the same.
    quvavr::SetNodeKind(cornice, NodeKindCrownLine);
    quvavr::SetNodeText(cornice, "ObjData", before);
    // A section nowhere changes nothing; no node refuses.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandLoftSection, Section("SectFile=\\nowhere.xml&SectWidth=50")));
    EXPECT_EQ(quvavr::GetNodeText(cornice, "ObjData"), before);
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandLoftSection, "SectFile=\\sects\\frame.xml&SectWidth=50"));
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandLoftSection, "NodeID=999999&SectFile=\\sects\\frame.xml"));
}

TEST_F(LoftCommandsTest, SettingsTakeTheDialogsSidesAndSize)
{
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandLoftSettings, ""));

    // The settings command finds its node through the selection's node list, not through a NodeID
    // in the text.
    controller.session.selection.nodes = {cornice};
    const std::string before = quvavr::GetNodeText(cornice, "ObjData");
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    // A cancelled dialog still counts as a handled command; only the text shows that nothing was
    // taken.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandLoftSettings, ""));
    EXPECT_EQ(quvavr::GetNodeText(cornice, "ObjData"), before);

    ui.AnswerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "放样设置");
        d.findChild<QLineEdit*>("1126")->setText("120");
        d.findChild<QLineEdit*>("1127")->setText("45");
        d.findChild<QRadioButton*>("1123")->click();
        d.findChild<QRadioButton*>("1124")->click();
        d.findChild<QPushButton*>("1")->click();
        // The answer follows the dialog's own result, so a button that failed to accept it would
        // show up as a cancel.
        return d.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    });
    // The text names another section: it is not read.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandLoftSettings, "SectFile=\\nowhere.xml&SectWidth=1"));
    // 120 and 45 from the dialog are stored as 1.2 and 0.45, again in hundredths.
    EXPECT_EQ(Key("SectWidth"), "1.2");
    EXPECT_EQ(Key("SectHeight"), "0.45");
    EXPECT_EQ(Key("Xside"), "-1");
    EXPECT_EQ(Key("Yside"), "-1");
    // No answer is left over, so both commands really opened their dialog.
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // A node without its description refuses before any dialog.
    quvavr::SetNodeText(cornice, "ObjData", "");
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandLoftSettings, ""));
}

}  // namespace
}  // namespace lib3d::test
