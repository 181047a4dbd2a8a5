// The 定制 menu's size and parameter items on the X server with the built 3D library: a wardrobe
// 1800 wide on a wall of the bundled flat, its doors taken off, picked and made 2400 wide with "柜体尺寸..." (the view
// changes where it grew); "柜体参数..." shows its variables, refuses a width beyond the template's
// Max and takes a new plinth height; the design's backup opened in a fresh process keeps both.
// Pictures are saved in the build tree.
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/WardrobeDialog.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::DifferingCells;
using tests::support::PumpEvents;

// The value of the variable in the first saved composition file of a scene text ("" when none).
std::string SavedVariable(const std::string& sceneText, const std::string& nick)
{
    const std::size_t at = sceneText.find("name=ComposeGroup");
    if (at == std::string::npos)
        return {};
    const std::string record = sceneText.substr(at, sceneText.find('!', at) - at);
    const std::string xml = test::DesignerX11Fixture::ReadText(GetKeyValue("XmlFile", record));
    const std::size_t var = xml.find("NickName=\"" + nick + "\"");
    const std::size_t value = var == std::string::npos ? var : xml.find("Value=\"", var);
    if (value == std::string::npos)
        return {};
    return xml.substr(value + 7, xml.find('"', value + 7) - value - 7);
}

class CabinetParamsX11 : public test::DesignerX11Fixture {
protected:
    // The view from the initial camera, saved as a picture under the temp folder.
    [[nodiscard]] QImage View(const std::string& name)
    {
        form->Send3dCommand(protocol::CommandInitialView, "");
        return TempView(name);
    }

    // The panel's value cell of a symbol (the first row of it), or null.
    QTableWidgetItem* ValueCell(std::string_view symbol)
    {
        QTableWidget* grid = form->FormCabinetParams ? form->FormCabinetParams->GridParams : nullptr;
        for (int row = 0; grid && row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text().toStdString() == symbol)
                return grid->item(row, 2);
        return nullptr;
    }

    // A value typed into the panel; what the library told the user meanwhile.
    std::string TypeValue(std::string_view symbol, const char* value)
    {
        QTableWidgetItem* cell = ValueCell(symbol);
        EXPECT_NE(cell, nullptr) << symbol;
        if (!cell)
            return {};
        return ToldWhile([cell, value] {
            cell->setText(QString::fromLatin1(value));
            PumpEvents(400);
        });
    }
};

TEST_F(CabinetParamsX11, TheSizeDialogAndTheParameterPanelShowTheirFields)
{
    CabinetSizeDialog dialog("ObjName=整体衣柜&width=1800&length=600&height=2400&NodeID=5&ThickNess=25", "", form.get());
    dialog.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(dialog));
    EXPECT_EQ(dialog.EditWidth->value(), 1800);
    EXPECT_EQ(dialog.EditDepth->value(), 600);
    EXPECT_EQ(dialog.EditThickNess->value(), 25);
    EXPECT_TRUE(dialog.grab().save(Artifact("cabinet-size-dialog.png")));
    dialog.close();

    CabinetParamPanel panel(form.get());
    panel.ShowReport("command=RefGroup&NodeID=5&Params=W,宽度,1800,,,;H,高度,2400,,,&GroupData=GoodsType=抽屉"
                     "$objectname=抽屉$size=473,500,300");
    ASSERT_TRUE(tests::support::PumpUntilExposed(panel));
    EXPECT_EQ(panel.GridParams->rowCount(), 5);
    EXPECT_TRUE(panel.grab().save(Artifact("cabinet-param-panel.png")));
}

TEST_F(CabinetParamsX11, AWardrobeResizedAndItsVariablesChangedStaySoInAFreshProcess)
{
    ShowFlatIn3d();
    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
        dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("两门衣柜")));
        dialog.EditWidth->setValue(1800);
        dialog.ComboPosType->setCurrentIndex(0);
        return platform::ui::ModalResult::Ok;
    });
    Trigger("NCabinetWardrobe");

    // The sliding doors cover the body: they go first, as a user clears the view. Then the
    // wardrobe picked by its body, and made 2400 wide from the dialog that shows its sizes.
    for (int door = 0; door < 2; ++door) {
        ASSERT_FALSE(PickNode(KindIs("移门")).text.empty()) << "no door picked";
        form->Send3dCommand(protocol::CommandDeleteSelection, "");
        PumpEvents(100);
    }
    const std::string wardrobe = PickNode([](const std::string& selected) {
                                     return GetKeyValue("ClassName", selected) == "ComposeGroup"
                                            && GetKeyValue("width", selected) == "1800";
                                 }).text;
    ASSERT_FALSE(wardrobe.empty()) << "no wardrobe picked";
    const QImage before = View("cabinet-params-before.png");
    ASSERT_FALSE(before.isNull());
    int shownWidth = 0;
    AnswerCabinetSize([&shownWidth](CabinetSizeDialog& dialog) {
        shownWidth = dialog.EditWidth->value();
        dialog.EditWidth->setValue(2400);
    });
    Trigger("NCabinetSize");
    EXPECT_EQ(shownWidth, 1800);
    const QImage wider = View("cabinet-params-wider.png");
    ASSERT_FALSE(wider.isNull());
    EXPECT_TRUE(before.save(Artifact("cabinet-params-before.png")));
    EXPECT_TRUE(wider.save(Artifact("cabinet-params-wider.png")));
    EXPECT_GE(DifferingCells(before, wider), 1) << "the wardrobe did not grow";

    // Its variables in the panel: a width beyond the template's Max is refused and stays.
    form->FormToolBtn->SelectionText = wardrobe;
    Trigger("NCabinetParams");
    ASSERT_NE(form->FormCabinetParams, nullptr);
    ASSERT_TRUE(form->FormCabinetParams->isVisible());
    ASSERT_NE(ValueCell("W"), nullptr);
    EXPECT_EQ(ValueCell("W")->text(), QStringLiteral("2400"));
    ASSERT_NE(ValueCell("TJ"), nullptr);
    EXPECT_TRUE(form->FormCabinetParams->grab().save(Artifact("cabinet-params-panel.png")));
    const std::string told = TypeValue("W", "2500");
    EXPECT_NE(told.find("值超出最大值2400"), std::string::npos) << told;
    ASSERT_NE(ValueCell("W"), nullptr);
    EXPECT_EQ(ValueCell("W")->text(), QStringLiteral("2400"));
    EXPECT_EQ(TypeValue("TJ", "100"), "");
    ASSERT_NE(ValueCell("TJ"), nullptr);
    EXPECT_EQ(ValueCell("TJ")->text(), QStringLiteral("100"));
    EXPECT_TRUE(form->FormCabinetParams->grab().save(Artifact("cabinet-params-panel-changed.png")));

    const std::string saved = std::string(PROGRAM_FOLDER) + "/temp/cabinet-params.qv3d";
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, saved);
    const std::string text = ReadText(saved);
    EXPECT_EQ(SavedVariable(text, "W"), "2400");
    EXPECT_EQ(SavedVariable(text, "TJ"), "100");

    // The fresh process: this test program again, opening the design's backup.
    form->WriteAutoBackup();
    const std::string resaved = TempPath("cabinet-params-reopened.qv3d");
    const std::string picture = TempPath("cabinet-params-reopened.png");
    ReopenInFreshProcess(BackupDesign(), {resaved, picture, ""});
    const std::string again = ReadText(resaved);
    EXPECT_EQ(SavedVariable(again, "W"), "2400");
    EXPECT_EQ(SavedVariable(again, "TJ"), "100");
    const QImage reopened(QString::fromStdString(picture));
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened.save(Artifact("cabinet-params-reopened.png")));
}

}  // namespace
}  // namespace designer
