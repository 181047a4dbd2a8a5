// The basic, render and template scene texts: which nodes, lights and cameras each takes, the
// background picture, and the file with its side folder.
#include "lib3d/scenetext/SceneTextVariants.h"

#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/SurfaceTests.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace text = platform::text;

using NodeRecordBuilder = std::string (*)(const SceneWrite&, irr::scene::ISceneNode&, int, std::string_view);

// Turns the scene document into one string of records: a header, then nodes, lights, cameras and
// the sky box picture. The basic text walks the whole node list, while the render and template
// texts share one routine and differ in the function that writes a node record. Building also puts
// files into the side folder, so a build changes the disk as well as returning text. The save
// functions therefore hand their build to WriteSceneTextFile as a callback, which receives the
// side folder's name.
irr::scene::ICameraSceneNode* ActiveCamera(const SceneWrite& scene)
{
    return scene.engine ? scene.engine->Scene().getActiveCamera() : nullptr;
}

// The path of the background's picture: material slot 0 of the sky box; "" without one.
std::string BackgroundPicture(const SceneWrite& scene)
{
    irr::scene::ISceneNode* node = scene.document.skyBox;
    if (!node)
        return {};
    irr::video::ITexture* texture = nullptr;
    // A node's own material list wins outright: when its first entry holds no texture the result
    // is "", and the engine material is not asked.
    if (const auto materials = quvavr::NodeMaterials(node); !materials.empty())
        texture = materials[0].Texture1;
    else if (node->getMaterialCount() > 0)
        texture = node->getMaterial(0).getTexture(0);
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

// The variants write no room size, space type, groups, compositions or report.
std::string VariantHeaderRecord(const SceneWrite& scene)
{
    const irr::scene::ICameraSceneNode* active = ActiveCamera(scene);
    // The null test matters: with no active camera and no top camera, two null pointers would
    // compare equal and write "Camera=1".
    const bool topView = active && active == scene.document.topCamera;
    return "Qv3dVersion=2&Camera=" + std::string(topView ? "1" : "0") + "&ViewScale=" +
           text::FormatFixed(ViewScale, 2) + "&quickState=" + text::FormatInt(scene.host.QuickState()) +
           "&wireState=" + text::FormatInt(scene.document.wireState);
}

// Needs at least one record, since front() of an empty vector is undefined; both callers put the
// header in first. {"a", "b"} gives "a!b".
std::string Joined(const std::vector<std::string>& records)
{
    std::string joined = records.front();
    for (std::size_t i = 1; i < records.size(); ++i)
        joined += '!' + records[i];
    return joined;
}

// A light hanging on a listed node that the selection left out stays out with it.
bool LightLeftOut(const NodePlaces& listed, const SceneLight& light,
                  const std::unordered_set<const irr::scene::ISceneNode*>& selected)
{
    irr::scene::ILightSceneNode* node = light.node.get();
    irr::scene::ISceneNode* parent = node ? node->getParent() : nullptr;
    // A light without a node, or one hanging straight on the scene root, belongs to no model and
    // is kept.
    if (!parent || parent == node->getSceneManager()->getRootSceneNode())
        return false;
    // A parent outside nodeList could never have been selected, so its absence from the selection
    // says nothing and the light is kept.
    return listed.Of(parent) >= 0 && !selected.contains(parent);
}

std::string BuildSelectionText(const SceneWrite& scene, std::string_view sideFolder, bool allNodes,
                               int copyMode, NodeRecordBuilder nodeRecord)
{
    std::vector<std::string> records{VariantHeaderRecord(scene)};
    const std::vector<irr::scene::ISceneNode*> selected = SelectRenderNodes(scene, allNodes);
    // Each record names its node's place in the list: found once for all of them.
    const NodePlaces places(scene.document.nodeList);
    // The caller's scene is const, so the pointer to the local place table goes into a copy.
    // IndexText then uses the table instead of searching nodeList for each node. The pointer must
    // not outlive this function.
    SceneWrite placed = scene;
    placed.nodePlaces = &places;
    for (irr::scene::ISceneNode* node : selected)
        records.push_back(nodeRecord(placed, *node, copyMode, sideFolder));
    const std::unordered_set<const irr::scene::ISceneNode*> chosen(selected.begin(), selected.end());
    // With `allNodes` every light is written, even one whose parent was skipped as hidden.
    for (const SceneLight& light : scene.document.lights)
        if (allNodes || !LightLeftOut(places, light, chosen))
            records.push_back(BuildRenderLightRecord(scene, light));
    if (irr::scene::ICameraSceneNode* active = ActiveCamera(scene))
        records.push_back(BuildCameraRecord(scene.document, *active));
    if (const std::string picture = BackgroundPicture(scene); !picture.empty()) {
        // The record keeps the picture's own path whatever `copyMode` says; the basic text names
        // the side folder copy instead.
        records.push_back("name=backimage&bitmap=" + picture);
        if (copyMode > 0)
            CopyIntoSideFolder(picture, sideFolder);
    }
    return Joined(records);
}

}  // namespace

std::vector<irr::scene::ISceneNode*> SelectRenderNodes(const SceneWrite& scene, bool allNodes)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    if (allNodes) {
        std::ranges::copy_if(scene.document.nodeList, std::back_inserter(nodes),
                             [&](const irr::scene::ISceneNode* node) { return !scene.host.IsNodeHidden(node); });
        return nodes;
    }
    irr::scene::ICameraSceneNode* active = ActiveCamera(scene);
    if (active)
        return scene.host.CollectSeenNodes();
    // Unlike the `allNodes` branch, this fallback does not ask IsNodeHidden, so hidden nodes are
    // included.
    return scene.document.nodeList;
}

std::string BuildBasicSceneText(const SceneWrite& scene, std::string_view sideFolder)
{
    std::vector<std::string> records{VariantHeaderRecord(scene)};
    // A copy: building a record writes files, never the list, but the list must not move under us.
    const std::vector<irr::scene::ISceneNode*> nodes = scene.document.nodeList;
    for (irr::scene::ISceneNode* node : nodes)
        records.push_back(BuildBasicNodeRecord(scene, *node, sideFolder));
    for (const SceneLight& light : scene.document.lights)
        records.push_back(BuildLightRecord(scene.document, scene.engine, light));
    // Both document cameras are written whichever is active, and either may be null; the header's
    // "Camera" tells whether the top view was active.
    for (irr::scene::ICameraSceneNode* camera : {scene.document.topCamera, scene.document.mainCamera})
        if (camera)
            records.push_back(BuildCameraRecord(scene.document, *camera));
    if (const std::string picture = BackgroundPicture(scene); !picture.empty()) {
        const std::string copyName = HexEscapeNonAscii(fs::FileNameOf(picture));
        const std::string copyPath = std::string(sideFolder) + "\\" + copyName;
        // The record names the copy whether or not it could be made.
        records.push_back("name=backimage&bitmap=" + copyPath);
        // A file already there under that name is kept, as IfExists::Fail does not overwrite. The
        // result is dropped, so a failed copy does not stop the save.
        if (fs::Join(sideFolder, copyName) && fs::Exists(picture) && MayCopySideFile(picture))
            static_cast<void>(fs::CopyFile(picture, copyPath, fs::IfExists::Fail));
    }
    return Joined(records);
}

std::string BuildRenderSceneText(const SceneWrite& scene, std::string_view sideFolder, bool allNodes,
                                 int copyMode)
{
    return BuildSelectionText(scene, sideFolder, allNodes, copyMode, BuildRenderNodeRecord);
}

std::string BuildTemplateSceneText(const SceneWrite& scene, std::string_view sideFolder, bool allNodes,
                                   int copyMode)
{
    return BuildSelectionText(scene, sideFolder, allNodes, copyMode, BuildTemplateNodeRecord);
}

// The braces fill the struct by position, so their order must follow its members.
// "Qv3dFile=a.qv3d&RenderAll=1&CopyMat=2" gives "a.qv3d", true and 2.
SceneVariantRequest ReadSceneVariantRequest(std::string_view text)
{
    return {GetRecordValue("Qv3dFile", text), GetRecordValue("RenderAll", text) == "1",
            platform::text::ParseInt(GetRecordValue("CopyMat", text))};
}

bool SaveSceneTextBasic(const SceneWrite& scene, std::string_view path)
{
    // WriteSceneTextFile sets SceneResourceFolder to `path` before it calls the build.
    // BasicModelName depends on that: while the folder is empty it leaves model names as they are
    // and writes no ".c3d".
    return WriteSceneTextFile(path,
                       [&](std::string_view sideFolder) { return BuildBasicSceneText(scene, sideFolder); });
}

bool SaveRenderSceneText(const SceneWrite& scene, std::string_view path, bool allNodes, int copyMode)
{
    return WriteSceneTextFile(path, [&](std::string_view sideFolder) {
        return BuildRenderSceneText(scene, sideFolder, allNodes, copyMode);
    });
}

bool SaveSceneTemplateText(const SceneWrite& scene, std::string_view path, bool allNodes, int copyMode)
{
    // A failed write returns here, so the host is not sent a template name for a text that was not
    // saved.
    if (!WriteSceneTextFile(path, [&](std::string_view sideFolder) {
            return BuildTemplateSceneText(scene, sideFolder, allNodes, copyMode);
        }))
        return false;
    // An empty TemplateFile just skips the message; the save still counts as done.
    if (!TemplateFile.empty())
        scene.host.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendTemple, "TempleName", TemplateFile));
    return true;
}

}  // namespace lib3d
