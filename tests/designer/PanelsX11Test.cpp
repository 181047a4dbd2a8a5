// The object panels and the model preview on the X server with the built 3D library and the
// built model viewer library on the assembled program folder: the toolbar at the cursor and
// beside a plan piece as it moves, the 离墙距离 window following that piece, the shaped property panel (its cut-away corners show what lies behind), and a bundled model that
// turns in the preview while the main 3D view still draws. Pictures are saved in the build tree.
#include "designer/Uformmat.h"
#include "designer/Uformmodel3d.h"
#include "designer/Uformpop.h"
#include "designer/Uformrender.h"
#include "designer/Uformwallpos.h"
#include "planmovie/model/WallDistance.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "platform/text/Encoding.h"
#include "platform/win/WindowHandle.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::PumpEvents;
using tests::support::ShareNear;
using tests::support::ViewBackground;

long DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    }
    return different;
}

class PanelsX11 : public test::DesignerX11Fixture {
protected:
    // The first piece of the kind in the editor's plan, or null.
    static const planmovie::PlanObject* FindPiece(const planmovie::PlanMovieWidget& movie, std::string_view kind)
    {
        for (const planmovie::PlanObject& object : movie.Document().Objects())
            if (planmovie::KindName(object.Name()) == kind)
                return &object;
        return nullptr;
    }

    // The middle of a plan piece on the screen.
    static QPoint CentreOnScreen(planmovie::PlanMovieWidget& movie, const planmovie::PlanObject& piece)
    {
        const planmovie::PlanRect& b = piece.shape.bounds;
        const QRectF onView = movie.View().Viewport().ToControl().mapRect(QRectF(b.left, b.top, b.Width(), b.Height()));
        return movie.View().mapToGlobal(onView.center().toPoint());
    }
};

TEST_F(PanelsX11, ToolbarAtTheCursorAndTheShapedPanel)
{
    ShowFlatIn3d();
    const QPoint cursor = form->Panel3D->mapToGlobal(QPoint(form->Panel3D->width() * 3 / 4, form->Panel3D->height() * 3 / 4));
    QCursor::setPos(cursor);
    PumpEvents(100);
    TFormToolBtn& tools = *form->FormToolBtn;
    // As the selection handler shows it: the library does not report a selection of its own yet.
    tools.SelectionText = "nodetype=0&ObjName=沙发&width=2000&length=900&height=800&PartsName=沙发&PartsPrice=2999";
    tools.hide();
    tools.move(QCursor::pos());
    tools.show();
    PumpEvents(300);
    EXPECT_EQ(tools.pos(), cursor);
    EXPECT_TRUE(tools.screen()->grabWindow(0, tools.x(), tools.y(), tools.width(), tools.height()).toImage().save(
        Artifact("object-toolbar.png")));

    TFormPop& pop = *form->FormPop;
    pop.PointerPoint = cursor;
    pop.AnchorPoint = form->Panel3D->mapToGlobal(QPoint(form->Panel3D->width() / 2, form->Panel3D->height() / 2));
    const QRect area(cursor - QPoint(360, 282), QSize(371, 283));
    const QImage before = form->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    tools.Button(ToolButton::Info)->click();
    PumpEvents(500);
    ASSERT_TRUE(pop.isVisible());
    EXPECT_EQ(pop.geometry(), area);
    const QImage shown = form->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    EXPECT_TRUE(shown.save(Artifact("object-panel.png")));
    // The body is drawn; the corners left of it and the far upper corner show what lay behind.
    EXPECT_NE(shown.pixel(150, 140), before.pixel(150, 140));
    for (const QPoint corner : {QPoint(2, 2), QPoint(2, 280), QPoint(368, 2)})
        EXPECT_EQ(shown.pixel(corner), before.pixel(corner)) << corner.x() << "," << corner.y();
    pop.close();

    // Escape on the toolbar gives the keys back to the 3D window.
    tools.show();
    PumpEvents(100);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&tools, &escape);
    PumpEvents(100);
    EXPECT_FALSE(tools.isVisible());
    EXPECT_EQ(form->focusWidget(), platform::win::FindWidget(form->Exchange3d.D3dWindow));
    ExpectNothingShown();
}

// The toolbar belongs to the window it was shown over: when the window goes from filling the
// screen back to its normal size, the toolbar shown beside a pick near the big view's far corner
// comes inside the smaller view; when the window moves, the toolbar moves along with it; and the
// window manager keeps it above the window.
TEST_F(PanelsX11, ToolbarFollowsTheWindowAsItShrinksAndMoves)
{
    const tests::support::X11Gestures gestures;
    ShowFlatIn3d();
    TFormToolBtn& tools = *form->FormToolBtn;
    const QRect screen = form->screen()->availableGeometry();
    const QRect normal(0, 0, 1200, 820);
    const auto view = [this] { return QRect(form->Panel3D->mapToGlobal(QPoint(0, 0)), form->Panel3D->size()); };
    const struct {
        const char* name;
        QRect shownIn;
        QRect then;
        bool keepsItsPlace;  // the toolbar had room where it stood
    } changes[] = {
        {"un-maximised", screen, normal, false},
        {"moved", normal, normal.translated(60, 40), true},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        form->setGeometry(change.shownIn);
        PumpEvents(300);
        // As the selection handler shows it, beside the pointer near the view's lower right corner.
        const QRect before = view();
        tools.SelectionText = "nodetype=0&ObjName=沙发&width=2000&length=900&height=800&PartsName=沙发&PartsPrice=2999";
        tools.hide();
        tools.move(before.bottomRight() - QPoint(tools.width() + 40, tools.height() + 40));
        tools.show();
        PumpEvents(300);
        ASSERT_TRUE(before.contains(tools.geometry()));
        const std::pair offset(tools.x() - before.x(), tools.y() - before.y());

        form->setGeometry(change.then);
        PumpEvents(300);
        const QRect after = view();
        ASSERT_TRUE(tools.isVisible());
        // Where the window manager keeps it above the window, so that the window does not hide it.
        EXPECT_EQ(gestures.TransientFor(tools.winId()), form->winId());
        EXPECT_TRUE(after.contains(tools.geometry()))
            << "toolbar at " << tools.x() << "," << tools.y() << ", view " << after.x() << "," << after.y() << " "
            << after.width() << "x" << after.height();
        if (change.keepsItsPlace) {
            EXPECT_EQ(std::pair(tools.x() - after.x(), tools.y() - after.y()), offset);
        }
    }
    tools.hide();
}

// The toolbar shown for a plan piece stays beside that piece as a drag moves it, 回退 takes the
// drag back and 重做 makes it again.
TEST_F(PanelsX11, ToolbarFollowsAPlanPieceDraggedUndoneAndRedone)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ASSERT_NO_FATAL_FAILURE(ShowFlatInThePlan());
    auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    const auto sofaCentre = [movie] {
        const planmovie::PlanObject* sofa = FindPiece(*movie, "沙发");
        return sofa ? CentreOnScreen(*movie, *sofa) : QPoint(-1, -1);
    };
    TFormToolBtn& tools = *form->FormToolBtn;
    const QPoint from = sofaCentre();
    ASSERT_NE(from, QPoint(-1, -1)) << "no sofa in the plan";

    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"dragged", [&] { gestures.Drag(from, from + QPoint(60, 150)); }},
        {"回退", [&] { gestures.Click(*form->SButtonUndo); }},
        {"重做", [&] { Trigger("NRedo"); }},
    };
    // Shown at the pointer by the press that starts the drag, on the sofa's middle: it stays there.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const QPoint before = sofaCentre();
        step.act();
        PumpEvents(300);
        ASSERT_NE(sofaCentre(), before) << "the sofa did not move";
        ASSERT_TRUE(tools.isVisible());
        // A pixel either way: the sofa's middle falls between pixels.
        EXPECT_LE((tools.pos() - sofaCentre()).manhattanLength(), 2)
            << "toolbar at " << tools.x() << "," << tools.y() << ", sofa at " << sofaCentre().x() << "," << sofaCentre().y();
    }
    EXPECT_TRUE(form->screen()->grabWindow(0, 0, 0, form->width(), form->height()).toImage().save(
        Artifact("toolbar-beside-redone-drag.png")));
    tools.hide();
}

// A piece dragged from the object palette into the view leaves the keyboard with the view; Esc
// there closes the palette as it does while the palette has the keyboard.
TEST_F(PanelsX11, EscapeClosesThePaletteAfterADropOnTheView)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    gestures.Focus(form->winId());
    form->SButtonObject->click();
    form->ComboBoxObjType->setCurrentText(QStringLiteral("书房"));
    PumpEvents(200);
    ASSERT_TRUE(form->PanelTab->isVisible());
    const QList<QListWidgetItem*> items = form->ListViewObjects->findItems(QStringLiteral("书桌1200"), Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    QWidget* list = form->ListViewObjects->viewport();
    const QPoint from = list->mapToGlobal(form->ListViewObjects->visualItemRect(items.front()).center());
    QWidget* view = EngineWindow();
    ASSERT_NE(view, nullptr);
    gestures.DragAndDrop(from, view->mapToGlobal(QPoint(view->width() / 2, view->height() * 3 / 4)));
    PumpEvents(500);
    const std::string scene = TempPath("palette-drop.qv3d");
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, scene);
    ASSERT_EQ(Occurrences(platform::text::GbkToUtf8(ReadText(scene)).text, "书桌1200.c3d"), 1) << "the desk was not dropped";
    ASSERT_EQ(QApplication::focusWidget(), view) << "the drop left the keyboard elsewhere";

    gestures.Key("Escape");
    PumpEvents(200);
    EXPECT_FALSE(form->PanelTab->isVisible()) << "Esc on the view left the palette open";
    EXPECT_TRUE(form->screen()->grabWindow(0, 0, 0, form->width(), form->height()).toImage().save(
        Artifact("palette-closed-after-drop.png")));
}

TEST_F(PanelsX11, BundledModelTurnsInThePreviewWhileTheMainViewDraws)
{
    ShowFlatIn3d();
    TFormModel3d& preview = *form->FormModel3d;
    preview.hide();
    preview.ModelPath = std::string(PROGRAM_FOLDER) + "/elements/objects/沙发/三人沙发灰.c3d";
    preview.setWindowTitle(QStringLiteral("3D预览[鼠标左右键旋转、中键缩放,方向键移动]：沙发"));
    preview.show();
    ASSERT_TRUE(preview.Viewer.Loaded());
    // Clear of the middle of the main view, which is checked below.
    preview.move(0, 1024 - preview.frameGeometry().height());
    preview.SButtonRotR->click();
    const QWidget* view = preview.Panel3D->findChild<QWidget*>();
    ASSERT_NE(view, nullptr);
    PumpEvents(300);
    const QImage first = preview.screen()->grabWindow(view->winId()).toImage();
    PumpEvents(400);
    const QImage second = preview.screen()->grabWindow(view->winId()).toImage();
    EXPECT_TRUE(first.save(Artifact("model-preview-1.png")));
    EXPECT_TRUE(second.save(Artifact("model-preview-2.png")));
    EXPECT_GT(DifferentPixels(first, second), 200) << "the model does not turn";
    EXPECT_LT(ShareNear(first, first.pixel(2, 2)), 0.95) << "no model drawn";

    const QImage main = InitialView();
    EXPECT_TRUE(main.save(Artifact("main-3d-beside-preview.png")));
    const QImage middle = main.copy(main.width() * 2 / 5, main.height() * 2 / 5, main.width() / 5, main.height() / 5);
    EXPECT_LT(ShareNear(middle, ViewBackground), 0.5) << "the main view stopped drawing";
    preview.close();
    ExpectNothingShown();
}

// A walnut bedside chest on dark legs keeps its colours in the preview: lit faces come out no
// lighter than the wood itself, the legs stay dark. Before any turn button it turns slowly.
TEST_F(PanelsX11, BundledChestKeepsItsColoursAndTurnsByItself)
{
    TFormModel3d& preview = *form->FormModel3d;
    preview.hide();
    preview.ModelPath = std::string(PROGRAM_FOLDER) + "/elements/objects/床/床头柜单抽.c3d";
    preview.show();
    ASSERT_TRUE(preview.Viewer.Loaded());
    preview.move(0, 0);
    const QWidget* view = preview.Panel3D->findChild<QWidget*>();
    ASSERT_NE(view, nullptr);
    PumpEvents(300);
    const QImage first = preview.screen()->grabWindow(view->winId()).toImage();
    PumpEvents(400);
    const QImage second = preview.screen()->grabWindow(view->winId()).toImage();
    EXPECT_TRUE(first.save(Artifact("model-preview-chest.png")));
    EXPECT_GT(DifferentPixels(first, second), 200) << "the model does not turn by itself";

    const QRgb background = first.pixel(2, 2);
    long model = 0, lighter = 0, dark = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) < 24)
                continue;
            ++model;
            // Walnut is 112, 76, 50; the legs 72, 50, 34; the handles chrome.
            lighter += qRed(p) > 140 && qBlue(p) < 150;
            dark += qRed(p) < 90;
        }
    }
    ASSERT_GT(model, 2000) << "no model drawn";
    EXPECT_LT(static_cast<double>(lighter) / model, 0.05) << "colours washed out";
    EXPECT_GT(dark, 100) << "no dark legs or shaded sides";
    preview.close();
    ExpectNothingShown();
}

TEST_F(PanelsX11, MaterialPanelAndRenderSettings)
{
    TFormMat& materials = *form->FormMat;
    QDir maps(QStringLiteral(PROGRAM_FOLDER "/maps"));
    const QStringList pictures = maps.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pictures.isEmpty());
    materials.MaterialListText = "matname=木纹&width=600&height=600&rotate=0&mapfile=" +
                                 maps.filePath(pictures.front()).toStdString() + "!matname=玻璃&width=300&height=300";
    materials.show();
    PumpEvents(300);
    EXPECT_EQ(materials.ListBoxSubMat->count(), 2);
    EXPECT_TRUE(materials.grab().save(Artifact("material-panel.png")));
    materials.hide();

    TFormRender& render = *form->FormRender;
    render.show();
    PumpEvents(300);
    EXPECT_TRUE(render.grab().save(Artifact("render-settings.png")));
    render.hide();
    ExpectNothingShown();
}

// The 离墙距离 window, opened from a plan piece's toolbar, shows the piece's distances to the walls
// again after a drag moves the piece and after 回退 takes the drag back.
TEST_F(PanelsX11, WallDistanceWindowFollowsAPlanPieceDraggedAndUndone)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ASSERT_NO_FATAL_FAILURE(ShowFlatInThePlan());
    auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    const auto bed = [movie] { return FindPiece(*movie, "双人床"); };
    const auto bedCentre = [movie, &bed] { return CentreOnScreen(*movie, *bed()); };
    ASSERT_NE(bed(), nullptr) << "no bed in the plan";
    TFormWallPos& window = *form->FormWallPos;
    // Its distances as the plan editor measures them, and as the window shows them.
    const auto measured = [movie, &bed] {
        const std::string text = planmovie::WallPositionText(movie->Document(), *bed());
        std::string shown;
        for (const auto& [prefix, key] : {std::pair{"B:", "back"}, {"F:", "front"}, {"L:", "left"}, {"R:", "right"}})
            if (!GetKeyValue(key, text).empty())
                shown += std::string(prefix) + GetKeyValue(key, text) + " ";
        return shown;
    };
    const auto shown = [&window] {
        std::string values;
        for (const auto& [prefix, edit] : {std::pair{"B:", window.EditBpos}, {"F:", window.EditFpos},
                                           {"L:", window.EditLpos}, {"R:", window.EditRpos}})
            if (edit->isEnabled())
                values += std::string(prefix) + edit->text().toStdString() + " ";
        return values;
    };

    const QPoint from = bedCentre();
    gestures.Click(from);
    PumpEvents(300);
    ASSERT_TRUE(form->FormToolBtn->isVisible());
    form->FormToolBtn->Button(ToolButton::Pos)->click();
    PumpEvents(300);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), measured());

    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"dragged", [&] { gestures.Drag(from, from + QPoint(-40, -30)); }},
        {"回退", [&] { gestures.Click(*form->SButtonUndo); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const std::string before = measured();
        step.act();
        PumpEvents(300);
        ASSERT_NE(measured(), before) << "the bed did not move";
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(shown(), measured());
    }
    window.hide();
}

}  // namespace
}  // namespace designer
