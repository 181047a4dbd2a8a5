// The scene controller: splitting room surfaces into smaller triangles for smoother per-vertex
// light, for one node on request, and giving walls their meshes back.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshSubdivision.h"
#include "lib3d/mesh/SubdivisionPlan.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>

#include <vector>

namespace lib3d {

namespace {

// What the subdivision passes of the controller share: the positions of the scene's lights,
// and the budget that the scene's own vertices give.
struct SceneSubdivision {
    std::vector<irr::core::vector3df> lights;
    std::size_t budget = 0;
};

SceneSubdivision MeasureScene(const SceneDocument& document)
{
    SceneSubdivision measured;
    for (const SceneLight& light : document.lights)
        if (light.node)
            measured.lights.push_back(WorldTransformation(light.node.get()).getTranslation());
    std::size_t vertices = 0;
    for (irr::scene::ISceneNode* node : document.nodeList)
        if (irr::scene::IMesh* mesh = NodeMesh(node))
            for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
                vertices += mesh->getMeshBuffer(b)->getVertexCount();
    measured.budget = SubdivisionBudget(vertices);
    return measured;
}

}  // namespace

void CSceneController::SubdivideSurfaceNodes(float threshold)
{
    SubdivideLoadedScene(threshold, false);
}

void CSceneController::SubdivideKind3Nodes(float threshold)
{
    const int kinds[] = {NodeKindWall};
    const SubdivisionPass passes[] = {{kinds, threshold, [&](irr::scene::ISceneNode* node) {
                                           static_cast<void>(document.wallRecordList.AddWallRecord(node));
                                       }}};
    const SceneSubdivision scene = MeasureScene(document);
    SubdivideListedNodes(document.nodeList, document.structureList, passes, scene.lights, scene.budget);
}

void CSceneController::SubdivideLoadedScene(float surfaceThreshold, bool walls)
{
    const int surfaceKinds[] = {NodeKindFloor, NodeKindCeiling};
    const int wallKinds[] = {NodeKindWall};
    const SubdivisionPass passes[] = {
        {surfaceKinds, surfaceThreshold,
         [&](irr::scene::ISceneNode* node) { static_cast<void>(document.surfaceRecordList.AddSurfaceRecord(node)); }},
        {wallKinds, 1.0f,
         [&](irr::scene::ISceneNode* node) { static_cast<void>(document.wallRecordList.AddWallRecord(node)); }},
    };
    const SceneSubdivision scene = MeasureScene(document);
    SubdivideListedNodes(document.nodeList, document.structureList, std::span(passes).first(walls ? 2 : 1),
                         scene.lights, scene.budget);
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
