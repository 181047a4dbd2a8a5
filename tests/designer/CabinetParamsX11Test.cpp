// The 定制 menu's size and parameter items on the X server with the built 3D library: a wardrobe
// 1800 wide on a wall of the bundled flat, its doors taken off, picked and made 2400 wide with "柜体尺寸..." (the view
// changes where it grew); "柜体参数..." shows its variables, refuses a width beyond the template's
// Max and takes a new plinth height; the design's backup opened in a fresh process keeps both.
// Pictures are saved in the build tree.
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/Umain.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include "tests/support/Artifact.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::PumpEvents;

// The mean colours of an 8 x 6 grid of the picture.
std::vector<QRgb> GridMeans(const QImage& frame)
{
    std::vector<QRgb> means;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 8; ++column) {
            const QImage cell = frame.copy(column * frame.width() / 8, row * frame.height() / 6, frame.width() / 8,
                                           frame.height() / 6);
            long long r = 0, g = 0, b = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    r += qRed(cell.pixel(x, y));
                    g += qGreen(cell.pixel(x, y));
                    b += qBlue(cell.pixel(x, y));
                }
            const long long n = std::max(1LL, static_cast<long long>(cell.width()) * cell.height());
            means.push_back(qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
        }
    return means;
}

int ChangedCells(const QImage& a, const QImage& b)
{
    const std::vector<QRgb> first = GridMeans(a);
    const std::vector<QRgb> second = GridMeans(b);
    int changed = 0;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        changed += std::abs(qRed(first[i]) - qRed(second[i])) + std::abs(qGreen(first[i]) - qGreen(second[i])) +
                           std::abs(qBlue(first[i]) - qBlue(second[i])) > 24
                       ? 1
                       : 0;
    return changed;
}

// The value of the variable in the first saved composition file of a scene text ("" when none).
std::string SavedVariable(const std::string& sceneText, const std::string& nick)
{
    const std::size_t at = sceneText.find("name=ComposeGroup");
    if (at == std::string::npos)
        return {};
    const std::string record = sceneText.substr(at, sceneText.find('!', at) - at);
    const std::string xml = platform::fs::ReadFile(GetKeyValue("XmlFile", record)).value_or(std::string());
    const std::size_t var = xml.find("NickName=\"" + nick + "\"");
    const std::size_t value = var == std::string::npos ? var : xml.find("Value=\"", var);
    if (value == std::string::npos)
        return {};
    return xml.substr(value + 7, xml.find('"', value + 7) - value - 7);
}

class CabinetParamsX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        previousFolder = platform::fs::GetProgramFolder();
        platform::fs::SetProgramFolder(PROGRAM_FOLDER);
        CustomerId = "local";
        form = std::make_unique<TFormMain>();
        form->CreateForms();
        form->resize(1200, 820);
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(tests::support::PumpUntilExposed(*form));
    }
    void TearDown() override
    {
        if (!form)
            return;
        form.reset();
        platform::fs::SetProgramFolder(previousFolder);
    }

    void ShowFlatIn3d()
    {
        const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        form->SButtonBuilding->click();
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::ImportQvd, *flat);
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::All3d, "1");
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        PumpEvents(500);
    }

    // A click at the point of the view; the selection text it gives ("" for nothing).
    std::string ClickAt(QWidget& view, QPointF point)
    {
        form->FormToolBtn->SelectionText.clear();
        QMouseEvent press(QEvent::MouseButtonPress, point, view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view.mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QApplication::sendEvent(&view, &release);
        PumpEvents(20);
        return form->FormToolBtn->SelectionText;
    }

    // Clicks over the view until the selection is one the test wants; its text, or "".
    std::string Pick(const std::function<bool(const std::string& selected)>& wanted)
    {
        QWidget* view = QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow));
        if (!view)
            return {};
        for (int y = view->height() / 5; y < view->height() * 9 / 10; y += 30)
            for (int x = 20; x < view->width() - 20; x += 40) {
                const std::string selected = ClickAt(*view, QPointF(x, y));
                if (!GetKeyValue("NodeID", selected).empty() && wanted(selected))
                    return selected;
            }
        return {};
    }

    void Trigger(const char* name)
    {
        QAction* item = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        PumpEvents(300);
    }

    [[nodiscard]] QImage View(const std::string& name)
    {
        form->FormToolBtn->hide();
        form->Send3dCommand(4213, "");
        PumpEvents(200);
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name;
        form->Send3dCommand(lib3d::CommandViewPictureFile, path);
        return QImage(QString::fromStdString(path));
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
        qputenv(platform::ui::RecordUiVariable, "1");
        testing::internal::CaptureStderr();
        cell->setText(QString::fromLatin1(value));
        PumpEvents(400);
        const std::string told = testing::internal::GetCapturedStderr();
        qunsetenv(platform::ui::RecordUiVariable);
        return told;
    }

    platform::ui::ScriptedUi ui;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(CabinetParamsX11, TheSizeDialogAndTheParameterPanelShowTheirFields)
{
    CabinetSizeDialog dialog("ObjName=整体衣柜&width=1800&length=600&height=2400&NodeID=5&ThickNess=25", form.get());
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
    const std::string wall = Pick([](const std::string& selected) {
        return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
    });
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
        ASSERT_FALSE(Pick([](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "移门"; })
                         .empty())
            << "no door picked";
        form->Send3dCommand(lib3d::CommandDeleteSelection, "");
        PumpEvents(100);
    }
    const std::string wardrobe = Pick([](const std::string& selected) {
        return GetKeyValue("ClassName", selected) == "ComposeGroup" && GetKeyValue("width", selected) == "1800";
    });
    ASSERT_FALSE(wardrobe.empty()) << "no wardrobe picked";
    const QImage before = View("cabinet-params-before.png");
    ASSERT_FALSE(before.isNull());
    int shownWidth = 0;
    ui.AnswerModal([&shownWidth](QDialog& shown) {
        auto& dialog = dynamic_cast<CabinetSizeDialog&>(shown);
        shownWidth = dialog.EditWidth->value();
        dialog.EditWidth->setValue(2400);
        return platform::ui::ModalResult::Ok;
    });
    Trigger("NCabinetSize");
    EXPECT_EQ(shownWidth, 1800);
    const QImage wider = View("cabinet-params-wider.png");
    ASSERT_FALSE(wider.isNull());
    EXPECT_TRUE(before.save(Artifact("cabinet-params-before.png")));
    EXPECT_TRUE(wider.save(Artifact("cabinet-params-wider.png")));
    EXPECT_GE(ChangedCells(before, wider), 1) << "the wardrobe did not grow";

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
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, saved);
    const std::string text = platform::fs::ReadFile(saved).value_or(std::string());
    EXPECT_EQ(SavedVariable(text, "W"), "2400");
    EXPECT_EQ(SavedVariable(text, "TJ"), "100");

    // The fresh process: this test program again, opening the design's backup.
    form->WriteAutoBackup();
    const std::string resaved = std::string(PROGRAM_FOLDER) + "/temp/cabinet-params-reopened.qv3d";
    const std::string picture = std::string(PROGRAM_FOLDER) + "/temp/cabinet-params-reopened.png";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CABINET_PARAMS_DESIGN", QString::fromStdString(std::string(PROGRAM_FOLDER) +
                                                                       "/autobackup/backup.cfd"));
    environment.insert("CABINET_PARAMS_SAVE", QString::fromStdString(resaved));
    environment.insert("CABINET_PARAMS_PICTURE", QString::fromStdString(picture));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CabinetParamsReopenX11.*"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    const std::string again = platform::fs::ReadFile(resaved).value_or(std::string());
    EXPECT_EQ(SavedVariable(again, "W"), "2400");
    EXPECT_EQ(SavedVariable(again, "TJ"), "100");
    const QImage reopened(QString::fromStdString(picture));
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened.save(Artifact("cabinet-params-reopened.png")));
}

// Run only by the case above, in its own process: the backup opened and saved again.
class CabinetParamsReopenX11 : public CabinetParamsX11 {};

TEST_F(CabinetParamsReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("CABINET_PARAMS_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by AWardrobeResizedAndItsVariablesChangedStaySoInAFreshProcess";
    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    ASSERT_FALSE(View("cabinet-params-reopened-view.png").isNull());
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("CABINET_PARAMS_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("CABINET_PARAMS_SAVE"));
}

}  // namespace
}  // namespace designer
