// The scene's work kept for the next build from the plan.
#include "lib3d/commands/reports/KeepSceneWork.h"

#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/LaidProductRecords.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scene/reports/DeletedNodesReport.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/Files.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace lib3d {

namespace {

// Whether a model file is on disk, by the name its pieces carry: the pieces of one model ask once.
using ModelFilesFound = std::unordered_map<std::string, bool>;

// A piece of the plan that 三维 made of meshes in memory: the plan's object of it names no file
// that a build could load it from.
bool IsPieceWithoutModelFile(const SceneSession& s, irr::scene::ISceneNode& node, ModelFilesFound& found)
{
    if (IsStandIn(&node) || Listed(s.document.structureList, &node) || node.getMaterialCount() == 0)
        return false;
    if (quvavr::GetNodeText(&node, "Qv2dName").empty() && !IsPlanReportable(node))
        return false;
    const std::string name = node.getName();
    if (name.empty())
        return false;
    const auto [at, first] = found.try_emplace(name);
    if (first)
        at->second = platform::fs::Exists(name);
    return !at->second;
}

TextList NodeRecords(const SceneSession& s)
{
    TextList records;
    const LaidFaces laidFaces = LaidFacesByNode(s.document.faceMaterialTable);
    ModelFilesFound found;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        std::string record =
            WithLaidProducts(BuildBoolWallRecord(s.document, s.engine, *node), LaidFacesOf(laidFaces, node));
        if (IsPieceWithoutModelFile(s, *node, found))
            record = SetRecordValue("meshdata", NodeMeshData(s.document, *node), record);
        records.push_back(std::move(record));
    }
    return records;
}

TextList CameraRecords(const SceneSession& s)
{
    TextList records;
    if (!s.engine)
        return records;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*s.engine->Scene().getRootSceneNode()))
        if (irr::scene::ICameraSceneNode* camera = AsCamera(node))
            records.push_back(BuildCameraRecord(s.document, *camera));
    return records;
}

std::string SkyPicture(const SceneSession& s)
{
    if (!s.document.skyBox || s.document.skyBox->getMaterialCount() == 0)
        return {};
    return TextureName(s.document.skyBox->getMaterial(0).getTexture(0));
}

// The pieces the undo list deleted, then, each once, those the scene was built with and no
// longer holds.
TextList RemovedPlanNames(const SceneSession& s)
{
    TextList removed = DeletedPlanNames(s.undo.texts);
    std::unordered_set<std::string> known(removed.begin(), removed.end());
    const TextList present = PiecePlanNames(s);
    known.insert(present.begin(), present.end());
    for (const std::string& name : s.document.builtPlanNames)
        if (known.insert(name).second)
            removed.push_back(name);
    return removed;
}

}  // namespace

KeptSceneWork KeepSceneWork(const SceneSession& s)
{
    KeptSceneWork kept;
    kept.nodeRecords = NodeRecords(s);
    for (const SceneLight& light : s.document.lights)
        kept.lightRecords.push_back(BuildLightRecord(s.document, s.engine, light));
    kept.cameraRecords = CameraRecords(s);
    kept.background = SkyPicture(s);
    kept.removedPlanNames = RemovedPlanNames(s);
    return kept;
}

}  // namespace lib3d
