// The 3D library's window on a scene: the engine device, the 3D window, its input, frames and
// picks, and the scene's session (`session`: the document with its node lists, cameras, lights,
// meshes and node groups, the selection, the undo texts, the cabinets, the host post and the
// options the host sets). Its operations live in CSceneController*.cpp by concern.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "lib3d/frame/ControllerDrag.h"
#include "lib3d/frame/SelectionWatch.h"
#include "lib3d/mesh/NodeArray.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/session/ScenePictures.h"
#include "lib3d/session/SceneViewLayout.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/FrameOverlay.h"
#include "quvavr/IrrPtr.h"

#include <QtCore/qnamespace.h>

#include <ICameraSceneNode.h>
#include <IEventReceiver.h>
#include <IMesh.h>
#include <IMeshBuffer.h>
#include <ISceneNode.h>
#include <ITexture.h>
#include <aabbox3d.h>
#include <line3d.h>
#include <position2d.h>
#include <plane3d.h>
#include <rect.h>
#include <vector3d.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;

namespace lib3d {

class EngineWindow;
class EngineWindowHolder;
class FloorSearch;
struct FrameCensus;
class FrameNodes;
struct FrameWork;

// The engine's event receiver of the 3D window: the window forwards the host's input to it. The
// window of its session: the commands on the session draw, focus, pick and orbit through it, lay
// out the view and take its pictures and prints.
class CSceneController : public irr::IEventReceiver,
                         public SceneWindow,
                         public SceneViewLayout,
                         public ScenePictures {
    // Destroyed after the device, so that the device lets go of its native window first.
    std::unique_ptr<EngineWindowHolder> engineWindow;
    // Ahead of the scene state below, so that everything that refers to the scene goes first.
    std::unique_ptr<quvavr::EngineDevice> engine;

public:
    CSceneController();
    ~CSceneController() override;
    CSceneController(const CSceneController&) = delete;
    CSceneController& operator=(const CSceneController&) = delete;

    // ---- Engine ----
    // Takes the device that the 3D window draws with (made by the device creation).
    void SetDevice(std::unique_ptr<quvavr::EngineDevice> device);
    // The device, or null before one was made.
    [[nodiscard]] quvavr::EngineDevice* Engine() const { return engine.get(); }
    // Mouse, key and menu events of the 3D window. False: the event goes on to the engine's GUI
    // and scene manager.
    bool OnEvent(const irr::SEvent& event) override;

    // ---- Device and 3D window ----
    // Makes the 3D window, a native child of the host panel (`hostWindow`) at the panel's size,
    // and the device that draws into it: OpenGL, or Burning's Video for `softwareDevice` or when
    // OpenGL fails; the null driver when there is no X display. Then the view port, the map
    // box, one blank frame, the context menu, the view widget picture and the room defaults.
    // Returns the window's handle, or 0 when no device could be made (the user was told and the
    // controller stays without a window).
    [[nodiscard]] platform::win::WindowHandle CreateEmbeddedDevice();
    // Follows the host panel's new size: the 3D window and the driver take it, the cameras its
    // aspect, and the map inset keeps its corner.
    void ResizeView();
    // The 3D window, or null while there is none.
    [[nodiscard]] EngineWindow* GetEngineWindow() const;
    // Lets go of the 3D window without destroying it: for the moment the host panel destroys it.
    void DetachEngineWindow();
    // The keyboard focus goes back to the 3D window, when there is one.
    void FocusEngineWindow() override;
    // `OpenViewerWindow`: the stand-alone viewer. A top-level window of its own, shown
    // maximised (its view at the host's size when it is not), with the engine toolbar, a device
    // of its own, the scene of `sceneText` (scene types 0 and 1; others show an empty scene),
    // and a loop that draws a frame whenever RedrawEnabled was set, until the window is closed.
    // Then the scene, the device and the window go, the host window comes to the front, and the
    // result is 0. Throws std::runtime_error when no device can be made (the user was told
    // "无法创建d3d设备。").
    int OpenViewerWindow();
    void CloseViewerWindow() override;

    // ---- Host scene loading ----
    // Empties the scene: its nodes, the textures only it used, the node and camera lists, the
    // lights, the undo texts, the multi-selection, the scene's texts and geometry records, the
    // cabinet scene; then one blank frame. Options, the 3D window, named mesh cache entries,
    // the logo and the library-wide settings stay.
    void ClearScene() override;
    // Builds the scene of `sceneText` by `sceneType` and `sceneMode` (Show3dScene stores them)
    // and gives it its hidden cubes, cameras, map camera, person figure, default lights, logo,
    // first frames and events to the host; a scene of type 0 (a plan's) takes the session's
    // kept work and empties it (BuildSceneFromDescription, RestoreKeptView), and the plan names
    // of the pieces the scene holds are noted; then one message names the model files that the
    // scene text's pieces named and that were found nowhere. Failed when nothing was built (a
    // scene that ends without a top camera); FailedAndTold when a model file of type 2 could not
    // be read, which its reader has told the user. An empty text, a missing model file (type 2)
    // and a failure end the load after the clear and its blank frame.
    enum class HostSceneLoad { Loaded, Failed, FailedAndTold };
    [[nodiscard]] HostSceneLoad LoadHostScene();
    // The picture at `source` fitted into width x height pixels (aspect kept) on a bitmap of
    // power-of-two sides in the opaque background colour, written as JPEG to `target`;
    // backdropOffsetX becomes the left edge that centres it in the view port. False when the
    // picture cannot be read or the JPEG cannot be written. Paths are the system's path texts.
    [[nodiscard]] bool FitBackdropPicture(std::string_view source, std::string_view target, int width, int height) override;


    // ---- Frames ----
    // One frame of the view; nothing without a device or while RedrawEnabled is clear.
    void RenderFrame() override;
    // What frames paint their texts, lines and pictures on (a painting overlay unless set).
    void SetFrameOverlay(std::unique_ptr<quvavr::FrameOverlay> overlay);
    // What the last frame's walks reached (all zero before the first).
    [[nodiscard]] const FrameWork& LastFrameWork() const;

    // `CollectNodesByRayGrid`: the room pieces met by a grid of pick rays `step` pixels apart over
    // viewPort (odd rows half a step to the right) and the camera's floor, then the other nodes
    // within their extent that are in front of the camera (lamps over the camera's floor always)
    // and not hidden; a plain model is dropped when room pieces block the lines of sight to its
    // centre and both box corners; with options.sameRoomOnly, plain models off the camera's floor too.
    // Empty for a step below 1 or when no ray meets a room piece.
    [[nodiscard]] NodeArray CollectNodesByRayGrid(int step, const FloorSearch& floors) const;
    // The nodes seen from the active camera: by the ray grid (a step of the view's width over
    // rayGridDivisor) when the main camera looks at a scene too large for the view test (over 50
    // walls and a million polygons), else CollectNodesInView.
    [[nodiscard]] NodeArray CollectSeenNodes() const override;
    // The same with a frame's census of nodeList (its polygons counted) and its floors; with
    // `view`, the view test also leaves out the nodes whose box lies outside that view volume.
    [[nodiscard]] NodeArray CollectSeenNodes(const FrameCensus& census, const FloorSearch& floors,
                                             const irr::scene::SViewFrustum* view) const;

    // ---- Commands ----
    // Runs the command of the id's row: the cabinet commands' tables (over a context made for the
    // call), else the tables over the session (SessionCommandTables.h); an id no row lists draws
    // one frame. True unless the command refused or failed (a save that did not happen):
    // MainCommand returns 0 then.
    bool SceneCommand(int id, const std::string& text);


    // ---- The view port (CSceneControllerViewPort.cpp) ----
    [[nodiscard]] irr::core::recti ViewPort() const override { return viewPort; }
    // Scene command 5100: the 3D window, the cameras' aspect, the view port and the map box
    // follow `width` and `height`; nothing for a size of 0 or less.
    void FollowViewSize(std::string_view text) override;
    // The cameras take the aspect of a view of `width` by `height` (the plan and the parallel
    // view their own projections again); nothing for a size of 0 or less.
    void FollowViewAspect(int width, int height);
    // The map inset's width and height scaled, and its camera's projection with them, when the
    // cursor is over the map.
    bool ZoomMapUnderCursor(float factor) override;
    void StepView(int step) override;  // 0 up, 1 down, 2 right, 3 left

    // ---- Pictures and printing (CSceneControllerPrinting.cpp) ----
    // Scene command 4102: the print set-up dialog; afterwards, whatever the button, `printerDC`
    // is the printer it chose (none when it chose none).
    void SetUpPrinter() override;
    // `PrintView`: the view on one page of `printerDC` (the default printer when none, nothing
    // without one) under a title box with the text and the logo.
    void PrintView(std::string_view title) override;
    // The same with the map inset off for the frame drawn first (4216 "", 5037).
    void CopyViewWithoutMap(int mode) override;
    // Cabinet command 5156: one frame without the plan camera's overlay, then the 3D window's
    // picture saved to the path by the type of its extension.
    void SaveViewPicture(std::string_view path) override;
    // The engine window's picture (the host window's size without one) saved whole or as a
    // thumbnail; the map inset's frame for a thumbnail (viewer/WindowPictures.cpp).
    bool SaveWindowPicture(std::string_view path, std::string_view mime) override;
    bool SaveWindowThumbnail(std::string_view path) override;
    // A picture of some nodes alone, drawn into a render target (viewer/NodesPicture.cpp).
    bool SaveNodesPicture(std::span<irr::scene::ISceneNode* const> nodes, irr::core::vector3df toward,
                          std::string_view path) override;
    [[nodiscard]] int PictureOffsetX() const override { return backdropOffsetX; }
    void SetThumbnailFrameWidth(int width) override;
    // `PrinterDC`: made by 4102 or the first print, kept for later prints. Held alone; shared
    // only so that this header needs no printer type.
    std::shared_ptr<QPrinter> printerDC;


    // ---- Node and camera services ----
    // Turns the top camera about its target, any other camera's target about the camera;
    // mode 0 about the vertical, 1 up and down; angle in radians.
    void OrbitCamera(irr::scene::ICameraSceneNode* camera, int mode, float angle) override;

    // ---- Picking (CSceneControllerPicking.cpp) ----
    // The pick ray through a pixel of the 3D window from the active camera; in the plan view
    // straight down (the top camera looking straight down), a vertical ray. None without a camera.
    [[nodiscard]] std::optional<irr::core::line3df> CursorRay(irr::core::position2di cursor) const override;
    [[nodiscard]] irr::core::position2di CursorInView() const override { return cursorInView; }
    // The 3D window, or none while there is none.
    [[nodiscard]] platform::win::WindowHandle DialogOwner() const override;
    // A message box with the notice's text, caption and icon.
    void TellUser(const CabinetNotice& notice) override;
    // `PickNodeAtCursor`: the nearest listed node under the cursor (hidden and invisible nodes
    // skipped), or a camera glyph (0.5 around a camera other than the active one); null for none.
    [[nodiscard]] irr::scene::ISceneNode* PickNodeAtCursor(irr::core::position2di cursor, irr::u32* buffer = nullptr,
                                                           irr::core::vector3df* point = nullptr,
                                                           irr::core::vector3df* normal = nullptr) const override;

    // ---- Mouse, keys, navigation (CSceneControllerMouse/Keys/Navigation.cpp) ----
    // A command of the 3D view's context menu (52777 to 52785); ends with a frame.
    void ViewMenuCommand(int id);

    irr::core::position2di pressPoint{0, 0};     // cursor at the last left press
    irr::core::position2di cursorInView{-1, -1}; // cursor at the last mouse event
    // `CurrentViewCamera`: the active camera at the last drag step or wheel turn; the camera
    // dialogs work on it. Null until then.
    irr::scene::ICameraSceneNode* currentViewCamera = nullptr;

    // ---- The scene ----
    // Declared after the engine, so that the scene goes before the device does.
    SceneSession session;

    // ---- The window's fields (defaults as the controller is made) ----
    ControllerDrag drag;
    irr::core::recti viewPort{0, 0, 0, 0};
    irr::core::recti widgetRect{0, 0, 0, 0};
    irr::video::ITexture* logoTexture = nullptr;
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;
    int backdropOffsetX = 0;

private:
    // Steps of the frame and the input that only the window takes.
    // Whether CollectSeenNodes with that census takes the ray grid rather than the view test.
    [[nodiscard]] bool SeesByRayGrid(const FrameCensus& census) const;
    // The ray grid of a frame through its index of the nodes (viewer/FrameNodes): the listed
    // nodes the index does not hold are `others`; the step as CollectSeenNodes takes it.
    [[nodiscard]] NodeArray CollectNodesByRayGrid(const FloorSearch& floors, const FrameNodes& index,
                                                  const NodeArray& others) const;
    [[nodiscard]] NodeArray CollectNodesByRayGrid(int step, const FloorSearch& floors, const FrameNodes* index,
                                                  const NodeArray* outsideIndex) const;
    // Picture objects (material 0 of type 13) turn about y to face the active camera.
    void TurnPictureObjectsToCamera();
    // The frame of an empty view: cleared to the background colour, then the scene manager's draw.
    void DrawBlankFrame();
    // The cursor lies over the map inset while the map is shown.
    [[nodiscard]] bool CursorInMap(irr::core::position2di cursor) const;
    // Steps of LoadHostScene.
    void RemoveSceneTextures();
    // Nothing when the load goes on; else how it ends here.
    [[nodiscard]] std::optional<HostSceneLoad> BuildHostScene(const KeptSceneWork& kept);
    void BuildRoomBySize();
    void BuildRoomFromRecords();
    void AddMapCamera();
    void AddPersonFigure();
    // Steps of RenderFrame.
    // Through the frame's index of the nodes where given (viewer/FrameNodes).
    void DrawMapInset(FrameNodes* index);
    void DrawFrameOverlay();
    // The object posted last as the selection (viewer/CSceneControllerSelectionPlace.cpp): the point it was
    // met at in the scene, where the view shows it (nothing off the view or behind the eye) and
    // whether no other object hides it there, followed after each frame; the host is told that it
    // moves and where it comes to rest, seen or not.
    [[nodiscard]] std::optional<irr::core::vector3df> PostedSelectionPoint() const;
    [[nodiscard]] std::optional<irr::core::position2di> PostedSelectionOnView() const;
    [[nodiscard]] bool PostedSelectionSeen(irr::core::position2di at) const;
    void FollowPostedSelection();
    void TellPostedSelectionMoves();
    void TellPostedSelectionAtRest();

    // The frame's records of the scene's nodes, made for the device's scene with the device;
    // declared after the engine and the session, so that it lets the nodes go before they do.
    [[nodiscard]] FrameNodes& FrameNodesOfScene();
    struct FrameNodesDeleter {
        void operator()(FrameNodes* nodes) const;
    };
    std::unique_ptr<FrameNodes, FrameNodesDeleter> frameNodes;

    std::unique_ptr<quvavr::FrameOverlay> frameOverlay;
    // The frames RenderFrame drew, so that a key whose work drew its frame draws no second.
    std::uint64_t framesDrawn = 0;
    SelectionWatch selectionWatch;

    // Steps of OnEvent.
    bool OnMouseEvent(const irr::SEvent::SMouseInput& mouse);
    bool OnKeyDown(const irr::SEvent::SKeyInput& key);
    bool FrameEnd();
    // A frame for a mouse event, drawn when the window paints next: a press and its release,
    // or a burst of moves, make one frame instead of one each.
    bool FrameSoon();
    [[nodiscard]] bool LeftPressed(irr::core::position2di cursor);
    [[nodiscard]] bool OverViewWidget(irr::core::position2di cursor) const;
    void SetViewCursor(Qt::CursorShape shape);
    void RightPressed(irr::core::position2di cursor, bool leftDown);
    void MiddlePressed(irr::core::position2di cursor);
    void MouseMoved(irr::core::position2di cursor);
    [[nodiscard]] bool LeftReleased(irr::core::position2di cursor);
    void ObjectDragStep(irr::core::position2di cursor, int a, int b);
    // The cabinet branches of the left drag (CSceneControllerCabinetDrag.cpp). The group a drag
    // works on: of the first multi-selected node, else of the selection; null for no cabinet's.
    [[nodiscard]] CGuiGroup* DraggedCabinetGroup() const;
    // The placement a drag of the node's cabinet starts from; "" for a node of no cabinet.
    [[nodiscard]] std::string CabinetDragStartText(const irr::scene::ISceneNode* node) const;
    // One step of the drag on the group: the cursor moved right by `a` and down by `b` pixels
    // and the dragged point by `drag` (scene units).
    void CabinetDragStep(CGuiGroup& group, int a, int b, const irr::core::vector3df& drag);
    // At the left release: the GuiTrans or ComposeTrans entry of a gesture that changed a cabinet.
    void RecordCabinetDrag();
    // The wheel over a selected drawer moves it in and out instead of the view; false when no
    // drawer is selected.
    [[nodiscard]] bool WheelOverDrawer(float wheel);
    void ViewDragStep(irr::core::position2di cursor, int a, int b);
    void WalkStep(int a, int b);
    void WheelTurned(irr::core::position2di cursor, float wheel);
    void OpenContextMenu();
    void ApplyMultiSelectClick(irr::scene::ISceneNode* picked);
    // The merge gesture at a left press on `picked` (left Shift, a cabinet selected, another
    // composition's cabinet picked); nothing when it does not apply, else the press's answer.
    [[nodiscard]] std::optional<bool> MergeCabinetsAtPress(irr::scene::ISceneNode* picked);
    // The node's node group becomes the multi-selection, or else the node the selection; the
    // group's head, or the node.
    irr::scene::ISceneNode* SelectNodeOrItsGroup(irr::scene::ISceneNode* node);
    // Within the few pixels a hand wobbles by between a left press and its release.
    [[nodiscard]] bool NearPressPoint(irr::core::position2di cursor) const;
    // The scene point under the cursor in the map inset, when the map is shown and the walking
    // or top camera is looked through; nothing elsewhere.
    [[nodiscard]] std::optional<irr::core::vector3df> MapPointAtCursor(irr::core::position2di cursor) const;
};

}  // namespace lib3d
