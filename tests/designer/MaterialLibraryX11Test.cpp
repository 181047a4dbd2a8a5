// The bundled material library on the assembled program folder: every record names a map and a
// thumbnail that exist, with sane sizes, and the maps repeat without a seam; and, on the X
// server with the built 3D library, a designer puts an oak floor and a wallpaper on a room of the
// sample flat through the offline chooser and renders the view with POV-Ray. Pictures are saved
// in the build tree.
#include "designer/MaterialChooser.h"
#include "designer/MaterialLibrary.h"
#include "designer/Uformmat.h"
#include "designer/Uformrender.h"

#include "platform/raytracer/RenderControl.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace designer {
namespace {

using tests::support::Artifact;

struct Tone {
    double mean = 0;
    double deviation = 0;
};

// Mean and standard deviation of the grey level over a region.
Tone ToneOf(const QImage& picture, const QRect& region)
{
    double sum = 0, squares = 0;
    long count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const double grey = qGray(picture.pixel(x, y));
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    if (count == 0)
        return {};
    const double mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

// Mean colour step between two columns of a picture.
double ColumnStep(const QImage& picture, int a, int b)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb p = picture.pixel(a, y), q = picture.pixel(b, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / picture.height();
}

double LargestStep(const QImage& picture)
{
    double largest = 0;
    for (int x = 0; x + 1 < picture.width(); ++x)
        largest = std::max(largest, ColumnStep(picture, x, x + 1));
    return largest;
}

TEST(MaterialLibraryBundle, EveryRecordNamesItsPicturesWithSaneSizes)
{
    const std::vector<LibraryMaterial> materials = ReadMaterialLibrary(PROGRAM_FOLDER);
    ASSERT_GE(materials.size(), 60u);
    std::set<std::string> ids;
    std::map<std::string, int> kinds;
    for (const LibraryMaterial& material : materials) {
        SCOPED_TRACE(material.record);
        const std::string number = GetKeyValue("PartsNumber", material.record);
        EXPECT_TRUE(ids.insert(GetKeyValue("PartsID", material.record)).second) << "PartsID twice";
        EXPECT_FALSE(material.name.empty());
        EXPECT_NE(std::find(MaterialLibraryCategories().begin(), MaterialLibraryCategories().end(), material.category),
                  MaterialLibraryCategories().end());
        ++kinds[GetKeyValue("PSTypeName", material.record)];
        EXPECT_GT(platform::text::ParseDouble(GetKeyValue("PartsPrice", material.record)), 0.0);
        // The real size of one picture: from a mosaic sheet to a row of long planks.
        const auto [width, length] = ParseSizePair(GetKeyValue("PartsSpecs", material.record));
        EXPECT_GE(width, 100);
        EXPECT_LE(width, 3000);
        EXPECT_GE(length, 100);
        EXPECT_LE(length, 3000);
        // The map lies where a chosen catalogue material's picture is looked for.
        const QImage map(QString::fromStdString(std::string(PROGRAM_FOLDER) + "/WebBase/" + number + ".jpg"));
        ASSERT_FALSE(map.isNull()) << "no map";
        EXPECT_GE(map.width(), 128);
        // Its pixels are about square on the surface.
        EXPECT_NEAR(static_cast<double>(map.width()) / map.height(), static_cast<double>(width) / length,
                    0.15 * width / length);
        // Seamless: the step across the wrap is no larger than the largest step inside the
        // picture (stripes, joints and threads have sharp edges of their own).
        EXPECT_LT(ColumnStep(map, map.width() - 1, 0), 1.25 * LargestStep(map) + 4.0) << "seam across";
        const QImage turned = map.transformed(QTransform().rotate(90));
        EXPECT_LT(ColumnStep(turned, turned.width() - 1, 0), 1.25 * LargestStep(turned) + 4.0) << "seam down";
        const QImage thumbnail(QString::fromStdString(material.thumbnail));
        EXPECT_EQ(thumbnail.size(), QSize(128, 128)) << material.thumbnail;
    }
    for (const char* kind : {"木地板", "地砖", "石材", "墙纸", "涂料", "布料", "金属", "玻璃"})
        EXPECT_GE(kinds[kind], 3) << kind;
}

TEST(MaterialLibraryBundle, CategoriesAndRefusedLines)
{
    const LibraryMaterial floor{"", "", "地面材料", ""};
    const struct {
        const char* asked;
        bool shown;
    } cases[] = {{"地面材料", true}, {"墙面材料", false}, {"18", true}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(InMaterialCategory(floor, c.asked), c.shown) << c.asked;

    // A line without PartsID and one that is no GBK are left out; a thumbnail outside the folder
    // is dropped.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "material-library-lines";
    std::filesystem::create_directories(folder / "newpartsbase");
    {
        std::ofstream list(folder / "newpartsbase" / "partsbasem.txt", std::ios::binary);
        list << "PartsName=x&typeid=a\r\n"
             << "PartsID=1&PartsName=\xB0\xD7&PicPath=..\\..\\etc\\passwd\r\n"
             << "PartsID=2&PartsName=\xFF\xFF\r\n";
    }
    const auto read = ReadMaterialLibrary(folder.string());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "白");
    EXPECT_EQ(read[0].thumbnail, "");
}

class MaterialLibraryX11 : public test::DesignerX11Fixture {
protected:
    void SetUp() override
    {
        DesignerX11Fixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            ShowFlatIn3d();
    }

    // The chooser's answer: the material of that name picked, the chooser's picture saved.
    std::function<platform::ui::ModalResult(QDialog&)> PickInChooser(const QString& name, const char* shot, bool& offered)
    {
        return [name, shot, &offered](QDialog& dialog) {
            auto* chooser = dynamic_cast<MaterialChooser*>(&dialog);
            if (!chooser)
                return platform::ui::ModalResult::Cancel;
            chooser->show();
            tests::support::PumpEvents(300);
            for (int i = 0; i < chooser->ListMaterials->count(); ++i) {
                if (chooser->ListMaterials->item(i)->text() == name) {
                    chooser->ListMaterials->setCurrentRow(i);
                    chooser->ListMaterials->scrollToItem(chooser->ListMaterials->item(i));
                    offered = true;
                }
            }
            tests::support::PumpEvents(200);
            EXPECT_TRUE(chooser->screen()->grabWindow(chooser->winId()).toImage().save(Artifact(shot)));
            chooser->hide();
            return offered ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
        };
    }

    // A click on the view selects what lies there; its "材料" opens the chooser, where the
    // material of that name is picked. The selection text is returned.
    std::string ApplyMaterialAt(QPoint at, const QString& name, const char* shot)
    {
        Click(at);
        const std::string selection = form->FormToolBtn->SelectionText;
        bool offered = false;
        ui.AnswerModal(PickInChooser(name, shot, offered));
        form->FormToolBtn->ButtonClick(ToolButton::Mat);
        tests::support::PumpEvents(500);
        EXPECT_TRUE(offered) << name.toStdString() << " not offered";
        return selection;
    }
};

TEST_F(MaterialLibraryX11, OakFloorAndWallpaperFromTheLibraryShowInTheViewAndTheRender)
{
    // Into the living room at eye height, looking at its west wall.
    const QRect floors = MapFloors();
    ASSERT_FALSE(floors.isEmpty());
    Click(MapPoint(floors, 150, 75), Qt::LeftButton);
    Click(MapPoint(floors, 0, 75), Qt::RightButton);
    const QImage before = View();
    EXPECT_TRUE(before.save(Artifact("library-room-before.png")));

    const QPoint floorPoint(before.width() / 2, before.height() * 9 / 10);
    const QPoint wallPoint(before.width() / 2 - 150, before.height() / 2);
    const std::string floor = ApplyMaterialAt(floorPoint, QStringLiteral("橡木地板"), "library-chooser-floor.png");
    EXPECT_EQ(GetKeyValue("nodetype", floor), "1") << floor;
    const std::string wall = ApplyMaterialAt(wallPoint, QStringLiteral("金色花纹墙纸"), "library-chooser-wall.png");
    EXPECT_EQ(GetKeyValue("nodetype", wall), "3") << wall;

    // The sofa's sub-objects in "物体材料" carry their names; "选择材料" there puts a fabric on one.
    const QImage room = View();
    long sx = 0, sy = 0, count = 0;
    for (int y = room.height() * 6 / 10; y < room.height(); ++y)
        for (int x = room.width() * 6 / 10; x < room.width() - 170; ++x) {
            const QRgb p = room.pixel(x, y);
            if (qBlue(p) > qRed(p) + 15 && qBlue(p) > 150 && qGreen(p) > 120)
                sx += x, sy += y, ++count;
        }
    ASSERT_GT(count, 500) << "no sofa in the view";
    Click(QPoint(static_cast<int>(sx / count), static_cast<int>(sy / count)), Qt::LeftButton);
    QStringList parts;
    bool fabricOffered = false;
    ui.AnswerModal([&parts](QDialog& dialog) {
        auto* panel = dynamic_cast<TFormMat*>(&dialog);
        if (!panel)
            return platform::ui::ModalResult::Cancel;
        panel->show();
        tests::support::PumpEvents(300);
        for (int i = 0; i < panel->ListBoxSubMat->count(); ++i)
            parts << panel->ListBoxSubMat->item(i)->text();
        EXPECT_TRUE(panel->grab().save(Artifact("library-object-materials.png")));
        panel->SButtonWebmat->click();
        tests::support::PumpEvents(300);
        panel->hide();
        return platform::ui::ModalResult::Ok;
    });
    ui.AnswerModal(PickInChooser(QStringLiteral("灰色布艺"), "library-chooser-fabric.png", fabricOffered));
    form->Send3dCommand(5129, "");
    tests::support::PumpEvents(500);
    ASSERT_FALSE(parts.isEmpty()) << "物体材料 was not shown";
    for (const QString& part : parts)
        EXPECT_FALSE(part.section(QLatin1Char(' '), 1).isEmpty()) << "a sub-object without a name: " << part.toStdString();
    EXPECT_TRUE(fabricOffered);
    std::string fabricId;
    for (const LibraryMaterial& material : ReadMaterialLibrary(PROGRAM_FOLDER)) {
        if (material.name == "灰色布艺")
            fabricId = GetKeyValue("PartsID", material.record);
    }
    EXPECT_EQ(form->FormMat->PartsID, fabricId);
    form->FormToolBtn->hide();
    Click(QPoint(5, 5), Qt::LeftButton);
    form->FormToolBtn->hide();

    const QImage after = View();
    EXPECT_TRUE(after.save(Artifact("library-room-finished.png")));
    const QRect floorRegion(after.width() / 2 - 120, after.height() * 17 / 20, 240, after.height() / 10);
    const Tone floorBefore = ToneOf(before, floorRegion);
    const Tone floorAfter = ToneOf(after, floorRegion);
    // Planks with grain and joints, where a plain or stretched picture shows an even colour.
    EXPECT_GT(floorAfter.deviation, 8.0) << "floor mean " << floorAfter.mean;
    EXPECT_NE(static_cast<int>(floorBefore.mean), static_cast<int>(floorAfter.mean)) << "the floor did not change";

    // The render of this view, small so that POV-Ray is done soon.
    const std::filesystem::path renderFolder = std::filesystem::path(PROGRAM_FOLDER) / "render";
    const std::filesystem::path picture = std::filesystem::path(ARTIFACT_DIR) / "library-render.bmp";
    std::filesystem::create_directories(picture.parent_path());
    std::filesystem::remove(picture);
    qputenv(platform::ui::RecordUiVariable, "1");
    ui.AnswerModal([&picture](QDialog& dialog) {
        auto& render = static_cast<TFormRender&>(dialog);
        render.EditFileName->setText(QString::fromStdString(picture.string()));
        render.EditImageWidth->setText(QStringLiteral("400"));
        render.EditImageHeight->setText(QStringLiteral("300"));
        render.BitBtn1->click();
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    QImage rendered;
    tests::support::PumpUntil(
        [&] {
            if (!std::filesystem::exists(picture))
                return false;
            if (!platform::raytracer::FindRunningRender(renderFolder))
                return true;
            rendered = QImage(QString::fromStdString(picture.string()));
            // The last rows are written: done.
            return !rendered.isNull() && ToneOf(rendered, rendered.rect().adjusted(0, rendered.height() - 2, 0, 0)).mean > 0;
        },
        240000);
    qunsetenv(platform::ui::RecordUiVariable);
    tests::support::PumpEvents(500);
    if (const auto pid = platform::raytracer::FindRunningRender(renderFolder))
        (void)platform::raytracer::CloseRunningRender(*pid, 5.0);
    rendered = QImage(QString::fromStdString(picture.string()));
    ASSERT_FALSE(rendered.isNull()) << "no rendered picture";
    EXPECT_TRUE(rendered.save(Artifact("library-render.png")));
    const Tone whole = ToneOf(rendered, rendered.rect());
    const Tone renderedFloor =
        ToneOf(rendered, QRect(rendered.width() / 2 - 60, rendered.height() * 17 / 20, 120, rendered.height() / 10));
    std::cout << "rendered picture: mean brightness " << whole.mean << ", floor " << renderedFloor.mean << " +- "
              << renderedFloor.deviation << "\n";
    EXPECT_GT(whole.mean, 70.0) << "the picture is dark";
    EXPECT_GT(renderedFloor.deviation, 6.0) << "the floor's texture is missing";
}

}  // namespace
}  // namespace designer
