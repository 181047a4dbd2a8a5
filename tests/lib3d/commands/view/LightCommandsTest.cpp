// The light commands and the lights dialog on the null driver: outdoor lights sized from the
// window, a lamp's light set and reported for the host's panel, the lamp glow following its
// switch, and the dialog's colour, cone, type, deletion and list rebuild.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/dialogs/CColorSwatch.h"
#include "lib3d/dialogs/CFlatButton.h"
#include "lib3d/dialogs/CLightSettingsDlg.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/models/LightNodes.h"
#include "quvavr/NodeFields.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

class LightCommandsTest : public test::CommandScene {
protected:
    // Goes in two steps, from the owner to its light node and from that node to the entry in the
    // document's light list, so the result is null for an owner without a light. Tests keep the
    // entry and read it again after later commands, which works only as long as those commands
    // edit it in place.
    SceneLight* LightOf(irr::scene::ISceneNode* owner)
    {
        irr::scene::ILightSceneNode* node = FindLightOfNodeChecked(controller.session.document.lights, owner);
        return node ? FindSceneLight(controller.session.document.lights, node) : nullptr;
    }

    // A lamp model at x with a white glowing material, selected, with its light (5051).
    quvavr::MeshNode* AddLamp(float x, const char* name = "\\models\\lamp.3ds")
    {
        quvavr::MeshNode* lamp = AddModel({x, 2, 0}, {x + 1, 3, 1}, name);
        quvavr::NodeMaterials(lamp)[0].EmissiveColor = irr::video::SColor(255, 255, 255, 255);
        // The lamp command takes no node and works on the selection, so the lamp has to be
        // selected first. It stays selected on return, and tests go on with it as the selected
        // node.
        controller.session.SetSelectedNode(lamp);
        EXPECT_TRUE(Run(protocol::CommandLampLight));
        return lamp;
    }

    std::string Posted() const { return controller.session.hostChannel.hostCommandText; }

    // Setting the text of a line edit does not finish the edit; Qt does that when the focus
    // leaves. The event is delivered at once, without a shown window, so its effect can be checked
    // on the next line.
    static void LoseFocus(QLineEdit& edit)
    {
        QFocusEvent event(QEvent::FocusOut);
        QCoreApplication::sendEvent(&edit, &event);
    }
};

TEST_F(LightCommandsTest, OutdoorLightRadiusFromTheOpeningsSize)
{
    // Nothing is selected yet. The command still returns true, and just the message tells that it
    // did nothing.
    EXPECT_TRUE(Run(protocol::CommandWindowLight));
    EXPECT_EQ(LastMessage(), "请先选中窗户或阳台等物体。");

    // The radius of 12 is chosen to differ from the 5 checked at the end, so that value can come
    // only from the outdoor light commands.
    controller.session.document.mainLight =
        AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 20, 0}, MainLightColour, 12.0f, "主光源");
    struct Case {
        const char* name;
        vector3df size;  // scene units: width, height, depth
        float radius;
    };
    // Both radii fit width times height over 20 in scene units: 15 * 15 / 20 = 11.25, and 30 * 24
    // / 20 = 36, which is cut to 20.
    const Case cases[] = {
        {"\\models\\window.3ds", {15, 15, 1}, 11.25f},   // 1500 x 1500 mm
        {"\\models\\balcony.3ds", {30, 24, 1}, 20.0f},  // 3000 x 2400 mm: 36, at most 20
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        quvavr::MeshNode* opening = AddModel({0, 0, 0}, test.size, test.name);
        controller.session.SetSelectedNode(opening);
        EXPECT_TRUE(Run(protocol::CommandWindowLight));
        const SceneLight* light = LightOf(opening);
        ASSERT_NE(light, nullptr);
        EXPECT_FLOAT_EQ(light->record.Radius, test.radius);
        EXPECT_EQ(light->record.Type, 2);
        EXPECT_EQ(light->record.OutSide, 1);
        EXPECT_FLOAT_EQ(light->record.Phi, 3.14159f);
        EXPECT_EQ(light->name, std::string("户外光-") + GetFileBaseName(test.name));
        // With lighting off, the opening's material is drawn without regard to the scene's lights.
        EXPECT_FALSE(quvavr::NodeMaterials(opening)[0].Lighting);
        // A second run on the same opening also returns true, but is answered with a message.
        EXPECT_TRUE(Run(protocol::CommandWindowLight));
        EXPECT_EQ(LastMessage(), "物体已经带光源。");
    }
    EXPECT_FLOAT_EQ(FindSceneLight(controller.session.document.lights, controller.session.document.mainLight)->record.Radius, 5.0f);
}

TEST_F(LightCommandsTest, LampLightSetAndReportedForThePanel)
{
    EXPECT_TRUE(Run(protocol::CommandReportLampLight));
    EXPECT_EQ(LastMessage(), "请先选择照明产品。");

    AddLamp(0);
    EXPECT_TRUE(Run(protocol::CommandSetLampLight, "color=255&intense=50&onoff=1"));  // pure red as a Windows colour
    // Taken once and read after each later command, so the set command has to change this record
    // and not put a new one in its place.
    const SLight& record = LightOf(controller.session.selection.node)->record;
    EXPECT_FLOAT_EQ(record.DiffuseColor.r, 1.0f);
    EXPECT_FLOAT_EQ(record.DiffuseColor.g, 0.0f);
    EXPECT_FLOAT_EQ(record.DiffuseColor.b, 0.0f);
    // Half of 255 cut to a whole number is 127, and 127 / 255 = 0.498. Rounding up to 128 would
    // give 0.502, outside the tolerance.
    EXPECT_NEAR(record.AmbientColor.r, 0.498f, 1e-3f);
    // The radius is a fifth of the intensity: 50 gives 10, and the report multiplies it back to
    // 50.
    EXPECT_FLOAT_EQ(record.Radius, 10.0f);
    EXPECT_EQ(record.Off, 0);
    // The report only reads the light, so it draws no frame.
    EXPECT_EQ(FramesOf(protocol::CommandReportLampLight), 0);
    EXPECT_EQ(Posted(), "command=LightSet&red=255&green=0&blue=0&intense=50&onoff=1");

    // Off only for onoff 0; the panel can switch the light on again.
    EXPECT_TRUE(Run(protocol::CommandSetLampLight, "color=255&intense=50&onoff=0"));
    // The record's flag is the reverse of the panel's: onoff=0 is stored as Off 1.
    EXPECT_EQ(record.Off, 1);
    EXPECT_TRUE(Run(protocol::CommandReportLampLight));
    EXPECT_EQ(Posted(), "command=LightSet&red=255&green=0&blue=0&intense=50&onoff=0");
    EXPECT_TRUE(Run(protocol::CommandSetLampLight, "color=255&intense=50&onoff=1"));
    EXPECT_EQ(record.Off, 0);

    // 9.99 * 5 = 49.95 is reported as 49, so the intensity is cut, not rounded. The separators on
    // both sides of the searched text make sure the whole value is compared.
    LightOf(controller.session.selection.node)->record.Radius = 9.99f;
    EXPECT_TRUE(Run(protocol::CommandReportLampLight));
    EXPECT_NE(Posted().find("&intense=49&"), std::string::npos);
}

TEST_F(LightCommandsTest, LampGlowFollowsTheSwitch)
{
    quvavr::MeshNode* lamp = AddLamp(0);
    // Refers to the lamp's own material, so each check below sees what the last switch left there.
    const quvavr::SMaterial& glow = quvavr::NodeMaterials(lamp)[0];
    EXPECT_TRUE(Run(protocol::CommandSwitchLamp));
    EXPECT_EQ(LightOf(lamp)->record.Off, 1);
    EXPECT_EQ(glow.EmissiveColor, irr::video::SColor(255, 128, 128, 128));
    EXPECT_FALSE(glow.SelfIllumination);
    EXPECT_TRUE(Run(protocol::CommandSwitchLamp));
    // Switching back on does not restore the first glow: it goes from 255 to 128 and then to 254.
    EXPECT_EQ(glow.EmissiveColor, irr::video::SColor(255, 254, 254, 254));
    EXPECT_TRUE(glow.SelfIllumination);
    // A dim material is left as it is.
    quvavr::NodeMaterials(lamp)[0].EmissiveColor = irr::video::SColor(255, 200, 100, 255);
    // This switch turns the light off again, the direction that dimmed the white glow before. Blue
    // is at 255 here, so one full channel is not enough for the glow to be changed.
    EXPECT_TRUE(Run(protocol::CommandSwitchLamp));
    EXPECT_EQ(glow.EmissiveColor, irr::video::SColor(255, 200, 100, 255));
}

TEST_F(LightCommandsTest, DialogDeletionsRebuildTheListWithOwnerNames)
{
    // Starting from no lights makes list row n the light of lamps[n].
    controller.session.document.lights.clear();
    std::vector<quvavr::MeshNode*> lamps;
    for (int i = 1; i <= 5; ++i)
        lamps.push_back(AddLamp(static_cast<float>(3 * i), ("\\models\\lamp" + std::to_string(i) + ".3ds").c_str()));
    // Set after the light was made, so the light keeps its own name, lamp1, while the dialog's
    // list shows the owner's name.
    quvavr::SetNodeText(lamps[0], "PartsName", "吊灯");
    controller.session.SetSelectedNode(lamps[2]);
    std::vector<std::string> listed;
    int opened = -1;
    // The handler is stored now and runs inside the command below, while the dialog is open. What
    // it collects is therefore checked after the command. The dialog's widgets are found by object
    // names that are numbers.
    scripted.AnswerModal([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("1027");
        for (int i = 0; i < list->count(); ++i)
            listed.push_back(list->item(i)->text().toStdString());
        opened = list->currentRow();
        EXPECT_EQ(quvavr::GetNodeSelected(lamps[2]), 1);  // the chosen light's lamp shows selected
        auto* remove = dialog.findChild<QPushButton*>("1011");
        // Row 1 is lamp2. Each deletion rebuilds the list without a current row, so a row has to
        // be chosen again before the next one.
        list->setCurrentRow(1);
        remove->click();
        EXPECT_EQ(list->currentRow(), -1);
        remove->click();  // no selection: nothing
        list->setCurrentRow(1);
        // The rows are now lamp1, lamp3, lamp4 and lamp5, so row 1 removes lamp3.
        remove->click();
        EXPECT_EQ(list->count(), 3);
        return ui::ModalResult::Ok;
    });
    EXPECT_TRUE(Run(protocol::CommandLightSettings));
    EXPECT_EQ(listed, (std::vector<std::string>{"吊灯", "lamp2", "lamp3", "lamp4", "lamp5"}));
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(controller.session.document.lights.size(), 3u);
    std::vector<std::string> names;
    for (const SceneLight& light : controller.session.document.lights)
        names.push_back(light.name);
    EXPECT_EQ(names, (std::vector<std::string>{"lamp1", "lamp4", "lamp5"}));
    // The remaining lights' lamps no longer show selected.
    for (const std::size_t kept : {0u, 3u, 4u})
        EXPECT_EQ(quvavr::GetNodeSelected(lamps[kept]), 0);
}

TEST_F(LightCommandsTest, DialogEditsTheChosenLightLive)
{
    // Leaves the lamp's light as the only one, the case in which deletion asks first.
    controller.session.document.lights.clear();
    quvavr::MeshNode* lamp = AddLamp(0);
    // Stays valid after the dialog closes because the deletion is refused and the entry remains in
    // the list.
    SceneLight& light = *LightOf(lamp);
    // Differs from the type chosen last in the dialog, so the final check can tell whether Cancel
    // brought the old type back.
    light.record.Type = 2;
    // Both answers have to be waiting before the command runs: the colour is taken by the colour
    // button, the No by the delete button.
    scripted.AnswerColorDialog({255, 0, 0});
    scripted.AnswerMessageBox(ui::Answer::No);
    scripted.AnswerModal([&](QDialog& dialog) {
        // Pure red as the light colour: the back colour is its half.
        dialog.findChild<CFlatButton*>("1010")->click();
        EXPECT_FLOAT_EQ(light.record.DiffuseColor.r, 1.0f);
        EXPECT_FLOAT_EQ(light.record.AmbientColor.r, 127.0f / 255.0f);
        EXPECT_EQ(dialog.findChild<CColorSwatch*>("1084")->Color(), 0x7Fu);
        EXPECT_EQ(dialog.findChild<CFlatButton*>("1010")->StateColor(2), 0xFFu);

        // An inner angle at or above the outer one goes just below it.
        auto* inner = dialog.findChild<QLineEdit*>("1025");
        // The outer angle counts as soon as its text is set, with no loss of focus sent for it: 60
        // - 1 gives the 59 expected below.
        dialog.findChild<QLineEdit*>("1026")->setText("60");
        inner->setText("70");
        LoseFocus(*inner);
        EXPECT_EQ(inner->text(), "59");
        // The edits show degrees and the record holds radians: 59 / 57.2958 is about 1.03.
        EXPECT_FLOAT_EQ(light.record.Theta, static_cast<float>(59 / 57.29577951308232));

        // The type chooses which edits apply.
        auto* type = dialog.findChild<QComboBox*>("1009");
        auto* range = dialog.findChild<QLineEdit*>("1024");
        // Qt sends this signal only for a choice by the user, not for an index set by code, so the
        // test emits it itself. The stored type is the index plus one.
        emit type->activated(2);
        EXPECT_EQ(light.record.Type, 3);
        EXPECT_FALSE(range->isEnabled());
        emit type->activated(0);
        EXPECT_TRUE(range->isEnabled());
        EXPECT_FALSE(inner->isEnabled());

        // The only light is deleted only after a Yes.
        dialog.findChild<QPushButton*>("1011")->click();
        EXPECT_EQ(dialog.findChild<QListWidget*>("1027")->count(), 1);
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandLightSettings));
    EXPECT_EQ(LastMessage(), "删除后场景中将没有光源，你确定要删除吗？");
    EXPECT_EQ(controller.session.document.lights.size(), 1u);
    EXPECT_EQ(light.record.Type, 1);  // nothing reverted
}

TEST(CFlatButton, StateColoursAndDoubleClicks)
{
    CFlatButton button;
    // An index that is not accepted returns 3, and an accepted one returns 0.
    EXPECT_EQ(button.SetStateColor(6, 0xFF), 3u);
    EXPECT_EQ(button.SetStateColor(262, 0xFF), 3u);  // the index is taken as one byte: 262 is 6
    EXPECT_EQ(button.SetStateColor(258, 0xFF), 0u);  // and 258 is 2
    EXPECT_EQ(button.SetStateColor(2, 0x0000FF), 0u);
    EXPECT_EQ(button.StateColor(2), 0x0000FFu);

    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPointF at(5, 5);
    // Qt sends the second press of a quick pair as a double click event in place of a press. Both
    // pairs must count, so that fast clicking loses none.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // The held buttons exclude the one just released, hence none on a release.
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
    }
    EXPECT_EQ(clicks, 2);
}

}  // namespace
