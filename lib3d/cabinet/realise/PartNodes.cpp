// The node of one cabinet part, by its class name: boxes for boards, extrusions for bars and
// shaped boards, model nodes, sweeps and frames.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/compose/ComposeTrimPaths.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/ShapeNodes.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "platform/fs/HostPaths.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

namespace lib3d {
namespace {

using irr::core::vector3df;

// A bar's section through the scene axes; `fallback` when it cannot be loaded.
template <class Bar>
std::vector<vector3df> BarOutline(Bar& bar, std::vector<vector3df> fallback)
{
    // A section file that loads decides the bar's shape; the fallback is used only when loading
    // fails, and anything read until then is dropped.
    std::vector<Vec3d> section;
    return bar.LoadSection(section) ? ScenePoints(section) : fallback;
}

}  // namespace

// Returns null when the part is no CModelPart, its file cannot be found or the node cannot be
// made. Inside a rack the method is quieter and plainer: no notice for a missing file, no turned
// handle and no flip.
irr::scene::ISceneNode* CabinetRealiser::BuildModelNode(SceneBuild& build, CCabinetPart& part, bool inRack)
{
    auto* modelPart = dynamic_cast<CModelPart*>(&part);
    if (!modelPart)
        return nullptr;
    CModelPart& model = *modelPart;
    const std::string file = ResolveModelFile(UnderProgramFolder(build.moduleFolder, model.modelfile));
    if (file.empty()) {
        if (!inRack)
            host_.Tell({platform::fs::DisplayPath(UnderProgramFolder(build.moduleFolder, model.modelfile))
                            + "文件未找到.",
                        "提示"});
        return nullptr;
    }
    const ObjectPlacement& p = part.placement;
    // Plan height goes into the scene's y and plan depth into its z, the same exchange of axes as
    // for points.
    const vector3df size(static_cast<float>(protocol::MmToScene(p.SizeX)), static_cast<float>(protocol::MmToScene(p.SizeZ)),
                         static_cast<float>(protocol::MmToScene(p.SizeY)));
    vector3df rotation(0.0f, static_cast<float>(p.RotationZ), 0.0f);
    // A long handle of a hinged door lies turned about the depth axis.
    if (!inRack && part.parent && IsTurnedHandle(part, part.parent->GoodsType))
        rotation.Z = 90.0f;
    irr::scene::ISceneNode* node = AddPartModelNode(build, file, size, ProvisionalPosition(part), rotation);
    if (!node)
        return nullptr;
    // A non-zero ModelData asks for the model's own size instead of the part's. The scale must go
    // back to 1 before measuring, or the size just fitted would be measured. Clearing the flag
    // makes this happen once: the next build fits the model to the sizes stored here.
    if (model.ModelData != 0) {
        node->setScale({1.0f, 1.0f, 1.0f});
        const vector3df own = GetNodeSize(*node);
        part.placement.SizeX = own.X;
        part.placement.SizeY = own.Y;
        part.placement.SizeZ = own.Z;
        model.ModelData = 0;
    }
    // Only the value 1 flips; a rack's model is left as built.
    if (!inRack && model.Flip == 1)
        quvavr::SetNodeFlip(node, 1);
    return node;
}

// Sweeps a section along the path made for the trim. The position is not set here: BuildNode
// places the node afterwards, since a rack and a cabinet place it differently.
irr::scene::ISceneNode* CabinetRealiser::BuildLoftNode(SceneBuild& build, CCabinetPart& part)
{
    auto* loftPart = dynamic_cast<CLoftPart*>(&part);
    if (!loftPart)
        return nullptr;
    CLoftPart& loft = *loftPart;
    std::vector<Vec3d> path;
    (void)BuildComposeTrimPath(loft, path);
    // The section's width and height follow the part's depth and height, so a resized part carries
    // matching values before its node is built.
    loft.sectwidth = part.placement.SizeY;
    loft.sectheight = part.placement.SizeZ;
    irr::scene::ISceneNode* node = BuildCeilingCornice(
        build, ScenePoints(path), 0.0f, static_cast<float>(protocol::MmToScene(part.placement.SizeY)),
        static_cast<float>(protocol::MmToScene(part.placement.SizeZ)),
        UnderProgramFolder(build.moduleFolder, loft.sectfile), loft.PathType == 3, loft.Side, false);
    if (!node)
        return nullptr;
    if (auto materials = quvavr::NodeMaterials(node); !materials.empty())
        materials[0].SpecularColor = irr::video::SColor(0xff2d2d2d);
    return node;
}

// In a rack the frame is made straight from the part's three sizes; elsewhere it follows the path
// the frame builds for itself. Null when the part is not a CLoftFramePart.
irr::scene::ISceneNode* CabinetRealiser::BuildFrameNode(CCabinetPart& part, bool inRack, const vector3df& position)
{
    auto* framePart = dynamic_cast<CLoftFramePart*>(&part);
    if (!framePart)
        return nullptr;
    CLoftFramePart& frame = *framePart;
    const std::string section = UnderProgramFolder(host_.MakeBuild().moduleFolder, frame.sectfile);
    const ObjectPlacement& p = part.placement;
    if (inRack)
        return BuildWineRackLoftFrameNode(section, static_cast<float>(protocol::MmToScene(p.SizeX)),
                                          static_cast<float>(protocol::MmToScene(p.SizeY)),
                                          static_cast<float>(protocol::MmToScene(p.SizeZ)),
                                          static_cast<float>(protocol::MmToScene(frame.sw)), position);
    std::vector<Vec3d> points;
    (void)frame.BuildPath(points);
    // The path is flat, in the frame's own plane, so the depth comes separately from SizeY and the
    // place from the position.
    irr::scene::ISceneNode* node =
        BuildLoftFrameNode(section, FramePlanePoints(points), static_cast<float>(protocol::MmToScene(frame.sw)),
                           static_cast<float>(protocol::MmToScene(p.SizeY)), position, frame.ClosePath);
    // Remembers whether this node was built closed, so the state kept with the frame agrees with
    // the node that now exists.
    frame.buildState.ClosePath = frame.ClosePath;
    return node;
}

// Chooses the builder by class name and returns null for a name it does not know. Boards, bars and
// sweeps run on to the end to get their node kind; models and frames return early and get none
// here. The rack offset matters for sweeps only.
irr::scene::ISceneNode* CabinetRealiser::BuildNode(SceneBuild& build, CCabinetPart& part, bool inRack,
                                                   const vector3df& rackOffset)
{
    const ObjectPlacement& p = part.placement;
    // Sizes in scene units, taken before any builder runs.
    const float w = static_cast<float>(protocol::MmToScene(p.SizeX));
    const float d = static_cast<float>(protocol::MmToScene(p.SizeY));
    const float h = static_cast<float>(protocol::MmToScene(p.SizeZ));
    const vector3df position = ProvisionalPosition(part);
    irr::scene::ISceneManager& scene = build.scene;
    const std::string& kind = p.ClassName;
    irr::scene::ISceneNode* node = nullptr;
    int nodeKind = NodeKindCabinetBoard;

    if (kind == "panel") {
        // A panel is the one class here whose node gets the part's full turn; bars and shaped
        // boards are created with no turn.
        node = AddBoxNode(scene, {w, d, h}, position, EngineRotation(part));
    } else if (kind == "vbar" || kind == "hbar" || kind == "dbar") {
        nodeKind = NodeKindCabinetBar;
        double offset = 0.0;
        if (auto* bar = dynamic_cast<CVbarPart*>(&part)) {
            // Without a section the bar is a rectangle centred on the origin, from -w/2 to w/2 and
            // -d/2 to d/2, drawn upward by h.
            const auto outline = BarOutline(*bar, {{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {-w / 2, 0, d / 2}});
            node = AddExtrusionNode(scene, outline, {0, h, 0}, position, {}, bar->shapecount, bar->countdir);
            offset = bar->Offset;
        } else if (auto* hbar = dynamic_cast<CHbarPart*>(&part)) {
            // Here the profile stands upright, from 0 to h and centred across the depth, and is
            // drawn along negative x by the width.
            const auto outline = BarOutline(*hbar, {{0, 0, d / 2}, {0, 0, -d / 2}, {0, h, -d / 2}, {0, h, d / 2}});
            node = AddExtrusionNode(scene, outline, {-w, 0, 0}, position, {}, hbar->shapecount, hbar->countdir);
            offset = hbar->Offset;
        } else if (auto* dbar = dynamic_cast<CDbarPart*>(&part)) {
            // This bar has no substitute shape: if its section does not load, the outline handed
            // over is empty.
            node = AddExtrusionNode(scene, BarOutline(*dbar, {}), {0, 0, d}, position, {}, 1, 0);
            offset = dbar->Offset;
        }
        // A rack's bars get their offset from the first refresh.
        if (node && offset != 0.0 && !inRack)
            (void)SetProfileOffset(node, static_cast<float>(protocol::MmToScene(offset)));
    } else if (kind == "arcpanel" || kind == "carcpanel" || kind == "larcpanel" || kind == "cornerpanel") {
        // The outline is built from the part's present sizes and drawn upward by h; its points are
        // in millimetres until ScenePoints converts them.
        const std::vector<Vec3d> outline = ShapedOutline(part);
        node = AddExtrusionNode(scene, ScenePoints(outline), {0, h, 0}, position, {}, 1, 0);
    } else if (kind == "model") {
        return BuildModelNode(build, part, inRack);
    } else if (kind == "loft") {
        node = BuildLoftNode(build, part);
        nodeKind = NodeKindCabinetSweep;
        if (node) {
            // In a rack the part's own position is taken as relative and the rack's offset is
            // added in scene units; elsewhere the position already went through the chain of
            // parents.
            const vector3df place = inRack ? PlanToScene(p.PositionX, p.PositionY, p.PositionZ) + rackOffset : position;
            node->setPosition(place);
        }
    } else if (kind == "loftframe") {
        return BuildFrameNode(part, inRack, position);
    }
    if (node)
        quvavr::SetNodeKind(node, nodeKind);
    return node;
}

// Ties a finished node to its part in a fixed order: name and list, link, material, then the
// extras that need a complete node. The node must not be null.
void CabinetRealiser::AdoptNode(SceneBuild& build, CCabinetPart& part, irr::scene::ISceneNode* node, bool inRack)
{
    const bool model = part.placement.ClassName == "model";
    if (!model) {
        node->setName(part.placement.ObjectName.c_str());
        // A sweep's builder lists it itself.
        if (part.placement.ClassName != "loft")
            build.AddToNodeList(node);
    }
    // Has to come before painting, since ApplyModelPartMaterial reads this link and does nothing
    // without it.
    part.sceneNode = node;
    if (!model) {
        // Stored material text is used when there is any; otherwise the part's single material
        // goes onto every slot the rules allow.
        ApplyPartMaterial(node, part.material, true, -1);
    } else if (!inRack) {
        // A model outside a rack goes through its own method, which spares its glass and overlays.
        ApplyModelPartMaterial(part, part.material, true);
    } else if (!part.material.matdata.empty()) {
        // A rack's model with stored text gets its textures from it. Without text, it takes the
        // part's material only if its name holds "板" or "柱"; other rack models keep the look they
        // were built with.
        LoadMeshTextures(node, part.material.matdata, SceneMaterialServices(*build.scene.getVideoDriver(), build.document));
    } else if (Contains(part.placement.ObjectName, "板") || Contains(part.placement.ObjectName, "柱")) {
        ApplyModelPartMaterial(part, part.material, true);
    }
    // Saved once the node exists, so the frame's record describes what was really built.
    if (auto* frame = dynamic_cast<CLoftFramePart*>(&part))
        frame->SaveBuildState();
    if (build.document.wireState >= 1)
        AddNodeOutline(build, node);
}

// Entry point for one part outside a rack. The clamping must precede BuildNode, which reads sizes
// and world positions. If no node results, the part stays adopted and clamped, but nothing is
// named, listed or painted.
irr::scene::ISceneNode* CabinetRealiser::CreatePartNode(CCabinetPart& part, bool addToGroup)
{
    Adopt(part);
    ClampPlacementChain(part);
    SceneBuild build = host_.MakeBuild();
    irr::scene::ISceneNode* node = BuildNode(build, part, false, {});
    if (!node)
        return nullptr;
    AdoptNode(build, part, node, false);
    // A parent without a node group is no error: the node is returned all the same and simply
    // joins no group.
    if (addToGroup && part.parent && part.parent->nodeGroup)
        part.parent->nodeGroup->nodes.push_back(node);
    return node;
}

}  // namespace lib3d
