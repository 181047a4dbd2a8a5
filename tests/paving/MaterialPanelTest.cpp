// The material panel: a catalogue product (from a fake picker) becomes the current material by
// its picture in "\WebBase\" and its size text, unsafe numbers and missing pictures change
// nothing; the fill settings refuse bad values with their messages; a drop lays the material on
// the shape under it, or with "原图" always as a new rectangle; "铺贴" needs a selection and a
// material.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/Umainform.h"
#include "paving/view/Usqlform.h"
#include "tests/paving/ProductDbFixture.h"

#include "designer/MaterialChooser.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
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

// Without a catalogue the panel still offers materials: "材料产品" and a click on "无贴图" open
// the bundled material library, "产品库" the local product database; each sets the tile size
// in mm from the record. A picture given to a region by its dialog shows in the panel.
TEST_F(MaterialPanelTest, OfflinePanelOffersTheLibraryAndTheProductDatabase)
{
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("newpartsbase")));
    QFile list(program.filePath(QStringLiteral("newpartsbase/partsbasem.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("PartsID=7&PartsName=tile&PartsNumber=p2&PartsSpecs=800*400&typeid=x\r\n");
    list.close();
    for (const char* sub : {"db", "product/maps"})
        ASSERT_TRUE(QDir(program.path()).mkpath(QString::fromLatin1(sub)));
    tests::paving::MakeProductDatabase(program.filePath(QStringLiteral("db/product.cdb")),
                                       "insert into TablePartsMasterType values (1, 'stone', 'a');"
                                       "insert into TablePartsSubType values (10, 'floor', 1, -1, 2);"
                                       "insert into TableParts values (1, 'marble', 'm1', '600*300*12', 10);");
    ASSERT_TRUE(QFile::copy(program.filePath(QStringLiteral("WebBase/p1.jpg")), program.filePath(QStringLiteral("product/maps/m1.jpg"))));

    ASSERT_TRUE(form.Btnselectimg->isEnabled());
    std::vector<std::string> shown;
    const auto pickFirst = [&](QDialog& dialog) {
        shown.push_back(dialog.metaObject()->className());
        if (auto* library = dynamic_cast<designer::MaterialChooser*>(&dialog)) {
            library->ListMaterials->setCurrentRow(0);
            return platform::ui::ModalResult::Ok;
        }
        auto& chooser = dynamic_cast<TSQLForm&>(dialog);
        if (chooser.ListViewProduct->count() > 0)
            chooser.ListViewProduct->item(0)->setSelected(true);
        chooser.Button1Click();
        return chooser.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
    };
    // "无贴图" is a button to the chooser.
    EXPECT_EQ(form.Image2->text(), QStringLiteral("无贴图"));
    ui.AnswerModal(pickFirst);
    QTest::mouseClick(form.Image2, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(canvas.MaterialBytes, nullptr);
    EXPECT_EQ(form.fillwidth->text(), QStringLiteral("800"));
    EXPECT_EQ(form.fillheight->text(), QStringLiteral("400"));
    EXPECT_TRUE(form.Image2->text().isEmpty());

    ui.AnswerModal(pickFirst);
    form.btnproduct->click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(form.fillwidth->text(), QStringLiteral("600"));
    EXPECT_EQ(form.fillheight->text(), QStringLiteral("300"));
    EXPECT_EQ(canvas.MaterialWidth, 600);
    const PictureBlock marble = canvas.MaterialBytes;

    // Laid with the visible controls: selected, then "铺贴".
    const auto rect = Rectangle();
    canvas.SelectedObjects = {rect};
    form.btnpaint->click();
    EXPECT_EQ(rect->HasPicture, 1);
    EXPECT_EQ(rect->MaterialWidth, 600);
    EXPECT_EQ(rect->MaterialHeight, 300);

    // A region given another picture by its own dialog: the panel takes it up.
    ui.AnswerModal([&](QDialog&) {
        rect->TakeMaterial(std::make_shared<const QByteArray>(*marble), 250, 125, 0, FillTile);
        return platform::ui::ModalResult::Ok;
    });
    form.ShowPropertyDialog(*rect);
    EXPECT_EQ(canvas.MaterialBytes, rect->PictureBytes);
    EXPECT_EQ(form.fillwidth->text(), QStringLiteral("250"));
    EXPECT_TRUE(form.Image2->text().isEmpty());
}

}  // namespace
