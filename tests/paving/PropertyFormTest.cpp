// The object property dialog edits a region at once: its name (never empty or taken), the
// material's rotation and opacity, the rectangle's sides with the proportion lock following the
// user's typing only, the rings' limits, the shape groups by kind, and a picture file taken only
// when it decodes, by its content; "属性" of a region's menu opens it.
#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TMyCanvas.h"
#include "paving/model/TPlineRegion.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/model/TRegion.h"
#include "paving/tools/TManagerWD.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/PictureTileSize.h"
#include "paving/view/Umainform.h"
#include "paving/view/Upropertyform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace paving;
using platform::ui::UiRecord;

// Checks that edits in the object property dialog reach the region at once, without a confirming
// step. The fixture owns a main form, whose canvas holds the regions, and a scripted user
// interface that answers file, colour and modal dialogs. A test builds a region, opens the dialog
// on it, changes a field or calls a click handler, then reads the region back. Answers are queued
// before the call that opens the dialog, because that call uses them while it runs.
class PropertyFormTest : public testing::Test {
protected:
    // A 200 x 100 mm rectangle at 1 mm per pixel, listed.
    std::shared_ptr<TRegion> Rectangle()
    {
        auto region = std::make_shared<TRegion>(canvas);
        region->TopLeft = {100, 100};
        region->BottomRight = {300, 200};
        // The path and bounds are derived from the corners, so they are rebuilt after the corners
        // are set and before the canvas gets the region.
        region->BuildPath();
        region->UpdateBounds();
        canvas.AddObject(region);
        return region;
    }

    // The object is set before the window is shown. The caller owns the dialog, so a test can end
    // it by scope before opening one on another region.
    std::unique_ptr<TPropertyForm> Dialog(TObjectWD& object)
    {
        auto dialog = std::make_unique<TPropertyForm>();
        dialog->SetObject(object, canvas);
        dialog->show();
        return dialog;
    }

    // Sends real key events, which QLineEdit reports as user edits; setText reports only a changed
    // text. The selected old text is replaced by the first key, so "400" passes through 4 and 40
    // on its way. Text is limited to Latin-1.
    static void Type(QLineEdit& edit, const char* text)
    {
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
    }

    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    // Refers into form, so it has to be declared after it: members are initialised in order of
    // declaration.
    TMyCanvas& canvas = form.Canvas();
};

TEST_F(PropertyFormTest, ShowsAndEditsNameRotationAndOpacity)
{
    const auto rect = Rectangle();
    const auto other = Rectangle();
    rect->MaterialAngle = 45;
    rect->Alpha = 128;
    auto dialog = Dialog(*rect);
    EXPECT_EQ(dialog->Material.meterialangle->text(), QStringLiteral("45"));
    EXPECT_EQ(dialog->Material.anglebar->value(), 45);
    // Opacity is shown in percent: 128 * 100 / 255 is 50.2, shown as 50.
    EXPECT_EQ(dialog->Material.alphatext->text(), QStringLiteral("50"));
    EXPECT_EQ(dialog->xposition->text(), QStringLiteral("100"));
    EXPECT_TRUE(dialog->RectGroup->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->CircleGroup->isVisibleTo(dialog.get()));
    // The field already holds 50, and QLineEdit signals no change for equal text. The step through
    // 100 makes the second 50 a real change.
    dialog->Material.alphatext->setText(QStringLiteral("50"));
    dialog->Material.alphatext->setText(QStringLiteral("100"));
    EXPECT_EQ(rect->Alpha, 255);
    dialog->Material.alphatext->setText(QStringLiteral("50"));
    // 50 percent of 255 is 127.5, cut to 127, so a region at 128 doesn't get its old value back
    // when 50 is entered.
    EXPECT_EQ(rect->Alpha, 127);
    // The opacity is also worked into the pixels of the fill picture, not just kept as a number.
    EXPECT_EQ(qAlpha(rect->FillPicture.pixel(0, 0)), 127);
    // A full turn is out of range and leaves the angle at 45.
    dialog->Material.meterialangle->setText(QStringLiteral("360"));
    EXPECT_EQ(rect->MaterialAngle, 45);

    // Renamed with its list line; an empty or taken name is not.
    const std::string first = rect->Name;
    for (const std::string& refused : {std::string(), other->Name}) {
        dialog->regionname->setText(QString::fromStdString(refused));
        EXPECT_EQ(rect->Name, first) << refused;
    }
    dialog->regionname->setText(QStringLiteral("客厅拼花"));
    EXPECT_EQ(rect->Name, "客厅拼花");
    EXPECT_EQ(form.objslist->item(0)->text(), QStringLiteral("客厅拼花"));

    // A new x position moves the region from 100 to 40 and keeps its width.
    dialog->xposition->setText(QStringLiteral("40"));
    EXPECT_EQ(rect->Bounds.left(), 40);
    EXPECT_EQ(rect->Bounds.width(), 200);
}

TEST_F(PropertyFormTest, ShapeSizesKeepTheirLimits)
{
    const auto rect = Rectangle();
    {
        auto dialog = Dialog(*rect);
        // The sides start at 200 x 100, so the lock keeps 2:1: a width of 400 gives a height of
        // 200, and a height of 50 then gives a width of 100.
        Type(*dialog->rectwidth, "400");
        EXPECT_EQ(dialog->rectheight->text(), QStringLiteral("200"));
        EXPECT_EQ(rect->Bounds.size(), QSize(400, 200));
        Type(*dialog->rectheight, "50");
        EXPECT_EQ(dialog->rectwidth->text(), QStringLiteral("100"));
        EXPECT_EQ(rect->Bounds.size(), QSize(100, 50));
        // Text written by the program is no typing: the height stays.
        dialog->rectheight->setText(QStringLiteral("300"));
        EXPECT_EQ(rect->Bounds.height(), 50);
    }

    // The ring is 1000 x 600 with its inner corner 100 in from each side, which the dialog shows
    // as a thickness of 100.
    auto ring = std::make_shared<TRectRingRegion>(canvas);
    ring->TopLeft = {0, 0};
    ring->BottomRight = {1000, 600};
    ring->InnerCorner = {100, 100};
    ring->BuildPath();
    ring->UpdateBounds();
    canvas.AddObject(ring);
    {
        auto dialog = Dialog(*ring);
        EXPECT_EQ(dialog->rectringthick->text(), QStringLiteral("100"));
        // The shorter side sets the limit: 600 - 2 * 299 leaves an opening of 2, while 300 would
        // leave none and is refused.
        dialog->rectringthick->setText(QStringLiteral("299"));
        EXPECT_EQ(ring->InnerCorner, QPoint(299, 299));
        dialog->rectringthick->setText(QStringLiteral("300"));
        EXPECT_EQ(ring->InnerCorner, QPoint(299, 299));
    }

    // The rim points lie 200 and 100 to the right of the centre, so the first gives the big radius
    // and the second the small one.
    auto circles = std::make_shared<TCircleRingRegion>(canvas);
    circles->Centre = {300, 300};
    circles->FirstRimPoint = {500, 300};
    circles->SecondRimPoint = {400, 300};
    circles->BuildPath();
    circles->UpdateBounds();
    canvas.AddObject(circles);
    {
        auto dialog = Dialog(*circles);
        EXPECT_EQ(dialog->circleringsmallradius->text(), QStringLiteral("100"));
        EXPECT_EQ(dialog->circleringbigradius->text(), QStringLiteral("200"));
        // Equal radii would leave no ring between the circles, so the rim point stays where it
        // was.
        dialog->circleringbigradius->setText(QStringLiteral("100"));  // equal radii
        EXPECT_EQ(circles->FirstRimPoint, QPoint(500, 300));
    }

    auto polygon = std::make_shared<TPlineRegion>(canvas);
    polygon->Vertices = {{10, 10}, {200, 10}, {100, 150}};
    polygon->BuildPath();
    polygon->UpdateBounds();
    auto dialog = Dialog(*polygon);
    // A polygon has none of these sizes. isVisibleTo asks about the group relative to the dialog,
    // whatever covers the dialog itself.
    for (QGroupBox* group : {dialog->RectGroup, dialog->CircleGroup, dialog->RectRingGroup, dialog->CircleRingGroup,
                             dialog->DiamondGroup})
        EXPECT_FALSE(group->isVisibleTo(dialog.get())) << group->title().toStdString();
}

TEST_F(PropertyFormTest, PictureFileTakenOnlyWhenItDecodes)
{
    const auto rect = Rectangle();
    auto dialog = Dialog(*rect);
    // The name promises a JPG but the content is plain text, so a check of the extension alone
    // would let it through.
    const std::string broken = folder.filePath(QStringLiteral("broken.jpg")).toStdString();
    std::FILE* file = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("no picture", file);
    std::fclose(file);
    ui.AnswerFileDialog(broken);
    dialog->btnlocalClick();
    // The refusal is told in a message box, and the region keeps its state without a picture.
    EXPECT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox);
    EXPECT_EQ(rect->HasPicture, 0);
    EXPECT_EQ(rect->PictureBytes, nullptr);

    QImage tile(30, 60, QImage::Format_RGB32);
    tile.fill(qRgb(10, 200, 10));
    const QString named = folder.filePath(QStringLiteral("X.JPG"));
    ASSERT_TRUE(tile.save(named, "JPG"));
    // A picture of no product: its tile size is asked, the pixel size offered; a cancel takes nothing.
    ui.AnswerFileDialog(named.toStdString());
    // No modal answer is queued this time, so the size question ends as a cancel.
    dialog->btnlocalClick();
    EXPECT_EQ(rect->HasPicture, 0);
    QSize offered;
    ui.AnswerFileDialog(named.toStdString());
    // The offered size is read before the fields are overwritten, so the default and the user's
    // own values are both checked.
    ui.AnswerModal([&](QDialog& asked) {
        auto& size = dynamic_cast<TileSizeDialog&>(asked);
        offered = size.Size();
        size.tilewidth->setValue(300);
        size.tileheight->setValue(600);
        return platform::ui::ModalResult::Ok;
    });
    dialog->btnlocalClick();
    EXPECT_EQ(offered, QSize(30, 60));
    EXPECT_EQ(rect->HasPicture, 1);
    // The count is that of the file's own bytes, not of the decoded 30 x 60 pixels.
    EXPECT_EQ(rect->PictureByteCount, static_cast<int>(QFileInfo(named).size()));
    EXPECT_EQ(rect->MaterialWidth, 300);
    EXPECT_EQ(rect->MaterialHeight, 600);
    EXPECT_TRUE(dialog->Material.Image1->text().isEmpty());

    ui.AnswerColorDialog({200, 0, 0});
    dialog->btncolorClick();
    // Choosing a colour drops the picture: the fill becomes one plain colour, opaque because the
    // region's opacity was not touched.
    EXPECT_EQ(rect->HasPicture, 0);
    EXPECT_EQ(rect->FillPicture.pixel(0, 0), qRgba(200, 0, 0, 255));
}

TEST_F(PropertyFormTest, TheRegionMenuOpensIt)
{
    const auto rect = Rectangle();
    // Called for its effect: it makes the region tool the current one, which the next lines use.
    canvas.ToolForTypeName("region");
    ASSERT_NE(canvas.CurrentTool, nullptr);
    canvas.CurrentTool->Current = rect;  // the object under the menu
    // Set only inside the modal answer, so it stays null if the menu command opens no dialog. That
    // the dialog shows the right region is checked by its name.
    TObjectWD* edited = nullptr;
    ui.AnswerModal([&](QDialog& dialog) {
        auto& properties = dynamic_cast<TPropertyForm&>(dialog);
        edited = &*rect;
        EXPECT_EQ(properties.regionname->text(), QString::fromStdString(rect->Name));
        return platform::ui::ModalResult::Cancel;
    });
    canvas.CurrentTool->ObjectMenuClick("属性");
    EXPECT_EQ(edited, rect.get());
}

// A picture of the material library keeps its product's size: nothing is asked.
TEST_F(PropertyFormTest, LibraryPictureTakesItsProductsSize)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("newpartsbase")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("WebBase")));
    QFile list(folder.filePath(QStringLiteral("newpartsbase/partsbasem.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list is written in GBK, one product to a line of name=value pairs. PartsNumber FL-01 is
    // the link to the picture FL-01.jpg, and PartsSpecs 900*150 holds the tile size.
    list.write(platform::text::Utf8ToGbk("PartsID=7&PartsNumber=FL-01&PartsName=橡木&PartsSpecs=900*150&typeid=地面材料\r\n").text.c_str());
    list.close();
    // The square 256 x 256 pixels can't be mistaken for the product's 900 x 150.
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(qRgb(150, 100, 50));
    const QString picture = folder.filePath(QStringLiteral("WebBase/FL-01.jpg"));
    ASSERT_TRUE(tile.save(picture, "JPG"));
    platform::fs::SetProgramFolder(folder.path().toStdString());
    EXPECT_EQ(LibraryPictureSize(folder.path().toStdString(), picture.toStdString()), QSize(900, 150));
    // The same file name outside "WebBase" gives no size, so the folder counts as well as the
    // name.
    EXPECT_FALSE(LibraryPictureSize(folder.path().toStdString(), folder.filePath(QStringLiteral("FL-01.jpg")).toStdString()));

    const auto rect = Rectangle();
    auto dialog = Dialog(*rect);
    // Earlier records are dropped, so the loop at the end sees only what this one click opened.
    ui.ClearRecords();
    ui.AnswerFileDialog(picture.toStdString());
    dialog->btnlocalClick();
    platform::fs::SetProgramFolder({});
    EXPECT_EQ(rect->HasPicture, 1);
    EXPECT_EQ(rect->MaterialWidth, 900);
    EXPECT_EQ(rect->MaterialHeight, 150);
    for (const auto& record : ui.Records())
        EXPECT_NE(record.kind, platform::ui::UiRecord::Kind::Modal);
}

}  // namespace
