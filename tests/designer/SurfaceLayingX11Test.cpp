// Laying material on a wall with the built 3D library and the laying editor, on the X server:
// the bundled flat in 3D, a wall with a door selected, "铺贴设计" starts the real editor with
// three words (its window shows the wall, its apply pressed with server-made clicks answers
// through the socket); the editor in this process lays a bundled picture on the outline and
// applies it; the wall shows the picture; the scene saved as ".qv3d" takes the picture along out
// of "temp/pavork"; a fresh process opens the saved scene with the picture on the wall; the
// outline of the wall names its design again, which the editor reopens. Frames in the build tree.
#include "designer/DesignDocument.h"
#include "designer/Upubfuntion.h"
#include "paving/model/TMyCanvas.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"
#include "paving/view/Usqlform.h"
#include "planmovie/protocol/PlanMovieWidget.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <optional>
#include <utility>
#include <vector>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::MeanColour;
using tests::support::PumpEvents;
using tests::support::PumpUntil;
using tests::support::PumpUntilExposed;
using tests::support::X11Gestures;

// Longer pauses than the editor's own tests: the design program's 3D view draws in this
// process's event loop too.
constexpr tests::support::GesturePauses Pauses{.afterMove = 80, .afterButton = 200};

// An attribute of the outline file's root; "" when it is missing.
std::string OutlineValue(const std::string& path, const char* name)
{
    const std::optional<std::string> text = platform::fs::ReadFile(path);
    if (!text)
        return {};
    const QRegularExpression pattern(QStringLiteral(" %1=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(*text));
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

// The pixels of the laid wood (reddish brown, darker than the floor's boards).
bool IsLaidWood(QRgb p)
{
    return qRed(p) > qGreen(p) + 25 && qGreen(p) > qBlue(p) + 15 && qRed(p) > 110;
}

int CountChangedToWood(const QImage& before, const QImage& after)
{
    int count = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); y += 2)
        for (int x = 0; x < std::min(before.width(), after.width()); x += 2)
            if (IsLaidWood(after.pixel(x, y)) && !IsLaidWood(before.pixel(x, y)))
                ++count;
    return count;
}

int CountWood(const QImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            count += IsLaidWood(frame.pixel(x, y)) ? 1 : 0;
    return count;
}

// Runs one case of this program in a process of its own with these variables added to the
// environment; its exit code, or -1 when it did not finish.
int RunInFreshProcess(const char* testCase, const std::vector<std::pair<const char*, QString>>& variables)
{
    QProcess fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), value);
    fresh.setProcessEnvironment(environment);
    fresh.setProcessChannelMode(QProcess::ForwardedChannels);
    fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(testCase)});
    return fresh.waitForFinished(120000) ? fresh.exitCode() : -1;
}

class SurfaceLayingX11 : public test::DesignerX11Fixture {
protected:
    std::string Outline() const { return form->AppDir + "\\temp\\outerboundary.xml"; }

    // The editor of this process on the outline the library wrote last, answering this form.
    std::unique_ptr<paving::TMainForm> Editor()
    {
        // As "铺贴设计" hands it over: the path on disk.
        const auto outline = platform::fs::Resolve(Outline());
        auto editor = std::make_unique<paving::TMainForm>(std::vector<std::string>{
            platform::win::FormatHandle(platform::win::HandleOf(form.get())), outline ? outline->string() : Outline()});
        editor->move(0, 0);
        editor->show();
        PumpUntilExposed(*editor);
        PumpEvents(300);
        return editor;
    }

    // 应用到场景 in the editor of this process. The editor then ends its program, as it does in a
    // process of its own: that quit is taken here by an application loop that ends at once, or
    // every later wait of this process (a save's handshake with the plan) would end unanswered.
    static void Apply(X11Gestures& x11, paving::TMainForm& editor)
    {
        x11.Click(*editor.inputbtn);
        EXPECT_FALSE(editor.isVisible());
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        (void)QCoreApplication::exec();
    }

    // In the editor on the outline written last, as a user lays a floor: a rectangle from `from`
    // to `to` (fractions of the editor's picture), 600 mm wood tiles dropped at `drop`, then
    // 应用到场景. The editor's picture is kept as `artifact`.
    void LayWood(X11Gestures& x11, QPointF from, QPointF to, QPointF drop, const char* artifact)
    {
        std::unique_ptr<paving::TMainForm> editor = Editor();
        paving::TMyCanvas& canvas = editor->Canvas();
        ASSERT_FALSE(canvas.CanvasBitmap.size().isEmpty());
        const auto toView = [&](QPointF at) {
            return QPoint(static_cast<int>(at.x() * editor->Image1->width()),
                          static_cast<int>(at.y() * editor->Image1->height()));
        };
        x11.Click(*editor->ShapeButtons[0]);
        x11.Click(*editor->Image1, toView(from));
        x11.Click(*editor->Image1, toView(to));
        ASSERT_EQ(canvas.Objects.size(), 1u);
        QFile wood(QString::fromStdString(std::string(PROGRAM_FOLDER) + "/maps/木地板.jpg"));
        ASSERT_TRUE(wood.open(QIODevice::ReadOnly));
        canvas.SetMaterialBytes(std::make_shared<QByteArray>(wood.readAll()));
        canvas.MaterialWidth = canvas.MaterialHeight = 600;
        canvas.CurrentFillMode = paving::FillTile;
        const QPoint at = toView(drop);
        canvas.DropMaterial(at.x(), at.y());
        editor->repaint();
        PumpEvents(300);
        EXPECT_TRUE(editor->screen()->grabWindow(editor->winId()).save(Artifact(artifact)));
        Apply(x11, *editor);
    }

    // A wall with a door, picked as a user does: clicks on the painted walls of the view until
    // one whose outline has a hole is selected. Its node id ("" when none) and where it was clicked.
    std::string PickWallWithDoor(QPoint& wallAt)
    {
        const QImage first = InitialView();
        const auto paint = [&first](int x, int y) {
            const QRgb p = first.pixel(x, y);
            return qRed(p) > 170 && std::abs(qRed(p) - qGreen(p)) < 20 && std::abs(qRed(p) - qBlue(p)) < 30;
        };
        std::string wall;
        std::set<std::string> tried;
        for (int y = first.height() / 4; y < first.height() * 3 / 4 && wall.empty(); y += 40)
            for (int x = 20; x < first.width() - 20 && wall.empty(); x += 40) {
                if (!paint(x, y))
                    continue;
                (void)Click({x, y});
                const std::string& selected = form->FormToolBtn->SelectionText;
                const std::string id = GetKeyValue("NodeID", selected);
                if (GetKeyValue("nodetype", selected) != "3" || id.empty() || !tried.insert(id).second)
                    continue;
                (void)platform::fs::DeleteFile(Outline());
                form->Send3dCommand(5117, Outline());
                if (platform::text::ParseInt(OutlineValue(Outline(), "shapecount")) >= 2) {
                    wall = OutlineValue(Outline(), "nodeid");
                    wallAt = QPoint(x, y);
                }
            }
        return wall;
    }

    // The page 清单 opens now, as text; "" when it opens none.
    std::string ProductList()
    {
        std::string opened;
        form->OpenDocument = [&opened](const std::string& target) {
            opened = target;
            return true;
        };
        form->SButtonReport->click();
        PumpUntil([&opened] { return !opened.empty(); });
        std::string page;
        for (const std::string& line : opened.empty() ? StringList() : ReadTextLines(opened))
            page += line;
        return page;
    }
};

TEST_F(SurfaceLayingX11, WallLaidAppliedSavedAndReopened)
{
    X11Gestures x11(Pauses);
    ASSERT_TRUE(x11.Ready());
    const std::string pavork = form->AppDir + "\\temp\\pavork";
    ShowFlatIn3d();

    ASSERT_NE(EngineWindow(), nullptr);
    QPoint wallAt;
    const std::string wall = PickWallWithDoor(wallAt);
    ASSERT_FALSE(wall.empty()) << "no wall with a door";
    const QImage before = InitialView();
    ASSERT_TRUE(before.save(Artifact("laying-before.png")));

    // "铺贴设计" starts the real editor on the wall's outline; its apply answers through the socket.
    auto* button = form->FormToolBtn->Button(ToolButton::Puzhuan);
    ASSERT_NE(button, nullptr);
    form->FormToolBtn->ButtonClick(ToolButton::Puzhuan);
    const std::optional<QPoint> at = x11.WaitForWindowOfSize(QSize(844, 706));
    ASSERT_TRUE(at) << "the editor's window did not appear";
    PumpEvents(800);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Artifact("laying-editor-process.png")));
    x11.Click(*at + QPoint(747, 689));  // "应用到场景"
    // The editor writes the layout, then its picture: both, however busy the machine.
    EXPECT_TRUE(PumpUntil([&] {
        return platform::fs::Exists(pavork + "\\" + wall + ".pa") && platform::fs::Exists(pavork + "\\" + wall + ".jpg");
    }));
    PumpEvents(500);
    EXPECT_FALSE(x11.FindWindowOfSize(QSize(844, 706))) << "the editor stays open";

    // The editor of this process: the wall with its door cut out, a rectangle laid with the
    // bundled wood, applied.
    (void)platform::fs::DeleteFile(Outline());
    form->Send3dCommand(5117, Outline());
    ASSERT_EQ(OutlineValue(Outline(), "nodeid"), wall);
    ASSERT_NO_FATAL_FAILURE(LayWood(x11, {0.02, 0.02}, {0.98, 0.98}, {0.1, 0.5}, "laying-editor.png"));
    PumpEvents(500);
    const QImage laid = InitialView();
    ASSERT_TRUE(laid.save(Artifact("laying-applied.png")));
    EXPECT_GT(CountChangedToWood(before, laid), 400) << "the wall does not show the wood";
    EXPECT_TRUE(IsLaidWood(laid.pixel(wallAt))) << "the clicked spot of the wall is not wood";

    // Saved for the user: the picture goes with the scene and leaves the laying folder, where
    // another window's laying stays.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rolvenk-laying-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    const std::string scene = (saves / "laid.qv3d").string();
    const std::filesystem::path laying = std::filesystem::path(PROGRAM_FOLDER) / "temp" / "pavork";
    ASSERT_TRUE(platform::fs::WriteFile((laying / "other.jpg").string(), "another window's laying"));
    SaveSceneLocally(scene);
    // Other tests may lay in this folder meanwhile: only the files of this one are gone.
    for (const std::string& name : {wall + ".jpg", wall + ".pa"})
        EXPECT_FALSE(std::filesystem::exists(laying / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(laying / "other.jpg"));
    std::filesystem::remove(laying / "other.jpg");
    EXPECT_TRUE(std::filesystem::exists(saves / "laid" / (wall + ".jpg")));
    EXPECT_TRUE(std::filesystem::exists(saves / "laid" / (wall + ".pa")));

    // A fresh process opens the saved scene: the wood is on the wall.
    EXPECT_EQ(RunInFreshProcess("SurfaceLayingX11.SavedSceneShowsTheLaidWall",
                                {{"LAID_SCENE", QString::fromStdString(scene)},
                                 {"LAID_WOOD", QString::number(CountWood(laid))},
                                 {"UNLAID_WOOD", QString::number(CountWood(before))}}),
              0);

    // Laying the wall again opens its design with the rectangle.
    (void)platform::fs::DeleteFile(Outline());
    form->Send3dCommand(5117, Outline());
    const auto design = platform::fs::Resolve(OutlineValue(Outline(), "binfile"));
    EXPECT_EQ(design.value_or(std::filesystem::path()), saves / "laid" / (wall + ".pa"));
    {
        std::unique_ptr<paving::TMainForm> editor = Editor();
        EXPECT_EQ(editor->Canvas().Objects.size(), 1u);
        EXPECT_TRUE(editor->screen()->grabWindow(editor->winId()).save(Artifact("laying-reopened.png")));
    }
    ExpectNoMessages();
    std::filesystem::remove_all(saves);
}

// The pixels of the lake-blue wall tile of the bundled product database.
bool IsBlueTile(QRgb p)
{
    return qBlue(p) > qRed(p) + 35 && qGreen(p) > qRed(p) + 20;
}

int CountBlue(const QImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            count += IsBlueTile(frame.pixel(x, y)) ? 1 : 0;
    return count;
}

// As a user lays a wall with the editor's visible controls only: "产品库" chooses a wall tile of
// the bundled product database (its size from the record), a rectangle is dragged out over the
// wall, picked and laid with "铺贴", and "应用到场景" puts it on the wall in 3D; the scene saved
// and opened by a fresh process shows it, and the wall's design reopens with the tile. 清单
// lists the tile through 平面 and 三维.
TEST_F(SurfaceLayingX11, WallTiledFromTheProductDatabaseWithThePanel)
{
    X11Gestures x11(Pauses);
    ASSERT_TRUE(x11.Ready());
    ShowFlatIn3d();
    ASSERT_NE(EngineWindow(), nullptr);
    QPoint wallAt;
    const std::string wall = PickWallWithDoor(wallAt);
    ASSERT_FALSE(wall.empty()) << "no wall with a door";
    const QImage before = InitialView();
    (void)platform::fs::DeleteFile(Outline());
    form->Send3dCommand(5117, Outline());
    ASSERT_EQ(OutlineValue(Outline(), "nodeid"), wall);
    {
        std::unique_ptr<paving::TMainForm> editor = Editor();
        paving::TMyCanvas& canvas = editor->Canvas();
        const auto toView = [&](double u, double v) {
            return QPoint(static_cast<int>(u * editor->Image1->width()), static_cast<int>(v * editor->Image1->height()));
        };

        ui.AnswerModal([&](QDialog& dialog) {
            auto& chooser = dynamic_cast<paving::TSQLForm&>(dialog);
            for (int i = 0; i < chooser.treeview->topLevelItemCount(); ++i) {
                chooser.treeview->setCurrentItem(chooser.treeview->topLevelItem(i));
                const auto found = chooser.ListViewProduct->findItems(QStringLiteral("湖蓝釉面砖"), Qt::MatchExactly);
                if (found.size() == 1) {
                    found.front()->setSelected(true);
                    break;
                }
            }
            PumpEvents(200);
            EXPECT_TRUE(dialog.grab().save(Artifact("laying-panel-product-chooser.png")));
            chooser.Button1Click();
            return chooser.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
        });
        x11.Click(*editor->btnproduct);
        ASSERT_NE(canvas.MaterialBytes, nullptr) << "no product taken";
        EXPECT_EQ(editor->fillwidth->text(), QStringLiteral("300"));
        EXPECT_EQ(editor->fillheight->text(), QStringLiteral("600"));

        // The rectangle dragged out over the wall, the tool put down, the rectangle picked, "铺贴".
        QToolButton* rectangle = editor->ShapeButtons[0];
        x11.Click(*rectangle);
        x11.Drag(editor->Image1->mapToGlobal(toView(0.02, 0.02)), editor->Image1->mapToGlobal(toView(0.98, 0.98)));
        ASSERT_EQ(canvas.Objects.size(), 1u);
        x11.Click(*rectangle);
        x11.Click(*editor->Image1, toView(0.5, 0.5));
        x11.Click(*editor->btnpaint);
        EXPECT_EQ(canvas.Objects[0]->HasPicture, 1);
        EXPECT_EQ(canvas.Objects[0]->MaterialWidth, 300);
        EXPECT_EQ(canvas.Objects[0]->MaterialHeight, 600);
        editor->repaint();
        PumpEvents(300);
        EXPECT_TRUE(editor->screen()->grabWindow(editor->winId()).save(Artifact("laying-panel-editor.png")));
        Apply(x11, *editor);
    }
    PumpEvents(500);
    const QImage laid = InitialView();
    ASSERT_TRUE(laid.save(Artifact("laying-panel-applied.png")));
    EXPECT_GT(CountBlue(laid) - CountBlue(before), 400) << "the wall does not show the tile";

    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rolvenk-tiling-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    const std::string scene = (saves / "tiled.qv3d").string();
    SaveSceneLocally(scene);

    EXPECT_EQ(RunInFreshProcess("SurfaceLayingX11.SavedSceneShowsTheTiledWall",
                                {{"TILED_SCENE", QString::fromStdString(scene)},
                                 {"TILED_BLUE", QString::number(CountBlue(laid) - CountBlue(before))}}),
              0);

    (void)platform::fs::DeleteFile(Outline());
    form->Send3dCommand(5117, Outline());
    {
        std::unique_ptr<paving::TMainForm> editor = Editor();
        ASSERT_EQ(editor->Canvas().Objects.size(), 1u);
        EXPECT_EQ(editor->Canvas().Objects[0]->MaterialWidth, 300);
        EXPECT_TRUE(editor->screen()->grabWindow(editor->winId()).save(Artifact("laying-panel-reopened.png")));
    }

    // 清单 lists the tile, and still does after 平面 and 三维, twice: the scene built again from the
    // plan keeps what was laid on the wall, and so does a save made then.
    EXPECT_NE(ProductList().find("湖蓝釉面砖"), std::string::npos) << "not listed after laying";
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        form->SButton2D->click();
        PumpUntil([this] { return form->GetViewMode() == 2; });
        PumpEvents(300);
        form->SButton3D->click();
        PumpUntil([this] { return form->GetViewMode() == 3; });
        PumpEvents(500);
        EXPECT_NE(ProductList().find("湖蓝釉面砖"), std::string::npos) << "not listed after 平面 and 三维";
    }
    const std::string again = (saves / "tiled-again.qv3d").string();
    SaveSceneLocally(again);
    EXPECT_NE(ReadText(again).find("&laid0="), std::string::npos) << "saved without the laid tile";
    ExpectNoMessages();
    std::filesystem::remove_all(saves);
}

// Wood laid on the lower band of a wall of the bundled living room, opened as a user opens it:
// the rest of the wall keeps its paint and its light. It had turned some 40 darker per channel,
// and the open had emptied the wall's picture before.
TEST_F(SurfaceLayingX11, SampleWallKeepsItsColourAboveLaidWood)
{
    X11Gestures x11(Pauses);
    ASSERT_TRUE(x11.Ready());
    PumpUntil([this] { return !form->TimerStart->isActive(); });
    ui.AnswerModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListViewSamples"));
        const auto living = list ? list->findItems(QStringLiteral("客厅样板间"), Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (living.empty())
            return platform::ui::ModalResult::Cancel;
        list->setCurrentItem(living.front());
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonSample->click();
    auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    PumpUntil([movie] { return movie->Document().Objects().size() >= 10; });
    form->SButton3D->click();
    PumpUntil([this] { return form->GetViewMode() == 3 && !form->Design.CurrentSceneText.empty(); });
    ASSERT_EQ(form->GetViewMode(), 3);
    PumpEvents(800);
    ASSERT_NE(EngineWindow(), nullptr);

    // A wall picked high in the view, well above the band laid below.
    const QWidget* view = EngineWindow();
    const Picked wall = PickNode([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "3"; },
                                 QRect(QPoint(20, view->height() / 6), QPoint(view->width() - 20, view->height() / 3)));
    ASSERT_FALSE(wall.text.empty()) << "no wall high in the view";
    form->FormToolBtn->hide();
    const QImage before = InitialView();
    ASSERT_TRUE(before.save(Artifact("laying-band-before.png")));
    const QColor paint = MeanColour(before, wall.at, 4);
    // The wall shows its picture, not the plain white of an emptied one.
    EXPECT_LT(paint.blue(), paint.red()) << paint.name().toStdString();

    (void)platform::fs::DeleteFile(Outline());
    form->Send3dCommand(5117, Outline());
    ASSERT_EQ(OutlineValue(Outline(), "nodeid"), GetKeyValue("NodeID", wall.text));
    ASSERT_NO_FATAL_FAILURE(LayWood(x11, {0.02, 0.78}, {0.98, 0.98}, {0.5, 0.9}, "laying-band-editor.png"));
    PumpEvents(500);
    form->FormToolBtn->hide();
    const QImage laid = InitialView();
    ASSERT_TRUE(laid.save(Artifact("laying-band-applied.png")));
    EXPECT_GT(CountChangedToWood(before, laid), 200) << "the band does not show the wood";
    const QColor kept = MeanColour(laid, wall.at, 4);
    const int was[] = {paint.red(), paint.green(), paint.blue()};
    const int is[] = {kept.red(), kept.green(), kept.blue()};
    for (std::size_t channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(is[channel], was[channel], 8) << "above the wood the wall was " << paint.name().toStdString()
                                                  << ", is " << kept.name().toStdString();
    ExpectNoMessages();
}

// Run by the test above in a fresh process: the saved scene shows the tile on the wall.
TEST_F(SurfaceLayingX11, SavedSceneShowsTheTiledWall)
{
    const char* scene = std::getenv("TILED_SCENE");
    if (!scene)
        GTEST_SKIP() << "run by WallTiledFromTheProductDatabaseWithThePanel";
    EXPECT_EQ(form->OpenDesignFile(scene), 2);
    PumpEvents(800);
    const QImage view = InitialView();
    ASSERT_TRUE(view.save(Artifact("laying-panel-fresh-process.png")));
    EXPECT_GT(CountBlue(view), std::atoi(std::getenv("TILED_BLUE")) * 7 / 10) << "the saved scene lost the tile";
}

// Run by the test above in a fresh process: the saved scene shows about as much more wood than
// the flat before the laying (its floors are wood too).
TEST_F(SurfaceLayingX11, SavedSceneShowsTheLaidWall)
{
    const char* scene = std::getenv("LAID_SCENE");
    if (!scene)
        GTEST_SKIP() << "run by WallLaidAppliedSavedAndReopened";
    EXPECT_EQ(form->OpenDesignFile(scene), 2);
    PumpEvents(800);
    const QImage view = InitialView();
    ASSERT_TRUE(view.save(Artifact("laying-fresh-process.png")));
    const int wood = CountWood(view);
    const int laid = std::atoi(std::getenv("LAID_WOOD"));
    const int unlaid = std::atoi(std::getenv("UNLAID_WOOD"));
    EXPECT_GT(wood - unlaid, (laid - unlaid) * 7 / 10) << "the saved scene lost the laid wood";
}

}  // namespace
}  // namespace designer
