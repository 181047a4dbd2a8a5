// The scene controller: splitting room surfaces into smaller triangles for smoother per-vertex
// light, for one node on request, and giving walls their meshes back.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/mesh/MeshSubdivision.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

void CSceneController::SubdivideSurfaceNodes(float threshold)
{
    const int kinds[] = {NodeKindFloor, NodeKindCeiling};
    SubdivideListedNodes(document.nodeList, document.structureList, kinds, threshold, [&](irr::scene::ISceneNode* node) {
        static_cast<void>(document.surfaceRecordList.AddSurfaceRecord(node));
    });
}

void CSceneController::SubdivideKind3Nodes(float threshold)
{
    const int kinds[] = {NodeKindWall};
    SubdivideListedNodes(document.nodeList, document.structureList, kinds, threshold, [&](irr::scene::ISceneNode* node) {
        static_cast<void>(document.wallRecordList.AddWallRecord(node));
    });
}

void CSceneController::RestoreWallMeshes()
{
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (quvavr::GetNodeKind(node) != NodeKindWall)
            continue;
        const int index = document.wallRecordList.IndexOfWallRecord(node);
        if (index < 0)
            continue;
        const BufferSnapshot& before = document.wallRecordList[static_cast<std::size_t>(index)].buffer;
        if (before.vertexCount < 0)
            continue;
        RestoreNodeBuffer(node, static_cast<irr::u32>(before.vertexCount), before.indices);
    }
}

void CSceneController::SubdivideSelectionCommand(std::string_view text)
{
    if (!selection || !Listed(document.nodeList, selection))
        return;
    // Square metres to square scene units (a unit is 100 mm).
    const float threshold = static_cast<float>(platform::text::ParseDouble(text) * 100.0);
    // No area (an empty or unreadable text) would split every triangle until each buffer is full.
    if (!(threshold > 0.0f))
        return;
    SubdivideNodeMesh(selection, threshold);
}

void CSceneController::SubdivideWallsCommand(std::string_view text)
{
    SubdivideKind3 = platform::text::ParseInt(text) == 1 ? 1 : 0;
    if (SubdivideKind3)
        SubdivideKind3Nodes(1.0f);
    else
        RestoreWallMeshes();
}

}  // namespace lib3d
