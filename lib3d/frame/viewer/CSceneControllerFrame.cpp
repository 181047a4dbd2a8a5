// The scene controller: drawing frames of the view on demand, with the visibility rules of the
// frame, the mirror pass, the camera figures, the map inset and the overlays.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/FloorSearch.h"
#include "lib3d/frame/viewer/FrameCensus.h"
#include "lib3d/frame/viewer/FrameNodes.h"
#include "lib3d/frame/NodeSight.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewFrustumCull.h"
#include "lib3d/frame/viewer/CameraOverlays.h"
#include "lib3d/frame/viewer/MeasuringOverlay.h"
#include "lib3d/frame/viewer/OutlinePass.h"
#include "lib3d/frame/viewer/MirrorPasses.h"
#include "lib3d/records/Clock.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "quvavr/RootChildren.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

using irr::core::vector3df;

constexpr irr::u32 MirrorPolygonLimit = 500000;
static_assert(MirrorPolygonLimit <= RayGridPolygonCount, "the census counts polygons up to the larger limit");
const irr::video::SColor CameraMarkerColour(0xFF58C7FF);
constexpr float CameraMarkerSize = 2.0f;
const irr::video::SColor MapOuterFrame(0xFFFFFFFF);
const irr::video::SColor MapInnerFrame(0xFF0000FF);
const irr::video::SColor White(0xFFFFFFFF);

// Back and depth buffer cleared to the colour (0x00RRGGBB), the scene drawn, the frame sent:
// the engine talks to the X server over a connection of its own, which the device's run flushes.
void DrawScenePass(quvavr::EngineDevice& engine, std::uint32_t colour)
{
    if (!engine.MakeContextCurrent())
        return;
    engine.Driver().beginScene(true, true, irr::video::SColor(0xFF000000u | (colour & 0x00FFFFFFu)));
    engine.Scene().drawAll();
    engine.Driver().endScene();
    engine.Device().run();
}

// What a frame hides or switches off only for itself, given back when the frame ends, also when
// a step of it fails: every listed node visible, the lights it switched off as they were, the
// sky box visible.
class FrameVisibility {
public:
    explicit FrameVisibility(CSceneController& controller) : controller(controller) {}
    ~FrameVisibility() { Restore(); }
    FrameVisibility(const FrameVisibility&) = delete;
    FrameVisibility& operator=(const FrameVisibility&) = delete;

    void SwitchOff(irr::scene::ILightSceneNode* light)
    {
        switchedOff.emplace_back(light, light->isVisible());
        light->setVisible(false);
    }

    // Every listed node is visible again: the restore leaves them be.
    void NodesShown() { nodesShown = true; }
    // Of the listed nodes, only these may be hidden still: the restore shows these alone.
    void OnlyTheseHidden(const NodeArray& nodes) { onlyThese = &nodes; }

    void Restore()
    {
        if (restored)
            return;
        restored = true;
        if (!nodesShown) {
            for (irr::scene::ISceneNode* node : onlyThese ? *onlyThese : controller.session.document.nodeList)
                node->setVisible(true);
        }
        for (const auto& [light, wasVisible] : switchedOff)
            light->setVisible(wasVisible);
        if (controller.session.document.skyBox)
            controller.session.document.skyBox->setVisible(true);
    }

private:
    CSceneController& controller;
    std::vector<std::pair<irr::scene::ILightSceneNode*, bool>> switchedOff;
    const NodeArray* onlyThese = nullptr;
    bool restored = false;
    bool nodesShown = false;
};

// The heading about y at which a picture faces the camera.
float PictureHeading(const irr::scene::ICameraSceneNode& camera)
{
    vector3df direction = camera.getTarget() - camera.getAbsolutePosition();
    if (direction.getLength() != 0.0f)
        direction.normalize();
    return static_cast<float>(std::atan2(direction.X, direction.Z) * 180 / ScenePi + 45);
}

void TurnNodes(const NodeArray& nodes, float heading)
{
    for (irr::scene::ISceneNode* node : nodes) {
        const vector3df rotation = node->getRotation();
        node->setRotation(vector3df(rotation.X, heading, rotation.Z));
    }
}

// The frame's records told that a frame is drawn while it lives, also when a step of it fails.
class FrameDrawing {
public:
    explicit FrameDrawing(FrameNodes& nodes) : nodes(nodes) { nodes.Drawing(true); }
    ~FrameDrawing() { nodes.Drawing(false); }
    FrameDrawing(const FrameDrawing&) = delete;
    FrameDrawing& operator=(const FrameDrawing&) = delete;

private:
    FrameNodes& nodes;
};

// A frame's mark active while it lives (none without a mark), also when a step of the frame fails.
class FrameMarkActive {
public:
    explicit FrameMarkActive(quvavr::FrameMark* mark) : mark(mark)
    {
        if (mark)
            mark->active = true;
    }
    ~FrameMarkActive() { End(); }
    FrameMarkActive(const FrameMarkActive&) = delete;
    FrameMarkActive& operator=(const FrameMarkActive&) = delete;
    void End()
    {
        if (mark)
            mark->active = false;
        mark = nullptr;
    }

private:
    quvavr::FrameMark* mark;
};

// A mesh node hung from the root with no animators and no children: its post-render only
// works out its world place again.
bool PlacedByViewTestAlone(const irr::scene::ISceneNode& node, const irr::scene::ISceneNode& root)
{
    return node.getParent() == &root && node.getAnimators().empty() && node.getChildren().empty()
           && quvavr::AsMeshNode(&node);
}

}  // namespace

void CSceneController::SetFrameOverlay(std::unique_ptr<quvavr::FrameOverlay> overlay)
{
    frameOverlay = overlay ? std::move(overlay) : std::make_unique<quvavr::PaintedOverlay>();
}

void CSceneController::DrawBlankFrame()
{
    if (engine)
        DrawScenePass(*engine, session.settings.backgroundColour);
}

void CSceneController::TurnPictureObjectsToCamera()
{
    NodeArray pictures;
    std::copy_if(session.document.nodeList.begin(), session.document.nodeList.end(), std::back_inserter(pictures), IsPictureObject);
    if (const irr::scene::ICameraSceneNode* camera = engine ? engine->Scene().getActiveCamera() : nullptr)
        TurnNodes(pictures, PictureHeading(*camera));
}

void CSceneController::FrameNodesDeleter::operator()(FrameNodes* nodes) const
{
    std::default_delete<FrameNodes>()(nodes);
}

FrameNodes& CSceneController::FrameNodesOfScene()
{
    if (!frameNodes || !frameNodes->Serves(engine->Scene()))
        frameNodes.reset(std::make_unique<FrameNodes>(engine->Scene()).release());
    return *frameNodes;
}

const FrameWork& CSceneController::LastFrameWork() const
{
    static const FrameWork none;
    return frameNodes ? frameNodes->Work() : none;
}

void CSceneController::RenderFrame()
{
    // Without its own context bound the frame would go into one of Qt's, or nowhere, and the view
    // would keep showing whatever covered it last.
    if (!engine || !RedrawEnabled || !engine->MakeContextCurrent())
        return;
    if (session.document.nodeList.empty()) {
        DrawBlankFrame();
        return;
    }
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::video::IVideoDriver& driver = engine->Driver();
    irr::scene::ICameraSceneNode* const active = scene.getActiveCamera();
    if (!active)
        return;
    const bool dragging = drag.viewDrag != 0 || drag.objectDrag != 0 || drag.liftDrag != 0;
    // Taken before the view volume brings the camera's world place up to date.
    const float pictureHeading = PictureHeading(*active);
    if (session.document.topCamera)
        session.document.topCamera->setUpVector(PlanUpVector(*session.document.topCamera));
    FrameNodes& nodes = FrameNodesOfScene();
    FrameWork& work = nodes.Work();
    work = FrameWork{};
    nodes.Sync(session);
    const FrameDrawing drawing(nodes);
    FrameVisibility visibility(*this);
    // Begun before the view volume, which sets the driver's view.
    driver.beginScene(true, true, irr::video::SColor(0xFF000000u | (session.settings.backgroundColour & 0x00FFFFFFu)));
    if (session.settings.sceneType == 4 && session.document.backdropTexture) {
        if (session.document.skyBox)
            session.document.skyBox->setVisible(false);
        driver.draw2DImage(session.document.backdropTexture, irr::core::position2di(backdropOffsetX, 0));
    }
    // A loaded scene's view test runs in the census's pass; a frame that turns out to need the ray
    // grid or a mirror's wider view tests its nodes again.
    const std::optional<irr::scene::SViewFrustum> volume =
        SceneLoaded ? std::optional(CurrentViewFrustum(*active)) : std::nullopt;
    std::optional<NodeSight> sightTest;
    std::optional<SortingSight> sight;
    if (volume) {
        sightTest.emplace(*this, *active, &*volume);
        sight.emplace(*sightTest);
    }
    const bool countPolygons = dragging || active == session.document.mainCamera;
    // A loaded scene's frame looks at the listed nodes in view and the few the index cannot
    // hold (the ray grid at those near what its rays meet); a mirror in view needs every listed
    // node, as a frame without the view test does.
    std::optional<FrameLook> look;
    std::optional<FrameCensus> census;
    if (sight) {
        const irr::core::vector3df eye = active->getAbsolutePosition();
        look.emplace(nodes.Look(eye, active->getTarget() - eye, &*volume));
        census.emplace(*this, *look, countPolygons, ShowReflections != 0, *sight);
        const bool mirrorsShown = ShowReflections && (!dragging || census->polygons < MirrorPolygonLimit);
        if (mirrorsShown && !census->mirrors.empty()) {
            look.reset();
            sight.emplace(*sightTest);
        }
    }
    if (!look)
        census.emplace(*this, countPolygons, ShowReflections != 0, sight ? &*sight : nullptr);
    work.censused = census->looked;
    TurnNodes(census->pictures, pictureHeading);
    if (session.document.sceneMode == 3 && session.document.topCamera && session.document.mainLight) {
        const vector3df eye = session.document.topCamera->getPosition();
        const vector3df target = session.document.topCamera->getTarget();
        const double a = std::atan2(eye.Z - target.Z, eye.X - target.X) + ScenePi / 2;
        if (SceneLight* light = FindSceneLight(session.document.lights, session.document.mainLight)) {
            light->record.Direction =
                vector3df(static_cast<float>(std::cos(a)), -1.0f, static_cast<float>(std::sin(a)));
            RefreshSceneLight(*light);
        }
    }

    // The floors where the frame found them, for the lamps and the seen nodes; only
    // the main camera's frame of a loaded scene looks for a floor.
    const bool mainView = SceneLoaded && session.document.mainCamera && active == session.document.mainCamera;
    const bool lampsByFloor = session.document.sceneMode != 8 && mainView && census->floors > 1;
    NodeArray floorCandidates;
    std::vector<irr::core::aabbox3df> floorBoxes;
    if (look && lampsByFloor) {
        // Of the index's floors only those under the camera and the lamps can be asked about.
        std::vector<vector3df> points{session.document.mainCamera->getPosition()};
        for (const SceneLight& light : session.document.lights)
            points.push_back(light.node->getAbsolutePosition());
        floorCandidates = nodes.FloorsUnder(session, points);
        for (const irr::scene::ISceneNode* floor : floorCandidates)
            floorBoxes.push_back(FloorSearch::SearchBox(*floor));
    } else if (!look && mainView) {
        floorCandidates = census->floorCandidates;
        floorBoxes = census->floorBoxes;
    }
    const FloorSearch floors(session, floorCandidates, floorBoxes, census->floors);
    if (lampsByFloor) {
        if (irr::scene::ISceneNode* floor = floors.Under(session.document.mainCamera->getPosition())) {
            for (const SceneLight& light : session.document.lights) {
                if (light.record.Type < 3 && light.record.Off == 0
                    && floors.Under(light.node->getAbsolutePosition()) != floor)
                    visibility.SwitchOff(light.node.get());
            }
        }
    }

    const bool mirrorPass = ShowReflections && (!dragging || census->polygons < MirrorPolygonLimit);
    const std::optional<MirrorSet> mirrors =
        mirrorPass ? std::optional<MirrorSet>(std::in_place, census->mirrors) : std::nullopt;
    // Out of a loaded scene's frame every unseen node is hidden: the rules below need the seen only.
    NodeArray visible;
    if (sight) {
        // A mirror shows what lies beside the view, so a frame with mirrors keeps it.
        const bool wideView = mirrors && !mirrors->empty();
        if (!wideView && !SeesByRayGrid(*census)) {
            for (irr::scene::ISceneNode* picture : census->pictures)
                sight->Sort(picture);
            visible = sight->TakeSeen();
            sight->HideUnseen();
        } else if (look) {
            visible = CollectNodesByRayGrid(floors, nodes, look->others);
            nodes.TakeUpInstead(visible);
            const std::unordered_set<const irr::scene::ISceneNode*> seen(visible.begin(), visible.end());
            for (irr::scene::ISceneNode* node : look->others) {
                if (!seen.contains(node))
                    node->setVisible(false);
            }
        } else {
            visible = CollectSeenNodes(*census, floors, wideView ? nullptr : &*volume);
            if (mirrors)
                RenderMirrorReflections(*this, visible, *mirrors);
            // Every node but the seen ones hidden: theirs kept aside, all hidden, theirs put back,
            // which costs less than asking a set about every node of a big flat.
            std::vector<char> shown;
            shown.reserve(visible.size());
            for (const irr::scene::ISceneNode* node : visible)
                shown.push_back(node->isVisible() ? 1 : 0);
            for (irr::scene::ISceneNode* node : session.document.nodeList)
                node->setVisible(false);
            for (std::size_t i = 0; i < visible.size(); ++i)
                visible[i]->setVisible(shown[i] != 0);
        }
    }
    // From here to the nodes given back, the index's nodes out of view read hidden, as the
    // frame would have hidden them.
    FrameMarkActive marked(look ? &nodes.Mark() : nullptr);

    const bool topActive = session.document.topCamera && active == session.document.topCamera;
    const bool topStraightDown = topActive && LooksStraightDown(*session.document.topCamera);
    for (irr::scene::ISceneNode* node : SceneLoaded ? visible : session.document.nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        if ((mirrors && mirrors->contains(node)) || (topStraightDown && kind == NodeKindWall)
            || (HideCeilingsInTopView && topActive && (kind == NodeKindCeiling || kind == NodeKindCeilingModule)))
            node->setVisible(false);
    }
    if (session.document.skyBox && (topStraightDown || (mirrors && !mirrors->empty())))
        session.document.skyBox->setVisible(false);

    // The scene manager walks the root's children twice: it is handed the nodes in view and the
    // root's others only.
    const bool byRayGrid = SeesByRayGrid(*census);
    const NodeArray rootOthers = look ? nodes.RootOthers() : NodeArray{};
    if (look) {
        const NodeArray children = nodes.RootChildrenFor(byRayGrid ? visible : look->inView);
        work.walked = children.size();
        const quvavr::RootPass pass(scene, children);
        scene.drawAll();
    } else {
        work.walked = scene.getRootSceneNode()->getChildren().size();
        scene.drawAll();
    }
    DrawWireOutlines(*this, look ? &visible : nullptr);
    DrawCameraMarkers(*this, CameraMarkerColour, CameraMarkerSize, look ? &rootOthers : nullptr);
    const irr::u32 time = GetMilliseconds();
    const bool mapInset = session.viewOptions.mapMode == 1 && session.document.mapCamera;
    // The view test brought every node's world place up to date this frame, and nothing moved
    // them since: a node that only the view test places needs no second pass.
    const bool placesCurrent = SceneLoaded && !byRayGrid;
    irr::scene::ISceneNode* const root = scene.getRootSceneNode();
    marked.End();
    // A frame through the index gives back the nodes it looked at: it never hid the index's
    // nodes out of view, and their world places stay current as they move.
    NodeArray looked;
    if (look) {
        looked = look->others;
        const std::unordered_set<const irr::scene::ISceneNode*> others(looked.begin(), looked.end());
        for (irr::scene::ISceneNode* node : byRayGrid ? visible : look->inView) {
            if (!others.contains(node))
                looked.push_back(node);
        }
    }
    const NodeArray& givenBack = look ? looked : session.document.nodeList;
    work.restored = givenBack.size();
    for (irr::scene::ISceneNode* node : givenBack) {
        const bool ceilingHidden = topActive && quvavr::GetNodeKind(node) == NodeKindCeiling;
        node->setVisible(!ceilingHidden);
        if (!placesCurrent || !PlacedByViewTestAlone(*node, *root))
            node->OnAnimate(time);
        // Without the map, which draws the ceilings hidden, each node is given back here.
        if (ceilingHidden && !mapInset)
            node->setVisible(true);
    }
    // Every listed node is visible after a frame, also one hidden before it.
    for (irr::scene::ISceneNode* node : nodes.TakeHidden()) {
        node->setVisible(true);
        ++work.restored;
    }
    if (mapInset) {
        DrawMapInset(look ? &nodes : nullptr);
        // Through the index the map hides none but the nodes the frame looked at.
        if (look)
            visibility.OnlyTheseHidden(looked);
    } else {
        visibility.NodesShown();
    }

    visibility.Restore();
    DrawFrameOverlay();
    driver.endScene();
    ++framesDrawn;
    engine->Device().run();
    FollowPostedSelection();
}

void CSceneController::DrawMapInset(FrameNodes* index)
{
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::video::IVideoDriver& driver = engine->Driver();
    if (session.document.skyBox)
        session.document.skyBox->setVisible(false);
    const auto hiddenInMap = [this](const irr::scene::ISceneNode* node) {
        return !IsMapPiece(session.document.sceneMode, *node);
    };
    // Through the index: the nodes of the plan in the map camera's view (every corner of their
    // box, as the engine culls them), and the others, which the frame hid already where they
    // are ceilings seen from the top camera.
    NodeArray mapChildren;
    std::unordered_set<const irr::scene::ISceneNode*> others;
    const bool topActive = session.document.topCamera && scene.getActiveCamera() == session.document.topCamera;
    if (index) {
        irr::scene::ICameraSceneNode& camera = *session.document.mapCamera;
        const irr::scene::SViewFrustum volume = CurrentViewFrustum(camera);
        const irr::core::vector3df eye = camera.getAbsolutePosition();
        const FrameLook look = index->Look(eye, camera.getTarget() - eye, &volume, FrameNodes::LookFor::MapPieces);
        NodeArray shown;
        for (irr::scene::ISceneNode* node : look.inView) {
            if (!(topActive && quvavr::GetNodeKind(node) == NodeKindCeiling))
                shown.push_back(node);
        }
        for (irr::scene::ISceneNode* node : look.others) {
            others.insert(node);
            if (hiddenInMap(node))
                node->setVisible(false);
        }
        index->TakeUpInstead(shown);
        mapChildren = index->RootChildrenFor(shown);
        index->Work().walked += mapChildren.size();
    } else {
        for (irr::scene::ISceneNode* node : session.document.nodeList) {
            if (hiddenInMap(node))
                node->setVisible(false);
        }
    }
    const irr::core::recti& box = session.viewOptions.mapBox;
    driver.draw2DRectangle(MapOuterFrame, irr::core::recti(box.UpperLeftCorner.X - 1, box.UpperLeftCorner.Y - 1,
                                                           box.LowerRightCorner.X + 1, box.LowerRightCorner.Y + 1));
    driver.draw2DRectangle(MapInnerFrame, box);

    irr::scene::ICameraSceneNode* kept = scene.getActiveCamera();
    scene.setActiveCamera(session.document.mapCamera);
    // The view port in force, which a resize may have grown beyond the one read at creation.
    const irr::core::recti frameViewPort = driver.getViewPort();
    driver.setViewPort(box);
    // A lamp has its light among its children: the index holds no lamp.
    for (const SceneLight& light : session.document.lights) {
        irr::scene::ISceneNode* lamp = light.node->getParent();
        if (lamp && (index ? others.contains(lamp) : Listed(session.document.nodeList, lamp)))
            lamp->setVisible(true);
    }
    if (index) {
        const FrameMarkActive marked(&index->Mark());
        const quvavr::RootPass pass(scene, mapChildren);
        scene.drawAll();
    } else {
        scene.drawAll();
    }
    if (session.document.mainCamera)
        DrawCameraViewWedge(*this, *session.document.mainCamera);
    driver.setViewPort(frameViewPort);
    scene.setActiveCamera(kept);

    irr::gui::IGUIEnvironment* gui = engine->Device().getGUIEnvironment();
    if (irr::gui::IGUIFont* font = gui ? gui->getBuiltInFont() : nullptr) {
        // The axis sign of the plan, as the map shows it: x to the right, y down the picture.
        const int left = box.LowerRightCorner.X - 24;
        const int bottom = box.LowerRightCorner.Y;
        font->draw(L"+-X", irr::core::recti(left, bottom - 24, left + 24, bottom - 16), White);
        font->draw(L"|", irr::core::recti(left, bottom - 16, left + 8, bottom - 8), White);
        font->draw(L"Y", irr::core::recti(left, bottom - 8, left + 8, bottom), White);
    }
}

void CSceneController::DrawFrameOverlay()
{
    irr::video::IVideoDriver& driver = engine->Driver();
    quvavr::FrameOverlay& overlay = *frameOverlay;
    overlay.Begin(driver.getCurrentRenderTargetSize());
    DrawMeasuringOverlay(*this, overlay);
    if (ViewWidgetVisible && !ViewWidgetBitmap.isNull())
        overlay.DrawImage(ViewWidgetPosition, ViewWidgetBitmap);
    if (session.viewOptions.mapMode == 1 && session.document.mapCamera && session.viewOptions.mapBoxWidth > 200) {
        const quvavr::OverlayFont hintFont{"宋体", 9.0f};
        const irr::core::position2di corner = session.viewOptions.mapBox.UpperLeftCorner;
        overlay.DrawText(corner + irr::core::position2di(0, 5), "1、左键指定视点，右键指定目标点", hintFont, White);
        overlay.DrawText(corner + irr::core::position2di(0, 20), "2、提交渲染时请保证视点在非蓝色区域", hintFont,
                         White);
    }
    overlay.End(driver);
}

}  // namespace lib3d
