// A frame of the room shell drawn by the software renderer into a window on the X server: the
// back wall, rebuilt with a door as the scene build would, shows the view through the door
// where the door is and the wall around it.
#include "lib3d/scene/walls/RoomShell.h"
#include "lib3d/scene/walls/WallBuilder.h"
#include "tests/lib3d/scene/walls/WallScene.h"

#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace lib3d::test {
namespace {

// A native window that Qt never paints, as the 3D window is.
class EngineWindow : public QWidget {
public:
    EngineWindow()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }
};

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const irr::video::SColor kBackground(255, 0, 0, 255);

class RoomShellFrame : public WallScene {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
        window = std::make_unique<EngineWindow>();
        window->resize(kWidth, kHeight);
        window->show();
        QApplication::processEvents();
        quvavr::DeviceParams params;
        params.windowSize = {kWidth, kHeight};
        params.parentWindow = window->winId();
        params.softwareDevice = true;
        SetUpEngine(quvavr::CreateEngineDevice(params));
    }
    // The device lets go of the window before the window goes.
    void TearDown() override
    {
        WallScene::TearDown();
        window.reset();
    }

    // Drawn a few times: the window may still be mapping, and the picture travels on the
    // device's own X connection, so one grab can come before it.
    QImage DrawFrame()
    {
        QImage frame;
        for (int i = 0; i < 3; ++i) {
            engine->Driver().beginScene(true, true, kBackground);
            Scene().drawAll();
            engine->Driver().endScene();
            engine->Device().run();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            frame = window->screen()->grabWindow(window->winId()).toImage();
        }
        return frame;
    }

    std::unique_ptr<EngineWindow> window;
};

bool IsBackground(const QColor& colour)
{
    return colour.red() < 30 && colour.green() < 30 && colour.blue() > 225;
}

TEST_F(RoomShellFrame, DoorInTheBackWallShowsTheViewThroughIt)
{
    RoomParamsRecord room;
    room.width = 40.0f;
    room.length = 40.0f;
    room.height = 28.0f;
    const RoomShellNodes nodes = BuildRoomShell(Context(), room, {"", 60.0f});
    ASSERT_NE(nodes.mainCamera, nullptr);

    irr::scene::ISceneNode* back = FindListed("后墙");
    ASSERT_NE(back, nullptr);
    std::erase(nodeList, back);
    structureList.Erase(back);
    engine->Extras().RemoveNode(back);
    WallParams wall;
    wall.z = -20.0f;
    wall.length = 40.0f;
    wall.thickness = room.wallThickness;
    wall.height = 28.0f;
    wall.rotation = 180.0f;
    wall.colour = 0xFFFFFF;
    wall.holeList = "height=2100,width=900,inx=0,zpos=0";
    ASSERT_NE(BuildWall(Context(), wall, 1), nullptr);

    const QImage frame = DrawFrame();
    ASSERT_EQ(frame.width(), kWidth);
    // The camera stands 35 before the wall at eye height 15 looking at it: a unit is about 6
    // pixels, the door (9 wide, 21 high) stands about the frame's centre column from row 84 down.
    const struct {
        int x, y;
        bool throughTheDoor;
    } samples[] = {{160, 150, true},  {150, 110, true},  {170, 190, true},
                   {220, 150, false}, {100, 150, false}, {160, 65, false}};
    for (const auto& s : samples) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        EXPECT_EQ(IsBackground(frame.pixelColor(s.x, s.y)), s.throughTheDoor);
    }
}

}  // namespace
}  // namespace lib3d::test
