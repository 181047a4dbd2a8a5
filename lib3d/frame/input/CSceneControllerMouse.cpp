// The scene controller's mouse handling: picking, the single and the multi-selection, dragging
// and lifting objects (cabinets by CSceneControllerCabinetDrag.cpp), and the undo entry at the
// end of a drag.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/CursorFaceNormal.h"
#include "lib3d/session/WallSnap.h"
#include "lib3d/commands/materials/MaterialDialog.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/input/DragAxis.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SurfaceTests.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/walls/DoorSwing.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "quvavr/KeyState.h"
#include "quvavr/NodeFields.h"

#include <ISceneCollisionManager.h>
#include <SViewFrustum.h>

#include <algorithm>
#include <cstdlib>

namespace lib3d {

namespace {

// Turns mouse events in the 3D view into picks, selections, drags and undo entries. OnMouseEvent
// hands a press, move, release or wheel turn to its handler and then asks for a frame, unless the
// handler reports that none is needed. A press picks the node under the cursor and raises a drag
// flag; moves become steps from the last cursor position, kept in drag.dragX and drag.dragY; the
// left release records the undo entry, clears the flags and treats a press that hardly moved as a
// click. The selection is either session.selection.node or the list session.selection.nodes, and
// the handlers branch on whether the list is empty.
bool IsNamedCamera(const irr::scene::ISceneNode* node)
{
    // The null test comes first because a pick may find nothing; an empty name rules the camera
    // out.
    return node && quvavr::GetNodeKind(node) == NodeKindCamera && node->getName()[0] != '\0';
}

// A release this many pixels or fewer from its press is still a click, and the drag starts only
// beyond them: a hand seldom lets go on the very pixel it pressed.
constexpr int ClickSlop = 4;

// Tells the user to tick "移动物体" (move objects) in the context menu before dragging; posted to the
// host at most once per press.
constexpr char MoveObjectsHint[] = "要拖动物体，请先在右键菜单中勾选“移动物体”";

bool KeyHeld(int virtualKey)
{
    return quvavr::GetKeyState().IsDown(virtualKey);
}

void Focus(EngineWindow* window)
{
    if (window)
        window->setFocus();
}

}  // namespace

bool CSceneController::CursorInMap(irr::core::position2di cursor) const
{
    // Both borders count as inside, so a box from 10 to 210 takes cursor positions 10 and 210
    // alike.
    return session.viewOptions.mapMode == 1 && session.viewOptions.mapBox.UpperLeftCorner.X <= cursor.X && cursor.X <= session.viewOptions.mapBox.LowerRightCorner.X
           && session.viewOptions.mapBox.UpperLeftCorner.Y <= cursor.Y && cursor.Y <= session.viewOptions.mapBox.LowerRightCorner.Y;
}

bool CSceneController::NearPressPoint(irr::core::position2di cursor) const
{
    // Each axis is tested on its own, so the tolerance is a square: after a press at (100, 100),
    // (104, 96) is still near and (105, 100) is not.
    return std::abs(cursor.X - pressPoint.X) <= ClickSlop && std::abs(cursor.Y - pressPoint.Y) <= ClickSlop;
}

// Returns true when no further frame is requested: the handler has drawn already or nothing
// visible changed. The other paths return what FrameSoon gives.
bool CSceneController::OnMouseEvent(const irr::SEvent::SMouseInput& mouse)
{
    // Without nodes there is nothing to pick or drag, so the event only redraws the view and no
    // drag state changes.
    if (session.document.nodeList.empty()) {
        RedrawEnabled = 1;
        RenderFrame();
        return false;
    }
    const irr::core::position2di cursor(mouse.X, mouse.Y);
    // Kept for the arrow-key steps, which carry no cursor position of their own and must know
    // whether the cursor is over the map.
    cursorInView = cursor;
    switch (mouse.Event) {
    case irr::EMIE_LMOUSE_PRESSED_DOWN:
        if (LeftPressed(cursor))
            return true;
        return FrameSoon();
    case irr::EMIE_RMOUSE_PRESSED_DOWN:
        RightPressed(cursor, mouse.isLeftPressed());
        return FrameSoon();
    case irr::EMIE_MMOUSE_PRESSED_DOWN:
        MiddlePressed(cursor);
        return FrameSoon();
    case irr::EMIE_MOUSE_MOVED:
        // The press only arms the hint. It is posted once the cursor leaves the click tolerance,
        // so a plain click on the selection stays silent, and disarming it first keeps later moves
        // from posting it again.
        if (drag.moveHintDue && !NearPressPoint(cursor)) {
            drag.moveHintDue = false;
            session.hostChannel.moveHintShown = true;
            session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowMessage, "message", MoveObjectsHint));
        }
        // A move without a drag changes at most the cursor shape, so it returns before a frame is
        // asked for.
        if (!drag.objectDrag && !drag.liftDrag && !drag.viewDrag) {
            if (OverViewWidget(cursor))
                SetViewCursor(Qt::PointingHandCursor);
            return true;
        }
        SetViewCursor(Qt::SizeAllCursor);
        MouseMoved(cursor);
        return FrameSoon();
    case irr::EMIE_LMOUSE_LEFT_UP:
        // A release within the tolerance was a click, so the hint still waiting is dropped.
        drag.moveHintDue = false;
        SetViewCursor(Qt::ArrowCursor);
        if (LeftReleased(cursor))
            return true;
        return FrameSoon();
    case irr::EMIE_RMOUSE_LEFT_UP:
        SetViewCursor(Qt::ArrowCursor);
        return FrameSoon();
    case irr::EMIE_MMOUSE_LEFT_UP:
        drag.liftDrag = drag.viewDrag = 0;
        return FrameSoon();
    case irr::EMIE_MOUSE_WHEEL:
        // The wheel ends an object drag, so later moves no longer shift the object while the view
        // changes under it.
        drag.objectDrag = 0;
        currentViewCamera = engine ? engine->Scene().getActiveCamera() : nullptr;
        // A drawer under the cursor gets the wheel first; the view reacts only if WheelOverDrawer
        // declines it.
        if (!WheelOverDrawer(mouse.Wheel))
            WheelTurned(cursor, mouse.Wheel);
        return FrameSoon();
    default:
        return FrameSoon();
    }
}

bool CSceneController::OverViewWidget(irr::core::position2di cursor) const
{
    // The rectangle alone is not enough: a press on a transparent pixel of the bitmap goes through
    // to the scene behind it. The null and rectangle tests come before the pixel lookup, which
    // takes coordinates relative to the bitmap's own corner.
    return ViewWidgetVisible && !ViewWidgetBitmap.isNull() && widgetRect.UpperLeftCorner.X <= cursor.X
           && cursor.X <= widgetRect.LowerRightCorner.X && widgetRect.UpperLeftCorner.Y <= cursor.Y
           && cursor.Y <= widgetRect.LowerRightCorner.Y
           && IsBitmapPixelOpaque(ViewWidgetBitmap, cursor.X - ViewWidgetPosition.X, cursor.Y - ViewWidgetPosition.Y);
}

// Gives the world point of the plan under the cursor, or nothing when the cursor is off the map or
// another camera than the main or top one is active. Left and right presses both use it to place
// the walking camera or its target.
std::optional<irr::core::vector3df> CSceneController::MapPointAtCursor(irr::core::position2di cursor) const
{
    irr::scene::ICameraSceneNode* active = engine ? engine->Scene().getActiveCamera() : nullptr;
    const irr::core::recti& box = session.viewOptions.mapBox;
    // The width and height tests also guard the divisions below against an empty box.
    if (!session.document.mapCamera || !session.document.mainCamera || !CursorInMap(cursor) || box.getWidth() <= 0 || box.getHeight() <= 0
        || (active != session.document.mainCamera && active != session.document.topCamera))
        return std::nullopt;
    // Across the map's far plane from its corners, whichever way the map is turned.
    const irr::scene::SViewFrustum* frustum = session.document.mapCamera->getViewFrustum();
    const irr::core::vector3df leftUp = frustum->getFarLeftUp();
    // The cursor's share of the box across and down. In a 200 by 100 box whose corner is at (10,
    // 20), the cursor (60, 70) gives u = 0.25 and v = 0.5: a quarter of the way along the far
    // plane's upper edge and half of the way down.
    const float u = static_cast<float>(cursor.X - box.UpperLeftCorner.X) / static_cast<float>(box.getWidth());
    const float v = static_cast<float>(cursor.Y - box.UpperLeftCorner.Y) / static_cast<float>(box.getHeight());
    return leftUp + (frustum->getFarRightUp() - leftUp) * u + (frustum->getFarLeftDown() - leftUp) * v;
}

void CSceneController::SetViewCursor(Qt::CursorShape shape)
{
    if (EngineWindow* window = GetEngineWindow())
        window->setCursor(shape);
}

// Decides what the held left button will do: step the view widget, place the walking camera, merge
// cabinets, drag objects or drag the view. The first case that applies wins, so the widget and the
// map hide the scene behind them. Returns true when the caller need not ask for a frame.
bool CSceneController::LeftPressed(irr::core::position2di cursor)
{
    Focus(GetEngineWindow());
    drag.viewDrag = drag.objectDrag = 0;
    // dragX and dragY move on with the drag, while pressPoint stays put until the next press, so
    // the release can still tell a click from a drag.
    drag.dragX = cursor.X;
    drag.dragY = cursor.Y;
    pressPoint = cursor;
    drag.leftStepped = false;
    drag.moveHintDue = false;
    session.cabinetState.changed = 0;
    if (OverViewWidget(cursor)) {
        // The view widget's arrows step the view; its centre goes back to the first view.
        static constexpr const char* steps[] = {nullptr, "11", "10", "13", "12"};
        for (std::size_t area = 0; area < ViewWidgetRects.size(); ++area) {
            if (!ViewWidgetRects[area].isPointInside(cursor))
                continue;
            // Area 0 is the centre and has its own command, so the null first entry of steps is
            // not read; areas 1 to 4 index the step codes.
            if (area == 0)
                static_cast<void>(SceneCommand(protocol::CommandInitialView, {}));
            else
                static_cast<void>(SceneCommand(protocol::CommandViewStep, steps[area]));
            break;
        }
        RenderFrame();
        return true;
    }
    if (const std::optional<irr::core::vector3df> point = MapPointAtCursor(cursor)) {
        // "定位相机点": the walking camera stands where the map was clicked.
        irr::core::vector3df position = session.document.mainCamera->getPosition();
        // Only X and Z come from the map; the camera keeps its height.
        position.X = point->X;
        position.Z = point->Z;
        session.document.mainCamera->setPosition(position);
        engine->Scene().setActiveCamera(session.document.mainCamera);
    } else if (MoveObjectsEnabled) {
        // With the selection locked, the press acts on the selected node wherever the cursor is.
        irr::scene::ISceneNode* picked = session.options.selectionLocked ? session.selection.node : PickNodeAtCursor(cursor);
        // An engaged result means the press was the merge gesture, even if it merged nothing, so
        // no selection or drag follows. An empty one lets the press go on as usual.
        if (const std::optional<bool> merge = MergeCabinetsAtPress(picked))
            return *merge;
        if (KeyHeld(quvavr::VK_LCONTROL) && Listed(session.document.nodeList, picked)) {
            // Ctrl adds to the selection or takes from it at the click; the press keeps it.
            Focus(GetEngineWindow());
            // MouseMoved sends a message for any node still pending here, so one left from before
            // the press must be dropped.
            session.hostChannel.pendingTransformNode = nullptr;
            return false;
        }
        // A press on a member keeps the multi-selection; a press elsewhere takes the highlight off
        // each member before the list is emptied.
        if (!session.selection.nodes.empty() && !Listed(session.selection.nodes, picked)) {
            for (irr::scene::ISceneNode* node : session.selection.nodes)
                quvavr::SetNodeSelected(node, 0);
            session.selection.nodes.clear();
        }
        if (Listed(session.document.nodeList, picked)) {
            drag.objectDrag = 1;
            // Not empty when the picked node belongs to a cabinet that can be dragged as a whole;
            // the text describes the state before the drag.
            const std::string cabinetStart = CabinetDragStartText(picked);
            // Openings pass although they are not selectable, because ObjectDragStep swings hinged
            // doors.
            if (!session.IsNodeSelectable(picked) && cabinetStart.empty() && quvavr::GetNodeKind(picked) != NodeKindOpening) {
                // Room pieces do not move: dragging on them moves the view.
                drag.objectDrag = 0;
                drag.viewDrag = 1;
            } else {
                // Must be taken before the first step: LeftReleased stores this text as the state
                // that undo goes back to.
                drag.dragStartText = cabinetStart.empty() ? session.DescribeNode(picked) : cabinetStart;
                SelectNodeOrItsGroup(picked);
            }
        } else if (IsNamedCamera(picked)) {
            session.SetSelectedNode(picked);
            drag.objectDrag = 1;
        } else {
            session.ClearSelection();
            drag.viewDrag = 1;
        }
    } else {
        // A user who drags the selection with moving switched off is told where to switch it on.
        irr::scene::ISceneNode* picked = PickNodeAtCursor(cursor);
        // The hint is armed only for a node that was already selected, since pressing on any other
        // looks like an attempt to select and not to move.
        drag.moveHintDue = Listed(session.document.nodeList, picked)
                           && (picked == session.selection.node || Listed(session.selection.nodes, picked));
    }
    Focus(GetEngineWindow());
    session.hostChannel.pendingTransformNode = nullptr;
    return false;
}

// Adds the node to the selection or takes it out, keeping the rule that one selected node lives in
// selection.node and several in selection.nodes. Clicking A, B, then A again gives node = A, then
// nodes = {A, B} with node null, then node = B with an empty list. The callers pass only nodes of
// the document's list.
void CSceneController::ApplyMultiSelectClick(irr::scene::ISceneNode* picked)
{
    if (session.selection.nodes.empty()) {
        if (!session.selection.node) {
            session.selection.node = picked;
            quvavr::SetNodeSelected(picked, 1);
            if (session.selectionInfo)
                session.selectionInfo(picked);
        } else if (picked == session.selection.node) {
            quvavr::SetNodeSelected(picked, 0);
            session.selection.node = nullptr;
            session.PostHostSelection({});
        } else {
            // The first node is highlighted already, so only the new one needs the flag. The
            // single node is cleared because the list now holds both.
            session.selection.nodes = {session.selection.node, picked};
            quvavr::SetNodeSelected(picked, 1);
            session.selection.node = nullptr;
            session.PostHostSelection({});
        }
        return;
    }
    const auto found = std::find(session.selection.nodes.begin(), session.selection.nodes.end(), picked);
    if (found == session.selection.nodes.end()) {
        session.selection.nodes.push_back(picked);
        quvavr::SetNodeSelected(picked, 1);
    } else {
        session.selection.nodes.erase(found);
        quvavr::SetNodeSelected(picked, 0);
    }
    // A list of one falls back to the single node; left as a list, it would miss the wall
    // alignment and the undo entry, which work on selection.node.
    if (session.selection.nodes.size() == 1) {
        session.selection.node = session.selection.nodes.front();
        session.selection.nodes.clear();
        if (session.selectionInfo)
            session.selectionInfo(session.selection.node);
    }
}

// Places the walking camera's target, selects the person figure, or selects what was picked and
// opens a dialog or the context menu. With the left button also down it turns the press into a
// view drag instead of opening the menu.
void CSceneController::RightPressed(irr::core::position2di cursor, bool leftDown)
{
    // In these scene modes the press only takes the focus: no selection and no menu.
    if (session.document.sceneMode == 8 || (session.settings.sceneType == 3 && session.document.sceneMode == 0)) {
        Focus(GetEngineWindow());
        return;
    }
    session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ViewClick));
    drag.viewDrag = drag.objectDrag = drag.liftDrag = 0;
    if (const std::optional<irr::core::vector3df> point = MapPointAtCursor(cursor)) {
        // "定位目标点": the walking camera looks at the point clicked, level.
        irr::core::vector3df target = session.document.mainCamera->getTarget();
        target.X = point->X;
        target.Z = point->Z;
        // Taking the camera's own height for the target makes the look horizontal.
        target.Y = session.document.mainCamera->getPosition().Y;
        session.document.mainCamera->setTarget(target);
        engine->Scene().setActiveCamera(session.document.mainCamera);
        if (session.document.personFigure)
            session.document.personFigure->setPosition({target.X, 0, target.Z});
        return;
    }
    // Tested before the nodes are picked, so a visible figure wins over whatever stands behind it.
    if (session.viewOptions.personVisible && IsPersonFigureUnderCursor(session, cursor)) {
        session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SelectPerson));
        return;
    }
    // Stays 0 when the selection is locked, as nothing is picked then; the material dialogs open
    // on that slot.
    irr::u32 pickedSlot = 0;
    irr::scene::ISceneNode* picked = session.options.selectionLocked ? session.selection.node : PickNodeAtCursor(cursor, &pickedSlot);
    bool handled = false;
    if (KeyHeld(quvavr::VK_LSHIFT) && Listed(session.document.nodeList, picked)) {
        // The material dialog of the slot under the cursor.
        if (FindNodeGroupIndex(session.document.nodeGroupList, picked) >= 0) {
            // A grouped node is edited directly, without changing the selection; an ungrouped one
            // is selected first, because the other dialog works on the selection.
            EditNodeMaterials(session, picked, static_cast<int>(pickedSlot));
        } else {
            session.SetSelectedNode(picked);
            EditSelectionMaterial(session, static_cast<int>(pickedSlot));
        }
        handled = true;
    } else if (KeyHeld(quvavr::VK_LCONTROL)) {
        // Ctrl leaves handled false, so the context menu still opens after the selection has
        // changed, even when the click hit nothing.
        if (Listed(session.document.nodeList, picked))
            ApplyMultiSelectClick(picked);
    } else if (Listed(session.document.nodeList, picked) && FindNodeGroupIndex(session.document.nodeGroupList, picked) >= 0) {
        static_cast<void>(SelectNodeOrItsGroup(picked));
    } else if (Listed(session.document.nodeList, picked)) {
        session.SetSelectedNode(picked);
        // Right Shift on a named, ungrouped node whose Info record has a PartsNumber hands that
        // number to the host in place of the menu.
        const std::string partsNumber = GetRecordValue("PartsNumber", quvavr::GetNodeText(picked, "Info"));
        if (KeyHeld(quvavr::VK_RSHIFT) && picked->getName()[0] != '\0' && !partsNumber.empty()) {
            session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::PartsCompose, "PartsNumber", partsNumber));
            handled = true;
        }
    }
    if (leftDown) {
        drag.viewDrag = 1;
        return;
    }
    if (handled) {
        Focus(GetEngineWindow());
        return;
    }
    OpenContextMenu();
}

void CSceneController::MiddlePressed(irr::core::position2di cursor)
{
    // The same scene modes in which a right press does nothing more than take the focus.
    if (session.document.sceneMode == 8 || (session.settings.sceneType == 3 && session.document.sceneMode == 0))
        return;
    irr::scene::ISceneNode* picked = session.options.selectionLocked ? session.selection.node : PickNodeAtCursor(cursor);
    if (Listed(session.document.nodeList, picked)) {
        // The middle button raises and lowers the node; MouseMoved applies this only while the
        // main camera is active.
        drag.liftDrag = 1;
        drag.dragX = cursor.X;
        drag.dragY = cursor.Y;
        SelectNodeOrItsGroup(picked);
    } else if (IsNamedCamera(picked)) {
        session.SetSelectedNode(picked);
        drag.liftDrag = 1;
    } else {
        session.ClearSelection();
    }
}

void CSceneController::MouseMoved(irr::core::position2di cursor)
{
    // dragX and dragY stay at the press until the tolerance is passed. After a press at 100, a
    // move to 103 does nothing and one to 106 gives a first step of 6. Lifting with the middle
    // button has no such delay.
    if ((drag.objectDrag || drag.viewDrag) && !drag.leftStepped) {
        // A click's wobble moves nothing; the first step past it covers the whole way from the press.
        if (NearPressPoint(cursor))
            return;
        drag.leftStepped = true;
    }
    // Pixels since the last step: a grows to the right and b grows downwards, so moving the mouse
    // up gives a negative b.
    const int a = cursor.X - drag.dragX;
    const int b = cursor.Y - drag.dragY;
    irr::scene::ICameraSceneNode* active = engine ? engine->Scene().getActiveCamera() : nullptr;
    currentViewCamera = active;
    if (drag.objectDrag && active && (active == session.document.mainCamera || (active == session.document.topCamera && session.document.sceneMode != 3))) {
        ObjectDragStep(cursor, a, b);
    }
    if (drag.liftDrag && active && active == session.document.mainCamera) {
        irr::scene::ISceneNode* lifted = !session.selection.nodes.empty() ? session.selection.nodes.front() : session.selection.node;
        if (lifted && session.selection.node && session.IsNodeSelectable(session.selection.node)) {
            irr::core::vector3df position = lifted->getPosition();
            // A tenth of a unit per pixel: 20 pixels up make b = -20 and raise the node by 2.
            position.Y -= 0.1f * b;
            session.selection.node->setPosition(position);
            if (session.selection.node == session.document.mainCamera) {
                irr::core::vector3df target = session.document.mainCamera->getTarget();
                // The main camera's target is brought to the same height, which leaves the look
                // level after the lift.
                target.Y = position.Y;
                session.document.mainCamera->setTarget(target);
            }
        }
    }
    if (drag.viewDrag) {
        ViewDragStep(cursor, a, b);
        // A heavy scene is drawn simplified while the view moves; LeftReleased restores the detail
        // unless simplified drawing is switched on as an option.
        if (session.TotalPolygonCount() > PolygonLimit) {
            for (irr::scene::ISceneNode* node : session.document.nodeList)
                quvavr::SetNodeSimplified(node, 1);
        }
    }
    // Only now, because the steps above still read dragX and dragY as the previous cursor
    // position.
    drag.dragX = cursor.X;
    drag.dragY = cursor.Y;
    // Runs after the step, so the node snaps from its new place; a multi-selection is not aligned.
    if (session.options.autoAlign && session.selection.nodes.empty() && drag.objectDrag && session.IsNodeSelectable(session.selection.node) && cursor != pressPoint)
        static_cast<void>(SnapNodeToNearestWall(session, session.selection.node, true));
    // At most one transform message goes out per mouse move, and clearing the node keeps the next
    // move from repeating it.
    if (session.hostChannel.pendingTransformNode) {
        session.SendTransformMessage(session.hostChannel.pendingTransformNode);
        session.hostChannel.pendingTransformNode = nullptr;
    }
}

// Works out the step for one leading node, the first of the list or the single selected one, and
// applies it to a cabinet, that node or the whole list. Expects an active camera; MouseMoved
// checks this before the call.
void CSceneController::ObjectDragStep(irr::core::position2di cursor, int a, int b)
{
    irr::scene::ICameraSceneNode* active = engine->Scene().getActiveCamera();
    irr::scene::ISceneNode* dragged = !session.selection.nodes.empty() ? session.selection.nodes.front() : session.selection.node;
    if (!dragged)
        return;
    const irr::core::vector3df p = dragged->getPosition();
    irr::core::vector3df o = p;
    const bool fromAbove = active == session.document.topCamera;
    if (!fromAbove) {
        o = DragAxisStep(DragAxisMode, p, a, b, session.document.mainCamera->getTarget() - session.document.mainCamera->getPosition());
    } else {
        // From above the picked point follows the cursor on the horizontal plane through P.
        const std::optional<irr::core::line3df> now = CursorRay(cursor);
        const std::optional<irr::core::line3df> before = CursorRay({drag.dragX, drag.dragY});
        const irr::core::plane3df ground(p, irr::core::vector3df(0, 1, 0));
        irr::core::vector3df hitNow;
        irr::core::vector3df hitBefore;
        // Both rays must meet the plane, or o stays at p and nothing moves. Hits at (2, 0, 3)
        // before and (2.5, 0, 3) now shift the node by 0.5 along X; both lie at the height of p,
        // so the height is kept.
        if (now && before && ground.getIntersectionWithLine(now->start, now->getVector(), hitNow)
            && ground.getIntersectionWithLine(before->start, before->getVector(), hitBefore))
            o = p + (hitNow - hitBefore);
    }
    // Cabinets come first: their parts move as a group by rules of their own, given the pixels as
    // well as the world step.
    if (CGuiGroup* group = DraggedCabinetGroup()) {
        CabinetDragStep(*group, a, b, o - p);
        return;
    }
    if (session.selection.nodes.empty()) {
        if (session.IsNodeSelectable(session.selection.node)) {
            if (quvavr::GetNodeKind(session.selection.node) == NodeKindCamera) {
                if (const std::optional<irr::core::line3df> ray = CursorRay(cursor)) {
                    irr::core::vector3df hit;
                    // A dragged camera jumps to the wall under the cursor but keeps its height;
                    // where the ray meets no wall it takes the ordinary step.
                    if (PickWallAlongLine(session.document, *ray, &hit)) {
                        o.X = hit.X;
                        o.Z = hit.Z;
                    }
                }
            }
            session.selection.node->setPosition(o);
        } else if (quvavr::GetNodeKind(session.selection.node) == NodeKindOpening
                   && std::string_view(session.selection.node->getName()).find("平开门") != std::string_view::npos) {
            const float factor = fromAbove ? -0.4f : -0.2f;
            // Ten pixels to the right turn the door by -2, or by -4 from above; a flipped door
            // turns the other way, so that it follows the hand.
            const float angle = factor * a * (quvavr::GetNodeFlip(session.selection.node) ? -1.0f : 1.0f);
            RotateNodeAboutHinge(*session.selection.node, angle);
        }
        return;
    }
    for (irr::scene::ISceneNode* node : session.selection.nodes) {
        // Structure nodes stay where they are even when selected; the others share one offset and
        // so keep their distances to each other.
        if (!Listed(session.document.structureList, node))
            node->setPosition(node->getPosition() + (o - p));
    }
}

// Finishes the drag first and handles the click afterwards, so the undo entry is made from the
// selection that was dragged and not from what the click selects.
bool CSceneController::LeftReleased(irr::core::position2di cursor)
{
    if (drag.objectDrag && drag.leftStepped && session.selection.node && session.IsNodeSelectable(session.selection.node)) {
        const int id = static_cast<int>(engine->Extras().Nodes().HandleOf(session.selection.node).v);
        // The NodeID check keeps a start text left from a press on another node out of this node's
        // undo entry. A node dragged back to the very pixel of the press is not recorded either.
        if (cursor != pressPoint && platform::text::ParseInt(GetRecordValue("NodeID", drag.dragStartText)) == id)
            session.undo.Record(protocol::UndoKind::Transform, "handle=" + platform::text::FormatInt(id) + "&" + drag.dragStartText);
    } else {
        RecordCabinetDrag();
    }
    // Cleared after the undo test, which reads objectDrag, and before the first return, so that no
    // path leaves a drag running.
    drag.objectDrag = drag.viewDrag = session.viewOptions.orbitTiltMode = 0;
    if (OverViewWidget(cursor)) {
        SetViewCursor(Qt::PointingHandCursor);
        return true;
    }
    if (session.TotalPolygonCount() > PolygonLimit && !session.options.simplifiedRender) {
        for (irr::scene::ISceneNode* node : session.document.nodeList)
            quvavr::SetNodeSimplified(node, 0);
    }
    session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ViewClick));
    // Past this point the release counts as a click: it is close to its press and outside the map.
    if ((session.settings.sceneType == 3 && session.document.sceneMode == 0) || !NearPressPoint(cursor) || CursorInMap(cursor))
        return false;
    irr::core::vector3df point;
    // With the selection locked nothing is picked, so point stays at the origin and clicked
    // becomes null.
    irr::scene::ISceneNode* picked =
        session.options.selectionLocked ? session.selection.node : PickNodeAtCursor(cursor, nullptr, &point);
    session.selection.clicked = session.options.selectionLocked ? nullptr : picked;
    session.selection.clickPoint = point;
    // The press left the selection alone under Ctrl, so the change happens once, here.
    if (KeyHeld(quvavr::VK_LCONTROL) && Listed(session.document.nodeList, picked)) {
        ApplyMultiSelectClick(picked);
    } else if (Listed(session.document.nodeList, picked) || IsNamedCamera(picked)) {
        // A grouped node is reported by the group's head.
        irr::scene::ISceneNode* reported = SelectNodeOrItsGroup(picked);
        if (session.selectionInfo)
            session.selectionInfo(reported);
    }
    return false;
}

// Selects the whole group when the node belongs to one, otherwise the node itself. Returns the
// node that stands for the selection: the group's first member, or the given node when it has no
// group or the group is empty.
irr::scene::ISceneNode* CSceneController::SelectNodeOrItsGroup(irr::scene::ISceneNode* node)
{
    const int group = FindNodeGroupIndex(session.document.nodeGroupList, node);
    if (group < 0) {
        session.SetSelectedNode(node);
        return node;
    }
    const CNodeGroup& members = *session.document.nodeGroupList[static_cast<std::size_t>(group)];
    static_cast<void>(session.SelectNodeGroup(members));
    return members.nodes.empty() ? node : members.nodes.front();
}

}  // namespace lib3d
