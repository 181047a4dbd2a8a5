// Mouse gestures on the 3D view: a click selects and tells the host after "ViewClick"; a drag
// moves the object and leaves exactly one Transform undo entry, none when it ends where it
// began; Ctrl with either button builds and takes apart the multi-selection; a clicked object is
// what Delete removes, and Ctrl+Z brings it back.
#include "InputScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/ui/ScriptedUi.h"

#include <QImage>

#include <ISceneCollisionManager.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Feeds mouse and key events to the controller and checks the selection, the camera, the undo
// texts and the messages sent to the host. A press picks through the active camera and starts an
// object or view drag, moves carry the drag on, and the release settles whether it was a click and
// whether an undo entry is due. Picking depends on up-to-date camera and node transforms, so tests
// that move either one refresh it before the next press. Host messages pile up in hostTexts, which
// tests clear before the step they want to look at.
class MouseInputTest : public test::InputScene {
protected:
    irr::core::position2di PixelOf(const vector3df& point)
    {
        return Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, controller.session.document.mainCamera);
    }
};

TEST_F(MouseInputTest, ClickWithoutMovementPostsViewClickThenTheSelection)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    // Replaces the text sent for a selected node with a short one holding its id, so that the
    // whole message can be compared.
    controller.session.selectionInfo = [this](irr::scene::ISceneNode* node) { controller.session.PostHostSelection("sel=" + IdOf(node)); };

    // The camera at (0, 1, -10) looks at (0, 1, 0), the middle of the box, so the centre pixel
    // hits the box.
    Click(CentreX, CentreY);

    EXPECT_EQ(controller.session.selection.node, box);
    // The node carries its own selected mark, which must agree with the session's selection.
    EXPECT_EQ(quvavr::GetNodeSelected(box), 1);
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"event:command=ViewClick", "selection:sel=" + IdOf(box)}));
    EXPECT_TRUE(controller.session.undo.texts.empty());

    // A click on nothing clears the selection and tells the host so.
    hostTexts.clear();
    Click(5, 5);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    // The text after the prefix is empty, and this message comes before any other that the click
    // causes.
    EXPECT_EQ(hostTexts.front(), "selection:");
}

TEST_F(MouseInputTest, DragLeavesOneTransformEntryThatCtrlZTakesBack)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    const vector3df start = box->getPosition();

    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    // The moves report the left button as held, as a real drag does.
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 20, CentreY, true);
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 40, CentreY - 10, true);
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + 40, CentreY - 10);

    EXPECT_FALSE(box->getPosition().equals(start));
    // Two move steps, one entry: undo is recorded for the whole gesture and not for each step.
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    EXPECT_TRUE(controller.session.undo.texts[0].starts_with("command=Transform&handle=" + IdOf(box) + "&filename=model.3ds&"));
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"event:command=ViewClick"}));  // no new selection text

    Key(irr::KEY_CONTROL, true);
    Key(irr::KEY_KEY_Z, true);
    // The undo entry is text, so the restored values are compared with a tolerance. The last check
    // shows that undoing uses the entry up and records no new one.
    EXPECT_TRUE(box->getPosition().equals(start, 0.001f));
    EXPECT_TRUE(box->getScale().equals({1, 1, 1}, 0.001f));
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(MouseInputTest, DragThatEndsWhereItBeganLeavesNoEntry)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    // 30 pixels is well past the wobble allowed for a click, so this is a real drag. The entry is
    // missing because start and end agree, not because nothing moved.
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 30, CentreY, true);
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX, CentreY, true);
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX, CentreY);
    EXPECT_TRUE(controller.session.undo.texts.empty());
    EXPECT_EQ(controller.session.selection.node, box);
}

TEST_F(MouseInputTest, DraggingRoomStructureMovesTheViewInstead)
{
    AddWall(5.0f);
    const vector3df eye = controller.session.document.mainCamera->getPosition();
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    // What the drag will move is settled at the press, before any movement: for a wall it is the
    // view.
    EXPECT_EQ(controller.drag.objectDrag, 0);
    EXPECT_EQ(controller.drag.viewDrag, 1);
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX, CentreY - 10, true);  // walks forward
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX, CentreY - 10);
    // The camera looks along +z, so walking forward raises its Z.
    EXPECT_GT(controller.session.document.mainCamera->getPosition().Z, eye.Z);
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

// A hand lets go a few pixels from where it pressed: on a wall (a room piece, which a drag would
// turn the view about) that is still a click that selects the wall and leaves the view alone;
// further away it is a drag that selects nothing.
TEST_F(MouseInputTest, ClickOnAWallSelectsItDespiteAFewPixelsOfWobble)
{
    irr::scene::ISceneNode* wall = AddWall(5.0f);
    struct Case {
        int dx, dy;
        bool click;
    };
    // The cases fix the limit: 4 pixels is still a click and 5 is a drag. It holds for each axis
    // and not for the distance, since (-4, 4) is about 5.7 pixels away and still a click, while
    // (5, 0) is only 5 away and a drag.
    for (const Case& c : {Case{0, 0, true}, Case{2, -1, true}, Case{-4, 4, true}, Case{5, 0, false}, Case{0, -12, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Earlier drag cases moved the camera. Without this reset and the refresh after it, later
        // presses would pick from the wrong place and viewKept would compare against a view
        // already changed.
        controller.session.document.mainCamera->setPosition({0, 1, -10});
        controller.session.document.mainCamera->setTarget({0, 1, 0});
        RefreshCamera();
        controller.session.ClearSelection();
        hostTexts.clear();
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
        // A step halfway, rounded towards zero: for (5, 0) it lies at 2, inside the limit, so that
        // gesture becomes a drag only at its second move.
        Mouse(irr::EMIE_MOUSE_MOVED, CentreX + c.dx / 2, CentreY + c.dy / 2, true);
        Mouse(irr::EMIE_MOUSE_MOVED, CentreX + c.dx, CentreY + c.dy, true);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + c.dx, CentreY + c.dy);
        RefreshCamera();
        const bool viewKept = controller.session.document.mainCamera->getPosition().equals({0, 1, -10})
                              && controller.session.document.mainCamera->getTarget().equals({0, 1, 0});
        if (c.click) {
            EXPECT_EQ(controller.session.selection.node, wall);
            EXPECT_TRUE(viewKept);
            ASSERT_FALSE(hostTexts.empty());
            EXPECT_TRUE(hostTexts.back().starts_with("selection:ObjName=")) << hostTexts.back();
            // The wall's kind is part of the text. The ampersands on both sides keep a longer
            // number such as 30 from matching.
            EXPECT_NE(hostTexts.back().find("&nodetype=3&"), std::string::npos) << hostTexts.back();
        } else {
            EXPECT_EQ(controller.session.selection.node, nullptr);
            EXPECT_FALSE(viewKept);
            // A drag ends with ViewClick as the last message: no selection text follows it.
            EXPECT_EQ(hostTexts.back(), "event:command=ViewClick");
        }
    }
}

TEST_F(MouseInputTest, CtrlRightClicksBuildAndTakeApartTheMultiSelection)
{
    quvavr::MeshNode* a = AddModel({-4, 0, -1}, {-2, 2, 1});
    quvavr::MeshNode* b = AddModel({-1, 0, -1}, {1, 2, 1});
    quvavr::MeshNode* c = AddModel({2, 0, -1}, {4, 2, 1});
    const auto ctrlClick = [this](irr::scene::ISceneNode* node) {
        // Aims at the middle of the face turned to the camera: for a, the centre (-3, 1, 0) less
        // one in z gives (-3, 1, -1).
        const irr::core::position2di at = PixelOf(NodeBoxCentre(*node) - vector3df(0, 0, 1));
        Mouse(irr::EMIE_RMOUSE_PRESSED_DOWN, at.X, at.Y);
        Mouse(irr::EMIE_RMOUSE_LEFT_UP, at.X, at.Y);
    };
    Key(irr::KEY_CONTROL, true);

    ctrlClick(a);
    EXPECT_EQ(controller.session.selection.node, a);
    // A single selected object is held in selection.node and the list stays empty. From two
    // objects on it is the other way round: selection.node is null and the list holds them in the
    // order they were clicked. Code that looks at only one of the two misses the other case.
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    ctrlClick(b);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(controller.session.selection.nodes, (std::vector<irr::scene::ISceneNode*>{a, b}));
    ctrlClick(c);
    EXPECT_EQ(controller.session.selection.nodes.size(), 3u);
    EXPECT_EQ(quvavr::GetNodeSelected(c), 1);

    ctrlClick(a);
    EXPECT_EQ(controller.session.selection.nodes, (std::vector<irr::scene::ISceneNode*>{b, c}));
    EXPECT_EQ(quvavr::GetNodeSelected(a), 0);
    // Going from two to one turns the list back into a single selection: the list empties and c,
    // the one left over, moves to selection.node.
    ctrlClick(b);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(controller.session.selection.node, c);

    // The single selection Ctrl-clicked again: nothing stays selected.
    ctrlClick(c);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(quvavr::GetNodeSelected(c), 0);
    EXPECT_EQ(hostTexts.back(), "selection:");
}

TEST_F(MouseInputTest, ClickedObjectIsDeletedAndComesBackWithCtrlZ)
{
    platform::ui::ScriptedUi scripted;
    AddModel({-1, 0, -1}, {1, 2, 1}, "chair.3ds");
    Click(CentreX, CentreY);
    // Delete without a selection asks nothing, so going on after a missed click would only give
    // misleading failures.
    ASSERT_NE(controller.session.selection.node, nullptr);

    scripted.AnswerMessageBox(platform::ui::Answer::Yes);
    hostTexts.clear();
    Tap(irr::KEY_DELETE);
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "你确定要删除物体吗 ?");
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_EQ(controller.session.selection.node, nullptr);
    // Deleting sends the host one message, the empty selection.
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"selection:"}));

    Key(irr::KEY_CONTROL, true);
    Tap(irr::KEY_KEY_Z);
    Key(irr::KEY_CONTROL, false);
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    // The name is compared and not the pointer, since undo need not bring back the same node
    // object.
    EXPECT_STREQ(controller.session.document.nodeList[0]->getName(), "chair.3ds");
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(MouseInputTest, CtrlLeftClicksAddToTheSelectionAndDeleteTakesAll)
{
    platform::ui::ScriptedUi scripted;
    quvavr::MeshNode* a = AddModel({-4, 0, -1}, {-2, 2, 1});
    quvavr::MeshNode* b = AddModel({2, 0, -1}, {4, 2, 1});
    const auto at = [this](irr::scene::ISceneNode* node) {
        return PixelOf(NodeBoxCentre(*node) - vector3df(0, 0, 1));
    };
    // Clicked without Ctrl, so a begins as the single selection. The Ctrl click then has to carry
    // it into the list ahead of b.
    Click(at(a).X, at(a).Y);
    EXPECT_EQ(controller.session.selection.node, a);

    Key(irr::KEY_CONTROL, true);
    Click(at(b).X, at(b).Y);
    EXPECT_EQ(controller.session.selection.nodes, (std::vector<irr::scene::ISceneNode*>{a, b}));
    EXPECT_EQ(quvavr::GetNodeSelected(a), 1);
    EXPECT_EQ(quvavr::GetNodeSelected(b), 1);
    Key(irr::KEY_CONTROL, false);

    scripted.AnswerMessageBox(platform::ui::Answer::Yes);
    Tap(irr::KEY_DELETE);
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    // Undo entries are counted by deleted node, not by Delete press: two nodes leave two texts.
    EXPECT_EQ(controller.session.undo.texts.size(), 2u);
}

TEST_F(MouseInputTest, LockedSelectionTakesEveryClick)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    Click(CentreX, CentreY);
    controller.session.options.selectionLocked = 1;
    // This empty spot clears the selection when the lock is off. With the lock on, the click
    // leaves the box selected.
    Click(5, 5);
    EXPECT_EQ(controller.session.selection.node, box);
}

}  // namespace

namespace {

// A press on an opaque pixel of the view widget is the widget's; a transparent pixel falls
// through to picking (here: nothing, so the selection is cleared).
TEST_F(MouseInputTest, ViewWidgetTakesOnlyItsOpaquePixels)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    controller.session.SetSelectedNode(box);
    QImage picture(90, 90, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The one opaque pixel. The second press at (45, 12) is two pixels below it, still inside the
    // widget's rectangle but on a transparent pixel.
    picture.setPixelColor(45, 10, Qt::red);
    // The picture and the visibility are globals that other tests share, so both are kept here and
    // put back at the end.
    const QImage keptPicture = ViewWidgetBitmap;
    const std::uint8_t keptVisible = ViewWidgetVisible;
    ViewWidgetBitmap = picture;
    ViewWidgetVisible = 1;
    // With the widget at the origin, view coordinates and picture coordinates are the same.
    ViewWidgetPosition = irr::core::position2di(0, 0);
    ViewWidgetRects = InitialViewWidgetRects;
    controller.widgetRect = irr::core::recti(0, 0, 89, 89);

    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 45, 10);
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, 45, 10);
    EXPECT_EQ(controller.session.selection.node, box);
    // The widget keeps the click to itself: the host does not even get ViewClick.
    EXPECT_TRUE(hostTexts.empty());

    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 45, 12);
    // There has been no release yet, so an empty spot clears the selection at the press.
    EXPECT_EQ(controller.session.selection.node, nullptr);
    ViewWidgetBitmap = keptPicture;
    ViewWidgetVisible = keptVisible;
}

}  // namespace

namespace {

// A casement door is not movable: dragging it turns it about its hinge (the other way round
// when flipped) and leaves no Transform entry.
TEST_F(MouseInputTest, DraggingACasementDoorSwingsIt)
{
    for (const int flip : {0, 1}) {
        SCOPED_TRACE(flip);
        quvavr::MeshNode* door = AddModel({-1, 0, -0.1f}, {1, 2, 0.1f}, "平开门.3ds");
        quvavr::SetNodeKind(door, NodeKindOpening);
        quvavr::SetNodeFlip(door, flip);
        door->updateAbsolutePosition();
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
        Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 20, CentreY, true);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + 20, CentreY);
        // 20 pixels to the right turn the door by 4 degrees, and the flip changes only the sign.
        EXPECT_NEAR(door->getRotation().Y, flip ? 4.0f : -4.0f, 1e-4f);
        EXPECT_TRUE(controller.session.undo.texts.empty());
        // Both passes put their door in the same place, so the first one has to go before the
        // second is pressed on.
        controller.session.UnregisterNode(door);
    }
}

}  // namespace

namespace {

// While auto-align is on, each drag step puts the model against the wall behind it; the step also
// makes the active camera the current view camera.
TEST_F(MouseInputTest, DragStepAlignsWithTheWallWhileAutoAlignIsOn)
{
    AddWall(5.0f);
    for (const std::uint8_t align : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(align));
        controller.session.options.autoAlign = align;
        // Cleared so that the check after the move shows this drag step setting it, not an earlier
        // one.
        controller.currentViewCamera = nullptr;
        quvavr::MeshNode* model = AddModel({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f});
        // The model reaches 0.5 behind its position, so its back is at 4.8, 0.2 short of the wall
        // at 5. Aligned, it stands at 4.5 with its back on the wall. The sideways drag does not
        // change Z by itself, so without auto-align 4.3 stays.
        model->setPosition({0, 0, 4.3f});
        model->updateAbsolutePosition();
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
        ASSERT_EQ(controller.session.selection.node, model);
        // 5 pixels is the smallest movement that counts as a drag.
        Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 5, CentreY, true);
        EXPECT_EQ(controller.currentViewCamera, controller.session.document.mainCamera);
        EXPECT_NEAR(model->getPosition().Z, align ? 4.5f : 4.3f, 1e-4f);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + 5, CentreY);
        controller.session.UnregisterNode(model);
    }
}

// A move that another operation left pending is reported to the host at the next drag step.
TEST_F(MouseInputTest, DragStepReportsThePendingMove)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    quvavr::SetNodeText(box, "Qv2dName", "沙发1");
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    // Set after the press, so that the move step is the one to find it. Reporting clears it, which
    // keeps the same move from being sent twice.
    controller.session.hostChannel.pendingTransformNode = box;
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 5, CentreY, true);
    EXPECT_EQ(controller.session.hostChannel.pendingTransformNode, nullptr);
    ASSERT_FALSE(hostTexts.empty());
    EXPECT_TRUE(hostTexts.back().starts_with("event:command=Transform&qv2dname=沙发1&xpos=")) << hostTexts.back();
}

// Dragging the selection with moving off tells the user to tick "移动物体"; ticking it takes
// the hint off the status line, once.
TEST_F(MouseInputTest, MoveHintGoesWhenMovingIsTickedAgain)
{
    AddModel({-1, 0, -1}, {1, 2, 1});
    // The hint is for dragging an object that is already selected, so the box is clicked while
    // moving is still on.
    Click(CentreX, CentreY);
    controller.ViewMenuCommand(52777);
    ASSERT_EQ(MoveObjectsEnabled, 0);
    hostTexts.clear();
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX + 20, CentreY, true);
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + 20, CentreY);
    ASSERT_FALSE(hostTexts.empty());
    EXPECT_TRUE(hostTexts.front().starts_with("event:command=ShowMessage&message=要拖动物体")) << hostTexts.front();

    hostTexts.clear();
    controller.ViewMenuCommand(52777);
    EXPECT_EQ(MoveObjectsEnabled, 1);
    // An empty message text takes the hint off the status line.
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"event:command=ShowMessage&message="}));
    // Off and on again with no drag in between: no hint was shown, so nothing is sent and the
    // count stays at 1.
    controller.ViewMenuCommand(52777);
    controller.ViewMenuCommand(52777);
    EXPECT_EQ(hostTexts.size(), 1u) << "nothing more to take off";
}

}  // namespace
