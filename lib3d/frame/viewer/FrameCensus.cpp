/*
 * Walks a frame's nodes once and gathers wall, floor and polygon counts plus lists of pictures,
 * mirrors and floor candidates, handing the nodes that are not pictures to the sight on the way.
 * One constructor walks the whole nodeList, where the sight is optional, and fetches memory ahead
 * in stages when the list is long. The other starts from the totals of a FrameLook and visits only
 * the nodes that look names. Both use the same picture test, so a node is either kept as a picture
 * or sorted, not both.
 */
#include "lib3d/frame/viewer/FrameCensus.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/FloorSearch.h"
#include "lib3d/frame/NodePrefetch.h"
#include "lib3d/frame/NodeSight.h"
#include "lib3d/frame/viewer/FrameNodes.h"
#include "lib3d/frame/viewer/MirrorPasses.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneManager.h>
#include <SAnimatedMesh.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <algorithm>
#include <span>
#include <typeinfo>
#include <utility>

namespace lib3d {

bool IsPictureObject(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    // Only the first material decides: a node without materials is no picture, and an alpha
    // channel material further on does not make it one.
    return !materials.empty() && materials[0].MaterialType == quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
}

namespace {

// Meshes and mesh buffers lie scattered like the nodes, each reached through the one before: the
// census fetches them in stages, each stage reading what the one before fetched.

// The plain mesh that holds a mesh's buffers: the mesh itself, or the first frame of an animated
// one (the loaders' kinds); null for other kinds.
const irr::scene::SMesh* PlainMesh(const irr::scene::IMesh* mesh, bool inner)
{
    if (!mesh)
        return nullptr;
    // The exact type is compared, so a class derived from SMesh gives null rather than being read
    // as a plain one; the cast below rests on this.
    if (typeid(*mesh) == typeid(irr::scene::SMesh))
        return static_cast<const irr::scene::SMesh*>(mesh);
    if (inner && typeid(*mesh) == typeid(irr::scene::SAnimatedMesh)) {
        const auto& frames = static_cast<const irr::scene::SAnimatedMesh*>(mesh)->Meshes;
        // Passing false allows one step down only: a first frame that is itself animated gives
        // null, and so does a null frame, through the check at the top.
        return frames.empty() ? nullptr : PlainMesh(frames[0], false);
    }
    return nullptr;
}

// Stage `stage` of the node's fetch, 1 the farthest ahead: its mesh and materials, the animated
// mesh's frames, the first frame, the buffers' list, the buffers.
void PrefetchStage(irr::scene::ISceneNode* node, int stage)
{
    // Stages 2 to 5 follow pointers that the earlier stages asked for, so they must run in rising
    // order for a node. A node without a mesh has nothing to fetch at any stage.
    quvavr::MeshNode* meshNode = quvavr::AsMeshNode(node);
    const irr::scene::IMesh* mesh = meshNode ? meshNode->getMesh() : nullptr;
    if (!mesh)
        return;
    const auto* animated = typeid(*mesh) == typeid(irr::scene::SAnimatedMesh)
                               ? static_cast<const irr::scene::SAnimatedMesh*>(mesh)
                               : nullptr;
    switch (stage) {
    case 1: {
        Prefetch(mesh, 128);
        const std::span<const quvavr::SMaterial> materials = std::as_const(*meshNode).Materials();
        // Capped at 256 bytes, so a node with many materials does not crowd out the nodes fetched
        // beside it.
        Prefetch(materials.data(), std::min<std::size_t>(materials.size_bytes(), 256));
        break;
    }
    case 2:
        if (animated && !animated->Meshes.empty())
            Prefetch(animated->Meshes.const_pointer(), 64);
        break;
    case 3:
        if (animated && !animated->Meshes.empty())
            Prefetch(animated->Meshes[0], 128);
        break;
    case 4:
        if (const irr::scene::SMesh* plain = PlainMesh(mesh, true))
            Prefetch(plain->MeshBuffers.const_pointer(), plain->MeshBuffers.size() * sizeof(void*));
        break;
    default:
        if (const irr::scene::SMesh* plain = PlainMesh(mesh, true)) {
            for (irr::u32 b = 0; b < plain->MeshBuffers.size(); ++b)
                Prefetch(plain->MeshBuffers[b], sizeof(irr::scene::SMeshBuffer));
        }
        break;
    }
}

}  // namespace

FrameCensus::FrameCensus(const CSceneController& controller, bool countPolygons, bool findMirrors,
                         SortingSight* sight)
{
    const irr::scene::IMeshManipulator* manipulator =
        controller.Engine() ? controller.Engine()->Scene().getMeshManipulator() : nullptr;
    const NodeArray& nodes = controller.session.document.nodeList;
    const bool fetchAhead = nodes.size() >= FetchAheadFrom;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (fetchAhead) {
            if (i + NodeFetchAhead < nodes.size())
                PrefetchNode(nodes[i + NodeFetchAhead]);
            for (int stage = 1; stage <= 5; ++stage) {
                // Each stage trails the one before by two nodes: stage 1 looks NodeFetchAhead - 2
                // ahead and stage 5 NodeFetchAhead - 10, so a node passes through all five on its
                // way to being read. NodeFetchAhead must be at least 10, or this unsigned
                // subtraction wraps.
                const std::size_t ahead = NodeFetchAhead - 2 * static_cast<std::size_t>(stage);
                if (i + ahead < nodes.size())
                    PrefetchStage(nodes[i + ahead], stage);
            }
        }
        irr::scene::ISceneNode* const node = nodes[i];
        const int kind = quvavr::GetNodeKind(node);
        walls += kind == NodeKindWall ? 1 : 0;
        floors += kind == NodeKindFloor ? 1 : 0;
        // The two floor lists grow together: box k belongs to candidate k.
        if (FloorSearch::IsCandidate(controller.session, node, kind)) {
            floorCandidates.push_back(node);
            floorBoxes.push_back(FloorSearch::SearchBox(*node));
        }
        const bool picture = IsPictureObject(node);
        if (picture)
            pictures.push_back(node);
        if (findMirrors && IsMirrorNode(controller, node))
            mirrors.push_back(node);
        // Tested before adding, so the sum may pass the limit by one mesh: at 1000000 a mesh of
        // 500 still counts, giving 1000500, and the later ones are skipped. Without an engine
        // there is no manipulator and the sum stays 0.
        if (countPolygons && manipulator && polygons <= RayGridPolygonCount) {
            if (irr::scene::IMesh* mesh = NodeMesh(node))
                polygons += static_cast<irr::u32>(manipulator->getPolyCount(mesh));
        }
        if (sight && !picture)
            sight->Sort(node);
    }
    looked = nodes.size();
}

// The look's totals already cover the indexed nodes, in view or not, so only the others add to
// them: 40 walls in the look and 2 among the others give 42. The polygon sum does not stop at
// RayGridPolygonCount here.
FrameCensus::FrameCensus(const CSceneController& controller, const FrameLook& look, bool countPolygons,
                         bool findMirrors, SortingSight& sight)
    : walls(look.walls), floors(look.floors), polygons(countPolygons ? look.polygons : 0)
{
    const irr::scene::IMeshManipulator* manipulator =
        controller.Engine() ? controller.Engine()->Scene().getMeshManipulator() : nullptr;
    const auto take = [&](irr::scene::ISceneNode* node, bool counted) {
        const bool picture = IsPictureObject(node);
        if (picture)
            pictures.push_back(node);
        if (findMirrors && IsMirrorNode(controller, node))
            mirrors.push_back(node);
        if (counted) {
            const int kind = quvavr::GetNodeKind(node);
            walls += kind == NodeKindWall ? 1 : 0;
            floors += kind == NodeKindFloor ? 1 : 0;
            if (countPolygons && manipulator) {
                if (irr::scene::IMesh* mesh = NodeMesh(node))
                    polygons += static_cast<irr::u32>(manipulator->getPolyCount(mesh));
            }
        }
        if (!picture)
            sight.Sort(node);
    };
    // The index's nodes are counted already, those in view with the rest.
    for (irr::scene::ISceneNode* node : look.inView)
        take(node, false);
    // Pictures and mirrors thus come in the look's order, those in view before the others.
    for (irr::scene::ISceneNode* node : look.others)
        take(node, true);
    looked = look.inView.size() + look.others.size();
}

}  // namespace lib3d
