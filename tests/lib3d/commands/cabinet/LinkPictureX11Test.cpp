// On a real X server, the sample flat with a bundled wardrobe behind a background picture: the
// line picture of the view is written as a JPEG of the window's size without the background
// ("artifacts/link-view.jpg"), and the next frame shows the view as it was before, background
// and all ("artifacts/link-before.png", "artifacts/link-after.png").
#include "lib3d/commands/view/Background.h"
#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace lib3d;

constexpr const char* kWardrobe = "name=整体衣柜#1&qv2dname=主卧衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                  "&xpos=50&ypos=0&zpos=0&width=90&length=30&zheight=2400&rot=0";

std::filesystem::path Artifacts()
{
    const std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// The share of pixels in which two pictures of one size differ by more than a small tolerance.
double ShareChanged(const QImage& a, const QImage& b)
{
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += tests::support::NearColour(a.pixel(x, y), b.pixel(x, y), 24) ? 0 : 1;
    return static_cast<double>(changed) / (a.width() * a.height());
}

class LinkPictureX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(tests::support::FillCabinetProgramFolder(folder));
        (void)folder.MakeFolder("\\temp");
        panel = std::make_unique<QWidget>();
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {640, 480}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { ReleaseSceneController(); }

    // The window as the X server shows it after a frame has arrived.
    QImage Grab()
    {
        QImage frame;
        for (int tries = 0; tries < 50; ++tries) {
            panel->raise();
            GetSceneController()->RenderFrame();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents);
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        }
        return frame;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<QWidget> panel;
    platform::win::WindowHandle window = 0;
};

TEST_F(LinkPictureX11Test, LinePictureLeavesTheViewAsItWas)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, *flat + "!" + kWardrobe + "!", 0, 0));
    ASSERT_EQ(controller.session.cabinet.Lists().compositions.size(), 1u);

    // A red and blue background picture on the sky box.
    QImage sky(64, 64, QImage::Format_RGB32);
    sky.fill(QColor(200, 40, 40));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            sky.setPixel(x, y, qRgb(40, 40, 200));
    const std::filesystem::path skyFile = folder.Path() / "sky.jpg";
    ASSERT_TRUE(sky.save(QString::fromStdString(skyFile.string())));
    SetSceneBackground(controller.session, skyFile.string());
    ASSERT_NE(controller.session.document.skyBox, nullptr);

    const QImage before = Grab();
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(before.save(QString::fromStdString((Artifacts() / "link-before.png").string())));

    SessionCabinetHost host(controller.session);
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false};
    const std::filesystem::path picture = Artifacts() / "link-view.jpg";
    std::filesystem::remove(picture);
    SaveLinkViewPicture(c, picture.string());
    QImage lines;
    ASSERT_TRUE(lines.load(QString::fromStdString(picture.string()), "JPG"));
    EXPECT_EQ(lines.size(), before.size());
    EXPECT_GT(ShareChanged(before, lines), 0.2) << "no background picture, models in lines";

    const QImage after = Grab();
    EXPECT_TRUE(after.save(QString::fromStdString((Artifacts() / "link-after.png").string())));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_LT(ShareChanged(before, after), 0.02) << "the background and the materials are back";
}

}  // namespace
