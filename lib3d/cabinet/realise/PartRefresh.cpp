// Part nodes brought up to date with the model: placed, turned, sized, outlines and profiles
// rebuilt, sweeps and frames rebuilt when their path changed, model files swapped, and nodes
// hidden while their part has no size.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/compose/ComposeTrimPaths.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/ShapeNodes.h"
#include "lib3d/mesh/Prefetch.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/NodeGroups.h"
#include "platform/fs/PathText.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <matrix4.h>

#include <algorithm>
#include <cstddef>

namespace lib3d {
namespace {

using irr::core::vector3df;

// A bar's section handed to its shape: the outline, the repeats (not for a dbar) and the
// offset. Nothing when the section cannot be loaded.
template <class Bar>
void TakeBarSection(Bar& bar, quvavr::ShapeRecord& shape, bool withCount)
{
    std::vector<Vec3d> section;
    if (!bar.LoadSection(section))
        return;
    shape.outline = ScenePoints(section);
    if constexpr (requires { bar.shapecount; }) {
        if (withCount)
            shape.profileCount = bar.shapecount;
    }
    shape.offset = static_cast<float>(protocol::MmToScene(bar.Offset));
}

// The first node group up the part's groups: a nested group's parts are in its cabinet's.
CNodeGroup* OwningNodeGroup(const CCabinetPart& part)
{
    for (const CGuiGroup* group = part.parent; group; group = group->parent) {
        if (group->nodeGroup)
            return group->nodeGroup;
    }
    return nullptr;
}

vector3df RotationVector(const CCabinetPart& level)
{
    return {static_cast<float>(level.RotationX), static_cast<float>(level.placement.RotationZ),
            static_cast<float>(level.RotationY)};
}

}  // namespace

CabinetRealiser::ModelRefresh CabinetRealiser::SwapModelNode(CCabinetPart& part, const vector3df& position, const vector3df& rotation)
{
    const auto& model = static_cast<const CModelPart&>(part);  // the caller checked the class
    SceneBuild build = host_.MakeBuild();
    irr::scene::ISceneNode* old = part.sceneNode;
    const std::string file = ResolveModelFile(UnderProgramFolder(build.moduleFolder, model.modelfile));
    if (file.empty())
        return ModelRefresh::Stop;
    const ObjectPlacement& p = part.placement;
    const vector3df size(static_cast<float>(protocol::MmToScene(p.SizeX)), static_cast<float>(protocol::MmToScene(p.SizeZ)),
                         static_cast<float>(protocol::MmToScene(p.SizeY)));
    // Names compare without case; the file is loaded as found.
    if (platform::fs::EqualsNoCase(old->getName(), file)) {
        build.services.SetNodeSize(*old, size);
        old->setRotation(rotation);
        old->setPosition(position);
        quvavr::SetNodeFlip(old, model.Flip);
        return ModelRefresh::Placed;
    }
    irr::scene::ISceneNode* node = AddPartModelNode(build, file, size, position, rotation);
    if (!node)
        return ModelRefresh::Kept;
    part.sceneNode = node;
    ApplyModelPartMaterial(part, part.material, true);
    // The new node takes the old one's place in the node group.
    int slot = 0;
    const int index = FindNodeGroupSlot(build.document.nodeGroupList, old, slot);
    if (index >= 0)
        build.document.nodeGroupList[static_cast<std::size_t>(index)]->nodes.Set(static_cast<std::size_t>(slot), node);
    else if (CNodeGroup* group = OwningNodeGroup(part))
        group->nodes.push_back(node);
    host_.UnregisterNode(old);
    quvavr::SetNodeFlip(node, model.Flip);
    return ModelRefresh::Placed;
}

void CabinetRealiser::Refresh(CCabinetPart& part, bool withPivot, bool dragging)
{
    const CGuiGroup* group = part.parent;
    const CGuiGroup* composition = group ? group->parent : nullptr;
    irr::scene::ISceneNode* node = part.sceneNode;
    if (!group || !composition || !node)
        return;
    ClampPlacementChain(part);
    const std::string& kind = part.placement.ClassName;
    const bool isModel = kind == "model";

    irr::core::matrix4 own = PartLevelTransform(part);
    const Vec3d pivot = part.GetPivotOffset();
    if (isModel && withPivot) {
        const ObjectPlacement& p = part.placement;
        own.setTranslation(PlanToScene(p.PositionX + pivot.x, p.PositionY + pivot.y, p.PositionZ + pivot.z));
    }
    const irr::core::matrix4 chain = PartLevelTransform(*composition) * PartLevelTransform(*group) * own;
    vector3df position = isModel ? vector3df() : PlanToScene(pivot.x, pivot.y, pivot.z);
    chain.transformVect(position);

    vector3df rotation = RotationVector(part) + RotationVector(*group) + RotationVector(*composition);
    if (isModel && IsTurnedHandle(part, group->GoodsType)) {
        // A long handle of a hinged door stays turned about the door's own depth axis, as it was
        // made: a refresh of the door would otherwise lay it across the leaf.
        // The chain's turn is the parts' own: the pivot moves only its translation.
        irr::core::matrix4 upright;
        upright.setRotationDegrees({0.0f, 0.0f, 90.0f});
        rotation = (chain * upright).getRotationDegrees();
    } else if (part.placement.RotationZ != 0.0 && (group->RotationX != 0.0 || group->RotationY != 0.0)) {
        rotation = chain.getRotationDegrees();
    }

    // While dragging, a size of 0 or less is drawn as 1 mm.
    const auto drawn = [dragging](double size) { return dragging && size <= 0.0 ? 1.0 : size; };
    const ObjectPlacement& p = part.placement;
    const float w = static_cast<float>(protocol::MmToScene(drawn(p.SizeX)));
    const float d = static_cast<float>(protocol::MmToScene(drawn(p.SizeY)));
    const float h = static_cast<float>(protocol::MmToScene(drawn(p.SizeZ)));

    if (kind == "panel") {
        (void)SetShapeVector(node, {w, d, h});
    } else if (kind == "hbar" || kind == "vbar" || kind == "dbar") {
        (void)ReshapeNode(node, [&](quvavr::ShapeRecord& shape) {
            if (auto* hbar = dynamic_cast<CHbarPart*>(&part)) {
                shape.vector = {-w, 0, 0};
                TakeBarSection(*hbar, shape, true);
            } else if (auto* vbar = dynamic_cast<CVbarPart*>(&part)) {
                shape.vector = {0, h, 0};
                TakeBarSection(*vbar, shape, true);
            } else if (auto* dbar = dynamic_cast<CDbarPart*>(&part)) {
                shape.vector = {0, 0, d};
                TakeBarSection(*dbar, shape, false);
            }
        });
    } else if (kind == "arcpanel" || kind == "carcpanel" || kind == "larcpanel" || kind == "cornerpanel") {
        (void)ReshapeNode(node, [&](quvavr::ShapeRecord& shape) {
            shape.vector = {0, h, 0};
            shape.outline = ScenePoints(ShapedOutline(part));
        });
    } else if (kind == "loft") {
        if (auto* loft = dynamic_cast<CLoftPart*>(&part); loft && ComposeTrimPathChanged(*loft)) {
            std::vector<Vec3d> path;
            (void)BuildComposeTrimPath(*loft, path);
            loft->sectwidth = drawn(p.SizeY);
            loft->sectheight = drawn(p.SizeZ);
            (void)BuildLoftPartNode(node, UnderProgramFolder(host_.MakeBuild().moduleFolder, loft->sectfile),
                                    ScenePoints(path), d, h, loft->Side, loft->PathType == 3);
            ApplyPartMaterial(node, part.material, false, -1);
        }
    } else if (kind == "loftframe") {
        if (auto* frame = dynamic_cast<CLoftFramePart*>(&part); frame && frame->BuildStateChanged()) {
            std::vector<Vec3d> points;
            (void)frame->BuildPath(points);
            (void)RebuildLoftFrameNode(node, UnderProgramFolder(host_.MakeBuild().moduleFolder, frame->sectfile),
                                       FramePlanePoints(points), static_cast<float>(protocol::MmToScene(frame->sw)), d,
                                       frame->ClosePath);
            const bool newlyClosed = frame->ClosePath && !frame->buildState.ClosePath;
            frame->SaveBuildState();
            ApplyPartMaterial(node, part.material, !newlyClosed, -1);
        }
    }
    bool place = true;
    if (isModel && dynamic_cast<CModelPart*>(&part)) {
        if (dragging) {
            host_.MakeBuild().services.SetNodeSize(*node, {w, h, d});
            quvavr::SetNodeFlip(node, static_cast<CModelPart&>(part).Flip);
        } else {
            const ModelRefresh done = SwapModelNode(part, position, rotation);
            if (done == ModelRefresh::Stop)
                return;  // the new file is nowhere: nothing changes
            place = done == ModelRefresh::Placed;
        }
        node = part.sceneNode;
    }
    if (place) {
        if (!dragging)
            node->setRotation(rotation);
        node->setPosition(position);
    }
    node->updateAbsolutePosition();

    if (p.SizeX <= 0.0 || p.SizeY <= 0.0 || p.SizeZ <= 0.0) {
        part.visible = 0;
        host_.SetNodeHidden(node, true);
    } else if (part.visible == 0) {
        part.visible = 1;
        host_.SetNodeHidden(node, false);
    }
}

void CabinetRealiser::RefreshPartNode(CCabinetPart& part, bool withPivot)
{
    Refresh(part, withPivot, false);
}

void CabinetRealiser::UpdatePartNodeTransform(CCabinetPart& part, bool withPivot)
{
    Refresh(part, withPivot, true);
}

void CabinetRealiser::RefreshGroupNodes(CGuiGroup& group)
{
    // At a few hundred cabinets the parts and their nodes are out of the cache, and each part
    // would wait for one miss after another down its chain (part, node, mesh). The parts ahead
    // are fetched link by link while this one is refreshed.
    const std::size_t count = group.ChildCount();
    const auto fetch = [&](std::size_t i) {
        if (i + 3 < count)
            Prefetch(group.Child(i + 3), sizeof(CCabinetPart));
        if (i + 2 < count && group.Child(i + 2)->sceneNode)
            Prefetch(group.Child(i + 2)->sceneNode, sizeof(quvavr::MeshNode));
        if (i + 1 < count && group.Child(i + 1)->sceneNode)
            FetchShapeMesh(group.Child(i + 1)->sceneNode);
    };
    for (std::size_t i = 0; i < std::min<std::size_t>(3, count); ++i)
        Prefetch(group.Child(i), sizeof(CCabinetPart));
    for (std::size_t i = 0; i < count; ++i) {
        fetch(i);
        CCabinetPart* child = group.Child(i);
        if (CGuiGroup* nested = AsGroup(child))
            RefreshGroupNodes(*nested);
        else if (child->sceneNode)
            RefreshPartNode(*child, true);
    }
}

void CabinetRealiser::UpdateGroupNodeTransforms(CGuiGroup& group)
{
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        CCabinetPart* child = group.Child(i);
        if (CGuiGroup* nested = AsGroup(child))
            UpdateGroupNodeTransforms(*nested);
        else if (child->sceneNode)
            UpdatePartNodeTransform(*child, true);
    }
}

}  // namespace lib3d
