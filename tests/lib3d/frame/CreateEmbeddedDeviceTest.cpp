// CreateD3dNew in-process (offscreen: the null driver; on an X display: OpenGL): the 3D window
// covers the host panel, the controller starts with the view port, map box, background colour,
// context menu, widget picture and room defaults; a new call replaces controller and window,
// the panel's destruction takes the controller along, and a resize reaches window, driver,
// cameras and map inset.
#include "SceneViewFixture.h"
#include "lib3d/frame/ViewContextMenu.h"
#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/LightPresets.h"
#include "platform/fs/ProgramFolder.h"
#include "protocol/HostProtocol.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>

namespace {

using namespace lib3d;
using irr::core::recti;

// Covers what creating, replacing, resizing and destroying the 3D view does to the Qt window, the
// controller and the process-wide settings. The fixture has already made a view on an 800 by 600
// panel when a test body starts, so a test that calls CreateSceneView is making a further one.
// Files that creation reads have to be in the program folder before that call. Controller() gives
// the current controller, so nothing taken from it should be used after a successful creation
// unless it is fetched again.
class CreateEmbeddedDeviceTest : public test::SceneViewFixture {};

TEST_F(CreateEmbeddedDeviceTest, WindowCoversThePanelAndTheViewStartsAtItsDefaults)
{
    // Goes from the returned handle back to the widget, which proves that the handle belongs to
    // the engine's own window and not to the panel.
    auto* view = dynamic_cast<EngineWindow*>(platform::win::FindWidget(window));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, Controller().GetEngineWindow());
    EXPECT_EQ(view->parentWidget(), panel.get());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 800, 600));

    const CSceneController& controller = Controller();
    EXPECT_EQ(controller.session.hostChannel.hostWindow, platform::win::HandleOf(panel.get()));
    EXPECT_EQ(controller.session.hostChannel.hostWidth, 800);
    EXPECT_EQ(controller.session.hostChannel.hostHeight, 600);
    ASSERT_NE(controller.Engine(), nullptr);
    // OpenGL on an X display, else the null driver.
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(controller.Engine()->Driver().getDriverType(), onX ? irr::video::EDT_OPENGL : irr::video::EDT_NULL);
    // The controller itself receives the engine's input events.
    EXPECT_EQ(controller.Engine()->Device().getEventReceiver(), &controller);
    EXPECT_EQ(controller.viewPort, recti(0, 0, 800, 600));
    // The inset is 160 by 120 and ends one pixel short of the right edge: 800 - 1 = 799 and 799 -
    // 160 = 639.
    EXPECT_EQ(controller.session.viewOptions.mapBox, recti(639, 1, 799, 121));
    EXPECT_EQ(controller.session.settings.backgroundColour, 0x001A334Au);
    EXPECT_EQ(controller.backdropOffsetX, 0);
    EXPECT_EQ(RedrawEnabled, 1);
    // Room sizes are in scene units of 10 cm: 2.8 m high, 4 m wide and 8 m long.
    EXPECT_EQ(RoomParams.height, 28.0f);
    EXPECT_EQ(RoomParams.width, 40.0f);
    EXPECT_EQ(RoomParams.length, 80.0f);
    EXPECT_EQ(RoomParams.textureTileWidth, 0.0f);
    EXPECT_EQ(ModuleFolder, folder.Path().string());
    EXPECT_EQ(platform::fs::GetProgramFolder(), folder.Path().string());
    EXPECT_TRUE(ViewWidgetBitmap.isNull());  // no \media\view.png
    // A normal creation shows the user no message, even with the widget picture absent.
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(CreateEmbeddedDeviceTest, ContextMenuInItsOrderAndStates)
{
    const QMenu* menu = Controller().GetEngineWindow()->ContextMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto items = ViewMenuItems();
    // An ASSERT, because the loop below uses the table's index to reach into the menu's actions.
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].id);
        const QAction& action = *actions[static_cast<int>(i)];
        EXPECT_EQ(action.data().toInt(), items[i].id);
        // Separators carry an id as well, so the menu and the table stay aligned entry by entry.
        // They are skipped afterwards because caption and states mean nothing for them.
        EXPECT_EQ(action.isSeparator(), items[i].id == protocol::MenuSeparator);
        if (action.isSeparator())
            continue;
        EXPECT_EQ(action.text().toStdString(), items[i].caption);
        EXPECT_EQ(action.isChecked(), items[i].checked);
        EXPECT_EQ(action.isEnabled(), !items[i].greyed);
    }
    // The loop follows whatever the table says, so these fixed captions and positions catch a
    // change in the table itself.
    EXPECT_EQ(actions[0]->text(), QString("移动物体"));
    EXPECT_EQ(actions[2]->text(), QString("脱离墙面"));
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_EQ(actions[9]->text(), QString("撤销"));
}

TEST_F(CreateEmbeddedDeviceTest, ViewWidgetPictureCentredInTheMapBoxOnEveryCreation)
{
    QImage picture(90, 90, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Saved before the creations below, because the picture is read while a view is being made.
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.MakeFolder("\\media").string() + "/view.png")));
    // Twice: the hot areas are placed from their first rectangles each time.
    for (int creation = 0; creation < 2; ++creation) {
        SCOPED_TRACE(creation);
        ASSERT_NE(CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0), 0u);
        EXPECT_EQ(ViewWidgetBitmap.size(), QSize(90, 90));
        // The map box (639, 1, 799, 121) has its centre at (719, 61). Taking off half of the 90
        // pixel picture gives (674, 16).
        EXPECT_EQ(ViewWidgetPosition, irr::core::position2di(674, 16));
        // The hot area starts 25 pixels into the picture: 674 + 25 = 699 and 16 + 25 = 41. If the
        // second creation shifted the already placed rectangle again, its left edge would be 699 +
        // 674 = 1373.
        EXPECT_EQ(ViewWidgetRects[0], recti(699, 41, 739, 81));
        EXPECT_EQ(Controller().widgetRect, recti(674, 16, 764, 106));
    }
}

TEST_F(CreateEmbeddedDeviceTest, DeviceMakesTheRealisationTheModelsSceneAndReadsTheAccessoryPlan)
{
    // The content is no readable model, yet the accessory is expected in the list, so building the
    // list must not depend on the geometry.
    folder.WriteBytes("\\定制产品\\模型\\挂衣杆.3ds", "x");
    folder.WriteBytes(AccessoryPlanSubPath, R"(<Accessories><ComposeGroup GoodsType="整体衣柜"><GuiGroup GoodsType="柜体">)"
                                            R"(<AccModel name="挂衣杆" path="\定制产品\模型\挂衣杆.3ds"/>)"
                                            R"(</GuiGroup></ComposeGroup></Accessories>)");
    // The list outlives any one controller. It is emptied here so that earlier entries do not
    // count, and again at the end so that later tests do not see this one.
    AccessoryList().clear();
    ASSERT_NE(CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0), 0u);
    // The cabinet model points at a realiser held by the same session, so the two must come from
    // the same controller.
    EXPECT_EQ(Controller().session.cabinet.Model().scene, &Controller().session.cabinet.Realiser());
    ASSERT_EQ(AccessoryList().size(), 1u);
    EXPECT_EQ(AccessoryList()[0].model->placement.ObjectName, "挂衣杆");
    AccessoryList().clear();
}

TEST_F(CreateEmbeddedDeviceTest, NewCreationReplacesControllerAndWindow)
{
    // A QPointer turns null when its widget is deleted, which a plain pointer could not show.
    const QPointer<EngineWindow> oldWindow = Controller().GetEngineWindow();
    // This and the settings below are marks on the old controller; finding any of them after the
    // new creation would mean that state was carried over.
    Controller().session.hostChannel.hostCommandText = "command=Refresh";
    Controller().session.options.selectionLocked = 1;
    // What the old view kept for its own rebuild would dress the new view's walls by their names.
    Controller().session.keptWork.nodeRecords = {"name=qv3dmesh&file=墙3&smaterial=1,0;4,2.8,0,0,0,wallpaint.bmp"};
    Controller().session.keptWork.lightRecords = {"name=light"};
    Controller().session.keptWork.cameraRecords = {"name=camera"};
    Controller().session.keptWork.background = "文化石.jpg";

    const platform::win::WindowHandle second =
        CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
    ASSERT_NE(second, 0u);
    // The old window is gone by the time the call returns, not at some later turn of the event
    // loop, so the panel never keeps two views.
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_EQ(panel->findChildren<EngineWindow*>().size(), 1);
    EXPECT_EQ(Controller().session.hostChannel.hostCommandText, "");
    EXPECT_EQ(Controller().session.options.selectionLocked, 0);
    EXPECT_FALSE(Controller().session.keptWork.Holds());
    // Answers 0 because nothing is kept. The next command answering 1 shows that the new
    // controller does take commands, so the 0 is no general refusal.
    EXPECT_EQ(RunMainCommand(Controller(), protocol::CommandKeptSceneWork, nullptr), 0);
    EXPECT_EQ(RunMainCommand(Controller(), 5019, nullptr), 1);
}

TEST_F(CreateEmbeddedDeviceTest, HostHandleZeroOrUnknownMakesNoWindow)
{
    // Kept for comparing addresses: a host handle of zero must be turned away before the existing
    // controller is replaced.
    CSceneController* before = GetSceneController();
    EXPECT_EQ(CreateSceneView(0, folder.Path().string(), 0), 0u);
    EXPECT_EQ(GetSceneController(), before);  // nothing changed

    // A handle that is no window of this process: the user is told, the controller stays
    // without a window and MainCommand answers 0.
    EXPECT_EQ(CreateSceneView(0x7FFF0001, folder.Path().string(), 0), 0u);
    // Unlike a zero handle, an unknown one does leave a controller behind, and callers must expect
    // it to have no window.
    ASSERT_NE(GetSceneController(), nullptr);
    EXPECT_FALSE(Controller().GetEngineWindow() != nullptr);
    // Exactly one message after two failed calls: the zero handle fails silently and only the
    // unknown one is reported.
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "无法创建三维显示设备。");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
    EXPECT_EQ(ui.Records()[0].message.icon, platform::ui::Icon::Information);
    // Known content shows that a command refused for want of a window writes nothing into the
    // caller's buffer.
    char buffer[] = "untouched";
    EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(CreateEmbeddedDeviceTest, PanelDestroyedTakesTheControllerAlong)
{
    // Qt deletes child widgets with their parent, so the engine window goes too. The global
    // pointer must be null afterwards, and Controller() is of no use from here on.
    panel.reset();
    EXPECT_EQ(GetSceneController(), nullptr);
}

// The picture is not stretched: every camera takes the new aspect (the parallel view, looked
// through, stays a parallel projection), and the map inset stays in its top-right corner, wider
// and narrower than at creation alike.
TEST_F(CreateEmbeddedDeviceTest, ResizeReachesWindowDriverCamerasAndMapCorner)
{
    CSceneController& controller = Controller();
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    irr::scene::ICameraSceneNode* main = scene.addCameraSceneNode();
    irr::scene::ICameraSceneNode* top = scene.addCameraSceneNode();
    // The two cameras are entered in the document, so that the resize can find them there although
    // neither is the active one.
    controller.session.document.mainCamera = main;
    controller.session.document.topCamera = top;
    // The command makes the auxiliary camera and looks through it, so the resize is tested with a
    // parallel view active.
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandParallelView, ""));
    irr::scene::ICameraSceneNode* parallel = controller.session.document.auxCamera;
    ASSERT_NE(parallel, nullptr);
    ASSERT_EQ(scene.getActiveCamera(), parallel);
    // The first size keeps the 4:3 shape of 800 by 600 and the second, about 0.918, changes it.
    // The map box keeps its size and follows the right edge: 1024 - 161 = 863 and 900 - 161 = 739.
    const struct {
        int width, height;
        recti mapBox;
    } cases[] = {
        {1024, 768, recti(863, 1, 1023, 121)},
        {900, 980, recti(739, 1, 899, 121)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        panel->resize(c.width, c.height);
        // Called after the panel has its new size, because the call takes no size and works from
        // the panel.
        controller.ResizeView();
        EXPECT_EQ(controller.session.hostChannel.hostWidth, c.width);
        EXPECT_EQ(controller.session.hostChannel.hostHeight, c.height);
        EXPECT_EQ(controller.GetEngineWindow()->geometry(), QRect(0, 0, c.width, c.height));
        EXPECT_EQ(controller.Engine()->Driver().getScreenSize(),
                  irr::core::dimension2du(static_cast<irr::u32>(c.width), static_cast<irr::u32>(c.height)));
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_FLOAT_EQ(main->getAspectRatio(), aspect);
        EXPECT_FLOAT_EQ(top->getAspectRatio(), aspect);
        // A parallel projection keeps w = 1 (a perspective one divides by the depth).
        const irr::core::matrix4& projection = parallel->getProjectionMatrix();
        EXPECT_FLOAT_EQ(projection(3, 3), 1.0f);
        // The two scales are 2 / width and 2 / height of the viewed area, so their quotient is
        // width over height, the aspect itself.
        EXPECT_FLOAT_EQ(projection(1, 1) / projection(0, 0), aspect);
        EXPECT_EQ(controller.viewPort, recti(0, 0, c.width, c.height));
        EXPECT_EQ(controller.session.viewOptions.mapBox, c.mapBox);
    }
}

}  // namespace
