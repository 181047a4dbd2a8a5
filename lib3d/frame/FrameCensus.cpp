/*
 * Walks the document's node list once and gathers what it finds: wall and floor counts, floor
 * candidates, pictures and, on request, mirrors and a polygon count. The tests are independent, so
 * one node can land in several lists.
 */
#include "lib3d/frame/FrameCensus.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/FloorSearch.h"
#include "lib3d/frame/viewer/MirrorPasses.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneManager.h>

namespace lib3d {

// Only the first material decides; a node without materials is no picture.
bool IsPictureObject(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return !materials.empty() && materials[0].MaterialType == quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
}

FrameCensus::FrameCensus(const CSceneController& controller, bool countPolygons, bool findMirrors)
{
    const irr::scene::IMeshManipulator* manipulator =
        controller.Engine() ? controller.Engine()->Scene().getMeshManipulator() : nullptr;
    for (irr::scene::ISceneNode* node : controller.document.nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        walls += kind == NodeKindWall ? 1 : 0;
        floors += kind == NodeKindFloor ? 1 : 0;
        if (FloorSearch::IsCandidate(controller, node, kind))
            floorCandidates.push_back(node);
        if (IsPictureObject(node))
            pictures.push_back(node);
        if (findMirrors && IsMirrorNode(controller, node))
            mirrors.push_back(node);
        // Counting stops once the sum exceeds RayGridPolygonCount, so a larger result only means
        // "above the limit", not the scene's total. Without an engine there is no manipulator and
        // nothing is counted.
        if (countPolygons && manipulator && polygons <= RayGridPolygonCount) {
            if (irr::scene::IMesh* mesh = NodeMesh(node))
                polygons += static_cast<irr::u32>(manipulator->getPolyCount(mesh));
        }
    }
}

}  // namespace lib3d
