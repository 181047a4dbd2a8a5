// The scene settings dialog: the ratio kept while typing, whole numbers of at least 1 taken by
// "确认" (anything else refused, the dialog open), and the main window's "新建" and "画布设置"
// building and rescaling the scene from it.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/Umainform.h"
#include "paving/view/Unewscene.h"

#include "platform/ui/ScriptedUi.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace paving;
using platform::ui::ModalResult;
using platform::ui::UiRecord;

TEST(NewSceneTest, TickedBoxKeepsTheRatioAsTheUserTypes)
{
    const struct {
        const char* width;   // when shown
        const char* height;
        bool ticked;
        const char* edit;  // "w" or "h"
        const char* typed;
        const char* otherAfter;
    } cases[] = {
        {"3000", "3000", true, "w", "4000", "4000"},
        {"3000", "2000", true, "h", "1000", "1500"},
        {"3000", "2000", true, "w", "1000", "666.666687011719"},
        {"3000", "2000", false, "w", "1000", "2000"},
        {"3000", "2000", true, "w", "abc", "2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        TNewScene dialog;
        dialog.sceneWidth->setText(QString::fromLatin1(c.width));  // before showing: no coupling
        dialog.sceneHeight->setText(QString::fromLatin1(c.height));
        EXPECT_EQ(dialog.sceneWidth->text(), QString::fromLatin1(c.width));
        dialog.CheckBox1->setChecked(c.ticked);
        dialog.show();
        const bool width = std::string(c.edit) == "w";
        (width ? dialog.sceneWidth : dialog.sceneHeight)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ((width ? dialog.sceneHeight : dialog.sceneWidth)->text(), QString::fromLatin1(c.otherAfter));
        // The handler's own write leaves the next typing free to couple again.
        if (c.ticked && std::string(c.typed) != "abc") {
            dialog.sceneWidth->setText(QStringLiteral("300"));
            EXPECT_NE(dialog.sceneHeight->text(), QString::fromLatin1(c.otherAfter));
        }
    }

    // Ticking again sets the width from the height, and the height follows it back.
    TNewScene dialog;
    dialog.sceneHeight->setText(QStringLiteral("1500"));
    dialog.show();  // ratio 2
    dialog.CheckBox1->setChecked(false);
    dialog.sceneHeight->setText(QStringLiteral("1000"));
    dialog.CheckBox1->click();
    EXPECT_EQ(dialog.sceneWidth->text(), QStringLiteral("2000"));
    EXPECT_EQ(dialog.sceneHeight->text(), QStringLiteral("1000"));
}

TEST(NewSceneTest, ConfirmTakesWholeNumbersOfAtLeastOne)
{
    platform::ui::ScriptedUi ui;
    const struct {
        const char* width;
        const char* height;
        const char* scale;
        bool accepted;
        int w, h, s;
    } cases[] = {
        {"3000", "3000", "2", true, 3000, 3000, 2},
        {"4000", "666.666687011719", "2", true, 4000, 666, 2},  // decimals truncate
        {"3000", "3000", "0", false, 0, 0, 0},                  // a scale of 0 would divide by zero
        {"3000", "0.5", "2", false, 0, 0, 0},
        {"3000", "abc", "2", false, 0, 0, 0},
        {"", "3000", "2", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height + " / " + c.scale);
        ui.ClearRecords();
        TNewScene dialog;
        dialog.CheckBox1->setChecked(false);
        dialog.show();
        dialog.sceneWidth->setText(QString::fromLatin1(c.width));
        dialog.sceneHeight->setText(QString::fromLatin1(c.height));
        dialog.sceneScale->setText(QString::fromLatin1(c.scale));
        QTest::mouseClick(dialog.createOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.SceneWidth, c.w);
        EXPECT_EQ(dialog.SceneHeight, c.h);
        EXPECT_EQ(dialog.SceneScale, c.s);
        EXPECT_EQ(ui.Records().size(), c.accepted ? 0u : 1u);
    }
}

TEST(NewSceneTest, NewAndCanvasSettingsBuildAndRescaleTheScene)
{
    platform::ui::ScriptedUi ui;
    TMainForm form;
    TMyCanvas& canvas = form.Canvas();
    auto region = std::make_shared<TRegion>(canvas);
    region->TopLeft = {100, 100};
    region->BottomRight = {200, 150};
    region->BuildPath();
    region->UpdateBounds();
    canvas.AddObject(region);

    // "画布设置": filled with the scene (1000 x 1000 mm at 1), the objects stretched with it.
    ui.AnswerModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<TNewScene&>(dialog);
        EXPECT_EQ(settings.windowTitle(), QStringLiteral("场景设置"));
        EXPECT_EQ(settings.sceneWidth->text(), QStringLiteral("1000"));
        EXPECT_EQ(settings.sceneHeight->text(), QStringLiteral("1000"));
        EXPECT_EQ(settings.sceneScale->text(), QStringLiteral("1"));
        settings.sceneWidth->setText(QStringLiteral("2000"));  // ratio 1: the height follows
        settings.sceneScale->setText(QStringLiteral("2"));
        settings.createOKClick();
        return ModalResult::Ok;
    });
    form.findChild<QAction*>(QStringLiteral("N10"))->trigger();
    EXPECT_EQ(canvas.CanvasBitmap.size(), QSize(1000, 1000));
    EXPECT_EQ(canvas.MmPerPixel, 2.0f);
    EXPECT_EQ(form.statusPanels[2]->text(), QStringLiteral("宽度:2000mm"));
    ASSERT_EQ(canvas.Objects.size(), 1u);

    // "新建": the kept dialog's 3000 x 3000 mm at 2 gives an empty 1500 x 1500 scene.
    ui.AnswerModal([](QDialog& dialog) {
        dynamic_cast<TNewScene&>(dialog).createOKClick();
        return ModalResult::Ok;
    });
    form.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    EXPECT_EQ(canvas.CanvasBitmap.size(), QSize(1500, 1500));
    EXPECT_TRUE(canvas.Objects.empty());
    EXPECT_EQ(form.objslist->count(), 0);
    EXPECT_EQ(form.statusPanels[3]->text(), QStringLiteral("高度:3000mm"));

    // A canvas of more than 10000 pixels a side is refused; the scene stays.
    ui.AnswerModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<TNewScene&>(dialog);
        settings.sceneWidth->setText(QStringLiteral("30000"));
        settings.sceneScale->setText(QStringLiteral("1"));
        settings.createOKClick();
        return ModalResult::Ok;
    });
    form.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    EXPECT_EQ(canvas.CanvasBitmap.size(), QSize(1500, 1500));
    EXPECT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox);
}

}  // namespace
