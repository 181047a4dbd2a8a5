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
#include "paving/view/Umainform.h"
#include "paving/view/Upropertyform.h"

#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace paving;
using platform::ui::UiRecord;

class PropertyFormTest : public testing::Test {
protected:
    // A 200 x 100 mm rectangle at 1 mm per pixel, listed.
    std::shared_ptr<TRegion> Rectangle()
    {
        auto region = std::make_shared<TRegion>(canvas);
        region->TopLeft = {100, 100};
        region->BottomRight = {300, 200};
        region->BuildPath();
        region->UpdateBounds();
        canvas.AddObject(region);
        return region;
    }

    std::unique_ptr<TPropertyForm> Dialog(TObjectWD& object)
    {
        auto dialog = std::make_unique<TPropertyForm>();
        dialog->SetObject(object, canvas);
        dialog->show();
        return dialog;
    }

    static void Type(QLineEdit& edit, const char* text)
    {
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
    }

    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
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
    EXPECT_EQ(dialog->Material.alphatext->text(), QStringLiteral("50"));
    EXPECT_EQ(dialog->xposition->text(), QStringLiteral("100"));
    EXPECT_TRUE(dialog->RectGroup->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->CircleGroup->isVisibleTo(dialog.get()));
    dialog->Material.alphatext->setText(QStringLiteral("50"));
    dialog->Material.alphatext->setText(QStringLiteral("100"));
    EXPECT_EQ(rect->Alpha, 255);
    dialog->Material.alphatext->setText(QStringLiteral("50"));
    EXPECT_EQ(rect->Alpha, 127);
    EXPECT_EQ(qAlpha(rect->FillPicture.pixel(0, 0)), 127);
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

    dialog->xposition->setText(QStringLiteral("40"));
    EXPECT_EQ(rect->Bounds.left(), 40);
    EXPECT_EQ(rect->Bounds.width(), 200);
}

TEST_F(PropertyFormTest, ShapeSizesKeepTheirLimits)
{
    const auto rect = Rectangle();
    {
        auto dialog = Dialog(*rect);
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
        dialog->rectringthick->setText(QStringLiteral("299"));
        EXPECT_EQ(ring->InnerCorner, QPoint(299, 299));
        dialog->rectringthick->setText(QStringLiteral("300"));
        EXPECT_EQ(ring->InnerCorner, QPoint(299, 299));
    }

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
        dialog->circleringbigradius->setText(QStringLiteral("100"));  // equal radii
        EXPECT_EQ(circles->FirstRimPoint, QPoint(500, 300));
    }

    auto polygon = std::make_shared<TPlineRegion>(canvas);
    polygon->Vertices = {{10, 10}, {200, 10}, {100, 150}};
    polygon->BuildPath();
    polygon->UpdateBounds();
    auto dialog = Dialog(*polygon);
    for (QGroupBox* group : {dialog->RectGroup, dialog->CircleGroup, dialog->RectRingGroup, dialog->CircleRingGroup,
                             dialog->DiamondGroup})
        EXPECT_FALSE(group->isVisibleTo(dialog.get())) << group->title().toStdString();
}

TEST_F(PropertyFormTest, PictureFileTakenOnlyWhenItDecodes)
{
    const auto rect = Rectangle();
    auto dialog = Dialog(*rect);
    const std::string broken = folder.filePath(QStringLiteral("broken.jpg")).toStdString();
    std::FILE* file = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("no picture", file);
    std::fclose(file);
    ui.AnswerFileDialog(broken);
    dialog->btnlocalClick();
    EXPECT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox);
    EXPECT_EQ(rect->HasPicture, 0);
    EXPECT_EQ(rect->PictureBytes, nullptr);

    QImage tile(30, 60, QImage::Format_RGB32);
    tile.fill(qRgb(10, 200, 10));
    const QString named = folder.filePath(QStringLiteral("X.JPG"));
    ASSERT_TRUE(tile.save(named, "JPG"));
    ui.AnswerFileDialog(named.toStdString());
    dialog->btnlocalClick();
    EXPECT_EQ(rect->HasPicture, 1);
    EXPECT_EQ(rect->PictureByteCount, static_cast<int>(QFileInfo(named).size()));
    EXPECT_EQ(rect->MaterialWidth, 30);
    EXPECT_EQ(rect->MaterialHeight, 60);
    EXPECT_TRUE(dialog->Material.Image1->text().isEmpty());

    ui.AnswerColorDialog({200, 0, 0});
    dialog->btncolorClick();
    EXPECT_EQ(rect->HasPicture, 0);
    EXPECT_EQ(rect->FillPicture.pixel(0, 0), qRgba(200, 0, 0, 255));
}

TEST_F(PropertyFormTest, TheRegionMenuOpensIt)
{
    const auto rect = Rectangle();
    canvas.ToolForTypeName("region");
    ASSERT_NE(canvas.CurrentTool, nullptr);
    canvas.CurrentTool->Current = rect;  // the object under the menu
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

}  // namespace
