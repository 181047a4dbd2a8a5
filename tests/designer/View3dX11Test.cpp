// The design program's 3D page on the X server, used as a designer uses it: a two-room plan whose
// door and window came from the palette (no model file of their own) goes into 3D; the doors and
// windows stand in their holes with the library's models and are listed by name; 平视 enters a
// room at eye height and W walks along the line of sight; the map inset places the camera and its
// target; the top view shows the plan as it is drawn and fills the frame; a floor without colour is
// not black. The pictures are saved in the build tree.
#include "designer/Uformrender.h"

#include "platform/raytracer/RenderControl.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/lib3d/scene/PictureFiles.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ShareNear;

constexpr QRgb Navy = qRgb(0x1A, 0x33, 0x4A);

// Two rooms side by side (4 m and 2.8 m wide, 3 m deep) as the room tool leaves them: floors
// without picture or colour. The window of the living room and the door between the rooms were
// dragged from the palette, whose elements name no model file that exists.
std::string TwoRoomPlan()
{
    const std::string elements = std::string(PROGRAM_FOLDER) + "\\elements\\buildings\\";
    const std::string wall = "&zheight=2800&zpos=0&twoside=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "wireState=0!"
           "name=地面#1&qv2dname=客厅&rname=客厅&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800!"
           "name=地面#2&qv2dname=卧室&rname=卧室&array=210,0;350,0;350,150;210,150;A&area=21000&zpos=0&topzpos=2800!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=360&pr1y=-10&pl2x=0&pl2y=0&pr2x=350&pr2y=0&length=10"
           "&xpos=175&ypos=-5&rot=0" + wall
           + "&holedata=height=1500,width=1500,xpos=0,inx=-1500,outx=-1500,zpos=900,qv2dname=平开窗1!"
             "name=自由墙#2&qv2dname=西墙&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0&length=10"
             "&xpos=-5&ypos=75&rot=-90" + wall + "!"
             "name=自由墙#3&qv2dname=南墙&pl1x=360&pl1y=160&pr1x=-10&pr1y=160&pl2x=350&pl2y=150&pr2x=0&pr2y=150"
             "&length=10&xpos=175&ypos=155&rot=180" + wall + "!"
             "name=自由墙#4&qv2dname=东墙&pl1x=360&pl1y=-10&pr1x=360&pr1y=160&pl2x=350&pl2y=0&pr2x=350&pr2y=150"
             "&length=10&xpos=355&ypos=75&rot=90" + wall + "!"
             "name=自由墙#5&qv2dname=隔墙&pl1x=210&pl1y=0&pr1x=210&pr1y=150&pl2x=200&pl2y=0&pr2x=200&pr2y=150"
             "&length=10&xpos=205&ypos=75&rot=90" + wall
           + "&holedata=height=2100,width=900,xpos=0,inx=700,outx=700,zpos=0,qv2dname=单开门1!"
             "name=单开门#1&qv2dname=单开门1&file=" + elements + "单开门\\单开门"
             "&xpos=205&ypos=110&width=45&length=10&zheight=2100&zpos=0&rot=90!"
             "name=平开窗#1&qv2dname=平开窗1&file=" + elements + "平开窗\\平开窗"
             "&xpos=100&ypos=-5&width=75&length=10&zheight=1500&zpos=900&rot=0!";
}

// Where the picture shows something other than the background, the map inset aside.
QRect DrawnExtent(const QImage& picture)
{
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            if ((x >= picture.width() - 170 && y < 130) || std::abs(qRed(p) - qRed(Navy)) + std::abs(qGreen(p) - qGreen(Navy)) + std::abs(qBlue(p) - qBlue(Navy)) < 30)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The share of pixels that differ clearly between two pictures of the same size.
double ShareChanged(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long changed = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 40;
        }
    return static_cast<double>(changed) * 4 / (static_cast<double>(a.width()) * a.height());
}

// A camera of the library's camera list: position and target in plan units (x, y) and heights in
// mm (z), and the eye's height above the floor in mm.
struct Camera {
    double x = 0, y = 0, z = 0, tx = 0, ty = 0, tz = 0;
    int floorDistance = 0;
    bool active = false;
};

// Catches what the library posts to the 3D panel before the form does.
class HostEvents : public QObject {
public:
    explicit HostEvents(TFormMain& form) : form(form) { form.Panel3D->installEventFilter(this); }
    ~HostEvents() override { form.Panel3D->removeEventFilter(this); }
    HostEvents(const HostEvents&) = delete;
    HostEvents& operator=(const HostEvents&) = delete;

    std::vector<std::string> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form.Panel3D && event->type() == QEvent::MouseMove && !event->spontaneous()) {
            texts.push_back(form.Fetch3dEvent());
            return true;
        }
        return false;
    }

private:
    TFormMain& form;
};

class View3dX11 : public test::DesignerX11Fixture {
protected:
    void SetUp() override
    {
        DesignerX11Fixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            ShowPlanIn3d(TwoRoomPlan());
    }

    [[nodiscard]] QToolButton* ViewButton(const char* name) const
    {
        auto* button = form->PanelTool3D->findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // The view camera (the unnamed or room camera that is not the top camera) and whether it is
    // the one looked through.
    Camera ViewCamera()
    {
        HostEvents events(*form);
        form->Send3dCommand(5097, "");
        tests::support::PumpEvents(50);
        Camera found;
        for (const std::string& text : events.texts) {
            if (GetKeyValue("command", text) != "CameraData")
                continue;
            for (const std::string& record : SplitText(text, "!")) {
                if (GetKeyValue("name", record) != "camera" || GetKeyValue("type", record) != "0")
                    continue;
                const auto number = [&record](const char* key) { return platform::text::ParseDouble(GetKeyValue(key, record)); };
                found = {number("xpos"), number("ypos"), number("zpos"), number("xpost"), number("ypost"),
                         number("zpost"), StrToInt(GetKeyValue("FloorDis", record)), GetKeyValue("active", record) == "1"};
                if (found.active)
                    return found;
            }
        }
        return found;
    }

    void Key(Qt::Key key, int times)
    {
        QWidget* view = EngineWindow();
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < times; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            QApplication::sendEvent(view, &release);
        }
        tests::support::PumpEvents(100);
    }

    // A left click that lets go `wobble` pixels from where it pressed, as a hand does.
    void WobblyClick(QPoint at, QPoint wobble)
    {
        QWidget* view = EngineWindow();
        ASSERT_NE(view, nullptr);
        const auto send = [view](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
            const QPointF local(point);
            QMouseEvent event(type, local, view->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + wobble / 2, Qt::LeftButton);
        send(QEvent::MouseMove, at + wobble, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + wobble, Qt::NoButton);
        tests::support::PumpEvents(100);
    }
};

// The picture's top rows, at most `rows`: the view's height follows the status line's text.
QImage Top(const QImage& picture, int rows)
{
    return picture.copy(0, 0, picture.width(), std::min(rows, picture.height()));
}

// The two rooms with a glass coffee table in the living room, as the library's sample places it.
std::string FurnishedPlan()
{
    return TwoRoomPlan()
           + "name=玻璃茶几1200#1&qv2dname=玻璃茶几1200&file=CJ-003.c3d&xpos=100&ypos=90&width=60&length=30"
             "&zheight=420&zpos=0&rot=0&info=PartsNumber=CJ-003,PartsName=玻璃茶几1200,PSTypeName=茶几!";
}

class View3dFurnishedX11 : public View3dX11 {
protected:
    void SetUp() override
    {
        test::DesignerX11Fixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            ShowPlanIn3d(FurnishedPlan());
    }

    // The middle of where clicks select the table: a point well inside it.
    Picked TableMiddle()
    {
        const auto isTable = [](const std::string& selected) { return selected.find("玻璃茶几") != std::string::npos; };
        Picked found = PickNode(isTable);
        if (found.text.empty())
            return found;
        QPoint sum;
        int hits = 0;
        for (int dy = -60; dy <= 60; dy += 10)
            for (int dx = -60; dx <= 60; dx += 10) {
                const QPoint at = found.at + QPoint(dx, dy);
                if (Click(at) && isTable(form->FormToolBtn->SelectionText)) {
                    sum += at;
                    ++hits;
                }
            }
        found.at = sum / hits;
        EXPECT_TRUE(Click(found.at) && isTable(form->FormToolBtn->SelectionText));
        return found;
    }

    // A press, a few moves and a release of the left button, as a hand drags.
    void Drag(QPoint from, QPoint to)
    {
        QWidget* view = EngineWindow();
        ASSERT_NE(view, nullptr);
        const auto send = [view](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
            const QPointF local(point);
            QMouseEvent event(type, local, view->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
            tests::support::PumpEvents(30);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        tests::support::PumpEvents(100);
    }

    // X11's key codes of the left and the right Ctrl and of the left Shift.
    static constexpr quint32 LeftControl = 37;
    static constexpr quint32 RightControl = 105;
    static constexpr quint32 LeftShift = 50;

    // A key pressed as a hand does, to the window that has the keyboard: the floating bar while it
    // shows over a selection (it takes the keyboard for its Escape), else the view. The modifiers
    // held go down first and up last.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier, quint32 control = LeftControl)
    {
        QWidget* view = EngineWindow();
        ASSERT_NE(view, nullptr);
        QWidget* target = form->FormToolBtn->isVisible() ? form->FormToolBtn.get() : view;
        const auto send = [target](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 code) {
            QKeyEvent event(type, key, modifiers, code, 0, 0);
            QApplication::sendEvent(target, &event);
        };
        if (held & Qt::ControlModifier)
            send(QEvent::KeyPress, Qt::Key_Control, held, control);
        if (held & Qt::ShiftModifier)
            send(QEvent::KeyPress, Qt::Key_Shift, held, LeftShift);
        send(QEvent::KeyPress, key, held, 0);
        send(QEvent::KeyRelease, key, held, 0);
        if (held & Qt::ShiftModifier)
            send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, LeftShift);
        if (held & Qt::ControlModifier)
            send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, control);
        tests::support::PumpEvents(150);
    }

    // The view's context menu opened over the point, its 移动物体 item's mark read and, when asked,
    // the item chosen; the menu is closed either way.
    bool MoveObjectsMarked(QPoint at, bool choose)
    {
        Click(at, Qt::RightButton);
        tests::support::PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return false;
        }
        bool marked = false;
        for (QAction* action : menu->actions()) {
            if (action->text() != QStringLiteral("移动物体"))
                continue;
            EXPECT_TRUE(action->isCheckable());
            marked = action->isChecked();
            if (choose)
                action->trigger();
        }
        menu->close();
        tests::support::PumpEvents(100);
        return marked;
    }
};

TEST_F(View3dX11, FirstViewShowsTheWholeFlatAndResetEntersIt)
{
    const QImage first = View();
    EXPECT_TRUE(first.save(Artifact("view3d-first.png")));
    // The flat fills the frame, not a speck in its middle.
    const QRect flat = DrawnExtent(first);
    EXPECT_GT(flat.width(), first.width() * 6 / 10);
    EXPECT_GT(flat.height(), first.height() * 6 / 10);
    ViewButton("ToolButtonViewReset")->click();
    tests::support::PumpEvents(200);
    const QImage reset = View();
    EXPECT_GT(ShareChanged(first, reset), 0.3) << "初始 changed nothing";
    EXPECT_TRUE(ViewCamera().active);
}

TEST_F(View3dX11, LevelViewEntersARoomAtEyeHeightAndWWalksAhead)
{
    const QImage before = View();
    ViewButton("ToolButtonViewXy")->click();
    tests::support::PumpEvents(200);
    const QImage level = View();
    EXPECT_TRUE(level.save(Artifact("view3d-level.png")));
    EXPECT_GT(ShareChanged(before, level), 0.3) << "平视 changed nothing";

    const Camera eye = ViewCamera();
    EXPECT_TRUE(eye.active);
    EXPECT_GE(eye.floorDistance, 1200);
    EXPECT_LE(eye.floorDistance, 1800);
    EXPECT_NEAR(eye.z, eye.tz, 1e-3) << "the line of sight is level";
    const bool inLiving = eye.x > 0 && eye.x < 200 && eye.y > 0 && eye.y < 150;
    const bool inBedroom = eye.x > 210 && eye.x < 350 && eye.y > 0 && eye.y < 150;
    EXPECT_TRUE(inLiving || inBedroom) << eye.x << ", " << eye.y;
    EXPECT_LT(ShareNear(level, Navy), 0.05) << "the room is seen, not the background";

    Key(Qt::Key_W, 5);
    const Camera ahead = ViewCamera();
    const double dx = eye.tx - eye.x;
    const double dy = eye.ty - eye.y;
    const double length = std::hypot(dx, dy);
    ASSERT_GT(length, 0);
    // Five steps of 100 mm, five plan units each.
    const double forward = ((ahead.x - eye.x) * dx + (ahead.y - eye.y) * dy) / length;
    const double sideways = std::fabs((ahead.x - eye.x) * dy - (ahead.y - eye.y) * dx) / length;
    EXPECT_NEAR(forward, 25.0, 0.1) << "W walks along the line of sight";
    EXPECT_LT(sideways, 0.1);
    EXPECT_EQ(ahead.floorDistance, eye.floorDistance);
    Key(Qt::Key_S, 5);
    const Camera back = ViewCamera();
    EXPECT_NEAR(back.x, eye.x, 0.1);
    EXPECT_NEAR(back.y, eye.y, 0.1);
}

TEST_F(View3dX11, EyeHeightSetFromTheOverviewPutsTheEyeInsideTheRoom)
{
    // The library runs its camera dialog itself: type the height there and confirm.
    QString shown;
    tests::support::LibraryDialogAnswerer library;
    library.Once([&shown](QDialog& dialog) {
        auto* eye = dialog.findChild<QLineEdit*>(QStringLiteral("1052"));
        if (dialog.objectName() != QLatin1String("CCameraSettingsDlg") || !eye)
            return false;
        shown = eye->text();
        eye->setText(QStringLiteral("1600"));
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("确定"))
                button->click();
        return true;
    });
    form->Send3dCommand(5028, "");  // 三维编辑 → 相机设置
    tests::support::PumpEvents(100);
    EXPECT_EQ(shown, QStringLiteral("1200")) << "the dialog shows the walking camera's height";
    const Camera eye = ViewCamera();
    EXPECT_TRUE(eye.active);
    EXPECT_EQ(eye.floorDistance, 1600);
    EXPECT_TRUE(eye.x > 0 && eye.x < 350 && eye.y > 0 && eye.y < 150) << eye.x << ", " << eye.y;
    const QImage view = View();
    EXPECT_TRUE(view.save(Artifact("view3d-eye1600.png")));
    EXPECT_LT(ShareNear(view, Navy), 0.05) << "the room is seen, not the background";
}

TEST_F(View3dX11, MapInsetPlacesTheCameraAndItsTarget)
{
    const QRect floors = MapFloors("view3d-map.png");
    ASSERT_FALSE(floors.isEmpty());
    // The floors are 7 m wide and 3 m deep: wider than high in the map, as in the plan.
    EXPECT_GT(floors.width(), 2 * floors.height()) << floors.x() << "," << floors.y() << " " << floors.width() << "x"
                                                 << floors.height();
    // The axis sign in the map's corner reads as the plan does: X at the right end of its
    // line, Y at the lower end of its line, nothing in the corner's lower right.
    const QImage frame = View();
    const QImage corner = frame.copy(frame.width() - 40, 84, 37, 37);  // inside the frame
    EXPECT_TRUE(corner.scaled(160, 148).save(Artifact("view3d-map-axes.png")));
    QRect sign;
    const auto white = [&corner](int x, int y) {
        const QRgb p = corner.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
    };
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            if (white(x, y))
                sign |= QRect(x, y, 1, 1);
    ASSERT_GT(sign.width(), 10);
    ASSERT_GT(sign.height(), 10);
    const auto inked = [&](QRect part) {
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if (white(x, y))
                    return true;
        return false;
    };
    const QPoint middle = sign.center();
    EXPECT_TRUE(inked(QRect(QPoint(middle.x() + 1, sign.top()), QPoint(sign.right(), middle.y() - 1)))) << "no X to the right";
    EXPECT_TRUE(inked(QRect(QPoint(sign.left(), middle.y() + 1), QPoint(middle.x() - 1, sign.bottom())))) << "no Y below";
    EXPECT_FALSE(inked(QRect(QPoint(sign.left() + sign.width() * 2 / 3, middle.y() + 1), sign.bottomRight())))
        << "the old sign";

    const auto mapPoint = [&](double planX, double planY) { return MapPoint(floors, planX, planY); };
    Click(mapPoint(280, 110), Qt::LeftButton);  // in the bedroom
    const Camera placed = ViewCamera();
    EXPECT_TRUE(placed.active);
    EXPECT_NEAR(placed.x, 280, 12);
    EXPECT_NEAR(placed.y, 110, 12);
    Click(mapPoint(280, 20), Qt::RightButton);  // towards the bedroom's north wall
    const Camera aimed = ViewCamera();
    EXPECT_NEAR(aimed.tx, 280, 12);
    EXPECT_NEAR(aimed.ty, 20, 12);
    EXPECT_NEAR(aimed.x, placed.x, 0.1);
    for (const auto& record : ui.Records())
        EXPECT_NE(record.kind, platform::ui::UiRecord::Kind::PopupMenu) << "the context menu opened on the map";
    EXPECT_TRUE(View().save(Artifact("view3d-map-placed.png")));
}

TEST_F(View3dX11, ClickOnAWallInTheBirdsEyeViewSelectsItAndTellsTheHost)
{
    // A spot of an outer wall face (light grey, low in the first view) whose neighbourhood is
    // wall as well.
    const QImage first = View();
    const auto paint = [&first](int x, int y) {
        const QRgb p = first.pixel(x, y);
        return qRed(p) > 170 && std::abs(qRed(p) - qGreen(p)) < 14 && std::abs(qRed(p) - qBlue(p)) < 14;
    };
    QPoint wall(-1, -1);
    for (int y = first.height() - 20; y > first.height() / 2 && wall.x() < 0; y -= 2)
        for (int x = first.width() / 4; x < first.width() * 3 / 4 && wall.x() < 0; x += 2) {
            bool all = true;
            for (int dy = -5; dy <= 5 && all; ++dy)
                for (int dx = -5; dx <= 5 && all; ++dx)
                    all = paint(x + dx, y + dy);
            if (all)
                wall = QPoint(x, y);
        }
    ASSERT_GE(wall.x(), 0) << "no wall in the first view";
    const Camera eye = ViewCamera();
    for (const QPoint wobble : {QPoint(0, 0), QPoint(3, -2)}) {
        SCOPED_TRACE(testing::Message() << wobble.x() << "," << wobble.y());
        form->FormToolBtn->SelectionText.clear();
        WobblyClick(wall, wobble);
        const std::string& text = form->FormToolBtn->SelectionText;
        // A wall piece: the wall itself or one of its top, bottom and side pieces.
        const std::string type = GetKeyValue("nodetype", text);
        EXPECT_TRUE(type == "3" || type == "7") << text;
        EXPECT_FALSE(GetKeyValue("NodeID", text).empty()) << text;
        const Camera after = ViewCamera();
        EXPECT_TRUE(after.x == eye.x && after.y == eye.y && after.z == eye.z && after.tx == eye.tx && after.ty == eye.ty)
            << "the click moved the view";
    }
    EXPECT_TRUE(View().save(Artifact("view3d-wall-selected.png")));
}

TEST_F(View3dX11, DayEnvironmentPutsTheHouseUnderASkyOnTheGround)
{
    // West of the house, looking at its west wall: background all round.
    const QRect floors = MapFloors("view3d-map.png");
    ASSERT_FALSE(floors.isEmpty());
    Click(MapPoint(floors, -90, 75), Qt::LeftButton);
    Click(MapPoint(floors, 100, 75), Qt::RightButton);
    form->Send3dCommand(5094, "1");  // 三维编辑 → 白天环境
    tests::support::PumpEvents(100);
    const QImage day = View();
    EXPECT_TRUE(day.save(Artifact("view3d-day.png")));
    EXPECT_LT(ShareNear(day, Navy), 0.01) << "still floating on navy";
    // Sky above the house and ground below it, beside the wall.
    const QImage side = day.copy(0, 0, day.width() / 6, day.height());
    const QImage sky = side.copy(0, 0, side.width(), side.height() / 3);
    const QImage ground = side.copy(0, side.height() * 2 / 3, side.width(), side.height() / 3);
    const auto share = [](const QImage& picture, auto wanted) {
        long found = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                found += wanted(picture.pixel(x, y));
        return static_cast<double>(found) / (static_cast<double>(picture.width()) * picture.height());
    };
    EXPECT_GT(share(sky, [](QRgb p) { return qBlue(p) > qRed(p) + 30; }), 0.8) << "no sky";
    EXPECT_GT(share(ground, [](QRgb p) { return qGreen(p) > qBlue(p) + 15; }), 0.8) << "no ground";
}

// From inside the living room by day, the window's glass lets the sky through.
TEST_F(View3dX11, DaySkyShowsThroughTheWindowGlassFromInside)
{
    const QRect floors = MapFloors("view3d-map.png");
    ASSERT_FALSE(floors.isEmpty());
    Click(MapPoint(floors, 100, 120), Qt::LeftButton);
    Click(MapPoint(floors, 100, -5), Qt::RightButton);
    form->Send3dCommand(5094, "1");  // 三维编辑 → 白天环境
    tests::support::PumpEvents(100);
    const QImage view = View();
    EXPECT_TRUE(view.save(Artifact("view3d-window-sky.png")));
    // The window (sill at 900 mm, 1500 mm high) stands straight ahead: above the eye, its middle
    // shows the sky's blue.
    const QRect glass(view.width() / 2 - 40, view.height() / 2 - 70, 80, 50);
    long blue = 0;
    for (int y = glass.top(); y <= glass.bottom(); ++y)
        for (int x = glass.left(); x <= glass.right(); ++x)
            blue += qBlue(view.pixel(x, y)) > qRed(view.pixel(x, y)) + 30;
    EXPECT_GT(static_cast<double>(blue) / (glass.width() * glass.height()), 0.5) << "no sky through the glass";
}

TEST_F(View3dX11, TopViewShowsThePlanAsDrawnAndFillsTheFrame)
{
    ViewButton("ToolButtonViewTop")->click();
    tests::support::PumpEvents(200);
    const QImage top = View();
    EXPECT_TRUE(top.save(Artifact("view3d-top.png")));
    // The flat is wider (west to east) than deep, as drawn, and fills the frame.
    const QRect flat = DrawnExtent(top);
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_GT(flat.width(), 2 * flat.height());
    EXPECT_GT(flat.width(), top.width() * 6 / 10);
    // The wall between the rooms stands 0.58 of the way from the west wall's outer face to the
    // east wall's: the living room lies left of the bedroom, as drawn (mirrored it would be 0.42).
    const int row = flat.center().y();
    int partition = -1;
    for (int x = flat.left() + flat.width() / 4; x < flat.right() - flat.width() / 4; ++x) {
        const QRgb p = top.pixel(x, row);
        if (qRed(p) > 180 && std::abs(qRed(p) - qBlue(p)) < 12) {
            partition = x;
            break;
        }
    }
    EXPECT_NEAR(static_cast<double>(partition - flat.left()) / flat.width(), 0.565, 0.03);
}

TEST_F(View3dX11, DoorsAndWindowsStandInTheirHolesAndAreListedByName)
{
    // The library runs its dialog itself: read its list while it is open, then close it.
    QStringList names;
    tests::support::LibraryDialogAnswerer library;
    library.Once([&names](QDialog& dialog) {
        if (dialog.objectName() != QLatin1String("CSelectByNameDlg"))
            return false;
        for (const QListWidget* list : dialog.findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                names << list->item(i)->text();
        dialog.reject();
        return true;
    });
    form->Send3dCommand(4210, "");
    tests::support::PumpEvents(100);
    EXPECT_TRUE(names.contains(QStringLiteral("单开门"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("平开窗"))) << names.join(',').toStdString();
    // The rooms and walls by the plan's names, once each; the walls' closing pieces are no pieces
    // a designer placed.
    for (const char* name : {"客厅", "卧室", "北墙", "隔墙"})
        EXPECT_EQ(names.count(QString::fromUtf8(name)), 1) << name << ": " << names.join(',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("墙顶"))) << names.join(',').toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith(QStringLiteral("wall"))) << name.toStdString();

    // From the living room towards its window, then towards the door in the partition.
    const QRect floors = MapFloors("view3d-map.png");
    ASSERT_FALSE(floors.isEmpty());
    Click(MapPoint(floors, 100, 120), Qt::LeftButton);
    Click(MapPoint(floors, 100, 0), Qt::RightButton);
    const QImage window = View();
    EXPECT_TRUE(window.save(Artifact("view3d-window.png")));
    Click(MapPoint(floors, 60, 90), Qt::LeftButton);
    Click(MapPoint(floors, 205, 110), Qt::RightButton);
    const QImage door = View();
    EXPECT_TRUE(door.save(Artifact("view3d-door.png")));
    // The glass (light blue-grey) and the leaf (wood brown, lighter than the floor) are seen.
    const auto share = [](const QImage& picture, auto wanted) {
        long found = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width() - 170; x += 2)
                found += wanted(picture.pixel(x, y));
        return static_cast<double>(found) * 4 / (static_cast<double>(picture.width()) * picture.height());
    };
    EXPECT_GT(share(window, [](QRgb p) { return qBlue(p) > qRed(p) + 15 && qBlue(p) > 120; }), 0.02) << "no glass";
    EXPECT_GT(share(door, [](QRgb p) { return qRed(p) > 130 && qRed(p) > qBlue(p) + 40 && qGreen(p) > 90; }), 0.015)
        << "no door leaf";
}

TEST_F(View3dX11, RenderFromThePlanBuildsTheSceneFirst)
{
    // The library's own messages are recorded, not shown, while this test runs.
    qputenv(platform::ui::RecordUiVariable, "1");
    form->SButton2D->click();
    tests::support::PumpEvents(300);
    ASSERT_EQ(form->GetViewMode(), 2);
    const std::filesystem::path renderFolder = std::filesystem::path(PROGRAM_FOLDER) / "render";
    std::filesystem::remove(renderFolder / "render.qvr");

    std::string shownFile;
    ui.AnswerModal([&shownFile](QDialog& dialog) {
        auto& render = static_cast<TFormRender&>(dialog);
        shownFile = render.EditFileName->text().toStdString();
        render.EditFileName->setText(QStringLiteral(ARTIFACT_DIR "/render.bmp"));
        render.BitBtn1->click();
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    tests::support::PumpUntil([&] { return form->GetViewMode() == 3 && std::filesystem::exists(renderFolder / "render.qvr"); });
    tests::support::PumpEvents(300);
    qunsetenv(platform::ui::RecordUiVariable);
    if (const auto pid = platform::raytracer::FindRunningRender(renderFolder))
        (void)platform::raytracer::CloseRunningRender(*pid, 5.0);

    EXPECT_EQ(shownFile.find('\\'), std::string::npos) << "one kind of slash: " << shownFile;
    EXPECT_EQ(form->GetViewMode(), 3);
    const auto scene = platform::fs::ReadFile((renderFolder / "render.qvr").string());
    ASSERT_TRUE(scene) << "no scene was written for the render";
    EXPECT_NE(scene->find("mesh2"), std::string::npos) << "the render scene holds no rooms";
}

// 平视 puts the eye inside a room: the render closes it with its ceiling (the sky only through
// the windows), as the 3D view does.
TEST_F(View3dX11, EyeLevelRenderKeepsTheRoomsCeiling)
{
    qputenv(platform::ui::RecordUiVariable, "1");
    ViewButton("ToolButtonViewXy")->click();
    tests::support::PumpEvents(200);
    ASSERT_TRUE(ViewCamera().active);
    const std::filesystem::path renderFolder = std::filesystem::path(PROGRAM_FOLDER) / "render";
    std::filesystem::remove(renderFolder / "render.qvr");
    ui.AnswerModal([](QDialog& dialog) {
        auto& render = static_cast<TFormRender&>(dialog);
        render.EditFileName->setText(QStringLiteral(ARTIFACT_DIR "/render-eye-level.bmp"));
        render.EditImageWidth->setText(QStringLiteral("64"));
        render.EditImageHeight->setText(QStringLiteral("48"));
        render.BitBtn1->click();
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    tests::support::PumpUntil([&renderFolder] { return std::filesystem::exists(renderFolder / "render.qvr"); });
    tests::support::PumpEvents(300);
    qunsetenv(platform::ui::RecordUiVariable);
    if (const auto pid = platform::raytracer::FindRunningRender(renderFolder))
        (void)platform::raytracer::CloseRunningRender(*pid, 5.0);

    const auto scene = platform::fs::ReadFile((renderFolder / "render.qvr").string());
    ASSERT_TRUE(scene) << "no scene was written for the render";
    // Each node's text starts with a comment line of its name; a ceiling's holds its geometry.
    int ceilings = 0;
    for (std::size_t at = scene->find("\n//顶面"); at != std::string::npos; at = scene->find("\n//顶面", at + 1)) {
        const std::size_t next = scene->find('\n', at + 1);
        if (next == std::string::npos)
            break;
        const std::string_view text = std::string_view(*scene).substr(next + 1, 7);
        ceilings += text.starts_with("union{") || text.starts_with("object{");
    }
    EXPECT_GE(ceilings, 1) << "the render shows the sky above the room";
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// With 移动物体 off a drag on the selected table leaves it where it is and the status line names
// the switch; the context menu shows the switch's state, turns it on, and the same drag moves
// the table.
TEST_F(View3dFurnishedX11, DraggingTheSelectionMovesItWhileMovingIsOnAndNamesTheSwitchWhileOff)
{
    form->SetHelpText("");
    const Picked table = TableMiddle();
    ASSERT_FALSE(table.text.empty()) << "the table was not found";
    if (MoveObjectsMarked(table.at, false))
        (void)MoveObjectsMarked(table.at, true);
    ASSERT_FALSE(MoveObjectsMarked(table.at, false));
    EXPECT_TRUE(Click(table.at));
    // A status text of one line throughout: the view's height follows the status line's.
    form->SetHelpText("-");
    form->FormToolBtn->hide();  // the floating bar is a window over the view
    const QImage before = View();
    EXPECT_TRUE(before.save(Artifact("view3d-drag-before.png")));
    Drag(table.at, table.at + QPoint(80, 0));
    EXPECT_TRUE(form->HintText->text().contains(QStringLiteral("移动物体"))) << form->HintText->text().toStdString();
    form->SetHelpText("-");
    form->FormToolBtn->hide();
    const QImage off = View();
    EXPECT_LT(ShareChanged(Top(before, off.height()), Top(off, before.height())), 0.002) << "the table moved with moving off";

    // A drag that starts off the selection gets no hint.
    form->SetHelpText("-");
    Drag(QPoint(30, EngineWindow()->height() - 30), QPoint(110, EngineWindow()->height() - 30));
    EXPECT_EQ(form->HintText->text(), QStringLiteral("-"));

    (void)MoveObjectsMarked(table.at, true);
    EXPECT_TRUE(MoveObjectsMarked(table.at, false));
    EXPECT_TRUE(Click(table.at));
    Drag(table.at, table.at + QPoint(80, 0));
    form->SetHelpText("-");
    form->FormToolBtn->hide();
    const QImage on = View();
    EXPECT_TRUE(on.save(Artifact("view3d-drag-after.png")));
    EXPECT_GT(ShareChanged(Top(before, on.height()), Top(on, before.height())), 0.005) << "the table stayed";
}

// Saved as a scene and opened again, the flat is framed as the new one was, on the ground under
// the sky.
TEST_F(View3dX11, AReopenedSceneIsFramedAsTheNewOneWas)
{
    const QImage first = View();
    EXPECT_LT(ShareNear(first, Navy), 0.01) << "the house floats in the background colour";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const std::string scene = work.filePath(QStringLiteral("flat.qv3d")).toStdString();
    ui.AnswerFileDialog(scene);
    ASSERT_TRUE(form->SaveLocalData(3));
    ASSERT_EQ(form->OpenDesignFile(scene), 2);
    tests::support::PumpEvents(500);
    const QImage reopened = View();
    EXPECT_TRUE(reopened.save(Artifact("view3d-reopened.png")));
    EXPECT_LT(ShareChanged(first, reopened), 0.15) << "framed differently";
    EXPECT_LT(ShareNear(reopened, Navy), 0.01) << "the reopened house floats in the background colour";
}

// The 3D view's keys as the key list names them, pressed as a hand presses them (the left Ctrl or
// Shift first, with X11's key codes): each has its effect on the view, the selected table or
// its kept materials.
TEST_F(View3dFurnishedX11, EveryListedKeyDoesWhatTheKeyListSays)
{
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers held, quint32 control = LeftControl) {
        PressKey(key, held, control);
    };

    // Home and End: the overview comes closer and goes back.
    const QImage overview = View();
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Home, Qt::NoModifier);
    const QImage closer = View();
    EXPECT_TRUE(closer.save(Artifact("view3d-key-home.png")));
    EXPECT_GT(ShareChanged(overview, closer), 0.05) << "Home";
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_End, Qt::NoModifier);
    EXPECT_LT(ShareChanged(overview, View()), 0.02) << "End";

    // V: the simplified picture and back.
    press(Qt::Key_V, Qt::NoModifier);
    EXPECT_GT(ShareChanged(overview, View()), 0.005) << "V";
    press(Qt::Key_V, Qt::NoModifier);
    EXPECT_LT(ShareChanged(overview, View()), 0.02) << "V again";

    const Picked table = TableMiddle();
    ASSERT_FALSE(table.text.empty());
    const QImage selected = View();
    // Ctrl+H (the right-hand Ctrl here) shows the selected table alone, Shift+H everything again.
    press(Qt::Key_H, Qt::ControlModifier, RightControl);
    const QImage alone = View();
    EXPECT_TRUE(alone.save(Artifact("view3d-key-ctrl-h.png")));
    EXPECT_GT(ShareChanged(selected, alone), 0.05) << "Ctrl+H";
    press(Qt::Key_H, Qt::ShiftModifier);
    EXPECT_LT(ShareChanged(selected, View()), 0.02) << "Shift+H";

    // Ctrl+X keeps the table's materials in a file, Shift+X takes them back without a word.
    QDir kept(QString::fromUtf8(PROGRAM_FOLDER) + QStringLiteral("/tempmat"));
    ASSERT_TRUE(!kept.exists() || kept.removeRecursively());
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(kept.entryList(QDir::Files).size(), 1) << "Ctrl+X";
    const QImage restored = View();
    press(Qt::Key_X, Qt::ShiftModifier);
    EXPECT_LT(ShareChanged(restored, View()), 0.02) << "Shift+X";

    // B takes the sky away: the background colour shows round the house.
    const QImage sky = View();
    press(Qt::Key_B, Qt::NoModifier);
    const QImage bare = View();
    EXPECT_TRUE(bare.save(Artifact("view3d-key-b.png")));
    EXPECT_GT(ShareNear(bare, Navy), ShareNear(sky, Navy) + 0.1) << "B";
}


// What the program and the library asked while a key was pressed: each message box's text, each
// file dialog's filter.
std::vector<std::string> Asked(platform::ui::ScriptedUi& ui)
{
    std::vector<std::string> asked;
    for (const auto& record : ui.Records())
        asked.push_back(record.kind == platform::ui::UiRecord::Kind::FileDialog ? "file " + record.file.filter
                                                                                : record.message.text);
    ui.ClearRecords();
    return asked;
}

// The keys that save, convert, load and light (F1-F3, F5-F7, F9, Ctrl+L) ask through the same
// boxes and file dialogs as the program's own, answered as a user answers them; each writes
// what it says or tells why not.
TEST_F(View3dFurnishedX11, FileAndLightKeysAskThroughTheProgramsDialogs)
{
    platform::ui::ScriptedUi asked(platform::ui::ScriptedUi::Reach::Process);
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const auto path = [&work](const char* name) { return work.filePath(QString::fromLatin1(name)).toStdString(); };
    const auto written = [](const std::string& file) { return std::filesystem::exists(file) && std::filesystem::file_size(file) > 0; };

    // Nothing selected: Ctrl+L names what to select; F1 has nothing to save.
    PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Asked(asked), std::vector<std::string>{"请先选中窗户或阳台等物体。"});
    PressKey(Qt::Key_F1);
    EXPECT_TRUE(Asked(asked).empty());

    const Picked table = TableMiddle();
    ASSERT_FALSE(table.text.empty());
    asked.ClearRecords();
    // F7 the table's outline, F6 its model, F3 its package: each where the save dialog says.
    struct Saved {
        Qt::Key key;
        const char* file;
        const char* filter;
    };
    const Saved saves[] = {{Qt::Key_F7, "table.wir", "三维线框数据 |*.wir|所有文件(*.*)|*.*|"},
                           {Qt::Key_F6, "table.c3d", "三维模型数据|*.c3d|所有文件(*.*)|*.*|"},
                           {Qt::Key_F3, "table.qvp", "网上模型数据(*.qvp)|*.qvp|所有文件(*.*)|*.*|"}};
    for (const Saved& save : saves) {
        SCOPED_TRACE(save.file);
        asked.AnswerFileDialog(path(save.file));
        PressKey(save.key);
        EXPECT_EQ(Asked(asked), std::vector<std::string>{std::string("file ") + save.filter});
        EXPECT_TRUE(written(path(save.file)));
    }

    // F1 keeps the table's materials beside its model and says so; the file it had comes back.
    const std::string materials = std::string(PROGRAM_FOLDER) + "/WebBase/files/CJ-003.qvm";
    const std::optional<std::string> kept = platform::fs::ReadFile(materials);
    PressKey(Qt::Key_F1);
    const std::vector<std::string> told = Asked(asked);
    ASSERT_EQ(told.size(), 1u);
    // The path as it stands on disk, in its own case.
    EXPECT_TRUE(told.front().ends_with("/WebBase/files/CJ-003.qvm保存成功。")) << told.front();
    if (kept) {
        EXPECT_TRUE(platform::fs::WriteFile(materials, *kept));
    }

    // Ctrl+L lights the selection from outside; a second light is refused.
    PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Asked(asked).empty());
    PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Asked(asked), std::vector<std::string>{"物体已经带光源。"});

    // F2 makes a panel model of each .tga picture beside the one picked.
    const std::string picture = lib3d::test::WriteTga(path("plant.tga"));
    asked.AnswerFileDialog(picture);
    PressKey(Qt::Key_F2);
    EXPECT_EQ(Asked(asked), (std::vector<std::string>{"file (*.tga)|*.tga|", "转换了:1文件."}));
    EXPECT_TRUE(written(path("plant.c3d")));

    // F9 loads the saved table as a new model, which becomes the selection.
    asked.AnswerFileDialog(path("table.c3d"));
    PressKey(Qt::Key_F9);
    EXPECT_EQ(Asked(asked), std::vector<std::string>{"file 三维模型 |*.3ds;*.x;*.c3d;*.z3d|所有文件(*.*)|*.*|"});
    const std::string loaded = form->FormToolBtn->SelectionText;
    EXPECT_NE(LowerAsciiText(loaded).find("table"), std::string::npos) << loaded;

    // With both tables grouped, F5 saves the group beside the first one's model.
    QWidget* view = EngineWindow();
    ASSERT_NE(view, nullptr);
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, LeftControl, 0, 0);
    QApplication::sendEvent(view, &control);
    // The click holds Ctrl, as the keyboard does at it.
    const QPointF at(table.at);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    QKeyEvent controlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, LeftControl, 0, 0);
    QApplication::sendEvent(view, &controlUp);
    form->Send3dCommand(protocol::CommandMakeGroup, "两个茶几");
    EXPECT_EQ(Asked(asked), std::vector<std::string>{"两个茶几 组创建成功。"});
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Asked(asked), std::vector<std::string>{"两个茶几 组已保存。"});
    EXPECT_TRUE(written(path("table.grp")));
    EXPECT_EQ(asked.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace designer
