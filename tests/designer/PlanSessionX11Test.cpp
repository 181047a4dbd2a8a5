// A new user's first session on the X server, with the plan editor and the built 3D library on the
// assembled program folder: two rooms drawn with the wall tool (the segment's length and angle
// shown while drawing) and given floors with 生成地面; a door, a window and a bed dragged from the
// palettes and let go, each at its library size where it was dropped; 保存 with the online
// services off writes the design, and a window started with the file shows the same rooms,
// openings and furniture. The pictures are saved in the build tree.
#include "designer/PaletteDrag.h"
#include "designer/Umain.h"
#include "designer/Uformroomname.h"
#include "designer/Upasswordnew.h"

#include "planmovie/model/WallOpenings.h"
#include "planmovie/protocol/PlanMovieWidget.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTransform>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace designer {
namespace {
// The helpers' own namespace keeps their names apart from the other files of a unity batch.
namespace session {

using planmovie::PlanMovieWidget;
using planmovie::PlanPoint;
using tests::support::PumpEvents;

QString SessionArtifact(const char* name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

void ShowAndWait(TFormMain& form)
{
    form.resize(1280, 960);
    form.move(0, 0);
    form.show();
    EXPECT_TRUE(tests::support::PumpUntilExposed(form));
    // The start action (a design named on the command line, else a fresh start) comes first.
    EXPECT_TRUE(tests::support::PumpUntil([&form] { return !form.TimerStart->isActive(); }));
    PumpEvents(300);
}

PlanMovieWidget& MovieOf(TFormMain& form)
{
    auto* movie = form.findChild<PlanMovieWidget*>();
    EXPECT_NE(movie, nullptr);
    return *movie;
}

QPoint At(PlanMovieWidget& movie, PlanPoint point)
{
    return movie.View().Viewport().ToControl().map(QPointF(point.x, point.y)).toPoint();
}

void Click(PlanMovieWidget& movie, PlanPoint point)
{
    QTest::mouseMove(&movie.View(), At(movie, point));
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, At(movie, point));
    PumpEvents(30);
}

// A palette element dragged over the plan and let go at `to`, as Qt delivers a drag.
void DragFromPalette(PlanMovieWidget& movie, const char* list, const char* caption, PlanPoint to)
{
    const std::unique_ptr<QMimeData> data = ElementMimeData({list, caption});
    QWidget& view = movie.View();
    const QPoint start(2, view.height() / 2);
    QDragEnterEvent enter(start, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &enter);
    PumpEvents(50);
    for (const QPoint point : {(start + At(movie, to)) / 2, At(movie, to) + QPoint(3, 2)}) {
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &move);
        PumpEvents(50);
    }
    QDropEvent drop(QPointF(At(movie, to)), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &drop);
    PumpEvents(100);
}

// What a user sees of the plan: per kind name, each object's size in mm and its place in units.
std::multimap<std::string, std::string> Contents(const planmovie::PlanDocument& document)
{
    std::multimap<std::string, std::string> contents;
    for (const planmovie::PlanObject& object : document.Objects()) {
        const protocol::PlanRecord& r = object.record;
        if (object.Name().empty())
            continue;
        contents.emplace(std::string(planmovie::KindName(object.Name())),
                         std::string(r.Value("width")) + "x" + std::string(r.Value("length")) + "x"
                             + std::string(r.Value("zheight")) + "@" + std::string(r.Value("xpos")) + ","
                             + std::string(r.Value("ypos")) + "," + std::string(r.Value("zpos")));
    }
    return contents;
}

const planmovie::PlanObject* Find(const planmovie::PlanDocument& document, std::string_view kind)
{
    for (const planmovie::PlanObject& object : document.Objects())
        if (planmovie::KindName(object.Name()) == kind)
            return &object;
    return nullptr;
}

// The wall tool: a 9000 x 5000 outline closed with C, and a wall between the two rooms; the
// picture taken while the last outer wall is drawn.
void DrawTwoRoomWalls(TFormMain& form, PlanMovieWidget& movie, const char* picture)
{
    movie.View().Viewport().ShowRect({-60, -60, 510, 310});
    movie.View().update();
    form.findChild<QToolButton*>(QStringLiteral("SpeedButtonWall"))->click();
    PumpEvents(100);
    for (const PlanPoint point : {PlanPoint{0, 0}, PlanPoint{450, 0}, PlanPoint{450, 250}})
        Click(movie, point);
    QTest::mouseMove(&movie.View(), At(movie, {3, 252}));
    PumpEvents(100);
    EXPECT_TRUE(form.grab().toImage().save(SessionArtifact(picture)));
    Click(movie, {3, 252});  // squared and snapped: (0, 250)
    QTest::keyClick(&movie.View(), Qt::Key_C);
    PumpEvents(50);
    Click(movie, {250, 0});
    Click(movie, {250, 250});
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    PumpEvents(50);
}

// The plan rectangle on the screen.
QRect OnScreen(PlanMovieWidget& movie, const planmovie::PlanRect& r)
{
    const QRect onView = movie.View().Viewport().ToControl().mapRect(QRectF(r.left, r.top, r.Width(), r.Height())).toRect();
    return {movie.View().mapToGlobal(onView.topLeft()), onView.size()};
}

// The middle of a door's swing, in plan units, as the painter draws it.
QPointF SwingMiddle(const planmovie::PlanObject& door)
{
    const planmovie::PlanBox& b = door.shape.box;
    QTransform toPlan;
    toPlan.translate(b.centre.x, b.centre.y);
    toPlan.rotate(b.rotation);
    if (door.record.Value("flip") == "1")
        toPlan.scale(-1, 1);
    const double along = b.width * std::sqrt(0.5);
    return toPlan.map(QPointF(-b.width / 2 + along, b.length / 2 + along));
}

}  // namespace session

TEST(PlanSessionX11, TwoRoomsFurnishedSavedAndOpenedAgain)
{
    using namespace session;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    const std::string design = std::string(PROGRAM_FOLDER) + "/qvd/two-rooms-session.cfd";
    std::filesystem::remove(design);

    std::multimap<std::string, std::string> drawn;
    {
        TFormMain form;
        form.CreateForms();
        ShowAndWait(form);
        PlanMovieWidget& movie = MovieOf(form);
        DrawTwoRoomWalls(form, movie, "session-drawing-wall.png");
        form.findChild<QAction*>(QStringLiteral("MenuItem6"))->trigger();  // 生成地面
        PumpEvents(100);
        Click(movie, {120, 120});
        Click(movie, {350, 120});
        QTest::keyClick(&movie.View(), Qt::Key_Escape);
        PumpEvents(50);
        const planmovie::PlanDocument& plan = movie.Document();
        EXPECT_EQ(Contents(plan).count("自由墙"), 5u);
        EXPECT_EQ(Contents(plan).count("地面"), 2u);

        // Door and window at their library sizes, standing in the walls they were let go on; the
        // bed lies where it was dropped.
        DragFromPalette(movie, "ListViewBuildings", "单开门", {120, 0});
        DragFromPalette(movie, "ListViewBuildings", "平开窗", {450, 120});
        DragFromPalette(movie, "ListViewObjects", "双人床", {120, 150});
        const planmovie::PlanObject* door = Find(plan, "单开门");
        const planmovie::PlanObject* window = Find(plan, "平开窗");
        const planmovie::PlanObject* bed = Find(plan, "双人床");
        ASSERT_TRUE(door && window && bed);
        EXPECT_EQ(door->record.Value("width"), "45");  // 900 mm
        EXPECT_EQ(door->record.Value("zheight"), "2100");
        EXPECT_TRUE(planmovie::HostWall(plan, *door));
        EXPECT_EQ(window->record.Value("width"), "75");  // 1500 mm
        EXPECT_EQ(window->record.Value("zheight"), "1500");
        EXPECT_EQ(window->record.Value("zpos"), "900");
        EXPECT_TRUE(planmovie::HostWall(plan, *window));
        EXPECT_EQ(bed->record.Value("width"), "90");  // 1800 x 2000 mm
        EXPECT_EQ(bed->record.Value("length"), "100");
        EXPECT_NEAR(bed->record.Number("xpos"), 120, 1.5);
        EXPECT_NEAR(bed->record.Number("ypos"), 150, 1.5);
        EXPECT_EQ(Contents(plan).count("双人床"), 1u);  // placed once, nothing follows the pointer
        movie.View().ZoomAll();
        PumpEvents(200);
        EXPECT_TRUE(form.grab().toImage().save(SessionArtifact("session-two-rooms.png")));

        // 保存 offline: the name is asked once and the design written.
        ui.AnswerFileDialog(design);
        form.SButtonSave->click();
        PumpEvents(100);
        EXPECT_TRUE(std::filesystem::exists(design));
        EXPECT_EQ(form.GetMovieVariable(protocol::movie::Saved), "1");
        drawn = Contents(plan);
        form.close();
        EXPECT_FALSE(form.isVisible());
    }

    TFormMain reopened(StringList{design});
    reopened.CreateForms();
    ShowAndWait(reopened);
    PlanMovieWidget& movie = MovieOf(reopened);
    tests::support::PumpUntil([&] { return movie.Document().Objects().size() >= drawn.size(); });
    EXPECT_EQ(Contents(movie.Document()), drawn);
    PumpEvents(200);
    EXPECT_TRUE(reopened.grab().toImage().save(SessionArtifact("session-reopened.png")));

    // In 3D a piece dropped from the palette lands where it is let go: two drops, two places.
    reopened.SButton3D->click();
    // The page turns first; the scene follows when the editor has handed the plan over.
    tests::support::PumpUntil(
        [&reopened] { return reopened.GetViewMode() == 3 && !reopened.Design.CurrentSceneText.empty(); });
    ASSERT_EQ(reopened.GetViewMode(), 3);
    PumpEvents(500);
    QWidget* panel = reopened.Panel3D;
    const std::unique_ptr<QMimeData> table = ElementMimeData({"ListViewObjects", "茶几"});
    for (const QPoint point : {QPoint(panel->width() * 2 / 5, panel->height() / 2), QPoint(panel->width() * 3 / 5, panel->height() / 2)}) {
        QDragEnterEvent enter(point - QPoint(40, 0), Qt::CopyAction, table.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, table.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, table.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(panel, &drop);
        PumpEvents(300);
    }
    EXPECT_TRUE(reopened.screen()->grabWindow(reopened.winId()).toImage().save(SessionArtifact("session-3d-drops.png")));
    reopened.SButton2D->click();
    PumpEvents(500);
    std::vector<double> tables;
    for (const planmovie::PlanObject& object : movie.Document().Objects())
        if (object.Name().find("茶几") != std::string_view::npos)
            tables.push_back(object.record.Number("xpos"));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_GT(std::abs(tables[0] - tables[1]), 10) << "both tables at x " << tables[0];
    for (const std::string& text : ui.MessageTexts())
        ADD_FAILURE() << "unexpected message: " << text;
    reopened.hide();
    std::filesystem::remove(design);
    platform::fs::SetProgramFolder(previousFolder);
}

// Two rooms named as they are made, with the host's delayed variables soon after the drawing
// commands: the floors keep their fills, the second name dialog stands clear of the first room,
// the hint goes with its tool, and a door's swing shows on a parquet floor.
TEST(PlanSessionX11, NamedRoomsKeepTheirFillsAndADoorItsSwingOnParquet)
{
    using namespace session;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain form;
    form.CreateForms();
    ShowAndWait(form);
    form.Timer2->setInterval(300);
    PlanMovieWidget& movie = MovieOf(form);
    DrawTwoRoomWalls(form, movie, "named-rooms-drawing.png");

    std::vector<QRect> dialogs;  // each name dialog's frame on the screen, as shown
    const auto answerName = [&ui, &dialogs](const char* name) {
        ui.AnswerModal([&dialogs, name](QDialog& dialog) {
            dialogs.push_back(dialog.frameGeometry());
            auto& naming = static_cast<TFormRoomName&>(dialog);
            naming.ComboBoxSType->setCurrentText(QString::fromUtf8(name));
            naming.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return platform::ui::ModalResult::Ok;
        });
    };
    form.findChild<QAction*>(QStringLiteral("MenuItem6"))->trigger();  // 生成地面
    PumpEvents(100);
    EXPECT_EQ(movie.View().Hint(), QStringLiteral("在要生成地面的区域中点击鼠标左键"));
    answerName("客厅");
    Click(movie, {120, 120});
    EXPECT_TRUE(tests::support::PumpUntil([&dialogs] { return dialogs.size() == 1; }, 5000));
    answerName("卧室");
    Click(movie, {350, 120});
    EXPECT_TRUE(tests::support::PumpUntil([&dialogs] { return dialogs.size() == 2; }, 5000));
    PumpEvents(100);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    PumpEvents(100);
    EXPECT_TRUE(movie.View().Hint().isEmpty()) << "the hint outlived its tool";

    const planmovie::PlanDocument& plan = movie.Document();
    std::vector<const planmovie::PlanObject*> floors;
    for (const planmovie::PlanObject& object : plan.Objects())
        if (object.kind == planmovie::PlanKind::Room)
            floors.push_back(&object);
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0]->record.FreeText("rname"), "客厅");
    EXPECT_EQ(floors[1]->record.FreeText("rname"), "卧室");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(dialogs[1].intersects(OnScreen(movie, floors[0]->shape.bounds)))
        << "the second name dialog covers the first room";

    // A parquet on the living room and a door in its lower wall.
    const std::string living(floors[0]->Name());
    const planmovie::PlanRect livingBounds = floors[0]->shape.bounds;
    form.SetMovieVariable(protocol::movie::BitmapObject,
                          "target=" + living + "&bitmap=" + form.AppDir + "\\maps\\木地板.jpg&width=600&length=600");
    DragFromPalette(movie, "ListViewBuildings", "单开门", {120, 250});
    const planmovie::PlanObject* door = Find(plan, "单开门");
    ASSERT_TRUE(door);
    const QPointF middle = SwingMiddle(*door);
    ASSERT_TRUE(livingBounds.Contains(PlanPoint{middle.x(), middle.y()})) << "the door swings out of the room";
    // 生成地面 once more, left with Esc: the host's delayed variables come after it.
    form.findChild<QAction*>(QStringLiteral("MenuItem6"))->trigger();
    PumpEvents(100);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    PumpEvents(600);
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(movie.View().Hint().isEmpty());
    movie.View().ZoomAll();
    // Frames as the X server shows them, once the parquet's thumbnail is there.
    const auto inFrame = [&](PlanPoint point) { return movie.View().mapTo(&form, At(movie, point)); };
    const QImage frame = tests::support::GrabUntil(
        [&form] { return tests::support::RepaintedFrame(form); },
        [&](const QImage& shown) { return shown.pixelColor(inFrame({60, 200})).lightness() < 220; }, 5000);
    EXPECT_TRUE(frame.save(SessionArtifact("named-rooms-door-on-parquet.png")));

    // The bedroom's fill: its plain colour, not the white of a hidden floor.
    EXPECT_NE(frame.pixelColor(inFrame({350, 60})), QColor(Qt::white)) << "the bedroom lost its fill";
    // The living room's parquet, and the pale band of the door's swing across it.
    EXPECT_LT(frame.pixelColor(inFrame({60, 200})).lightness(), 220) << "the living room shows no parquet";
    const QPoint swing = inFrame({middle.x(), middle.y()});
    int pale = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            pale += frame.pixelColor(swing + QPoint(dx, dy)).lightness() > 225 ? 1 : 0;
    EXPECT_GT(pale, 3) << "the door's swing is lost in the parquet";
    for (const std::string& text : ui.MessageTexts())
        ADD_FAILURE() << "unexpected message: " << text;
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

// The palette: Esc that ends a drawing leaves it open, the next Esc closes it and brings the
// category buttons back. A room split by a wall and given a floor in each part keeps no floor of
// the whole under them: one name and area per part.
TEST(PlanSessionX11, PaletteClosesWithEscAndASplitRoomKeepsOnlyItsParts)
{
    using namespace session;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    TFormMain form;
    form.CreateForms();
    ShowAndWait(form);
    PlanMovieWidget& movie = MovieOf(form);
    form.ToolButton1Click();
    form.SButtonBuilding->click();
    PumpEvents(50);
    ASSERT_TRUE(form.PanelTab->isVisible());
    EXPECT_FALSE(form.PanelFunc->isVisible());

    // The room's outer walls and its floor, named 客厅.
    const auto answerName = [&ui](const char* name) {
        ui.AnswerModal([name](QDialog& dialog) {
            auto& naming = static_cast<TFormRoomName&>(dialog);
            naming.ComboBoxSType->setCurrentText(QString::fromUtf8(name));
            naming.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return platform::ui::ModalResult::Ok;
        });
    };
    movie.View().Viewport().ShowRect({-60, -60, 510, 310});
    form.findChild<QToolButton*>(QStringLiteral("SpeedButtonWall"))->click();
    PumpEvents(100);
    for (const PlanPoint point : {PlanPoint{0, 0}, PlanPoint{450, 0}, PlanPoint{450, 250}, PlanPoint{0, 250}})
        Click(movie, point);
    QTest::keyClick(&movie.View(), Qt::Key_C);
    QTest::keyClick(&movie.View(), Qt::Key_Escape);  // ends the wall tool only
    PumpEvents(50);
    EXPECT_TRUE(form.PanelTab->isVisible()) << "the Esc that ended the drawing closed the palette";
    const auto generateFloor = [&](PlanPoint at, const char* name) {
        form.findChild<QAction*>(QStringLiteral("MenuItem6"))->trigger();  // 生成地面
        PumpEvents(100);
        answerName(name);
        const std::size_t shown = ui.Records().size();
        Click(movie, at);
        EXPECT_TRUE(tests::support::PumpUntil([&] { return ui.Records().size() > shown; }, 5000));
        QTest::keyClick(&movie.View(), Qt::Key_Escape);
        PumpEvents(100);
    };
    generateFloor({120, 120}, "客厅");

    // A wall across it, and a floor in each part.
    form.findChild<QToolButton*>(QStringLiteral("SpeedButtonWall"))->click();
    PumpEvents(100);
    Click(movie, {250, 0});
    Click(movie, {250, 250});
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    PumpEvents(50);
    generateFloor({120, 120}, "客厅");
    generateFloor({350, 120}, "餐厅");
    std::vector<std::string> floors;
    for (const planmovie::PlanObject& object : movie.Document().Objects())
        if (object.kind == planmovie::PlanKind::Room)
            floors.push_back(object.record.FreeText("rname"));
    EXPECT_EQ(floors, (std::vector<std::string>{"客厅", "餐厅"}));
    movie.View().ZoomAll();
    PumpEvents(100);
    EXPECT_TRUE(tests::support::RepaintedFrame(form).save(SessionArtifact("split-room-parts.png")));

    // Nothing left to end in the plan: Esc closes the palette.
    ASSERT_TRUE(form.PanelTab->isVisible());
    movie.View().setFocus();
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    PumpEvents(50);
    EXPECT_FALSE(form.PanelTab->isVisible());
    EXPECT_TRUE(form.PanelFunc->isVisible());
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
