// The cabinet realisation's and the cabinet commands' host over the scene controller.
#include "lib3d/frame/ControllerCabinetHost.h"

#include "lib3d/cabinet/realise/WardrobeLoading.h"
#include "lib3d/commands/materials/WebMaterial.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/ControllerWriteHost.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/ViewLayout.h"
#include "lib3d/session/OpeningCasings.h"
#include "lib3d/commands/reports/CasingLookups.h"
#include "lib3d/commands/reports/ProductListReport.h"
#include "lib3d/frame/viewer/ViewPictures.h"
#include "lib3d/frame/viewer/ViewPrinting.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// The engine window's picture as it was last drawn; the host window's size without one.
QImage EngineWindowPicture(CSceneController& controller)
{
    if (const EngineWindow* window = controller.GetEngineWindow())
        return GrabWindowPicture(controller, window->width(), window->height());
    return GrabWindowPicture(controller, controller.session.hostChannel.hostWidth, controller.session.hostChannel.hostHeight);
}

}  // namespace

SceneBuild ControllerCabinetHost::MakeBuild()
{
    return MakeSceneBuild(controller_, services_);
}

SceneDocument& ControllerCabinetHost::Document()
{
    return controller_.session.document;
}

void ControllerCabinetHost::UnregisterNode(irr::scene::ISceneNode* node)
{
    controller_.session.UnregisterNode(node);
}

void ControllerCabinetHost::UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes)
{
    controller_.session.UnregisterNodes(nodes);
}

void ControllerCabinetHost::RecordUndo(std::string text)
{
    controller_.session.undo.texts.push_back(std::move(text));
}

void ControllerCabinetHost::DropSelection()
{
    // A node that is no longer the selection loses its mark, unless the multi-selection holds it.
    if (irr::scene::ISceneNode* old = controller_.session.selection.node; old && !Listed(controller_.session.selection.nodes, old))
        quvavr::SetNodeSelected(old, 0);
    controller_.session.selection.node = nullptr;
}

void ControllerCabinetHost::SetNodeHidden(irr::scene::ISceneNode* node, bool hidden)
{
    controller_.session.SetNodeHidden(node, hidden);
}

void ControllerCabinetHost::ClearCabinetEditMark()
{
    controller_.session.cabinetChanged = 0;
}

bool ControllerCabinetHost::IsNodeHidden(const irr::scene::ISceneNode* node) const
{
    return controller_.session.IsNodeHidden(node);
}

bool ControllerCabinetHost::IsNodeSelectable(const irr::scene::ISceneNode* node) const
{
    return controller_.session.IsNodeSelectable(node);
}

std::string ControllerCabinetHost::DescribeNode(irr::scene::ISceneNode* node)
{
    return controller_.session.DescribeNode(node);
}

void ControllerCabinetHost::SaveViewPicture(std::string_view path)
{
    controller_.SaveViewPicture(path);
}

bool ControllerCabinetHost::SaveSceneText(std::string_view path)
{
    return lib3d::SaveSceneText(ControllerWriteHost(controller_).Scene(), path);
}

bool ControllerCabinetHost::SaveTemplateSceneText(std::string_view request)
{
    const SceneVariantRequest read = ReadSceneVariantRequest(request);
    return SaveSceneTemplateText(ControllerWriteHost(controller_).Scene(), read.path, read.allNodes, read.copyMode);
}

void ControllerCabinetHost::RenderFrame()
{
    controller_.RenderFrame();
}

void ControllerCabinetHost::PostHostCommand(std::string text)
{
    controller_.session.PostHostCommand(std::move(text));
}

CabinetPick ControllerCabinetHost::PickAtCursor()
{
    controller_.FocusEngineWindow();
    CabinetPick pick;
    irr::u32 buffer = 0;
    pick.node = controller_.PickNodeAtCursor(controller_.cursorInView, &buffer, &pick.hit, &pick.normal);
    if (pick.node)
        pick.buffer = static_cast<int>(buffer);
    return pick;
}

CabinetCommandHost::PictureSwitches ControllerCabinetHost::GetPictureSwitches() const
{
    return {controller_.session.viewOptions.mapMode, controller_.session.options.modelMirrorsEnabled};
}

void ControllerCabinetHost::SetPictureSwitches(const PictureSwitches& switches)
{
    controller_.session.viewOptions.mapMode = switches.planCameraMode;
    controller_.session.options.modelMirrorsEnabled = switches.mirrors;
}

std::uint8_t ControllerCabinetHost::GetDisplaySwitch() const
{
    return controller_.session.options.simplifiedRender;
}

bool ControllerCabinetHost::SaveWindowPicture(std::string_view path, std::string_view mime)
{
    return SaveWindowImage(EngineWindowPicture(controller_), path, mime);
}

irr::scene::ISceneNode* ControllerCabinetHost::FindCeilingAbovePoint(const irr::core::vector3df& point)
{
    return controller_.session.FindCeilingAbovePoint(point);
}

bool ControllerCabinetHost::SaveWindowThumbnail(std::string_view path)
{
    return lib3d::SaveWindowThumbnail(EngineWindowPicture(controller_), path, PictureMimeType(path),
                                      controller_.backdropOffsetX);
}

void ControllerCabinetHost::SendNodeMaterials(irr::scene::ISceneNode& node, int slot, std::string_view text)
{
    ApplyWebMaterial(controller_.session, node, slot, text);
}

irr::core::position2di ControllerCabinetHost::GetCursorInView() const
{
    return controller_.cursorInView;
}

int ControllerCabinetHost::GetPictureOffsetX() const
{
    return controller_.backdropOffsetX;
}

void ControllerCabinetHost::SetThumbnailFrameWidth(int width)
{
    ViewOptions& view = controller_.session.viewOptions;
    view.mapBoxWidth = width;
    view.mapBoxHeight = static_cast<int>(width * 0.75);
    // An unknown placement keeps the frame empty: the one-pixel inset would turn it inside out.
    view.mapBox = MapCorner == 0 || MapCorner == 1
                      ? MapBoxFor(MapCorner, controller_.viewPort, view.mapBoxWidth, view.mapBoxHeight)
                      : irr::core::recti(0, 0, 0, 0);
}

int ControllerCabinetHost::GetCabinetBrightness() const
{
    return controller_.session.cabinetBrightness;
}

void ControllerCabinetHost::SetCabinetBrightness(int level)
{
    controller_.session.cabinetBrightness = level;
}

std::string ControllerCabinetHost::RoomGoodsText(std::string_view wallMaterial)
{
    return ReportWallProductsByRoom(ControllerWriteHost(controller_).Scene(), wallMaterial);
}

irr::scene::ISceneNode* ControllerCabinetHost::FindFloorUnderNode(irr::scene::ISceneNode& node)
{
    return controller_.session.FindFloorUnderNode(node);
}

std::vector<irr::scene::ISceneNode*> ControllerCabinetHost::CollectNodesOfKindOnFloor(
    const irr::scene::ISceneNode* floor, int kind)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    controller_.session.CollectNodesOfKindOnFloor(floor, nodes, kind);
    return nodes;
}

irr::scene::ISceneNode* ControllerCabinetHost::FindCasingAroundNode(irr::scene::ISceneNode* opening)
{
    return lib3d::FindCasingAroundNode(controller_.session, opening);
}

std::string ControllerCabinetHost::ProductReportText()
{
    return ReportYshInfo(controller_.session);
}

bool ControllerCabinetHost::RunSceneCommand(int id, const std::string& text)
{
    return controller_.SceneCommand(id, text);
}

irr::scene::ISceneNode* ControllerCabinetHost::FindSkirtingOnPlane(irr::scene::ISceneNode* face)
{
    return lib3d::FindSkirtingOnPlane(controller_.session, face);
}

irr::scene::ISceneNode* ControllerCabinetHost::CreateOpeningCasing(irr::scene::ISceneNode& node,
                                                                   std::string_view sectionFile, float width,
                                                                   bool useNodeFrame)
{
    return lib3d::CreateOpeningCasing(controller_.session, node, sectionFile, width, useNodeFrame);
}

}  // namespace lib3d
