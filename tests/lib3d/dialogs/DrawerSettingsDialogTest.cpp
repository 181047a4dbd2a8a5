// The drawer settings dialog under Qt's offscreen platform, over the built-in rails of a program
// folder without a fittings file: the rail fitting the caller's length is preselected, a kind
// change refills the list once, OK leaves the chosen rail in `CurrentDrawerRail`, a fixed-height
// drawer refuses the adaptive height, and the count keeps to 1 to 50.
#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

class DrawerSettingsDialogTest : public testing::Test {
protected:
    void SetUp() override { DrawerRails() = {}; }
    void TearDown() override { DrawerRails() = {}; }

    // Runs the dialog; `act` plays the user and answers how it closed.
    ui::ModalResult Run(CDrawerSettingsDlg& dialog, std::function<ui::ModalResult(QDialog&)> act)
    {
        scripted.AnswerModal(std::move(act));
        return dialog.DoModal();
    }

    static QComboBox& Rails(QDialog& shown) { return *shown.findChild<QComboBox*>("1142"); }
    static QRadioButton& Radio(QDialog& shown, const char* id) { return *shown.findChild<QRadioButton*>(id); }
    static ui::ModalResult ClickOk(QDialog& shown)
    {
        shown.findChild<QPushButton*>("1")->click();
        return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : scripted.Records())
            if (record.kind == ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    tests::support::TempProgramFolder folder;
    ui::ScriptedUi scripted;
};

TEST_F(DrawerSettingsDialogTest, BuiltInRailsAreListedAndTheFittingOneSelected)
{
    struct Case {
        double length;
        int selected;
    };
    for (const Case c : {Case{400, 3}, {420, 3}, {450, 4}, {250, 0}, {200, -1}}) {
        SCOPED_TRACE(c.length);
        CDrawerSettingsDlg dialog;
        dialog.railLength = c.length;
        QStringList labels;
        int selected = -2;
        bool newDrawerShown = false;
        Run(dialog, [&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "抽屉设置");
            for (int i = 0; i < Rails(shown).count(); ++i)
                labels << Rails(shown).itemText(i);
            selected = Rails(shown).currentIndex();
            newDrawerShown = Radio(shown, "1139").isChecked() && Radio(shown, "1102").isChecked() &&
                             Radio(shown, "1108").isChecked() && Radio(shown, "1109").isChecked() &&
                             Radio(shown, "1114").isChecked() && Radio(shown, "1117").isChecked() &&
                             shown.findChild<QLineEdit*>("1101")->isVisibleTo(&shown);
            return ui::ModalResult::Cancel;
        });
        EXPECT_EQ(labels, QStringList({"三节导轨250mm", "三节导轨300mm", "三节导轨350mm", "三节导轨400mm",
                                       "三节导轨450mm"}));
        EXPECT_EQ(selected, c.selected);
        EXPECT_TRUE(newDrawerShown);
    }
}

TEST_F(DrawerSettingsDialogTest, OkHandsBackCoversCountAndTheChosenRail)
{
    CDrawerSettingsDlg dialog;
    dialog.railLength = 360;
    int refills = 0;
    EXPECT_EQ(Run(dialog,
                  [&](QDialog& shown) {
                      QObject::connect(&Rails(shown), &QComboBox::currentIndexChanged, &shown, [&refills](int index) {
                          refills += index == -1;  // a clear empties the list first
                      });
                      Radio(shown, "1110").click();
                      Radio(shown, "1112").click();
                      Radio(shown, "1116").click();
                      Radio(shown, "1118").click();
                      Radio(shown, "1140").click();
                      Radio(shown, "1140").click();
                      Radio(shown, "1104").click();
                      shown.findChild<QLineEdit*>("1101")->setText("2");
                      return ClickOk(shown);
                  }),
              ui::ModalResult::Ok);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(dialog.upperCover, DrawerFullOverlay);
    EXPECT_EQ(dialog.lowerCover, DrawerHalfOverlay);
    EXPECT_EQ(dialog.leftCover, DrawerFullOverlay);
    EXPECT_EQ(dialog.rightCover, DrawerHalfOverlay);
    EXPECT_EQ(dialog.railType, 2);
    EXPECT_EQ(dialog.heightMode, 1);
    EXPECT_EQ(dialog.count, 2);
    const DrawerRail& rail = DrawerRails().CurrentDrawerRail;
    EXPECT_EQ(rail.name, "托底导轨350mm");
    EXPECT_EQ(rail.type, 2);
    EXPECT_EQ(rail.length, 350);
    EXPECT_EQ(rail.width, 5.5);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawerSettingsDialogTest, EditingShowsTheDrawersCoversAndBottomRail)
{
    CDrawerSettingsDlg dialog;
    dialog.editing = true;
    dialog.railType = 2;
    dialog.railLength = 330;
    dialog.upperCover = DrawerFullOverlay;
    dialog.rightCover = DrawerHalfOverlay;
    dialog.count = 7;
    Run(dialog, [&](QDialog& shown) {
        EXPECT_TRUE(Radio(shown, "1140").isChecked());
        EXPECT_EQ(Rails(shown).currentText(), "托底导轨300mm");
        EXPECT_TRUE(Radio(shown, "1110").isChecked());
        EXPECT_TRUE(Radio(shown, "1109").isChecked());
        EXPECT_TRUE(Radio(shown, "1118").isChecked());
        EXPECT_FALSE(Radio(shown, "1102").isChecked() || Radio(shown, "1104").isChecked());
        EXPECT_FALSE(shown.findChild<QLineEdit*>("1101")->isVisibleTo(&shown));
        return ClickOk(shown);
    });
    EXPECT_EQ(dialog.count, 7);
    EXPECT_EQ(DrawerRails().CurrentDrawerRail.length, 300);
}

TEST_F(DrawerSettingsDialogTest, FixedHeightAndCountOutOfRangeAreRefused)
{
    CDrawerSettingsDlg dialog;
    dialog.adaptiveAllowed = false;
    bool keptFixed = false;
    std::vector<bool> closed;
    EXPECT_EQ(Run(dialog,
                  [&](QDialog& shown) {
                      Radio(shown, "1104").click();
                      keptFixed = Radio(shown, "1102").isChecked() && !Radio(shown, "1104").isChecked();
                      auto* edit = shown.findChild<QLineEdit*>("1101");
                      for (const char* text : {"0", "51", "50"}) {
                          edit->setText(text);
                          closed.push_back(ClickOk(shown) == ui::ModalResult::Ok);
                      }
                      return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
                  }),
              ui::ModalResult::Ok);
    EXPECT_TRUE(keptFixed);
    EXPECT_EQ(dialog.heightMode, 0);
    EXPECT_EQ(closed, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialog.count, 50);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "quva3d:当前抽屉为固定高度。");
    EXPECT_NE(messages[1].find("1"), std::string::npos);
    EXPECT_NE(messages[1].find("50"), std::string::npos);
}

}  // namespace
