// On a real X server, a room with a surround ceiling and a ceiling module, seen from below: the
// module replaced by a red catalogue product (scene command 5087) turns red where it hangs. The
// frames before and after are saved as test artifacts ("artifacts/ceiling-*.png" under the
// test's working folder). The light trough's band glows in its colour.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"

#include <ICameraSceneNode.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace lib3d;

// A 5 m x 4 m room, its ceiling at 2800 mm with a surround ceiling 600 mm deep, and a 600 mm
// ceiling module in its middle.
const std::string kRoomScene =
    "name=地面#1&qv2dname=客厅&array=0,0;250,0;250,200;0,200&area=-50000&zpos=0&topzpos=2800"
    "&ththick=120&thdepth=600!"
    "name=充填矩形#1&xpos=125&ypos=100&width=30&length=30&zheight=10&zpos=2600&layer=9999"
    "&info=PartsNumber=M1,PartsSpecs=600*600*10,SubType=1";

class CeilingProductsX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(qRgb(230, 20, 20));
        (void)folder.MakeFolder("\\product\\models");
        ASSERT_TRUE(red.save(QString::fromStdString(folder.OnDisk("\\product\\models\\M2.jpg").string())));
        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {480, 360}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { ReleaseSceneController(); }

    QImage Grab(const char* name)
    {
        QImage frame;
        tests::support::PumpUntil([&] {
            panel->raise();
            GetSceneController()->RenderFrame();
            QGuiApplication::sync();
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
            return !frame.isNull();
        });
        const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(frame.save(QString::fromStdString((artifacts / name).string())));
        return frame;
    }

    // The share of the area's pixels for which the test holds.
    template <class Test>
    static double Share(const QImage& frame, const QRect& area, Test test)
    {
        long count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(frame.pixel(x, y)) ? 1 : 0;
        return static_cast<double>(count) / (static_cast<double>(area.width()) * area.height());
    }

    irr::scene::ISceneNode* FirstOfKind(int kind) const
    {
        for (irr::scene::ISceneNode* node : GetSceneController()->session.document.nodeList)
            if (quvavr::GetNodeKind(node) == kind)
                return node;
        return nullptr;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

TEST_F(CeilingProductsX11Test, ReplacedProductIsSeenWhereTheModuleHung)
{
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, kRoomScene, 0, 0));
    irr::scene::ISceneNode* module = FirstOfKind(NodeKindCeilingModule);
    ASSERT_NE(module, nullptr);

    // Looking up at the module from under the room's middle.
    module->updateAbsolutePosition();
    const irr::core::vector3df centre = module->getTransformedBoundingBox().getCenter();
    irr::scene::ICameraSceneNode* camera = controller.Engine()->Scene().getActiveCamera();
    ASSERT_NE(camera, nullptr);
    camera->setPosition({centre.X, 12.0f, centre.Z - 12.0f});
    camera->setTarget(centre);
    const auto reddish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; };
    // The module hangs a little below the middle of the 480 x 360 view.
    const QRect moduleArea(225, 168, 30, 20);
    const QImage before = Grab("ceiling-module.png");
    EXPECT_LT(Share(before, moduleArea, reddish), 0.05);

    controller.session.SetSelectedNode(module);
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandReplaceProduct,
                                        "M2.jpg!ObjType=VombObj&PartsNumber=M2&PartsSpecs=600*600*10&SubType=1"));
    irr::scene::ISceneNode* replaced = FirstOfKind(NodeKindCeilingModule);
    ASSERT_NE(replaced, module);
    EXPECT_EQ(GetRecordValue("PartsNumber", quvavr::GetNodeText(replaced, "Info")), "M2");
    controller.session.ClearSelection();
    EXPECT_GT(Share(Grab("ceiling-product-replaced.png"), moduleArea, reddish), 0.8);
}

TEST_F(CeilingProductsX11Test, LightTroughBandGlowsInItsColour)
{
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller,
                              "name=地面#1&qv2dname=客厅&array=0,0;250,0;250,200;0,200&area=-50000&zpos=0"
                              "&topzpos=2800&ththick=120&thdepth=600&thcao=1",
                              0, 0));
    irr::scene::ISceneNode* band = FirstOfKind(NodeKindLightBand);
    ASSERT_NE(band, nullptr);

    // Looking up at the trough's edge from below: the band shows as a thin glowing line.
    band->updateAbsolutePosition();
    const irr::core::aabbox3df box = band->getTransformedBoundingBox();
    irr::scene::ICameraSceneNode* camera = controller.Engine()->Scene().getActiveCamera();
    ASSERT_NE(camera, nullptr);
    camera->setPosition({box.MinEdge.X + 10.0f, 22.0f, box.getCenter().Z});
    camera->setTarget({box.MinEdge.X, box.MaxEdge.Y, box.getCenter().Z});
    const auto yellowish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 110; };
    // A few dozen pixels of the line; an invisible band leaves none.
    EXPECT_GT(Share(Grab("light-trough-band.png"), QRect(0, 0, 480, 360), yellowish), 0.0001);
}

}  // namespace
