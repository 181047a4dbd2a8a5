// The object material dialog on the X server over a textured box: saved as a picture in the
// build tree ("artifacts/object-material-dialog.png"), its preview showing the slot's picture,
// and the red marker box placed around the current slot's part.
#include "MaterialScene.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QWindow>

#include <ISceneManager.h>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

void WaitExposed(QDialog& dialog)
{
    QElapsedTimer waited;
    waited.start();
    while (!(dialog.windowHandle() && dialog.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

class MaterialDialogX11Test : public test::MaterialScene {};

TEST_F(MaterialDialogX11Test, DialogOverATexturedBoxIsSaved)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    quvavr::MeshNode* box = AddNamedModel("C:\\models\\box.3ds", 2);
    box->setPosition({2, 0, 0});
    box->setScale({1, 1, 2});
    Slot(box, 0).MaterialName = "木纹";
    Slot(box, 1).MaterialName = "顶板";
    Slot(box, 0).Texture1 = Texture(WritePicture("maps/wood.png", 64, 32, 0xFFB05020));
    controller.document.markerCube = Scene().addCubeSceneNode(1.0f, nullptr, -1);
    controller.document.markerCube->getMaterial(0).EmissiveColor = irr::video::SColor(0xFFFF0000);
    controller.SetSelectedNode(box);

    scripted.AnswerModal([&](QDialog& dialog) {
        WaitExposed(dialog);
        auto* preview = dialog.findChild<QLabel*>("1038");
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return ui::ModalResult::Cancel;
        const QImage picture = dialog.grab().toImage();
        QDir().mkpath("artifacts");
        EXPECT_TRUE(picture.save("artifacts/object-material-dialog.png"));
        // The preview shows the wood picture in its middle.
        const QColor middle = picture.pixelColor(preview->geometry().center());
        EXPECT_NEAR(middle.red(), 0xB0, 8);
        EXPECT_NEAR(middle.green(), 0x50, 8);
        EXPECT_NEAR(middle.blue(), 0x20, 8);
        // Two slots: the marker outlines the current slot's part at once, in the world.
        irr::scene::ISceneNode* marker = controller.document.markerCube;
        EXPECT_TRUE(marker->isVisible());
        dialog.findChild<QListWidget*>("1009")->setCurrentRow(1);
        EXPECT_TRUE(marker->getPosition().equals({2, 1, 0}, 1e-4f));
        EXPECT_TRUE(marker->getScale().equals({1, 2, 2}, 1e-4f));
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(CommandMaterialEditor));
    EXPECT_FALSE(controller.document.markerCube->isVisible());  // hidden when the dialog ends
}

}  // namespace
