// Sweeps and frames: a section outline swept along a path into a mesh that a node shows.
// A rebuilt mesh replaces the node's mesh at once; the old one goes with its last holder.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "platform/fs/Files.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The frame's section across its path, lying on the path's outer side.
bool FillFrame(CLoftObject& loft, std::string_view sectionFile, std::span<const vector3df> path, float sectionWidth,
               float sectionHeight, bool closed)
{
    // A missing section file ends the work before `loft` is touched, and the callers then make or
    // change no node.
    if (!platform::fs::Exists(sectionFile))
        return false;
    loft.PathPoints.Points.assign(path.begin(), path.end());
    loft.PathPoints.Closed = closed ? 1 : 0;
    loft.SectWidth = sectionWidth;
    loft.SectHeight = sectionHeight;
    // Frames fix these side settings, whereas `BuildLoftPartNode` takes `Xside` from its caller
    // and sets `Yside` to 1.
    loft.Xside = 1;
    loft.Yside = 0;
    loft.Offset = 0.0f;
    return loft.LoadSectionFile(sectionFile);
}

// A frame's materials are lit by its colours, not only by its lights.
void ColourFrame(irr::scene::ISceneNode* node)
{
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        material.EmissiveColor = irr::video::SColor(0xff505050);
        material.SpecularColor = irr::video::SColor(0xff808080);
        material.AmbientColor = irr::video::SColor(0xff808080);
    }
}

void TakeMaterials(irr::scene::ISceneNode* node, const LoftMesh& built)
{
    const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    // The shorter list sets the count: with three node materials and two built ones, the third
    // keeps what it had, and neither list is overrun.
    std::copy_n(built.materials.begin(), std::min(materials.size(), built.materials.size()), materials.begin());
}

}  // namespace

void CabinetRealiser::ReplaceSweepMesh(irr::scene::ISceneNode* node, irr::scene::IMesh* mesh)
{
    quvavr::MeshNode* meshNode = quvavr::AsMeshNode(node);
    // A node that is not a mesh node is left alone.
    if (!meshNode)
        return;
    const irr::scene::IMesh* old = meshNode->getMesh();
    // Cache entries without a name that hold this node's old mesh are dropped; named entries stay,
    // even for the same mesh. The old pointer has to be read before the new mesh is set, since the
    // entries are found by it.
    std::erase_if(host_.Document().meshCache,
                  [old](const MeshCacheEntry& entry) { return entry.name.empty() && entry.mesh.get() == old; });
    meshNode->setMesh(mesh);
}

irr::scene::ISceneNode* CabinetRealiser::BuildLoftFrameNode(std::string_view sectionFile,
                                                            std::span<const vector3df> path, float sectionWidth,
                                                            float sectionHeight, const vector3df& position, bool closed)
{
    CLoftObject loft;
    // The section is loaded before any node is added, so a failure leaves the scene without an
    // empty node.
    if (!FillFrame(loft, sectionFile, path, sectionWidth, sectionHeight, closed))
        return nullptr;
    const LoftMesh built = loft.BuildMesh();
    quvavr::MeshNode* node = quvavr::AddMeshNode(host_.MakeBuild().scene, built.mesh->getMesh(0), nullptr, -1, position);
    if (!node)
        return nullptr;
    TakeMaterials(node, built);
    // The colours go on after the built materials are copied, which would otherwise overwrite
    // them.
    ColourFrame(node);
    quvavr::SetNodeKind(node, NodeKindCabinetSweep);
    return node;
}

irr::scene::ISceneNode* CabinetRealiser::BuildWineRackLoftFrameNode(std::string_view sectionFile, float width,
                                                                    float depth, float height, float sectionWidth,
                                                                    const vector3df& position)
{
    // The path runs up the left side, across the top and down the right, centred on x with its
    // foot at y 0. Width 600 and height 800 give (-300, 0), (-300, 800), (300, 800), (300, 0);
    // closing it adds the bottom edge. The rack's depth serves as the section's height.
    const vector3df rectangle[] = {{-width / 2, 0, 0}, {-width / 2, height, 0}, {width / 2, height, 0}, {width / 2, 0, 0}};
    return BuildLoftFrameNode(sectionFile, rectangle, sectionWidth, depth, position, true);
}

bool CabinetRealiser::RebuildLoftFrameNode(irr::scene::ISceneNode* node, std::string_view sectionFile,
                                           std::span<const vector3df> path, float sectionWidth, float sectionHeight,
                                           bool closed)
{
    CLoftObject loft;
    // On failure the node keeps its present mesh and materials, since nothing has been replaced
    // yet.
    if (!FillFrame(loft, sectionFile, path, sectionWidth, sectionHeight, closed))
        return false;
    const LoftMesh built = loft.BuildMesh();
    ReplaceSweepMesh(node, built.mesh->getMesh(0));
    // Materials are copied after the mesh is replaced, so that they go to the node's materials as
    // they stand with the new mesh.
    TakeMaterials(node, built);
    ColourFrame(node);
    return true;
}

bool CabinetRealiser::BuildLoftPartNode(irr::scene::ISceneNode* node, std::string_view sectionFile,
                                        std::span<const vector3df> path, float sectionWidth, float sectionHeight,
                                        int side, bool closed)
{
    std::string section(sectionFile);
    // A section path that does not exist is replaced by the same file name in the module's `sects`
    // folder. That second path is not tested here; a failed load reports it.
    if (!platform::fs::Exists(section))
        section = host_.MakeBuild().moduleFolder + "\\sects\\" + GetFileNamePart(sectionFile);
    CLoftObject loft;
    loft.PathPoints.Points.assign(path.begin(), path.end());
    loft.PathPoints.Closed = closed ? 1 : 0;
    loft.SectWidth = sectionWidth;
    loft.SectHeight = sectionHeight;
    loft.Xside = side;
    loft.Yside = 1;
    loft.Offset = 0.0f;
    if (!loft.LoadSectionFile(section))
        return false;
    const LoftMesh built = loft.BuildMesh();
    ReplaceSweepMesh(node, built.mesh->getMesh(0));
    TakeMaterials(node, built);
    // The sweep's settings are stored on the node together with the section path actually loaded,
    // which may be the one in the module folder rather than the one passed in.
    quvavr::SetNodeText(node, "ObjData", loft.ToText() + "&SectFile=" + section);
    return true;
}

// The caller supplies a sweep with its path and sizes already set; only the section is loaded
// here.
bool CabinetRealiser::RebuildLoftObject(irr::scene::ISceneNode* node, CLoftObject& loft, std::string_view sectionFile)
{
    if (!loft.LoadSectionFile(sectionFile))
        return false;
    // The material summary has to be taken while the node still shows its old mesh, because it is
    // what the new mesh is textured from.
    const std::string kept = NodeMaterialSummary(node);
    const LoftMesh built = loft.BuildMesh();
    ReplaceSweepMesh(node, built.mesh->getMesh(0));
    SceneBuild build = host_.MakeBuild();
    // The node's earlier materials are put back from the summary, where the other rebuilds copy
    // those that come with the built mesh.
    LoadMeshTextures(node, kept, SceneMaterialServices(*build.scene.getVideoDriver(), build.document));
    quvavr::SetNodeText(node, "ObjData", loft.ToText() + "&SectFile=" + std::string(sectionFile));
    return true;
}

}  // namespace lib3d
