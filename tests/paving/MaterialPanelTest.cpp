// The material panel: a catalogue product (from a fake picker) becomes the current material by
// its picture in "\WebBase\" and its size text, unsafe numbers and missing pictures change
// nothing; the fill settings refuse bad values with their messages; a drop lays the material on
// the shape under it, or with "原图" always as a new rectangle; "铺贴" needs a selection and a
// material.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/Umainform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace paving;
using platform::ui::UiRecord;

class MaterialPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::fs::SetProgramFolder(program.path().toStdString());
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("WebBase")));
        QImage tile(20, 20, QImage::Format_RGB32);
        tile.fill(qRgb(30, 160, 60));
        for (const char* name : {"p1", "p2"})
            ASSERT_TRUE(tile.save(program.filePath(QStringLiteral("WebBase/%1.jpg").arg(QString::fromLatin1(name))), "JPG"));
    }
    void TearDown() override { platform::fs::SetProgramFolder({}); }

    std::shared_ptr<TRegion> Rectangle()
    {
        auto region = std::make_shared<TRegion>(canvas);
        region->TopLeft = {100, 100};
        region->BottomRight = {400, 300};
        region->BuildPath();
        region->UpdateBounds();
        canvas.AddObject(region);
        return region;
    }

    // The view point of a canvas point.
    QPoint View(int x, int y) const
    {
        const QRect view = form.Image1->geometry();
        return {x * view.width() / canvas.CanvasBitmap.width(), y * view.height() / canvas.CanvasBitmap.height()};
    }

    QTemporaryDir program;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    TMyCanvas& canvas = form.Canvas();
};

TEST_F(MaterialPanelTest, CatalogueProductBecomesTheMaterial)
{
    EXPECT_FALSE(form.Btnselectimg->isEnabled());
    std::string answer;
    int picks = 0;
    form.SetWebProductPicker({[&](const std::string&) -> std::optional<std::string> {
                                  ++picks;
                                  return answer;
                              },
                              {}},
                             "http://127.0.0.1:9/newpartsbase/partsbasem.html");
    EXPECT_TRUE(form.Btnselectimg->isEnabled());
    const struct {
        const char* record;
        bool taken;
        const char* width;
        const char* height;
    } cases[] = {
        {"PartsID=1&PartsNumber=p1&PartsSpecs=600*300", true, "600", "300"},
        {"PartsID=2&PartsNumber=p2", true, "600", "600"},
        {"PartsID=3&PartsNumber=..\\p1", false, "600", "600"},
        {"PartsID=4&PartsNumber=missing&PartsSpecs=100*100", false, "600", "600"},
        {"", false, "600", "600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const PictureBlock before = canvas.MaterialBytes;
        answer = c.record;
        form.Btnselectimg->click();
        EXPECT_EQ(canvas.MaterialBytes != before, c.taken);
        EXPECT_EQ(form.fillwidth->text(), QString::fromLatin1(c.width));
        EXPECT_EQ(form.fillheight->text(), QString::fromLatin1(c.height));
    }
    EXPECT_EQ(picks, 5);
    EXPECT_EQ(canvas.MaterialWidth, 600);
    EXPECT_FALSE(canvas.MaterialPicture.isNull());
    EXPECT_TRUE(form.Image2->text().isEmpty());
}

TEST_F(MaterialPanelTest, FillSettingsRefuseBadValues)
{
    const struct {
        const char* width;
        const char* height;
        const char* angle;
        const char* message;  // "" when accepted
    } cases[] = {
        {"600", "300", "0", ""},         {"600", "300", "359", ""},           {"600", "300", "360", "角度值有误"},
        {"600", "300", "-1", "角度值有误"}, {"0", "300", "0", "宽度值有误"}, {"600", "x", "0", "高度值有误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.height + " " + c.angle);
        ui.ClearRecords();
        form.fillwidth->setText(QString::fromLatin1(c.width));
        form.fillheight->setText(QString::fromLatin1(c.height));
        form.fillangle->setText(QString::fromLatin1(c.angle));
        EXPECT_EQ(form.ReadFillSettings(), std::string(c.message).empty());
        if (std::string(c.message).empty())
            EXPECT_TRUE(ui.Records().empty());
        else
            EXPECT_EQ(ui.Records().back().message.text, c.message);
    }
}

TEST_F(MaterialPanelTest, DropsAndTheLayButton)
{
    const auto rect = Rectangle();
    form.btnpaint->click();  // no material, no selection: nothing
    EXPECT_EQ(rect->HasPicture, 0);
    form.SetWebProductPicker({[](const std::string&) -> std::optional<std::string> {
                                  return "PartsID=1&PartsNumber=p1&PartsSpecs=600*300";
                              },
                              {}},
                             "http://127.0.0.1:9/newpartsbase/partsbasem.html");
    form.Btnselectimg->click();

    form.btnpaint->click();  // nothing selected
    EXPECT_EQ(rect->HasPicture, 0);

    // Dragged over the view, the preview follows; dropped on the rectangle, it fills it.
    form.MaterialDragOver(View(200, 200));
    EXPECT_TRUE(canvas.DraggingMaterial);
    form.MaterialDrop(View(200, 200));
    EXPECT_FALSE(canvas.DraggingMaterial);
    EXPECT_EQ(rect->HasPicture, 1);
    EXPECT_EQ(rect->MaterialWidth, 600);
    EXPECT_EQ(canvas.Objects.size(), 1u);

    // A bad angle refuses the drop.
    form.fillangle->setText(QStringLiteral("360"));
    form.findChild<QRadioButton*>(QStringLiteral("radiobuttonyuantu"))->click();
    form.MaterialDrop(View(200, 200));
    EXPECT_EQ(canvas.Objects.size(), 1u);
    // "原图" never fills the shape under the drop: a rectangle of its own.
    form.fillangle->setText(QStringLiteral("0"));
    form.MaterialDrop(View(200, 200));
    EXPECT_EQ(canvas.Objects.size(), 2u);

    // "铺贴" gives the material to the selection.
    form.findChild<QRadioButton*>(QStringLiteral("radiobtngongzi"))->click();
    const auto other = Rectangle();
    canvas.SelectedObjects = {other};
    form.btnpaint->click();
    EXPECT_EQ(other->HasPicture, 1);
    EXPECT_EQ(other->FillMode, FillRunningBond);
}

}  // namespace
