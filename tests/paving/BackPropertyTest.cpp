// The background property dialog edits the canvas at once: sizes, rotation and offsets, a map
// from a file read by its content, a plain colour that switches the map off (and a map taken
// after it laid again); the opacity does nothing to a background; bad files change nothing.
#include "paving/model/TMyCanvas.h"
#include "paving/view/Ubackproperty.h"
#include "paving/view/Umainform.h"

#include "platform/ui/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace paving;
using platform::ui::UiRecord;

class BackPropertyTest : public testing::Test {
protected:
    std::string Picture(const char* name, QSize size, QRgb colour, const char* format)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(picture.save(path, format));
        return path.toStdString();
    }

    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    TMyCanvas& canvas = form.Canvas();
};

TEST_F(BackPropertyTest, EditsGoIntoTheCanvasAtOnce)
{
    canvas.BackgroundAngle = 30;
    TBackProperty dialog(canvas);
    dialog.show();
    EXPECT_EQ(dialog.Material.meterialangle->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.Material.anglebar->value(), 30);
    EXPECT_EQ(dialog.Material.Image1->text(), QStringLiteral("无贴图"));

    const struct {
        QLineEdit* edit;
        const char* typed;
        int* field;
        int expected;
    } cases[] = {
        {dialog.Material.materialwidth, "600", &canvas.BackgroundMapWidth, 600},
        {dialog.Material.materialwidth, "0", &canvas.BackgroundMapWidth, 600},
        {dialog.Material.materialheight, "x", &canvas.BackgroundMapHeight, 100},
        {dialog.Material.meterialangle, "359", &canvas.BackgroundAngle, 359},
        {dialog.Material.meterialangle, "360", &canvas.BackgroundAngle, 359},
        {dialog.Material.xpos, "-20", &canvas.BackgroundOffsetX, -20},
        {dialog.Material.ypos, "7", &canvas.BackgroundOffsetY, 7},
    };
    for (const auto& c : cases) {
        c.edit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(*c.field, c.expected) << c.edit->objectName().toStdString() << " " << c.typed;
    }
    dialog.Material.anglebar->setValue(90);
    EXPECT_EQ(canvas.BackgroundAngle, 90);
    EXPECT_EQ(dialog.Material.meterialangle->text(), QStringLiteral("90"));
    dialog.Material.xoffset->stepBy(2);  // the up-down steps by 10
    EXPECT_EQ(canvas.BackgroundOffsetX, 20);

    // The opacity is shown but a background has none.
    const QImage before = canvas.CanvasBitmap.copy();
    dialog.Material.alphabar->setValue(40);
    dialog.Material.alphatext->setText(QStringLiteral("40"));
    EXPECT_EQ(canvas.CanvasBitmap, before);
}

TEST_F(BackPropertyTest, MapFromAFileAndPlainColour)
{
    TBackProperty dialog(canvas);
    dialog.show();
    // A JPEG named in capitals is read by its content.
    ui.AnswerFileDialog(Picture("TILE.JPG", {40, 20}, qRgb(200, 30, 30), "JPG"));
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Ok; });  // the pixel size offered
    dialog.btnlocalClick();
    EXPECT_EQ(canvas.HasBackgroundMap, 1);
    EXPECT_EQ(canvas.BackgroundPicture.size(), QSize(40, 20));
    EXPECT_EQ(canvas.BackgroundMapWidth, 40);
    EXPECT_EQ(canvas.BackgroundMapHeight, 20);
    EXPECT_TRUE(dialog.Material.Image1->text().isEmpty());
    EXPECT_GT(qRed(canvas.CanvasBitmap.pixel(500, 500)), 150);

    // Bad files: a message, the map stays.
    const std::string broken = folder.filePath(QStringLiteral("broken.png")).toStdString();
    std::FILE* file = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    for (const std::string& path : {broken, folder.filePath(QStringLiteral("missing.jpg")).toStdString()}) {
        ui.ClearRecords();
        ui.AnswerFileDialog(path);
        dialog.btnlocalClick();
        EXPECT_EQ(ui.Records().back().kind, UiRecord::Kind::MessageBox) << path;
        EXPECT_EQ(canvas.BackgroundPicture.size(), QSize(40, 20)) << path;
    }

    // A plain colour: no map, the canvas of that colour, saved and read back as mode -1 without bytes.
    ui.AnswerColorDialog({20, 40, 220});
    dialog.btncolorClick();
    EXPECT_TRUE(canvas.BackgroundPicture.isNull());
    EXPECT_EQ(canvas.BackgroundFillMode, -1);
    EXPECT_EQ(canvas.BackgroundByteCount, 0);
    EXPECT_EQ(dialog.Material.Image1->text(), QStringLiteral("无贴图"));
    EXPECT_EQ(canvas.CanvasBitmap.pixel(500, 500), qRgb(20, 40, 220));
    const std::string design = folder.filePath(QStringLiteral("plain.pa")).toStdString();
    ASSERT_TRUE(canvas.SaveDesignFile(design));
    canvas.BackgroundFillMode = FillTile;
    ASSERT_TRUE(canvas.LoadDesignFile(design));
    EXPECT_EQ(canvas.BackgroundFillMode, -1);
    EXPECT_EQ(canvas.BackgroundByteCount, 0);

    // A map after the colour is laid again.
    ui.AnswerFileDialog(Picture("green.png", {10, 10}, qRgb(20, 200, 20), "PNG"));
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Ok; });
    dialog.btnlocalClick();
    EXPECT_EQ(canvas.BackgroundFillMode, FillTile);
    EXPECT_GT(qGreen(canvas.CanvasBitmap.pixel(500, 500)), 150);
}

}  // namespace
