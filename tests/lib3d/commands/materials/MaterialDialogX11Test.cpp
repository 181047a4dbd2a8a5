// The object material dialog on the X server over a textured box: saved as a picture in the
// build tree ("artifacts/object-material-dialog.png"), its preview showing the slot's picture,
// and the red marker box placed around the current slot's part. The view behind the dialog is
// drawn by Burning's Video on a device of its own (the controller's driver draws nothing).
#include "MaterialScene.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QWindow>

#include <IMeshManipulator.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

void WaitExposed(QDialog& dialog)
{
    (void)tests::support::PumpUntilExposed(dialog);
    QApplication::processEvents();
}

using tests::support::ViewBackground;

// The box with its picture and the marker's world box as red edges, seen from the front left.
QImage RenderBoxAndMarker(irr::scene::ISceneNode& box, const irr::core::aabbox3df& marker, const std::string& picture)
{
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_BURNINGSVIDEO;
    parameters.WindowSize = {1000, 640};
    const quvavr::IrrPtr<irr::IrrlichtDevice> device(irr::createDeviceEx(parameters));
    if (!device)
        return {};
    irr::scene::ISceneManager& scene = *device->getSceneManager();
    irr::video::IVideoDriver& driver = *device->getVideoDriver();
    irr::scene::IMesh* mesh = NodeMesh(&box);
    scene.getMeshManipulator()->setVertexColors(mesh, irr::video::SColor(0xFFFFFFFF));
    irr::scene::IMeshSceneNode* shown =
        scene.addMeshSceneNode(mesh, nullptr, -1, box.getPosition(), box.getRotation(), box.getScale());
    // The test box's slots share one buffer: all of them show the picture.
    for (irr::u32 i = 0; i < shown->getMaterialCount(); ++i) {
        shown->getMaterial(i).Lighting = false;
        shown->getMaterial(i).setTexture(0, driver.getTexture(picture.c_str()));
    }
    scene.addCameraSceneNode(nullptr, {2.0f, 3.0f, -7.0f}, {6.5f, 0.8f, 0.0f});
    driver.beginScene(true, true, irr::video::SColor(ViewBackground | 0xFF000000u));
    scene.drawAll();
    // The marker's edges over everything, as its own outline shows them in the view.
    irr::video::SMaterial lines;
    lines.Lighting = false;
    lines.ZBuffer = irr::video::ECFN_NEVER;
    driver.setMaterial(lines);
    driver.setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    driver.draw3DBox(marker, irr::video::SColor(0xFFFF0000));
    driver.endScene();
    const quvavr::IrrPtr<irr::video::IImage> shot(driver.createScreenShot());
    if (!shot)
        return {};
    const irr::core::dimension2du size = shot->getDimension();
    QImage view(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    for (irr::u32 y = 0; y < size.Height; ++y) {
        for (irr::u32 x = 0; x < size.Width; ++x)
            view.setPixel(static_cast<int>(x), static_cast<int>(y), shot->getPixel(x, y).color | 0xFF000000u);
    }
    return view;
}

// The share of the area's pixels that are clearly red.
double RedShare(const QImage& picture, const QRect& area)
{
    long red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
        }
    }
    return static_cast<double>(red) / (static_cast<double>(area.width()) * area.height());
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
    const std::string wood = WritePicture("maps/wood.png", 64, 32, 0xFFB05020);
    Slot(box, 0).Texture1 = Texture(wood);
    controller.session.document.markerCube = Scene().addCubeSceneNode(1.0f, nullptr, -1);
    controller.session.document.markerCube->getMaterial(0).EmissiveColor = irr::video::SColor(0xFFFF0000);
    controller.session.SetSelectedNode(box);

    scripted.AnswerModal([&](QDialog& dialog) {
        WaitExposed(dialog);
        auto* preview = dialog.findChild<QLabel*>("1038");
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return ui::ModalResult::Cancel;
        const QImage picture = dialog.grab().toImage();
        // The view behind the dialog, with the dialog in its lower right corner.
        irr::scene::ISceneNode* shownMarker = controller.session.document.markerCube;
        shownMarker->updateAbsolutePosition();
        QImage view = RenderBoxAndMarker(*box, shownMarker->getTransformedBoundingBox(), wood);
        EXPECT_FALSE(view.isNull()) << "Burning's Video did not start";
        if (view.isNull())
            return ui::ModalResult::Cancel;
        const QPoint dialogAt(view.width() - picture.width() - 10, view.height() - picture.height() - 10);
        EXPECT_GT(RedShare(view, QRect(0, 0, dialogAt.x(), view.height())), 0.001);  // the marker, left of the dialog
        QPainter(&view).drawImage(dialogAt, picture);
        QDir().mkpath("artifacts");
        EXPECT_TRUE(view.save("artifacts/object-material-dialog.png"));
        // The preview shows the wood picture in its middle.
        const QColor middle = picture.pixelColor(preview->geometry().center());
        EXPECT_NEAR(middle.red(), 0xB0, 8);
        EXPECT_NEAR(middle.green(), 0x50, 8);
        EXPECT_NEAR(middle.blue(), 0x20, 8);
        // Two slots: the marker outlines the current slot's part at once, in the world.
        irr::scene::ISceneNode* marker = controller.session.document.markerCube;
        EXPECT_TRUE(marker->isVisible());
        dialog.findChild<QListWidget*>("1009")->setCurrentRow(1);
        EXPECT_TRUE(marker->getPosition().equals({2, 1, 0}, 1e-4f));
        EXPECT_TRUE(marker->getScale().equals({1, 2, 2}, 1e-4f));
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(protocol::CommandMaterialEditor));
    EXPECT_FALSE(controller.session.document.markerCube->isVisible());  // hidden when the dialog ends
}

}  // namespace
