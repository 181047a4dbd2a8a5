// The text dialog "文字", the array dialog "阵列" and the scene settings "场景设置" opened from
// the editor's window on the X server, driven through their controls and saved as screenshots
// ("artifacts/paverly-text-dialog.png", "artifacts/paverly-array-dialog.png",
// "artifacts/paverly-scene-dialog.png", "artifacts/paverly-background-dialog.png",
// "artifacts/paverly-property-dialog.png", "artifacts/paverly-product-chooser.png" under the
// test's working folder); the background dialog with a map from a file, the object dialog on a
// rectangle opened from its menu, and a tile of the product database laid through it.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/model/TText.h"
#include "paving/tools/TManagerWD.h"
#include "paving/view/Umainform.h"
#include "paving/view/Ubackproperty.h"
#include "paving/view/Umatrixform.h"
#include "paving/view/Upropertyform.h"
#include "paving/view/Usqlform.h"

#include "ProductDbFixture.h"
#include "paving/view/Unewscene.h"
#include "paving/view/Utextform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace paving;
using platform::ui::ModalResult;
using platform::ui::UiRecord;

// The dialog as the screen shows it.
void SaveScreenshot(QDialog& dialog, const char* path)
{
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but carries
    // on, so its dialog is still answered and closed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // An exposed window may not have painted its contents yet, so this gives it time before the
    // screen is read.
    QTest::qWait(300);
    // Saving an image does not create missing folders, so the folder has to exist first.
    QDir().mkpath("artifacts");
    const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(path));
}

// Tests here need real windows, because the screenshots are read back from the screen. A modal
// dialog blocks the call that opens it, so a test first queues a function with AnswerModal and
// then triggers the command. The queued function runs while the dialog is open, works its controls
// and returns the result the opener sees. Checks after the trigger therefore see the scene as the
// closed dialog left it.
class PaverlyDialogX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so nothing is driven on another
        // platform.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        form.move(0, 0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A rectangle picked by a click on the canvas, as the array command needs.
    std::shared_ptr<TRegion> PickedRectangle()
    {
        // Builds the region directly, without the drawing tool. The corners must be set before the
        // path and the bounds are worked out from them.
        TMyCanvas& canvas = form.Canvas();
        auto region = std::make_shared<TRegion>(canvas);
        region->TopLeft = {100, 100};
        region->BottomRight = {200, 150};
        region->BuildPath();
        region->UpdateBounds();
        // The hit test that follows is called for its side effect: (150, 120) lies inside the
        // region, so it becomes the selection. The object has to be on the canvas by then to be
        // found.
        canvas.AddObject(region);
        (void)canvas.HitTestTopmost(150, 120);
        return region;
    }

    platform::ui::ScriptedUi ui;
    TMainForm form;
};

TEST_F(PaverlyDialogX11Test, TextDialogEditsTheTextAtOnceAndRefusesAnEmptyOne)
{
    TMyCanvas& canvas = form.Canvas();
    // Queued before the button is clicked, since that click returns only after the dialog has
    // closed.
    ui.AnswerModal([&](QDialog& dialog) {
        auto& textform = dynamic_cast<Ttextform&>(dialog);
        EXPECT_EQ(textform.windowTitle(), QStringLiteral("文字"));
        EXPECT_EQ(textform.textbox->text(), QStringLiteral("默认文本"));
        EXPECT_EQ(textform.angle->text(), QStringLiteral("0"));
        // The tool's current object is the text being edited, so this reference shows each change
        // while the dialog is still open.
        const auto& text = static_cast<const TText&>(*canvas.CurrentTool->Current);
        const struct {
            const char* typed;
            int angle;
        } angles[] = {{"45", 45}, {"360", 45}, {"-1", 45}, {"abc", 45}, {"359", 359}, {"30", 30}};
        // Whole angles from 0 to 359 are taken. After 45, the entries 360, -1 and "abc" leave 45
        // in place, and 359 is accepted again.
        for (const auto& a : angles) {
            textform.angle->setText(QString::fromUtf8(a.typed));
            EXPECT_EQ(text.TextAngle, a.angle) << a.typed;
        }
        // Pure blue, bold: the family, size and colour are taken, the style is not.
        ui.AnswerFontDialog({"黑体", 16, true, false, false, false, {0, 0, 255}});
        QTest::mouseClick(textform.btncolor, Qt::LeftButton);
        EXPECT_EQ(text.TextColor, qRgba(0, 0, 255, 255));
        EXPECT_EQ(text.TextFont.pointSize(), 16);
        EXPECT_FALSE(text.TextFont.bold());

        // Confirming an empty text must show the message and leave the dialog open, so the same
        // dialog can go on to be filled in and confirmed.
        textform.textbox->clear();
        QTest::mouseClick(textform.btnok, Qt::LeftButton);
        EXPECT_TRUE(textform.isVisible());
        EXPECT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox);
        EXPECT_EQ(ui.Records().back().message.text, "文本为空");
        EXPECT_EQ(ui.Records().back().message.caption, "提示");
        textform.textbox->insert(QStringLiteral("客厅地面"));
        EXPECT_EQ(text.Text, "客厅地面");
        SaveScreenshot(textform, "artifacts/paverly-text-dialog.png");
        QTest::mouseClick(textform.btnok, Qt::LeftButton);
        EXPECT_FALSE(textform.isVisible());
        // Passes on what the dialog itself decided, so a confirm that was refused would not be
        // reported as Ok.
        return textform.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    QTest::mouseClick(form.btnword, Qt::LeftButton);
    ASSERT_NE(canvas.CurrentTool, nullptr);
    // A confirmed text is not on the canvas yet: it waits among the temporary objects with the
    // tool ready to place it.
    EXPECT_EQ(canvas.CurrentTool->State, ToolReady);
    ASSERT_EQ(canvas.TempObjects.size(), 1u);

    // The close box drops a new text.
    canvas.ReleaseTool();
    // Clears away the first text and its tool, since leftovers would make the empty checks after
    // the second dialog fail.
    canvas.ClearTempObjects();
    ui.AnswerModal([](QDialog& dialog) {
        dialog.close();
        return ModalResult::Cancel;
    });
    QTest::mouseClick(form.btnword, Qt::LeftButton);
    EXPECT_EQ(canvas.CurrentTool, nullptr);
    EXPECT_TRUE(canvas.TempObjects.empty());
}

TEST_F(PaverlyDialogX11Test, ArrayDialogPreviewsWhileTypingAndAddsOnlyOnConfirm)
{
    TMyCanvas& canvas = form.Canvas();
    // Nothing is selected yet, so the command has to stop at the message. No dialog answer is
    // queued for this call.
    form.N12Click();
    ASSERT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox);
    EXPECT_EQ(ui.Records().back().message.text, "请先选中需要阵列的图形");
    EXPECT_EQ(ui.Records().back().message.caption, "提示");

    PickedRectangle();
    // "确认" at once: no preview was built, so nothing is added.
    ui.AnswerModal([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<TMatrixForm&>(dialog).btnOK, Qt::LeftButton);
        return ModalResult::Ok;
    });
    // The dialog was confirmed without a change to its fields, so only the original remains.
    form.N12Click();
    EXPECT_EQ(canvas.Objects.size(), 1u);

    // Typing: each accepted change rebuilds the preview; the close box adds nothing.
    ui.AnswerModal([&](QDialog& dialog) {
        auto& matrix = dynamic_cast<TMatrixForm&>(dialog);
        EXPECT_EQ(matrix.windowTitle(), QStringLiteral("阵列"));
        EXPECT_EQ(matrix.Xoffset->text(), QStringLiteral("1000"));
        matrix.Xoffset->setText("150");
        matrix.Yoffset->setText("80");
        matrix.Ycount->setText("2");
        // The preview holds columns times rows less the original: 1 x 2 - 1 gives one copy.
        EXPECT_EQ(canvas.TempObjects.size(), 1u);
        matrix.Xcount->clear();  // no number: the last, 1, stays
        QTest::keyClicks(matrix.Xcount, "1");
        EXPECT_EQ(canvas.TempObjects.size(), 1u);
        // The key is added behind the "1" already typed, so the field reads 12 and the preview
        // holds 12 x 2 - 1 = 23 copies. Setting 3 below brings it down to 3 x 2 - 1 = 5.
        QTest::keyClicks(matrix.Xcount, "2");
        EXPECT_EQ(canvas.TempObjects.size(), 23u);
        matrix.Xcount->setText("3");
        EXPECT_EQ(canvas.TempObjects.size(), 5u);
        SaveScreenshot(matrix, "artifacts/paverly-array-dialog.png");
        // Closing has to throw away the five previewed copies, which the checks after the command
        // confirm.
        matrix.close();
        return ModalResult::Cancel;
    });
    form.N12Click();
    EXPECT_EQ(canvas.Objects.size(), 1u);
    EXPECT_TRUE(canvas.TempObjects.empty());

    ui.AnswerModal([&](QDialog& dialog) {
        auto& matrix = dynamic_cast<TMatrixForm&>(dialog);
        // The offsets are left alone and start from their defaults again, not from the 150 and 80
        // typed into the dialog before.
        matrix.Xcount->setText("3");
        matrix.Ycount->setText("2");
        QTest::mouseClick(matrix.btnOK, Qt::LeftButton);
        return ModalResult::Ok;
    });
    form.N12Click();
    // The original and five copies.
    ASSERT_EQ(canvas.Objects.size(), 6u);
    EXPECT_TRUE(canvas.TempObjects.empty());
    // The last copy is two columns and one row away at 1000 each: 100 + 2 x 1000 and 100 + 1 x
    // 1000. It lies beyond the 1000 pixel canvas and is added all the same.
    EXPECT_EQ(static_cast<const TRegion&>(*canvas.Objects[5]).TopLeft, QPoint(2100, 1100));
    EXPECT_EQ(canvas.Objects[5]->Name, "矩形区域6");
}

TEST_F(PaverlyDialogX11Test, SceneSettingsTypedAndConfirmed)
{
    ui.AnswerModal([&](QDialog& dialog) {
        auto& settings = dynamic_cast<TNewScene&>(dialog);
        // Moves the cursor behind the "1000" already there, so the typed 0 makes it 10000 instead
        // of landing elsewhere in the number.
        QTest::keyClick(settings.sceneWidth, Qt::Key_End);
        QTest::keyClicks(settings.sceneWidth, QStringLiteral("0"));  // 10000: the height follows
        EXPECT_EQ(settings.sceneHeight->text(), QStringLiteral("10000"));
        settings.sceneScale->setText(QStringLiteral("4"));
        SaveScreenshot(settings, "artifacts/paverly-scene-dialog.png");
        QTest::mouseClick(settings.createOK, Qt::LeftButton);
        return settings.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    form.findChild<QAction*>(QStringLiteral("N10"))->trigger();
    // 10000 mm at 4 mm per pixel gives 2500 pixels a side.
    EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(2500, 2500));
}

TEST_F(PaverlyDialogX11Test, BackgroundPropertiesWithAMap)
{
    QTemporaryDir folder;
    QImage tile(64, 32, QImage::Format_RGB32);
    tile.fill(qRgb(40, 120, 200));
    const QString path = folder.filePath(QStringLiteral("tile.jpg"));
    ASSERT_TRUE(tile.save(path, "JPG"));
    // Shown without a modal loop, so the test can work its controls directly. As a local it is
    // destroyed before the form that is its parent.
    TBackProperty dialog(form.Canvas(), &form);
    dialog.show();
    // One click on the button uses two answers, the file first and then the tile size dialog, so
    // both are queued ahead of it.
    ui.AnswerFileDialog(path.toStdString());
    ui.AnswerModal([](QDialog&) { return ModalResult::Ok; });  // the tile size: the pixel size offered
    QTest::mouseClick(dialog.Material.btnlocal, Qt::LeftButton);
    dialog.Material.meterialangle->setText(QStringLiteral("30"));
    SaveScreenshot(dialog, "artifacts/paverly-background-dialog.png");
    EXPECT_EQ(form.Canvas().BackgroundAngle, 30);
    // The size dialog was accepted unchanged, so the width is that of the 64 x 32 picture.
    EXPECT_EQ(form.Canvas().BackgroundMapWidth, 64);
}

TEST_F(PaverlyDialogX11Test, ObjectPropertiesOfARectangle)
{
    const std::shared_ptr<TRegion> region = PickedRectangle();
    TMyCanvas& canvas = form.Canvas();
    // Called for its effect of making the region tool current. No shape was drawn or clicked with
    // it, so its object is set by hand below, and the menu command then works on that object.
    canvas.ToolForTypeName("region");
    ASSERT_NE(canvas.CurrentTool, nullptr);
    canvas.CurrentTool->Current = region;
    ui.AnswerModal([&](QDialog& dialog) {
        auto& properties = dynamic_cast<TPropertyForm&>(dialog);
        properties.Material.meterialangle->setText(QStringLiteral("45"));
        properties.Material.alphatext->setText(QStringLiteral("60"));
        SaveScreenshot(properties, "artifacts/paverly-property-dialog.png");
        // Even with Cancel the angle and opacity stay changed, because the dialog writes to the
        // region while the user types.
        return ModalResult::Cancel;
    });
    canvas.CurrentTool->ObjectMenuClick("属性");
    EXPECT_EQ(region->MaterialAngle, 45);
    // 60 percent of 255 is 153.
    EXPECT_EQ(region->Alpha, 153);
}

TEST_F(PaverlyDialogX11Test, ProductChooserLaysATileOnARectangle)
{
    QTemporaryDir program;
    // Has to come before the chooser opens, because its database and pictures are looked up below
    // this folder.
    platform::fs::SetProgramFolder(program.path().toStdString());
    for (const char* sub : {"db", "product/xjpg", "product/maps"})
        ASSERT_TRUE(QDir(program.path()).mkpath(QString::fromLatin1(sub)));
    // Two groups below one master hold the three products, two in the first and one in the second.
    tests::paving::MakeProductDatabase(program.filePath(QStringLiteral("db/product.cdb")),
                                       "insert into TablePartsMasterType values (1, '瓷砖', 'a');"
                                       "insert into TablePartsSubType values (10, '地砖', 1, -1, 2), (11, '墙砖', 1, -1, 2);"
                                       "insert into TableParts values (1, '米色砖', 't1', '600*600', 10),"
                                       " (2, '红砖', 't2', '800*400*12', 10), (3, '蓝砖', 't3', '300*300', 11);");
    const QRgb colours[] = {qRgb(230, 220, 190), qRgb(190, 60, 40), qRgb(40, 90, 190)};
    for (int i = 0; i < 3; ++i) {
        QImage tile(120, 120, QImage::Format_RGB32);
        tile.fill(colours[i]);
        // The same picture goes into both folders under the name in the product's record: index 1
        // gives "t2.jpg", the red tile that is picked below.
        for (const char* folder : {"product/xjpg", "product/maps"})
            ASSERT_TRUE(tile.save(program.filePath(QStringLiteral("%1/t%2.jpg").arg(QString::fromLatin1(folder)).arg(i + 1)), "JPG"));
    }
    const std::shared_ptr<TRegion> region = PickedRectangle();
    TPropertyForm properties(&form);
    properties.SetObject(*region, form.Canvas());
    properties.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&properties));
    ui.AnswerModal([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TSQLForm&>(dialog);
        // Looks the product up by name, so the test does not depend on the order of the list.
        const auto found = chooser.ListViewProduct->findItems(QStringLiteral("红砖"), Qt::MatchExactly);
        // The list opens with the products of both groups, before anything is picked in the tree.
        EXPECT_EQ(chooser.ListViewProduct->count(), 3);
        if (found.size() == 1)
            found.front()->setSelected(true);
        SaveScreenshot(chooser, "artifacts/paverly-product-chooser.png");
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        return chooser.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    QTest::mouseClick(properties.Material.btnchange, Qt::LeftButton);
    EXPECT_EQ(region->HasPicture, 1);
    // Only the first two numbers of '800*400*12' become the tile size.
    EXPECT_EQ(region->MaterialWidth, 800);
    EXPECT_EQ(region->MaterialHeight, 400);
    platform::fs::SetProgramFolder({});
}

// The bundled database, copied out of the program folder (the chooser unpacks pictures beside
// it): every category lists its products, and the marble shipped packed lays on a rectangle.
TEST_F(PaverlyDialogX11Test, BundledDatabaseLaysItsPackedMarble)
{
    QTemporaryDir program;
    const QDir bundled(QStringLiteral(PROGRAM_FOLDER));
    // Only the packed form of this picture is copied, so a "PD2102.jpg" found at the end must have
    // been unpacked during the test.
    QStringList files{QStringLiteral("db/product.cdb"), QStringLiteral("product/maps/PD2102.h2d")};
    for (const QString& thumbnail : QDir(bundled.filePath(QStringLiteral("product/xjpg"))).entryList(QDir::Files))
        files << QStringLiteral("product/xjpg/") + thumbnail;
    for (const QString& name : files) {
        // Copying a file does not create the folders on its way, so they are made first.
        ASSERT_TRUE(QDir(program.path()).mkpath(QFileInfo(name).path()));
        ASSERT_TRUE(QFile::copy(bundled.filePath(name), program.filePath(name))) << name.toStdString();
    }
    platform::fs::SetProgramFolder(program.path().toStdString());
    const std::shared_ptr<TRegion> region = PickedRectangle();
    TPropertyForm properties(&form);
    properties.SetObject(*region, form.Canvas());
    properties.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&properties));
    ui.AnswerModal([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TSQLForm&>(dialog);
        EXPECT_EQ(chooser.treeview->topLevelItemCount(), 3);
        // The stone master lists its marbles and granites.
        for (int i = 0; i < chooser.treeview->topLevelItemCount(); ++i)
            if (chooser.treeview->topLevelItem(i)->text(0) == QStringLiteral("石材"))
                chooser.treeview->setCurrentItem(chooser.treeview->topLevelItem(i));
        // Picking the master lists the products of the groups below it together.
        EXPECT_EQ(chooser.ListViewProduct->count(), 4);
        const auto marble = chooser.ListViewProduct->findItems(QStringLiteral("啡网纹大理石"), Qt::MatchExactly);
        EXPECT_EQ(marble.size(), 1);
        if (marble.size() == 1)
            marble.front()->setSelected(true);
        SaveScreenshot(chooser, "artifacts/paverly-bundled-products.png");
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        return chooser.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    QTest::mouseClick(properties.Material.btnchange, Qt::LeftButton);
    EXPECT_EQ(region->HasPicture, 1);
    EXPECT_EQ(region->MaterialWidth, 800);
    EXPECT_EQ(region->MaterialHeight, 800);
    // The picture was unpacked beside its packed file, in the temporary copy and not in the
    // bundled folder.
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("product/maps/PD2102.jpg"))));
    platform::fs::SetProgramFolder({});
}

}  // namespace
