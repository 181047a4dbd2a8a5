// Building a read ".cvr" into the scene: cameras and the saved view, the sky box, one mesh per
// mesh record, the nodes with their materials and texts, then the lights on the nodes built.
#include "lib3d/scenetext/SceneFileReader.h"

#include "lib3d/models/ModelLoading.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/ShadowNodes.h"
#include "lib3d/scene/LightBandTexture.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/StdioFile.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <SAnimatedMesh.h>
#include <SMesh.h>

#include <algorithm>

namespace lib3d {

namespace {

namespace text = platform::text;
using irr::core::vector3df;
using irr::scene::ICameraSceneNode;
using irr::scene::IMesh;
using irr::scene::ISceneNode;
using quvavr::IrrPtr;

// Turns parsed file content into live scene nodes and entries of the document's lists. Meshes are
// built before nodes, which pick theirs by index, and nodes before lights, which pick their parent
// by index; null entries keep both numberings in step with the file. Nodes are appended to the
// document's node list, and flat walls, floors and ceilings also join its structure list. Reading
// from a path first sets the global resource folder, which picture lookup needs, and progress is
// posted to the host after each node entry. A damaged file is reported, yet whatever content the
// parser returned is still built.
constexpr float ReaderCameraFar = 100000.0f;

void ShowUnreadable(std::string_view path)
{
    platform::ui::MessageBox("CVR文件" + platform::fs::DisplayPath(path) + "无法读取！", "软件提示", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information);
}

// The last camera marked active becomes the main one. When none is marked, a main camera the
// document already has is kept, and the file's last camera is taken if there is none.
void AddCameras(SceneBuild& build, const CvrSceneFileContent& file)
{
    irr::scene::ISceneManager& scene = build.scene;
    SceneDocument& document = build.document;
    ICameraSceneNode* last = nullptr;
    for (const CvrCameraRecord& record : file.cameras) {
        last = CreateCameraFromRecord(scene, record);
        if (record.active)
            document.mainCamera = last;
    }
    if (last && !document.mainCamera)
        document.mainCamera = last;
    if (ICameraSceneNode* camera = document.mainCamera) {
        scene.setActiveCamera(camera);
        // Runs after the choice is settled, so the view kept as the initial one is that of the
        // camera in use.
        build.services.KeepInitialView(*camera);
    }
}

// An empty name, a file that is not found or a picture that does not load returns before anything
// is changed, so the current sky box stays.
void ReplaceSkyBox(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view skyTexture)
{
    if (skyTexture.empty())
        return;
    const std::string path = ResolveTextureFile(skyTexture);
    if (path.empty())
        return;
    irr::video::ITexture* texture = LoadTextureFile(engine.Driver(), path);
    if (!texture)
        return;
    SceneDocument& document = build.document;
    document.backdropTexture = texture;
    if (document.skyBox)
        engine.Extras().RemoveNode(document.skyBox);
    // The one texture covers all six sides of the box.
    document.skyBox = build.scene.addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
}

// One mesh per mesh record, null for a record without buffers. The document's mesh cache keeps
// them (under no name) for as long as its list lives.
std::vector<IMesh*> BuildMeshes(SceneDocument& document, const CvrSceneFileContent& file)
{
    // The returned pointers are raw: the cache's hold on the animated mesh, which in turn holds
    // the mesh, keeps them valid after the local pointers are gone.
    DocumentMeshCache cache(document);
    std::vector<IMesh*> meshes;
    meshes.reserve(file.meshes.size());
    for (const CvrMeshRecordRead& record : file.meshes) {
        if (record.buffers.empty()) {
            // The null keeps the list aligned with the file's mesh numbers. Skipping the record
            // would give later nodes the wrong mesh.
            meshes.push_back(nullptr);
            continue;
        }
        IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        for (const MeshFileBuffer& buffer : record.buffers)
            mesh->addMeshBuffer(buffer.buffer.get());
        // The mesh box is joined from the buffers' boxes, and the animated mesh takes its box from
        // the mesh, so the two calls must stay in this order.
        mesh->recalculateBoundingBox();
        IrrPtr<irr::scene::SAnimatedMesh> animated(new irr::scene::SAnimatedMesh(mesh.get()));
        animated->recalculateBoundingBox();
        cache.AddCachedMesh("", animated.get());
        meshes.push_back(mesh.get());  // the animated mesh holds it
    }
    return meshes;
}

// Parts of the transform that the mode leaves out keep the values the node was created with.
void Place(ISceneNode& node, const CvrNodeRecord& record, std::uint32_t mode)
{
    using Mode = CvrTransformMode;
    // Relies on the order of the enumerators: any mode numbered up to PositionScale sets the
    // position, so a new mode must be placed with that in mind.
    const bool position = mode <= static_cast<std::uint32_t>(Mode::PositionScale);
    const bool rotation = mode == static_cast<std::uint32_t>(Mode::All)
                          || mode == static_cast<std::uint32_t>(Mode::PositionRotation);
    const bool scale =
        mode == static_cast<std::uint32_t>(Mode::All) || mode == static_cast<std::uint32_t>(Mode::PositionScale);
    if (scale)
        node.setScale(record.scale);
    if (rotation)
        node.setRotation(record.rotation);
    if (position)
        node.setPosition(record.position);
    // Irrlicht's setters change the relative transform only. Updating here makes the absolute one
    // right for code that runs before the next frame.
    node.updateAbsolutePosition();
}

// Lays the file's material records over the node's own slots, pair by pair. Slots beyond the last
// record keep the material that came with the mesh.
void ApplyMaterials(quvavr::EngineDevice& engine, quvavr::MeshNode& node, const CvrNodeEntry& entry,
                    std::uint8_t version)
{
    const MaterialRecordLayout layout = CvrMaterialLayout(version);
    const MaterialTextServices services = ModelMaterialServices(&engine);
    const std::span<quvavr::SMaterial> materials = node.Materials();
    // Old files mark two-sided models by name: "-2SIDE" after the first character.
    const bool twoSided =
        version <= 2 && std::string_view(entry.record.name).find("-2SIDE", 1) != std::string_view::npos;
    // Record and slot counts come from different parts of the file and may differ, so the loop
    // stops at the shorter one. The extra texts may be fewer still and are checked separately.
    for (std::size_t j = 0; j < entry.materialRecords.size(); ++j) {
        if (j >= materials.size())
            break;  // read and dropped
        quvavr::SMaterial material =
            MaterialOfRecord(DecodeMaterialRecord(entry.materialRecords[j], layout), layout, services);
        if (j < entry.materialExtraTexts.size())
            material.ProductRecord = entry.materialExtraTexts[j];
        if (twoSided)
            material.BackfaceCulling = false;
        materials[j] = std::move(material);
    }
    // Up to version 2 the first material carried the node's picture size in its offsets.
    if (CvrHasTextureSizeInMaterial(version) && !materials.empty() && materials[0].ColorMix) {
        // ColorMix serves as the mark that the offsets hold a size. They are moved to the VemoNum
        // text as millimetres, then mark and offsets are cleared, since left in place they would
        // shift the picture on the surface.
        quvavr::SMaterial& first = materials[0];
        quvavr::SetNodeText(&node, "VemoNum",
                            "bmpw=" + text::FormatF(protocol::SceneToMm(first.TextureOffsetU))
                                + "&bmpl=" + text::FormatF(protocol::SceneToMm(first.TextureOffsetV)));
        first.ColorMix = false;
        first.TextureOffsetU = 0.0f;
        first.TextureOffsetV = 0.0f;
    }
}

// `IsFlatSingleMaterialNode`: at most one material and a box with an extent of 0.
bool IsFlatSingleMaterialNode(ISceneNode& node)
{
    const vector3df extent = node.getBoundingBox().getExtent();
    // The product is 0 as soon as one side is: a 4 by 3 by 0 sheet counts as flat, and so does a
    // line or a point. Exact comparison means that a very thin solid does not.
    return node.getMaterialCount() <= 1 && extent.X * extent.Y * extent.Z == 0.0f;
}

// Adds a flat node to the structure list if its kind or, failing that, the start of its name marks
// it as wall, floor or ceiling. A match by name also sets the node's kind, so later code can go by
// the kind alone. Name and kind must therefore be set before the call.
void JoinStructure(SceneDocument& document, ISceneNode& node)
{
    if (!IsFlatSingleMaterialNode(node))
        return;
    const int kind = quvavr::GetNodeKind(&node);
    const std::string_view name = node.getName();
    if (kind != NodeKindFloor && kind != NodeKindCeiling && kind != NodeKindWall) {
        if (name.starts_with("墙"))
            quvavr::SetNodeKind(&node, NodeKindWall);
        else if (name.starts_with("地面"))
            quvavr::SetNodeKind(&node, NodeKindFloor);
        else if (name.starts_with("顶面"))
            quvavr::SetNodeKind(&node, NodeKindCeiling);
        else
            return;
    }
    document.structureList.push_back(&node);
}

// Returns null when the entry has no usable mesh: an index out of range or a record without
// buffers. The caller stores that null, so the positions of later entries do not move.
ISceneNode* BuildNode(SceneBuild& build, quvavr::EngineDevice& engine, const CvrSceneFileContent& file,
                      const CvrNodeEntry& entry, const std::vector<IMesh*>& meshes)
{
    const CvrNodeRecord& record = entry.record;
    if (record.meshIndex < 0 || static_cast<std::size_t>(record.meshIndex) >= meshes.size())
        return nullptr;
    IMesh* mesh = meshes[static_cast<std::size_t>(record.meshIndex)];
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* node = quvavr::AddMeshNode(build.scene, mesh, nullptr, 1);
    if (!node)
        return nullptr;
    node->setName(record.name.c_str());
    Place(*node, record, file.header.transformMode);

    const std::uint8_t version = file.header.version;
    ApplyMaterials(engine, *node, entry, version);
    if (CvrHasInfoText(version))
        quvavr::SetNodeText(node, "Info", entry.info);
    // Must come before JoinStructure, which reads the kind and may replace it.
    quvavr::SetNodeKind(node, record.kind);
    build.document.nodeList.push_back(node);
    JoinStructure(build.document, *node);
    if (record.shadowKind > 0)
        (void)AttachShadowNode(node, record.shadowKind);
    // Follows ApplyMaterials because that replaces whole materials and would discard the shared
    // light band texture.
    if (record.kind == NodeKindLightBand && !node->Materials().empty())
        node->Materials()[0].Texture1 =
            GetLightBandTexture(engine.Driver(), build.document.lightBandTexture);
    return node;
}

// The lights go on the nodes of their entries. A light whose node entry was not built (no mesh)
// is made without a parent rather than on another node.
void AddLights(SceneBuild& build, const CvrSceneFileContent& file, const std::vector<ISceneNode*>& built)
{
    irr::scene::ISceneManager& scene = build.scene;
    SceneDocument& document = build.document;
    // A light's ParentIndex counts the file's node entries, which is how the built list is
    // ordered.
    for (const CvrLightRecord& record : file.lights) {
        ISceneNode* parent = nullptr;
        if (record.ParentIndex >= 0 && static_cast<std::size_t>(record.ParentIndex) < built.size())
            parent = built[static_cast<std::size_t>(record.ParentIndex)];
        // Colour and range are placeholders here. The file's record is stored on the light
        // afterwards, and RefreshSceneLight is called once it is complete.
        irr::scene::ILightSceneNode* node = AddLightNode(scene, document.lights, parent, record.Position,
                                                         irr::video::SColorf(0.0f, 0.0f, 0.0f, 1.0f), 0.0f,
                                                         record.Name);
        SceneLight* light = node ? FindSceneLight(document.lights, node) : nullptr;
        if (!light)
            continue;
        light->record = record;
        const auto listed = std::find(document.nodeList.begin(), document.nodeList.end(), parent);
        // The stored index is changed from file numbering to the document's node list, which can
        // differ when nodes were listed before or entries were not built. With 5 nodes listed
        // already and entry 1 without a mesh, entry 2 becomes index 6. Without a listed parent it
        // is -1.
        light->record.ParentIndex =
            parent && listed != document.nodeList.end()
                ? static_cast<irr::s32>(listed - document.nodeList.begin())
                : -1;
        light->name = record.Name;
        node->setName(record.Name.c_str());
        RefreshSceneLight(*light);
    }
}

}  // namespace

ICameraSceneNode* CreateCameraFromRecord(irr::scene::ISceneManager& scene, const CvrCameraRecord& record)
{
    ICameraSceneNode* camera = CreateCameraNode(scene, record.position, record.target);
    // Degrees to radians, as Irrlicht expects: the last factor is 1/180, so 60 degrees give about
    // 1.047.
    camera->setFOV(record.fieldOfViewDegrees * 3.14159f * 0.0055555557f);
    camera->setFarValue(ReaderCameraFar);
    camera->setName(record.name.c_str());
    return camera;
}

void AddSceneFileContent(SceneBuild& build, quvavr::EngineDevice& engine, const CvrSceneFileContent& file)
{
    AddCameras(build, file);
    ReplaceSkyBox(build, engine, file.header.skyTexture);
    const std::vector<IMesh*> meshes = BuildMeshes(build.document, file);

    // By node entry: the node built for it, or null.
    std::vector<ISceneNode*> built;
    built.reserve(file.nodes.size());
    const std::uint64_t count = file.nodes.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        built.push_back(BuildNode(build, engine, file, file.nodes[i], meshes));
        // Rounds down and ends at exactly 100: three entries report 33, 66 and 100. An empty file
        // never enters the loop, so there is no division by zero and no progress is posted.
        const std::uint64_t percent = (i + 1) * 100 / count;
        build.services.PostHostCommand(protocol::LoadProgressText(static_cast<long long>(percent)));
    }
    AddLights(build, file, built);
    TemplateFile = file.templateName;
}

void ReadSceneFile(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view path)
{
    const platform::fs::FilePtr opened = platform::fs::OpenFile(path, "rb");
    if (!opened) {
        ShowUnreadable(path);
        return;
    }
    // The input reads through the opened file, which must stay open until parsing is done.
    FileInput input(*opened);
    const CvrParseResult read = ParseCvrSceneFile(input);
    // Damage alone does not end the load; only missing content does. The user can therefore see
    // the message and still get the part that was read.
    if (read.status == CvrParseStatus::Damaged)
        ShowUnreadable(path);
    if (!read.content)
        return;
    // The side folder of this file is where its pictures are looked up.
    SceneResourceFolder = std::string(path);
    AddSceneFileContent(build, engine, *read.content);
}

}  // namespace lib3d
