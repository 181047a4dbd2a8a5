// The bundled furniture catalogue as a user meets it: every piece's files and record checked, and
// on the X server three pieces from three categories of the object palette dropped into a room
// with a window and a door, seen in 3D, a fourth dropped in 3D, and all counted in the product
// list with their codes and prices. The pictures are saved in the build tree.
#include "designer/CatalogueRecords.h"
#include "designer/PaletteDrag.h"
#include "designer/ProductPartRecord.h"
#include "designer/Umain.h"
#include "designer/Uformmat.h"
#include "designer/UpubfuntionKeys.h"

#include "planmovie/protocol/PlanMovieWidget.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QListWidget>
#include <QStringList>
#include <QMimeData>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace designer {
namespace {
namespace catalogue {

namespace fs = std::filesystem;
using tests::support::PumpEvents;
using tests::support::PumpUntil;
using tests::support::PumpUntilExposed;

const fs::path Objects = fs::path(PROGRAM_FOLDER) / "elements" / "objects";

QString CatalogueArtifact(const char* name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

std::string ProductOf(const fs::path& element)
{
    const StringList lines = ReadTextLines(element.string() + ".info");
    return lines.empty() ? std::string() : lines.front();
}

// A palette element dragged over the plan's control and let go at `at`.
void DropOnPlan(QWidget& view, const char* list, const char* caption, QPoint at)
{
    const std::unique_ptr<QMimeData> data = ElementMimeData({list, caption});
    QDragEnterEvent enter(QPoint(2, view.height() / 2), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &enter);
    PumpEvents(50);
    QDragMoveEvent move(at + QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &move);
    PumpEvents(50);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &drop);
    PumpEvents(100);
}

// The material file beside a model gives every part of it (a material line in the model) a
// full record whose name field (the 24th) is filled, after the count and the shadow kind.
void ExpectEveryPartNamed(const std::string& materialFile, const std::string& model, int shadow)
{
    SCOPED_TRACE(materialFile);
    const auto bytes = platform::fs::ReadFile(materialFile);
    ASSERT_TRUE(bytes);
    const platform::text::Converted text = platform::text::GbkToUtf8(*bytes);
    ASSERT_TRUE(text.ok());
    const StringList records = SplitText(text.text, ";");
    const std::string modelText = platform::fs::ReadFile(model).value_or("");
    std::size_t parts = 0;
    for (std::size_t at = modelText.find("#smaterial="); at != std::string::npos; at = modelText.find("#smaterial=", at + 1))
        ++parts;
    ASSERT_GT(parts, 0u);
    ASSERT_EQ(records.size(), parts + 1);
    EXPECT_EQ(records[0], std::to_string(parts) + "," + std::to_string(shadow));
    for (std::size_t i = 1; i < records.size(); ++i) {
        const StringList fields = SplitText(records[i], ",");
        ASSERT_EQ(fields.size(), 28u) << records[i];
        EXPECT_FALSE(fields[23].empty()) << records[i];
        EXPECT_NE(fields[23].find_first_not_of("0123456789"), std::string::npos) << "a number for a name";
    }
}

}  // namespace catalogue

// Every piece: its picture of the stated size, its model, its record naming a model and a report
// picture that exist, and real sizes; codes unique; enough pieces in enough categories.
TEST(CatalogueBundle, EveryPieceHasItsFilesAndARecordOfSaneSizes)
{
    using namespace catalogue;
    ASSERT_TRUE(fs::is_directory(Objects));
    std::set<std::string> categories, codes;
    int pieces = 0;
    for (const fs::directory_entry& category : fs::directory_iterator(Objects)) {
        ASSERT_TRUE(category.is_directory()) << category.path();
        categories.insert(category.path().filename().string());
        for (const fs::directory_entry& file : fs::directory_iterator(category.path())) {
            if (file.path().extension() != ".jpg")
                continue;
            fs::path element = file.path();
            element.replace_extension();
            SCOPED_TRACE(element.string());
            ++pieces;
            EXPECT_EQ(QImageReader(QString::fromStdString(file.path().string())).size(), QSize(160, 120));
            EXPECT_GT(fs::file_size(element.string() + ".c3d"), 1000u);
            const std::string product = ProductOf(element);
            // Lamps cast no shadow plane; everything else the rectangular one.
            const bool lamp = category.path().filename().string() == "灯具";
            ExpectEveryPartNamed(element.string() + ".qvm", element.string() + ".c3d", lamp ? 0 : 1);
            const std::string number = GetKeyValue("PartsNumber", product);
            ASSERT_FALSE(number.empty());
            EXPECT_TRUE(codes.insert(number).second) << "code used twice: " << number;
            EXPECT_EQ(GetKeyValue("PartsName", product), element.filename().string());
            EXPECT_EQ(GetKeyValue("PMTypeName", product), category.path().filename().string());
            EXPECT_FALSE(GetKeyValue("PSTypeName", product).empty());
            EXPECT_EQ(GetKeyValue("SubType", product), "0");
            EXPECT_GT(std::stod(GetKeyValue("PartsPrice", product)), 0);
            EXPECT_TRUE(fs::exists(fs::path(PROGRAM_FOLDER) / "WebBase" / "files" / (number + ".c3d")));
            EXPECT_TRUE(fs::exists(fs::path(PROGRAM_FOLDER) / "product" / "xjpg" / (number + ".jpg")));
            const auto [width, length, height, mount] = ProductSizes(product, {});
            for (const double side : {width, length})
                EXPECT_TRUE(side >= 150 && side <= 3500) << side;
            EXPECT_TRUE(height >= 8 && height <= 2700) << height;
            // Hanging lamps are mounted at the ceiling and hang below their mount.
            const std::string type = GetKeyValue("PSTypeName", product);
            if (type == "吊灯" || type == "吸顶灯")
                EXPECT_TRUE(mount <= 2900 && mount >= height) << mount;
            else
                EXPECT_TRUE(mount >= 0 && mount + height <= 2900) << mount;
        }
    }
    EXPECT_GE(pieces, 150);
    EXPECT_GE(categories.size(), 12u);
}

TEST(CatalogueX11, ThreePiecesDroppedSeenIn3dAndCountedInTheProductList)
{
    using namespace catalogue;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    struct Pick {
        const char* category;
        const char* caption;
        planmovie::PlanPoint at;  // where it is let go in the 5000 x 4000 room
    };
    const Pick picks[] = {{"沙发", "三人沙发灰", {125, 30}}, {"茶几", "茶几1200", {125, 85}}, {"植物", "散尾葵", {220, 25}}};

    TFormMain form;
    form.CreateForms();
    form.resize(1280, 960);
    form.move(0, 0);
    form.show();
    PumpUntilExposed(form);
    PumpUntil([&form] { return !form.TimerStart->isActive(); });
    auto* movie = form.findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    form.SetMovieVariable(protocol::movie::WizardRoom, "height=2800&length=5000&width=4000");
    PumpEvents(200);
    movie->View().ZoomAll();
    PumpEvents(100);

    // The object palette: one category per folder, its pieces with their pictures.
    form.SButtonObject->click();
    PumpEvents(100);
    QComboBox* categories = form.findChild<QComboBox*>(QStringLiteral("ComboBoxObjType"));
    ASSERT_NE(categories, nullptr);
    EXPECT_GE(categories->count(), 12);
    QWidget& view = movie->View();
    const auto at = [movie](planmovie::PlanPoint p) {
        return movie->View().Viewport().ToControl().map(QPointF(p.x, p.y)).toPoint();
    };
    for (const Pick& pick : picks) {
        categories->setCurrentText(QString::fromUtf8(pick.category));
        PumpEvents(50);
        ASSERT_FALSE(form.ListViewObjects->findItems(QString::fromUtf8(pick.caption), Qt::MatchExactly).empty());
        if (&pick == &picks[0]) {
            EXPECT_TRUE(form.grab().toImage().save(CatalogueArtifact("catalogue-palette.png")));
        }
        DropOnPlan(view, "ListViewObjects", pick.caption, at(pick.at));
    }
    // A window and a door of the kinds added to the palette's buildings, in the room's walls.
    DropOnPlan(view, "ListViewBuildings", "推拉窗", at({125, -3}));
    DropOnPlan(view, "ListViewBuildings", "子母门", at({-3, 120}));
    int carried = 0;
    for (const planmovie::PlanObject& object : movie->Document().Objects())
        carried += object.record.Value("info").find("PartsNumber=") != std::string_view::npos;
    EXPECT_EQ(carried, 3);
    EXPECT_TRUE(form.grab().toImage().save(CatalogueArtifact("catalogue-plan.png")));

    form.SButton3D->click();
    PumpUntil([&form] { return form.GetViewMode() == 3 && !form.Design.CurrentSceneText.empty(); });
    ASSERT_EQ(form.GetViewMode(), 3);
    PumpEvents(800);
    EXPECT_TRUE(form.screen()->grabWindow(form.winId()).toImage().save(CatalogueArtifact("catalogue-room-3d.png")));

    // A fourth piece dropped straight into the 3D view carries its record there too.
    categories->setCurrentText(QStringLiteral("茶几"));
    PumpEvents(50);
    {
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewObjects", "边几"});
        QWidget* panel = form.Panel3D;
        const QPoint point(panel->width() * 3 / 4, panel->height() * 3 / 4);
        QDragEnterEvent enter(point - QPoint(30, 0), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &drop);
        PumpEvents(300);
    }

    // 物体材料 of the piece dropped last lists its parts by the names its material file gives.
    QStringList parts;
    ui.AnswerModal([&parts](QDialog& dialog) {
        auto* panel = dynamic_cast<TFormMat*>(&dialog);
        if (!panel)
            return platform::ui::ModalResult::Cancel;
        panel->show();
        PumpEvents(300);
        for (int i = 0; i < panel->ListBoxSubMat->count(); ++i)
            parts << panel->ListBoxSubMat->item(i)->text();
        EXPECT_TRUE(panel->grab().save(CatalogueArtifact("catalogue-object-materials.png")));
        panel->hide();
        return platform::ui::ModalResult::Ok;
    });
    form.Send3dCommand(5129, "");
    PumpEvents(300);
    ASSERT_FALSE(parts.isEmpty()) << "物体材料 was not shown";
    for (const QString& part : parts)
        EXPECT_FALSE(part.section(QLatin1Char(' '), 1).isEmpty()) << "a part without a name: " << part.toStdString();

    // 清单: the product list names the three pieces with their codes and prices.
    std::string opened;
    form.OpenDocument = [&opened](const std::string& target) {
        opened = target;
        return true;
    };
    form.SButtonReport->click();
    PumpUntil([&opened] { return !opened.empty(); });
    ASSERT_FALSE(opened.empty()) << "no product list";
    std::string page;
    for (const std::string& line : ReadTextLines(opened))
        page += line;
    std::vector<Pick> listed(std::begin(picks), std::end(picks));
    listed.push_back({"茶几", "边几", {}});
    for (const Pick& pick : listed) {
        const std::string product = ProductOf(Objects / pick.category / pick.caption);
        SCOPED_TRACE(pick.caption);
        EXPECT_NE(page.find(pick.caption), std::string::npos);
        EXPECT_NE(page.find(GetKeyValue("PartsNumber", product)), std::string::npos);
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", std::stod(GetKeyValue("PartsPrice", product)));
        EXPECT_NE(page.find(price), std::string::npos) << price;
    }
    for (const std::string& text : ui.MessageTexts())
        ADD_FAILURE() << "unexpected message: " << text;
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

// A floor lamp from the palette lights the room around it; the 3D view does not turn white.
TEST(CatalogueX11, FloorLampLeavesTheRoomVisible)
{
    using namespace catalogue;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain form;
    form.CreateForms();
    form.resize(1280, 960);
    form.move(0, 0);
    form.show();
    PumpUntilExposed(form);
    PumpUntil([&form] { return !form.TimerStart->isActive(); });
    auto* movie = form.findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    form.SetMovieVariable(protocol::movie::WizardRoom, "height=2800&length=5000&width=4000");
    PumpEvents(200);
    movie->View().ZoomAll();
    PumpEvents(100);
    form.SButtonObject->click();
    PumpEvents(100);
    QComboBox* categories = form.findChild<QComboBox*>(QStringLiteral("ComboBoxObjType"));
    ASSERT_NE(categories, nullptr);
    categories->setCurrentText(QStringLiteral("灯具"));
    PumpEvents(50);
    const QPoint at = movie->View().Viewport().ToControl().map(QPointF(200, 60)).toPoint();
    DropOnPlan(movie->View(), "ListViewObjects", "落地灯白", at);

    form.SButton3D->click();
    PumpUntil([&form] { return form.GetViewMode() == 3 && !form.Design.CurrentSceneText.empty(); });
    ASSERT_EQ(form.GetViewMode(), 3);
    PumpEvents(800);
    const QImage shown = form.screen()->grabWindow(form.winId()).toImage().copy(
        QRect(form.Panel3D->mapTo(&form, QPoint(0, 0)), form.Panel3D->size()));
    EXPECT_TRUE(shown.save(CatalogueArtifact("catalogue-floor-lamp-3d.png")));
    long white = 0, total = 0;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            const QRgb p = shown.pixel(x, y);
            white += qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
            ++total;
        }
    }
    ASSERT_GT(total, 0);
    // The lamp's light used to burn a wide white patch into the walls near it.
    EXPECT_LT(static_cast<double>(white) / static_cast<double>(total), 0.02) << "the lamp whitens the view";
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// Every piece of a bundled sample has a plan name of its own: the 3D view reports a piece's moves
// by that name, and two nightstands named alike had both gone to the second one's place once the
// plan was shown again, the lamp left standing on nothing.
TEST(CatalogueX11, EveryPieceOfTheSamplesHasAPlanNameOfItsOwn)
{
    int samples = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PROGRAM_FOLDER) + "/elements/samples")) {
        if (entry.path().extension() != ".cfd")
            continue;
        ++samples;
        SCOPED_TRACE(entry.path().string());
        const auto bytes = platform::fs::ReadFile(entry.path().string());
        ASSERT_TRUE(bytes);
        std::set<std::string> names;
        for (const std::string& record : SplitText(platform::text::GbkToUtf8(*bytes).text, "!")) {
            const std::string name = GetKeyValue("qv2dname", record);
            EXPECT_TRUE(name.empty() || names.insert(name).second) << name;
        }
    }
    EXPECT_EQ(samples, 3);
}

// 样板房 offline: the bundled sample rooms offered with their pictures; the living room opens
// furnished, its pieces carrying their records, and shows in 3D.
TEST(CatalogueX11, SampleRoomsOpenOfflineFurnished)
{
    using namespace catalogue;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain form;
    form.CreateForms();
    form.resize(1280, 960);
    form.move(0, 0);
    form.show();
    PumpUntil([&form] { return !form.TimerStart->isActive(); });

    QStringList rooms;
    ui.AnswerModal([&rooms](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListViewSamples"));
        for (int i = 0; list && i < list->count(); ++i)
            rooms << list->item(i)->text();
        PumpEvents(200);
        EXPECT_TRUE(dialog.grab().toImage().save(CatalogueArtifact("catalogue-samples.png")));
        if (list && !list->findItems(QStringLiteral("客厅样板间"), Qt::MatchExactly).empty())
            list->setCurrentItem(list->findItems(QStringLiteral("客厅样板间"), Qt::MatchExactly).front());
        return platform::ui::ModalResult::Ok;
    });
    form.SButtonSample->click();
    auto* movie = form.findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    PumpUntil([movie] { return movie->Document().Objects().size() >= 10; });
    EXPECT_EQ(rooms, (QStringList{QStringLiteral("卧室样板间"), QStringLiteral("客厅样板间"), QStringLiteral("餐厨样板间")}));
    int products = 0;
    for (const planmovie::PlanObject& object : movie->Document().Objects())
        products += object.record.Value("info").find("PartsNumber=") != std::string_view::npos;
    EXPECT_GE(products, 8);
    // The floor keeps its wood and the walls their paint: a picture the open would not find was
    // emptied, and the room showed grey or white in the plan, in 3D and in every save.
    int pictured = 0;
    for (const planmovie::PlanObject& object : movie->Document().Objects()) {
        const std::string_view name = object.record.Value("name");
        const char* key = name.starts_with("地面") ? "bitmap" : name.starts_with("自由墙") ? "wbitmap" : nullptr;
        if (!key)
            continue;
        const std::string picture(object.record.Value(key));
        EXPECT_TRUE(!picture.empty() && platform::fs::Exists(picture)) << name << " picture \"" << picture << "\"";
        ++pictured;
    }
    EXPECT_EQ(pictured, 5);  // the floor and the four walls

    form.SButton3D->click();
    PumpUntil([&form] { return form.GetViewMode() == 3 && !form.Design.CurrentSceneText.empty(); });
    ASSERT_EQ(form.GetViewMode(), 3);
    PumpEvents(800);
    EXPECT_TRUE(form.screen()->grabWindow(form.winId()).toImage().save(CatalogueArtifact("catalogue-sample-3d.png")));
    for (const std::string& text : ui.MessageTexts())
        ADD_FAILURE() << "unexpected message: " << text;
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
