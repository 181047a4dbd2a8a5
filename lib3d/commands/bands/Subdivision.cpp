// Splitting room surfaces into smaller triangles for smoother per-vertex light, for one node on
// request, and giving walls their meshes back.
#include "lib3d/commands/bands/Subdivision.h"

#include "lib3d/commands/SessionCommandTables.h"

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

void RestoreWallMeshes(SceneSession& s);
void SubdivideKind3Nodes(SceneSession& s, float threshold);

}  // namespace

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

// The walls (kind 3) of nodeList that are also in structureList and have fewer than
// kSubdivisionPolyLimit triangles: each recorded as it is (a node with a record keeps it), then
// split down to `threshold` square scene units, or less finely far from the lights where the
// scene's vertex budget is short.
void SubdivideKind3Nodes(SceneSession& s, float threshold)
{
    const int kinds[] = {NodeKindWall};
    const SubdivisionPass passes[] = {{kinds, threshold, [&](irr::scene::ISceneNode* node) {
                                           static_cast<void>(s.document.wallRecordList.AddWallRecord(node));
                                       }}};
    const SceneSubdivision scene = MeasureScene(s.document);
    SubdivideListedNodes(s.document.nodeList, s.document.structureList, passes, scene.lights, scene.budget);
}

}  // namespace

void SubdivideLoadedScene(SceneSession& s, float surfaceThreshold, bool walls)
{
    const int surfaceKinds[] = {NodeKindFloor, NodeKindCeiling};
    const int wallKinds[] = {NodeKindWall};
    const SubdivisionPass passes[] = {
        {surfaceKinds, surfaceThreshold,
         [&](irr::scene::ISceneNode* node) { static_cast<void>(s.document.surfaceRecordList.AddSurfaceRecord(node)); }},
        {wallKinds, 1.0f,
         [&](irr::scene::ISceneNode* node) { static_cast<void>(s.document.wallRecordList.AddWallRecord(node)); }},
    };
    const SceneSubdivision scene = MeasureScene(s.document);
    SubdivideListedNodes(s.document.nodeList, s.document.structureList, std::span(passes).first(walls ? 2 : 1),
                         scene.lights, scene.budget);
}

namespace {

// `RestoreWallMeshes`: the first buffer of every listed wall with a record gets back the
// vertex count and indices it had before it was first subdivided.
void RestoreWallMeshes(SceneSession& s)
{
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        if (quvavr::GetNodeKind(node) != NodeKindWall)
            continue;
        const int index = s.document.wallRecordList.IndexOfWallRecord(node);
        if (index < 0)
            continue;
        const BufferSnapshot& before = s.document.wallRecordList[static_cast<std::size_t>(index)].buffer;
        if (before.vertexCount < 0)
            continue;
        RestoreNodeBuffer(node, static_cast<irr::u32>(before.vertexCount), before.indices);
    }
}

// Scene command 5071: the selected listed node split down to the text's square metres;
// nothing for a text that gives no positive area.
void SubdivideSelectionCommand(SceneSession& s, std::string_view text)
{
    if (!s.selection.node || !Listed(s.document.nodeList, s.selection.node))
        return;
    // Square metres to square scene units (a unit is 100 mm).
    const float threshold = static_cast<float>(platform::text::ParseDouble(text) * 100.0);
    // No area (an empty or unreadable text) would split every triangle until each buffer is full.
    if (!(threshold > 0.0f))
        return;
    SubdivideNodeMesh(s.selection.node, threshold);
}

// Scene command 5140: "1" switches wall subdivision on and subdivides the walls, anything
// else switches it off and restores them.
void SubdivideWallsCommand(SceneSession& s, std::string_view text)
{
    SubdivideKind3 = platform::text::ParseInt(text) == 1 ? 1 : 0;
    if (SubdivideKind3)
        SubdivideKind3Nodes(s, 1.0f);
    else
        RestoreWallMeshes(s);
}

}  // namespace

std::span<const SessionCommandRow> SubdivisionRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSubdivideNode, Runs<SubdivideSelectionCommand>, CommandEnd::Frame},
        {protocol::CommandSubdivideWalls, Runs<SubdivideWallsCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
