// A wardrobe as a designer uses it from the design program's windows, on the X server with the
// built 3D library: "整体衣柜..." without a wall asks for one and opens its dialog when a wall is
// clicked (its top too), with the answers typed before; the plan draws the wardrobe inside the room where 3D
// builds it, also after a size change; its dividers follow a height from either window; a click
// on its front (a door) stands for the wardrobe in "柜体尺寸..." (which shows the sizes as they are
// now, on a hinged leaf after a thickness change too, and keeps a refused one to be corrected) and "柜体参数..." (whose panel shows the template's
// bounds and has OK and Apply); items that need a cabinet or a drawer say
// so; the order files go where the user chose and are listed; a hinged door and a handle dragged
// from the palette change the wardrobe (the status line says the handle changed), or the library
// says why not; every palette element has its picture; a wardrobe whose hinged leaves a resize
// lays again is listed by the name of what is built and pictured in its own finish. Pictures are
// saved in the build tree.
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/ReportWindow.h"
#include "designer/WardrobeDialog.h"

#include "planmovie/model/PlanObject.h"
#include "planmovie/protocol/PlanMovieWidget.h"

#include "platform/text/Encoding.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace designer {
namespace {
// The helpers' own namespace keeps their names apart from the other files of a unity batch.
using tests::support::Artifact;
using tests::support::LibraryDialogAnswerer;
using tests::support::PumpEvents;

namespace windows {

constexpr char kAskWall[] = "请在三维视图中点击要靠放衣柜的墙体。";
constexpr char kNoCabinet[] = "请先选择柜体。";

// The rooms of the bundled flat (plan units).
constexpr QRectF kRooms[] = {{0, 0, 200, 150}, {210, 0, 140, 150}, {0, 160, 350, 100}};

bool IsFloor(const std::string& selected)
{
    return GetKeyValue("nodetype", selected) == "1";
}

}  // namespace windows

class WardrobeWindowsX11 : public test::DesignerX11Fixture {
protected:
    // The texts of the message boxes the program showed since the last call.
    std::vector<std::string> Told()
    {
        std::vector<std::string> texts = ui.MessageTexts();
        ui.ClearRecords();
        return texts;
    }

    // The wardrobe dialog's answer: the template, width and depth typed, at the wall's first end;
    // the width the dialog showed first is kept.
    void AnswerWardrobe(const char* name, int width, int depth, int* shownWidth = nullptr, int dividers = 0)
    {
        ui.AnswerModal([=](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            if (shownWidth)
                *shownWidth = dialog.EditWidth->value();
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QString::fromUtf8(name)));
            dialog.EditWidth->setValue(width);
            dialog.EditDepth->setValue(depth);
            dialog.EditCountX->setValue(dividers);
            dialog.EditDistance->setValue(0);
            dialog.ComboPosType->setCurrentIndex(0);
            return platform::ui::ModalResult::Ok;
        });
    }

    // The plan's wardrobes after 平面.
    std::vector<planmovie::PlanObject> PlanWardrobes()
    {
        form->SButton2D->click();
        PumpEvents(800);
        std::vector<planmovie::PlanObject> found;
        if (auto* movie = form->findChild<planmovie::PlanMovieWidget*>())
            for (const planmovie::PlanObject& object : movie->Document().Objects())
                if (object.kind == planmovie::PlanKind::Composition)
                    found.push_back(object);
        return found;
    }

    void Back3d()
    {
        form->SButton3D->click();
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        PumpEvents(500);
    }

    // Types the value into the last row of the parameter panel named by the symbol and applies it.
    void TypeParamValue(CabinetParamPanel& panel, const char* symbol, const char* value)
    {
        QTableWidget* grid = panel.GridParams;
        QTableWidgetItem* item = nullptr;
        for (int r = grid->rowCount() - 1; r >= 0 && !item; --r)
            if (grid->item(r, 0)->text() == QLatin1String(symbol))
                item = grid->item(r, 2);
        ASSERT_NE(item, nullptr) << symbol;
        panel.activateWindow();
        grid->setCurrentItem(item);
        grid->editItem(item);
        PumpEvents(100);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor for the value";
        editor->setText(QString::fromUtf8(value));
        panel.ButtonApply->click();
        PumpEvents(400);
    }

    // The saved value of a variable of the scene's first wardrobe ("" when none).
    std::string WardrobeVariable(const std::string& nick)
    {
        const std::string saved = TempPath("wardrobe-windows.qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, saved);
        const SavedCompositions compositions = CompositionsOf(ReadText(saved));
        if (compositions.files.empty())
            return {};
        const std::string xml = ReadText(compositions.files.front());
        const std::size_t var = xml.find("NickName=\"" + nick + "\"");
        const std::size_t value = var == std::string::npos ? var : xml.find("Value=\"", var);
        return value == std::string::npos ? std::string() : xml.substr(value + 7, xml.find('"', value + 7) - value - 7);
    }

    // The heights of the first wardrobe's divider boards ("中竖板") as saved.
    std::vector<double> DividerHeights()
    {
        const std::string xml = WardrobeXml();
        std::vector<double> heights;
        for (std::size_t at = xml.find("<Object "); at != std::string::npos; at = xml.find("<Object ", at + 1)) {
            const std::string tag = xml.substr(at, xml.find('>', at) - at);
            const std::size_t height = tag.find(" height=\"");
            if (tag.find("Name=\"中竖板\"") != std::string::npos && height != std::string::npos)
                heights.push_back(std::atof(tag.c_str() + height + 9));
        }
        return heights;
    }

    std::string WardrobeXml()
    {
        const std::string saved = TempPath("wardrobe-windows.qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, saved);
        const SavedCompositions compositions = CompositionsOf(ReadText(saved));
        return compositions.files.empty() ? std::string() : ReadText(compositions.files.front());
    }

    // The wardrobe on a long wall at its first end, ordered from 整体衣柜... with a floor
    // selected: the program asks for the wall, the click on it opens the dialog.
    void PlaceOnClickedWall(const char* name, int width, int depth, int* shownWidth = nullptr, int dividers = 0)
    {
        const Picked wall = PickNode(IsLongWall);
        ASSERT_FALSE(wall.text.empty()) << "no wall found";
        ASSERT_FALSE(PickNode(windows::IsFloor).text.empty()) << "no floor found";
        Told();
        Trigger("NCabinetWardrobe");
        EXPECT_EQ(Told(), std::vector<std::string>{windows::kAskWall});
        AnswerWardrobe(name, width, depth, shownWidth, dividers);
        ASSERT_TRUE(Click(wall.at));
        PumpEvents(500);
        EXPECT_EQ(ui.PendingAnswers(), 0u) << "the click on the wall opened no dialog";
    }
};

namespace windows {

// Each corner of the box lies in one room of the flat, give or take a unit (10 mm).
bool InOneRoom(const planmovie::PlanObject& wardrobe)
{
    const std::vector<planmovie::PlanPoint> corners = wardrobe.shape.box.Corners();
    for (const QRectF& room : kRooms) {
        const QRectF near = room.adjusted(-1, -1, 1, 1);
        if (std::all_of(corners.begin(), corners.end(),
                        [&near](const planmovie::PlanPoint& p) { return near.contains(p.x, p.y); }))
            return true;
    }
    return false;
}

bool MiddleInARoom(const planmovie::PlanObject& wardrobe)
{
    double x = 0, y = 0;
    const std::vector<planmovie::PlanPoint> corners = wardrobe.shape.box.Corners();
    for (const planmovie::PlanPoint& p : corners) {
        x += p.x / static_cast<double>(corners.size());
        y += p.y / static_cast<double>(corners.size());
    }
    return std::any_of(std::begin(kRooms), std::end(kRooms), [x, y](const QRectF& room) { return room.contains(x, y); });
}

std::string Corners(const planmovie::PlanObject& wardrobe)
{
    std::string text;
    for (const planmovie::PlanPoint& p : wardrobe.shape.box.Corners())
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

}  // namespace windows

TEST_F(WardrobeWindowsX11, TheWardrobeAsksForItsWallKeepsItsAnswersAndStandsInThePlanWhere3dBuildsIt)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1500, 550));
    const QImage placed = ViewPicture("wardrobe-windows-3d");

    std::vector<planmovie::PlanObject> wardrobes = PlanWardrobes();
    ASSERT_EQ(wardrobes.size(), 1u);
    EXPECT_NEAR(wardrobes.front().shape.box.width, 75, 0.5);
    EXPECT_NEAR(wardrobes.front().shape.box.length, 27.5, 0.5);
    EXPECT_TRUE(windows::InOneRoom(wardrobes.front())) << windows::Corners(wardrobes.front());
    EXPECT_TRUE(form->Panel2D->grab().save(Artifact("wardrobe-windows-plan.png")));

    // Made wider from 3D: the plan's box grows from the same corner and stays in the room.
    Back3d();
    ASSERT_FALSE(PickNode(KindIs("移门")).text.empty()) << "no door found";
    AnswerCabinetSize([](CabinetSizeDialog& dialog) { dialog.EditWidth->setValue(1800); });
    Trigger("NCabinetSize");
    wardrobes = PlanWardrobes();
    ASSERT_EQ(wardrobes.size(), 1u);
    EXPECT_NEAR(wardrobes.front().shape.box.width, 90, 0.5);
    EXPECT_TRUE(windows::InOneRoom(wardrobes.front())) << windows::Corners(wardrobes.front());
    EXPECT_TRUE(form->Panel2D->grab().save(Artifact("wardrobe-windows-plan-wider.png")));

    // A second wardrobe: the dialog shows what was typed the first time.
    Back3d();
    int shownWidth = 0;
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("无门衣柜", 1200, 600, &shownWidth));
    EXPECT_EQ(shownWidth, 1500);
    // A click on the floor after the question cancels it: no dialog comes.
    const Picked floor = PickNode(windows::IsFloor);
    ASSERT_FALSE(floor.text.empty());
    Trigger("NCabinetWardrobe");
    EXPECT_EQ(Told(), std::vector<std::string>{windows::kAskWall});
    ASSERT_TRUE(Click(floor.at));
    PumpEvents(200);
    EXPECT_EQ(ui.PendingAnswers(), 0u);
    for (const auto& record : ui.Records())
        EXPECT_NE(record.kind, platform::ui::UiRecord::Kind::Modal) << record.dialogTitle;

    // A click on a wall's top stands for the wall: the dialog comes and the wardrobe stands on
    // the wall's face into the room.
    const Picked top =
        PickNode([](const std::string& selected) { return GetKeyValue("ObjName", selected).starts_with("walltop"); });
    ASSERT_FALSE(top.text.empty()) << "no wall top found";
    ASSERT_FALSE(PickNode(windows::IsFloor).text.empty());
    Told();
    Trigger("NCabinetWardrobe");
    EXPECT_EQ(Told(), std::vector<std::string>{windows::kAskWall});
    AnswerWardrobe("两门衣柜", 1200, 550);
    ASSERT_TRUE(Click(top.at));
    PumpEvents(500);
    EXPECT_EQ(ui.PendingAnswers(), 0u) << "the click on the wall's top opened no dialog";
    (void)ViewPicture("wardrobe-windows-top-pick");
    // On the room's side of the wall (a wall may run past the room's corner: the box's middle).
    wardrobes = PlanWardrobes();
    EXPECT_EQ(wardrobes.size(), 3u);
    for (const planmovie::PlanObject& wardrobe : wardrobes)
        EXPECT_TRUE(windows::MiddleInARoom(wardrobe)) << windows::Corners(wardrobe);
    EXPECT_FALSE(placed.isNull());
}

TEST_F(WardrobeWindowsX11, APartOfTheWardrobeStandsForItsCabinetAndItemsSayWhatTheyNeed)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1800, 600));

    // Nothing cabinet-like selected: the cabinet's items say so, the drawer's asks for a drawer.
    ASSERT_FALSE(PickNode(windows::IsFloor).text.empty());
    Told();
    for (const char* item : {"NCabinetSize", "NCabinetParams", "NCabinetOrder"})
        Trigger(item);
    Trigger("NCabinetDrawer");
    EXPECT_EQ(Told(), (std::vector<std::string>{windows::kNoCabinet, windows::kNoCabinet, windows::kNoCabinet, "请先选择抽屉。"}));

    // A click on the front picks a sliding door: the size dialog shows the wardrobe's sizes and
    // resizes the wardrobe.
    const Picked door = PickNode(KindIs("移门"));
    ASSERT_FALSE(door.text.empty()) << "no door found";
    int shownWidth = 0;
    AnswerCabinetSize([&shownWidth](CabinetSizeDialog& dialog) {
        shownWidth = dialog.EditWidth->value();
        dialog.EditWidth->setValue(2000);
    });
    Trigger("NCabinetSize");
    EXPECT_EQ(shownWidth, 1800);
    EXPECT_EQ(WardrobeVariable("W"), "2000");
    Trigger("NCabinetDrawer");
    EXPECT_EQ(Told(), std::vector<std::string>{"请先选择抽屉。"});

    // The parameters of the door's wardrobe with the template's bounds; a value typed and applied.
    ASSERT_TRUE(Click(door.at));
    Trigger("NCabinetParams");
    CabinetParamPanel* panel = form->FormCabinetParams;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    QTableWidget* grid = panel->GridParams;
    // The door's own sizes come first, then the wardrobe's variables.
    const auto row = [grid](const char* symbol) {
        for (int r = grid->rowCount() - 1; r >= 0; --r)
            if (grid->item(r, 0)->text() == QLatin1String(symbol))
                return r;
        return -1;
    };
    ASSERT_GE(row("W"), 0);
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->item(row("W"), 3)->text(), QStringLiteral("1200 ~ 2400"));
    EXPECT_EQ(grid->item(row("D"), 3)->text(), QStringLiteral("450 ~ 650"));
    ASSERT_GE(row("TJ"), 0);
    ASSERT_NO_FATAL_FAILURE(TypeParamValue(*panel, "TJ", "100"));
    EXPECT_EQ(WardrobeVariable("TJ"), "100");
    ASSERT_GE(row("TJ"), 0);
    EXPECT_EQ(grid->item(row("TJ"), 2)->text(), QStringLiteral("100"));
    EXPECT_GE(grid->columnWidth(2), 60) << "the value column collapsed";
    EXPECT_TRUE(panel->grab().save(Artifact("wardrobe-windows-params.png")));
    panel->ButtonOk->click();
    PumpEvents(100);
    EXPECT_FALSE(panel->isVisible());

    // The order files where the user chose, listed.
    const std::string folder = TempPath("order");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Click(door.at));
    Told();
    ui.AnswerFileDialog(folder + "/订单.xml");
    Trigger("NCabinetOrder");
    for (const char* file : {"/订单.xml", "/composegroup.xml", "/render.jpg", "/link.jpg"})
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().starts_with("订单文件已保存：")) << told.front();
    EXPECT_NE(told.front().find(folder + "/订单.xml"), std::string::npos) << told.front();
}

// The size dialog shows the sizes the parameters set since the door was picked, and boards made
// thicker there stay so when only the width is changed in it. A thickness beyond the template's
// range is refused with the range and left in the dialog to be corrected.
TEST_F(WardrobeWindowsX11, TheSizeDialogShowsTheSizesSetSinceThePickAndKeepsARefusedOneToCorrect)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1800, 600));
    ASSERT_FALSE(PickNode(KindIs("移门")).text.empty()) << "no door found";
    Trigger("NCabinetParams");
    CabinetParamPanel* panel = form->FormCabinetParams;
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeParamValue(*panel, "T", "50"));
    panel->ButtonOk->click();
    PumpEvents(100);
    ASSERT_EQ(WardrobeVariable("T"), "50");

    int shownThickness = 0;
    AnswerCabinetSize([&shownThickness](CabinetSizeDialog& dialog) {
        shownThickness = dialog.EditThickNess->value();
        dialog.EditWidth->setValue(2000);
    });
    Trigger("NCabinetSize");
    EXPECT_EQ(shownThickness, 50);
    EXPECT_FALSE(form->FormCabinetParams->isVisible()) << "asking for the sizes showed the panel";
    EXPECT_EQ(WardrobeVariable("W"), "2000");
    EXPECT_EQ(WardrobeVariable("T"), "50");

    std::string told;
    bool stayed = false;
    AnswerCabinetSize([&](CabinetSizeDialog& dialog) {
        EXPECT_EQ(dialog.EditWidth->value(), 2000);
        dialog.EditThickNess->setValue(80);
        told = ToldWhile([&dialog] { dialog.ButtonOk->click(); });
        stayed = dialog.isVisible() && dialog.EditThickNess->value() == 80;
        EXPECT_TRUE(dialog.grab().save(Artifact("wardrobe-windows-size-refused.png")));
        dialog.EditThickNess->setValue(40);
    });
    Trigger("NCabinetSize");
    EXPECT_NE(told.find("板厚80超出了模板的范围（9 ~ 50）。"), std::string::npos) << told;
    EXPECT_TRUE(stayed) << "the dialog closed on the refusal";
    EXPECT_EQ(ui.PendingAnswers(), 0u);
    EXPECT_EQ(WardrobeVariable("T"), "40");
    EXPECT_EQ(WardrobeVariable("W"), "2000");
}

TEST_F(WardrobeWindowsX11, TheDividersFollowAHeightFromEitherWindowAndNeverStandOverTheTop)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 2000, 600, nullptr, 2));
    // On the bottom board, over the 80 mm kick, and under the top board, 18 mm each.
    EXPECT_EQ(DividerHeights(), std::vector<double>({2284, 2284}));

    // Lower from "柜体尺寸...".
    const Picked door = PickNode(KindIs("移门"));
    ASSERT_FALSE(door.text.empty()) << "no door found";
    AnswerCabinetSize([](CabinetSizeDialog& dialog) { dialog.EditHeight->setValue(2000); });
    Trigger("NCabinetSize");
    PumpEvents(300);
    EXPECT_EQ(WardrobeVariable("H"), "2000");
    EXPECT_EQ(DividerHeights(), std::vector<double>({1884, 1884}));
    (void)ViewPicture("wardrobe-windows-dividers-lowered");

    // Higher from "柜体参数...", with the lowered door selected.
    ASSERT_FALSE(PickNode(KindIs("移门")).text.empty()) << "no door found";
    Trigger("NCabinetParams");
    CabinetParamPanel* panel = form->FormCabinetParams;
    ASSERT_NE(panel, nullptr);
    QTableWidget* grid = panel->GridParams;
    int row = -1;
    // The wardrobe's variables follow the door's own sizes: its H is the last one.
    for (int r = grid->rowCount() - 1; r >= 0 && row < 0; --r)
        if (grid->item(r, 0)->text() == QLatin1String("H"))
            row = r;
    ASSERT_GE(row, 0);
    QTableWidgetItem* height = grid->item(row, 2);
    panel->activateWindow();
    grid->setCurrentItem(height);
    grid->editItem(height);
    PumpEvents(100);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor for the value";
    editor->setText(QStringLiteral("2700"));
    panel->ButtonOk->click();
    PumpEvents(400);
    EXPECT_EQ(WardrobeVariable("H"), "2700");
    EXPECT_EQ(DividerHeights(), std::vector<double>({2584, 2584}));
}

TEST_F(WardrobeWindowsX11, DoorsAndHandlesFromThePaletteChangeTheWardrobeOrTheLibrarySaysWhyNot)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    library.ConfirmAll();
    // The palette beside the view first: showing it narrows the view.
    form->SButtonCabinet->click();
    PumpEvents(300);
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1800, 600));
    const QImage sliding = ViewPicture("wardrobe-windows-sliding");

    // A handle has no place on a sliding door: the library says so and nothing changes.
    const Picked door = PickNode(KindIs("移门"));
    ASSERT_FALSE(door.text.empty()) << "no door found";
    const std::string before = WardrobeXml();
    form->SetHelpText("");
    DropFromPalette("功能件\\拉手", "长拉手", door.at);
    EXPECT_EQ(library.messages, std::vector<std::string>{"拉手只能换在掩门或抽屉上。"});
    EXPECT_EQ(WardrobeXml(), before);
    EXPECT_EQ(form->HintText->text(), QString());
    library.messages.clear();

    // A hinged door dropped on the sliding doors takes their place.
    DropFromPalette("柜门\\掩门", "掩门", door.at);
    const std::string hinged = WardrobeXml();
    EXPECT_EQ(Occurrences(hinged, "GoodsType=\"移门\""), 0);
    EXPECT_GE(Occurrences(hinged, "GoodsType=\"掩门\""), 2);
    EXPECT_EQ(Occurrences(hinged, "长拉手"), 0);
    (void)ViewPicture("wardrobe-windows-hinged");

    // A long handle on a hinged leaf.
    const Picked leaf = PickNode(KindIs("掩门"));
    ASSERT_FALSE(leaf.text.empty()) << "no hinged leaf found";
    DropFromPalette("功能件\\拉手", "长拉手", leaf.at);
    EXPECT_GE(Occurrences(WardrobeXml(), "长拉手"), 1);
    EXPECT_EQ(form->HintText->text(), QStringLiteral("拉手已换为“长拉手”。"));
    (void)ViewPicture("wardrobe-windows-handle");
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // Every element of the palette has its picture; no folder shows its file-system name.
    form->SButtonCabinet->click();
    for (int i = 0; i < form->ComboBoxCabinetType->count(); ++i) {
        const std::string folder = form->ComboBoxCabinetType->itemData(i).toString().toStdString();
        EXPECT_EQ(form->ComboBoxCabinetType->itemText(i).indexOf(QStringLiteral("sects")), -1);
        for (const CabinetElement& element : CabinetPaletteElements(folder))
            EXPECT_FALSE(element.picture.empty()) << folder << ": " << element.caption;
    }
    form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findData(QStringLiteral("整体衣柜")));
    PumpEvents(200);
    EXPECT_TRUE(form->PanelTab->grab().save(Artifact("wardrobe-windows-palette.png")));
}

// Three hinged leaves are laid again by a thickness change: whether the leaf picked before it
// stays picked (also through a cancelled 柜体尺寸) or another is picked after it, 柜体尺寸 shows the
// thickness the wardrobe has now, after a change from the dialog and from the parameter panel.
TEST_F(WardrobeWindowsX11, TheSizeDialogOnAHingedLeafShowsTheThicknessAfterItsChange)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    library.Once([](QDialog& shown) {
        shown.findChild<QLineEdit*>(QStringLiteral("1101"))->setText(QStringLiteral("2"));
        LibraryDialogAnswerer::PressOk(shown);
        return true;
    });
    form->SButtonCabinet->click();
    PumpEvents(300);
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1800, 600));
    const Picked door = PickNode(KindIs("移门"));
    ASSERT_FALSE(door.text.empty()) << "no door found";
    DropFromPalette("柜门\\掩门", "掩门", door.at);
    ASSERT_FALSE(PickNode(KindIs("掩门")).text.empty()) << "no hinged leaf found";
    AnswerCabinetSize([](CabinetSizeDialog& dialog) { dialog.EditWidth->setValue(2400); });
    Trigger("NCabinetSize");
    const auto shownThickness = [this] {
        int shown = 0;
        AnswerCabinetSize([&shown](CabinetSizeDialog& dialog) { shown = dialog.EditThickNess->value(); });
        Trigger("NCabinetSize");
        EXPECT_EQ(ui.PendingAnswers(), 0u) << "柜体尺寸 did not open";
        return shown;
    };

    ASSERT_FALSE(PickNode(KindIs("掩门")).text.empty()) << "no hinged leaf found after the widening";
    AnswerCabinetSize([](CabinetSizeDialog& dialog) { dialog.EditThickNess->setValue(40); });
    Trigger("NCabinetSize");
    ASSERT_EQ(WardrobeVariable("T"), "40");
    EXPECT_EQ(shownThickness(), 40) << "the leaf picked before the change";
    ui.AnswerModal([](QDialog& shown) {
        shown.reject();
        return platform::ui::ModalResult::Cancel;
    });
    Trigger("NCabinetSize");
    EXPECT_EQ(shownThickness(), 40) << "after a cancelled 柜体尺寸";
    ASSERT_FALSE(PickNode(KindIs("掩门")).text.empty()) << "no hinged leaf found after the change";
    EXPECT_EQ(shownThickness(), 40) << "a leaf picked after the change";

    Trigger("NCabinetParams");
    CabinetParamPanel* panel = form->FormCabinetParams;
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeParamValue(*panel, "T", "25"));
    panel->ButtonOk->click();
    PumpEvents(100);
    ASSERT_EQ(WardrobeVariable("T"), "25");
    EXPECT_EQ(shownThickness(), 25) << "the leaf picked before the panel's change";
    ASSERT_FALSE(PickNode(KindIs("掩门")).text.empty()) << "no hinged leaf found after the panel's change";
    EXPECT_EQ(shownThickness(), 25) << "a leaf picked after the panel's change";
}

TEST_F(WardrobeWindowsX11, AWardrobeOfHingedLeavesWidenedIsListedAsBuiltInItsOwnFinish)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    library.Once([](QDialog& shown) {
        shown.findChild<QLineEdit*>(QStringLiteral("1101"))->setText(QStringLiteral("2"));
        LibraryDialogAnswerer::PressOk(shown);
        return true;
    });
    form->SButtonCabinet->click();
    PumpEvents(300);
    ASSERT_NO_FATAL_FAILURE(PlaceOnClickedWall("两门衣柜", 1800, 600));
    const Picked door = PickNode(KindIs("移门"));
    ASSERT_FALSE(door.text.empty()) << "no door found";
    DropFromPalette("柜门\\掩门", "掩门", door.at);
    const Picked leaf = PickNode(KindIs("掩门"));
    ASSERT_FALSE(leaf.text.empty()) << "no hinged leaf found";

    // "柜体尺寸..." on a leaf makes the wardrobe 2400 wide: three leaves over it.
    ASSERT_TRUE(Click(leaf.at));
    AnswerCabinetSize([](CabinetSizeDialog& dialog) { dialog.EditWidth->setValue(2400); });
    Trigger("NCabinetSize");
    (void)ViewPicture("wardrobe-windows-widened");
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // The product list names the wardrobe of three leaves and pictures it as it is built: its own
    // front, as square as the wardrobe, in the boards' lit finish rather than a drawing on white.
    const auto listed = [this](const char* artifact) {
        ReportWithoutDesktopBrowser();
        EXPECT_TRUE(form->FormReport && form->FormReport->isVisible()) << "the report was not shown";
        PumpEvents(300);
        if (form->FormReport) {
            EXPECT_TRUE(form->FormReport->screen()->grabWindow(form->FormReport->winId()).toImage().save(Artifact(artifact)));
        }
        return platform::text::GbkToUtf8(ReadText(std::string(PROGRAM_FOLDER) + "/report/report.htm")).text;
    };
    const auto picture = [](const std::string& page) {
        std::smatch found;
        const std::regex named("report/(wardrobe[0-9]+\\.jpg)");
        return std::regex_search(page, found, named)
                   ? QImage(QString::fromStdString(std::string(PROGRAM_FOLDER) + "/report/" + found[1].str()))
                   : QImage();
    };
    const std::string page = listed("wardrobe-windows-report.png");
    EXPECT_NE(page.find("三门衣柜"), std::string::npos);
    EXPECT_EQ(page.find("两门衣柜"), std::string::npos);
    const QImage built = picture(page);
    ASSERT_FALSE(built.isNull()) << "the wardrobe has no picture of its own";
    EXPECT_TRUE(built.save(Artifact("wardrobe-windows-report-picture.png")));
    EXPECT_NEAR(static_cast<double>(built.width()) / built.height(), 1.0, 0.1);
    const auto mean = [](const QImage& shown, int share) {
        return tests::support::MeanColour(shown, shown.rect().center(), std::min(shown.width(), shown.height()) / share);
    };
    EXPECT_LT(mean(built, 4).lightness(), 235) << "a drawing on white, not the built finish";

    // A leaf painted red is red in the next list, where the template's drawing would show none.
    ASSERT_TRUE(Click(leaf.at));
    form->Send3dCommand(protocol::CommandColour, "ColorValue=255&CheckClear=1");
    const QImage painted = picture(listed("wardrobe-windows-report-painted.png"));
    ASSERT_FALSE(painted.isNull()) << "the painted wardrobe has no picture";
    EXPECT_TRUE(painted.save(Artifact("wardrobe-windows-report-painted-picture.png")));
    const auto red = [](QRgb pixel) { return qRed(pixel) > 100 && qGreen(pixel) < qRed(pixel) / 3 && qBlue(pixel) < qRed(pixel) / 3; };
    EXPECT_EQ(tests::support::ShareOfPixels(built, built.rect(), red), 0.0);
    EXPECT_GT(tests::support::ShareOfPixels(painted, painted.rect(), red), 0.15);
}

}  // namespace
}  // namespace designer
