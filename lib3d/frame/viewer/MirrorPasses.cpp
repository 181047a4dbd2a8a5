// Mirrors in the real-time view: the mirror test, the reflection pass and the mirror surfaces.
#include "lib3d/frame/viewer/MirrorPasses.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/Clock.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshNode.h"
#include "quvavr/MirrorReflection.h"
#include "quvavr/NodeFields.h"

#include <ILightSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

constexpr std::string_view MirrorWord = "镜";

bool Reflects(const quvavr::SMaterial& material)
{
    return material.Reflection > 0.0f && !material.Hidden;
}

bool NamedAsMirror(const irr::scene::ISceneNode* node)
{
    const std::string name = LowerAscii(node->getName());
    for (const std::string_view word : {MirrorWord, std::string_view("jingzi"), std::string_view("mirror")}) {
        if (name.find(word) != std::string::npos)
            return true;
    }
    const std::string info = quvavr::GetNodeText(node, "Info");
    return GetRecordValue(protocol::keys::PartsTypeName, info).find(MirrorWord) != std::string::npos
           || GetRecordValue(protocol::keys::PartsName, info).find(MirrorWord) != std::string::npos;
}

// The active camera's view and projection on the driver (its pre-render and render steps).
void RenderActiveCamera(irr::scene::ISceneManager& scene)
{
    if (irr::scene::ICameraSceneNode* camera = scene.getActiveCamera()) {
        camera->updateAbsolutePosition();
        camera->render();
    }
}

// The sky as the frame shows it: everywhere but in the plan seen straight down. The overview
// through the plan camera looks over the house at the sky.
irr::scene::ISceneNode* ShownSky(const CSceneController& controller)
{
    irr::scene::ISceneNode* sky = controller.session.document.skyBox;
    const irr::scene::ICameraSceneNode* top = controller.session.document.topCamera;
    const bool plan = top && controller.Engine() && controller.Engine()->Scene().getActiveCamera() == top
                      && LooksStraightDown(*top);
    return sky && sky->isVisible() && !plan ? sky : nullptr;
}

// The scene's lights for the view the driver holds: drawn after a reflected view was set, they
// light the reflection from their reflected places.
void ReloadLights(irr::scene::ISceneManager& scene, irr::video::IVideoDriver& driver)
{
    driver.deleteAllDynamicLights();
    irr::core::array<irr::scene::ISceneNode*> lights;
    scene.getSceneNodesFromType(irr::scene::ESNT_LIGHT, lights);
    const irr::u32 room = driver.getMaximalDynamicLightAmount();
    irr::u32 added = 0;
    for (irr::u32 i = 0; i < lights.size() && added < room; ++i) {
        if (lights[i]->isTrulyVisible()) {
            lights[i]->render();
            ++added;
        }
    }
}

// The mirror surface: every shown buffer with its material as it stands now, whatever pass the
// scene manager is in. Type 12 draws blended by the diffuse alpha, which is the opacity.
void DrawMirrorSurface(irr::video::IVideoDriver& driver, irr::scene::ISceneNode& node)
{
    quvavr::MeshNode* mesh = quvavr::AsMeshNode(&node);
    if (!mesh || !mesh->getMesh()) {
        node.render();
        return;
    }
    driver.setTransform(irr::video::ETS_WORLD, node.getAbsoluteTransformation());
    const auto materials = mesh->Materials();
    const irr::u32 count =
        std::min<irr::u32>(mesh->getMesh()->getMeshBufferCount(), static_cast<irr::u32>(materials.size()));
    for (irr::u32 i = 0; i < count; ++i) {
        const quvavr::SMaterial& record = materials[i];
        if (record.Hidden)
            continue;
        irr::video::SMaterial material = quvavr::ToEngineMaterial(record, quvavr::GetNodeFlip(&node) != 0);
        if (record.MaterialType == quvavr::EMT_TRANSPARENT_ADD_COLOR)
            material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
        driver.setMaterial(material);
        driver.drawMeshBuffer(mesh->getMesh()->getMeshBuffer(i));
    }
}

// The mirror's surface over its reflection; its reflecting materials come back whole.
void DrawMirrorOverlay(CSceneController& controller, irr::scene::ISceneNode& mirror)
{
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    quvavr::EndMirrorReflection(driver);
    const auto materials = quvavr::NodeMaterials(&mirror);
    std::vector<quvavr::SMaterial> kept;
    for (quvavr::SMaterial& material : materials) {
        if (material.Reflection <= 0.0f)
            continue;
        kept.push_back(material);
        const auto opacity = static_cast<irr::u32>(std::clamp(std::floor(material.Reflection), 0.0f, 255.0f));
        material.DiffuseColor.setAlpha(opacity);
        if (material.MaterialType != quvavr::EMT_LIGHTMAP_ADD && material.MaterialType != quvavr::EMT_LIGHTMAP_M4)
            material.MaterialType = quvavr::EMT_TRANSPARENT_ADD_COLOR;
    }
    DrawMirrorSurface(driver, mirror);
    if (!Listed(controller.session.document.structureList, &mirror))
        mirror.OnAnimate(GetMilliseconds());
    // The whole record comes back, alpha included: glass keeps its opacity.
    auto next = kept.begin();
    for (quvavr::SMaterial& material : materials) {
        if (material.Reflection > 0.0f && next != kept.end())
            material = *next++;
    }
}

}  // namespace

bool HasReflectingMaterial(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return std::any_of(materials.begin(), materials.end(), Reflects);
}

bool IsMirrorNode(const CSceneController& controller, const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (!node || materials.empty() || !materials[0].BilinearFilter)
        return false;
    // Every answer below needs a reflecting slot: most nodes have none and end here, before the
    // name and Info texts are read (allocations every node of every frame paid for).
    if (!HasReflectingMaterial(node))
        return false;
    if (NamedAsMirror(node) && quvavr::GetNodeKind(node) != NodeKindCeilingModule)
        return true;
    if (Listed(controller.session.document.structureList, node)) {
        const irr::scene::ICameraSceneNode* active =
            controller.Engine() ? controller.Engine()->Scene().getActiveCamera() : nullptr;
        return Reflects(materials[0]) && !(controller.session.document.topCamera && active == controller.session.document.topCamera);
    }
    return controller.session.options.modelMirrorsEnabled != 0;
}

MirrorSet::MirrorSet(const CSceneController& controller)
{
    for (const irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        if (IsMirrorNode(controller, node))
            sorted_.push_back(node);
    }
    std::sort(sorted_.begin(), sorted_.end());
}

MirrorSet::MirrorSet(std::vector<const irr::scene::ISceneNode*> mirrors) : sorted_(std::move(mirrors))
{
    std::sort(sorted_.begin(), sorted_.end());
}

bool MirrorSet::contains(const irr::scene::ISceneNode* node) const
{
    return std::binary_search(sorted_.begin(), sorted_.end(), node);
}

float AnyMirrorNode(const CSceneController& controller)
{
    const bool any = std::any_of(controller.session.document.nodeList.begin(), controller.session.document.nodeList.end(),
                                 [&](const irr::scene::ISceneNode* node) { return IsMirrorNode(controller, node); });
    return any ? 1.0f : 0.0f;
}

NodeArray CollectNodesOverlappingList(const CSceneController& controller, const NodeArray& list)
{
    irr::core::aabbox3df united(-1, -1, -1, 1, 1, 1);
    for (const irr::scene::ISceneNode* node : list) {
        const irr::core::aabbox3df box = WorldBox(*node);
        united.addInternalPoint(box.MinEdge);
        united.addInternalPoint(box.MaxEdge);
    }
    NodeArray result = list;
    const std::unordered_set<const irr::scene::ISceneNode*> listed(list.begin(), list.end());
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        if (!listed.contains(node) && WorldBox(*node).intersectsWithBox(united))
            result.push_back(node);
    }
    return result;
}

void DrawReflectedScene(CSceneController& controller, irr::scene::ISceneNode* mirror, const NodeArray& list)
{
    quvavr::MeshNode* mesh = quvavr::AsMeshNode(mirror);
    if (!controller.Engine() || !mesh || !mesh->getMesh())
        return;
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    irr::scene::ISceneNode* selected = controller.session.selection.node;
    if (selected)
        quvavr::SetNodeSelected(selected, 0);
    const auto materials = mesh->Materials();
    const irr::u32 count =
        std::min<irr::u32>(mesh->getMesh()->getMeshBufferCount(), static_cast<irr::u32>(materials.size()));
    for (irr::u32 i = 0; i < count; ++i) {
        if (materials[i].Reflection <= 0.0f)
            continue;
        RenderActiveCamera(scene);
        // Drivers without reflections draw nothing here rather than the scene unreflected.
        if (!quvavr::BeginMirrorReflection(driver, mirror->getAbsoluteTransformation(), *mesh->getMesh()->getMeshBuffer(i)))
            continue;
        ReloadLights(scene, driver);
        // The sky first, behind all that the mirror shows: seen in the mirror, not through it.
        if (irr::scene::ISceneNode* sky = ShownSky(controller))
            sky->render();
        for (irr::scene::ISceneNode* node : list) {
            if (node != mirror && node->isVisible())
                node->render();
        }
    }
    quvavr::EndMirrorReflection(driver);
    ReloadLights(scene, driver);
    if (selected)
        quvavr::SetNodeSelected(selected, 1);
}

void RenderMirrorReflections(CSceneController& controller, const NodeArray& visible)
{
    if (controller.Engine())
        RenderMirrorReflections(controller, visible, MirrorSet(controller));
}

void RenderMirrorReflections(CSceneController& controller, const NodeArray& visible, const MirrorSet& mirrors)
{
    if (!controller.Engine() || mirrors.empty())
        return;
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    RenderActiveCamera(scene);
    ReloadLights(scene, driver);
    // The frame hides the sky while mirrors are drawn over it: it is drawn here, first.
    if (irr::scene::ISceneNode* sky = ShownSky(controller))
        sky->render();

    const NodeArray overlapping = CollectNodesOverlappingList(controller, visible);
    bool first = true;
    for (irr::scene::ISceneNode* node : visible) {
        if (!mirrors.contains(node))
            continue;
        const NodeArray& reflected = quvavr::GetNodeKind(node) == NodeKindFloor ? visible : overlapping;
        for (int pass = first ? 2 : 1; pass > 0; --pass)
            DrawReflectedScene(controller, node, reflected);
        first = false;
    }

    RenderActiveCamera(scene);
    for (irr::scene::ISceneNode* node : visible) {
        if (mirrors.contains(node))
            DrawMirrorOverlay(controller, *node);
    }
}

}  // namespace lib3d
