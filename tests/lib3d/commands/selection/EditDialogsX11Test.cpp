// The name picker, the size and place dialog and the alignment dialog over a real 3D view on the
// X server, each saved as a picture of the screen ("artifacts/<name>.png"): the view shows its
// model beside the dialog, and the dialog shows the scene's names and numbers in its fields.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "protocol/HostProtocol.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace lib3d;
using tests::support::CubeObj;
using tests::support::NearColour;
using tests::support::ShareOfPixels;
using tests::support::ViewBackground;
namespace ui = platform::ui;

// Opens three modal dialogs over a live 3D view and checks both the texts in their widgets and the
// pixels of a grabbed picture of the screen. SetUp shows a host panel, creates the scene view in
// it and loads one cube. A test first hands its callback to the scripted UI and then runs the
// scene command that opens the dialog, because the callback has to act while the dialog is still
// up. In the callback, Shoot renders until the model shows and saves the picture, and InPicture
// finds a widget's area in it.
bool DarkText(QRgb pixel)
{
    return qGray(pixel) < 100;
}

class EditDialogsX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest skips the test body after a skip here but still calls TearDown, so
        // ReleaseSceneController also runs when no view was created.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {400, 300}, {1000, 600}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
        // The model has to be on disk before ShowHostScene is given its path.
        folder.WriteBytes("\\models\\Cube.obj", CubeObj);
        ASSERT_TRUE(ShowHostScene(Controller(), "modelfile=" + ModuleFolder + "\\models\\Cube.obj", 2, 0));
        // Checked with ASSERT so that an empty list ends SetUp before its first entry is read.
        ASSERT_EQ(Controller().session.document.nodeList.size(), 1u);
        cube = Controller().session.document.nodeList[0];
    }
    // The fixture's members are destroyed only after TearDown, so the controller goes while the
    // panel and the folder still exist.
    void TearDown() override { ReleaseSceneController(); }

    static CSceneController& Controller() { return *GetSceneController(); }

    // The dialog right of the view's middle, shown, and the screen around both saved; the
    // picture's origin is the panel's top-left corner. The model fills the middle of the view.
    QImage Shoot(QDialog& dialog, const char* name)
    {
        const QPoint corner = panel->mapToGlobal(QPoint(0, 0));
        dialog.move(corner + QPoint(220, 20));
        EXPECT_TRUE(tests::support::PumpUntilExposed(dialog)) << name;
        QImage picture;
        // Holds the picture by reference, so each call measures the latest grab. The sampled
        // square spans x 140 to 179, left of the dialog's place at 220, so what it shows is the
        // view and not the dialog.
        const auto modelShown = [&picture] {
            return ShareOfPixels(picture, QRect(140, 130, 40, 40),
                                 [](QRgb pixel) { return !NearColour(pixel, ViewBackground, 12); });
        };
        // Each round draws a frame and waits for the X server to work through its requests before
        // grabbing, or the picture could miss what was just drawn.
        tests::support::PumpUntil([&] {
            Controller().RenderFrame();
            QGuiApplication::sync();
            // The dialog lies right of and below the panel's corner, so the union keeps that
            // corner as its top left while taking in any part of the dialog that reaches past the
            // panel. InPicture relies on this origin.
            const QRect area = QRect(corner, panel->size()).united(dialog.frameGeometry());
            picture = panel->screen()->grabWindow(0, corner.x(), corner.y(), area.width(), area.height()).toImage();
            return modelShown() >= 0.9;
        });
        QDir().mkpath("artifacts");
        EXPECT_TRUE(picture.save(QString("artifacts/%1.png").arg(name)));
        EXPECT_GT(modelShown(), 0.9) << name;
        return picture;
    }

    // The widget's area in a picture taken by Shoot.
    QRect InPicture(QWidget& widget, QRect part = {}) const
    {
        // A null rectangle, the default, stands for the whole widget.
        if (part.isNull())
            part = widget.rect();
        return part.translated(widget.mapToGlobal(QPoint(0, 0)) - panel->mapToGlobal(QPoint(0, 0)));
    }

    ui::ScriptedUi scripted;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
    irr::scene::ISceneNode* cube = nullptr;
};

TEST_F(EditDialogsX11Test, NamePickerListsTheSceneOverTheView)
{
    scripted.AnswerModal([this](QDialog& dialog) {
        const QImage picture = Shoot(dialog, "select-by-name-dialog");
        auto* list = dialog.findChild<QListWidget*>("1007");
        EXPECT_EQ(list->item(0)->text(), "Cube");
        // The list takes the focus and with it its first entry: light letters on the highlight.
        const QRect entry = InPicture(*list->viewport(), list->visualItemRect(list->item(0)));
        // More than half of the row must be darker than plain white, which only a highlight gives;
        // thin letters alone would not cover that much.
        EXPECT_GT(ShareOfPixels(picture, entry, [](QRgb pixel) { return qGray(pixel) < 200; }), 0.5)
            << "the entry is highlighted";
        // The letters' strokes fill little of the row, so 0.3 percent of light pixels is enough.
        EXPECT_GT(ShareOfPixels(picture, entry, [](QRgb pixel) { return qGray(pixel) > 230; }), 0.003)
            << "the name is drawn";
        // The cut of 40 pixels at the top leaves out the entry's row, and 4 on the other sides
        // leave out the edges.
        EXPECT_GT(ShareOfPixels(picture, InPicture(*list->viewport()).adjusted(4, 40, -4, -4),
                                [](QRgb pixel) { return qGray(pixel) > 230; }),
                  0.9)
            << "below the one entry the list is empty";
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Controller().SceneCommand(protocol::CommandSelectByName, ""));
}

TEST_F(EditDialogsX11Test, SizeDialogShowsTheModelsMillimetresOverTheView)
{
    Controller().session.SetSelectedNode(cube);
    scripted.AnswerModal([this](QDialog& dialog) {
        const QImage picture = Shoot(dialog, "object-transform-dialog");
        auto* length = dialog.findChild<QLineEdit*>("1039");
        // Compares the exact text, so "2000.0" would fail too.
        EXPECT_EQ(length->text(), "2000");
        EXPECT_GT(ShareOfPixels(picture, InPicture(*length), DarkText), 0.02) << "the field shows its number";
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Controller().SceneCommand(protocol::CommandNodeSize, ""));
}

TEST_F(EditDialogsX11Test, AlignmentDialogNamesTheReferenceOverTheView)
{
    auto box = quvavr::test::MakeBoxMesh(Controller().Engine()->Scene(), {-1, 0, -1}, {1, 2, 1}, 1);
    // The call is given only the scene, so the node is entered in the document's list by hand
    // below.
    quvavr::MeshNode* second = quvavr::AddMeshNode(Controller().Engine()->Scene(), box.get(), nullptr, 2, {-30, 0, 0});
    Controller().session.document.nodeList.push_back(second);
    // The cube comes first, and its name is the one the dialog is expected to show as the
    // reference.
    Controller().session.selection.nodes = {cube, second};
    scripted.AnswerModal([this](QDialog& dialog) {
        const QImage picture = Shoot(dialog, "align-dialog");
        auto* name = dialog.findChild<QLineEdit*>("1090");
        EXPECT_EQ(name->text(), "Cube");
        EXPECT_GT(ShareOfPixels(picture, InPicture(*name), DarkText), 0.02) << "the reference's name";
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Controller().SceneCommand(protocol::CommandAlignSelection, ""));
    // The selection holds plain pointers, so it is emptied before TearDown releases the
    // controller.
    Controller().session.selection.nodes.clear();
}

}  // namespace
