// The binary scene file writer: the node choice, the two mesh lists (plain and mirrored), the
// sections in file order and the textures gathered into the side folder.
#include "lib3d/scenetext/SceneFileWriter.h"

#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/MeshCache.h"
#include "lib3d/formats/SceneFileFormat.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <CDynamicMeshBuffer.h>
#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <SMesh.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <vector>

namespace lib3d {
namespace {

namespace fs = platform::fs;

using NodeList = std::vector<irr::scene::ISceneNode*>;
using MeshList = std::vector<irr::scene::IMesh*>;

// The test is strictly greater than, so a piece of exactly 6000 triangles stays as it is unless it
// has a wall or surface record. The count covers the node's whole mesh.
constexpr int StructurePolygonLimit = 6000;
// Reached at exactly 6400 triangles, which is 19200 indices, counted in the first mesh buffer
// only. A piece between the two limits that has no smaller record to trim to is written with its
// own mesh.
constexpr int QuadPolygonLimit = 6400;
// The writer's own constant, not the full-precision pi.
constexpr float DegreesPerRadian = 180.0f / 3.14159f;

// Removes the space character only; tabs and other white space stay. "Door 2 left" becomes
// "Door2left".
std::string WithoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Keeps the order of the document's node list. That order becomes the order of the node entries in
// the file.
NodeList VisibleListedNodes(const SceneWrite& scene)
{
    NodeList nodes;
    for (irr::scene::ISceneNode* node : scene.document.nodeList)
        if (!scene.host.IsNodeHidden(node))
            nodes.push_back(node);
    return nodes;
}

NodeList ChooseNodes(const SceneWrite& scene, std::string_view selection)
{
    // The multi-selection is taken as it stands, hidden nodes included. A single selected node
    // counts only while it is still in the document's list; otherwise the choice falls through to
    // the visible nodes.
    if (selection == "1") {
        const Selection& selected = scene.host.Selected();
        if (!selected.nodes.empty())
            return selected.nodes;
        if (selected.node && Listed(scene.document.nodeList, selected.node))
            return {selected.node};
        return VisibleListedNodes(scene);
    }
    if (selection == "2") {
        const irr::scene::ICameraSceneNode* active =
            scene.engine ? scene.engine->Scene().getActiveCamera() : nullptr;
        // Collecting the seen nodes is asked for only with an active camera. Without one the whole
        // list is returned, and hidden nodes are not filtered out here.
        if (active)
            return scene.host.CollectSeenNodes();
        return scene.document.nodeList;
    }
    return VisibleListedNodes(scene);
}

// The mesh a node is written with: its own, or for the export variant a heavy room piece's
// simplified one (its own when there is none).
irr::scene::IMesh* MeshToWrite(const SceneWrite& scene, irr::scene::ISceneNode* node, bool export3dc)
{
    irr::scene::IMesh* own = NodeMesh(node);
    // Outside the export, and for nodes that are not in the structure list, a node's own mesh is
    // used however heavy it is.
    if (!export3dc || !own || !Listed(scene.document.structureList, node))
        return own;
    const SceneDocument& document = scene.document;
    if (GetNodePolyCount(node) > StructurePolygonLimit || document.wallRecordList.IndexOfWallRecord(node) >= 0
        || document.surfaceRecordList.IndexOfSurfaceRecord(node) >= 0) {
        // Build and WriteNodeEntry both come through here for the same node and must get the same
        // pointer, because meshes are found in the lists by address. The mesh cache provides that:
        // the second call finds the mesh made by the first.
        if (irr::scene::IMesh* simplified = GetSimplifiedStructureMesh(scene, *node))
            return simplified;
    }
    return own;
}

// Compares addresses, not contents, so two equal meshes are two entries. A null mesh gives -1,
// since Build puts no null into the lists.
int IndexInMeshList(const MeshList& list, const irr::scene::IMesh* mesh)
{
    const auto found = std::ranges::find(list, mesh);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// A buffer of 32-bit indices holding copies of the source's vertices and indices, for the
// vertex helpers to rewrite.
quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> CopyBuffer(const irr::scene::IMeshBuffer& source, bool twoCoords)
{
    // Tangent vertices also become standard ones here, so their tangents and binormals are
    // dropped; position, normal, colour and the first texture coordinates remain.
    quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> copy(new irr::scene::CDynamicMeshBuffer(
        twoCoords ? irr::video::EVT_2TCOORDS : irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
    const irr::u32 vertexCount = source.getVertexCount();
    copy->getVertexBuffer().set_used(vertexCount);
    if (twoCoords) {
        // The block copy is valid only because the caller sets twoCoords from the source's real
        // vertex type, so both sides have the same layout.
        std::memcpy(copy->getVertexBuffer().getData(), source.getVertices(),
                    vertexCount * sizeof(irr::video::S3DVertex2TCoords));
    } else {
        // Tangent vertices are larger than S3DVertex, so a block copy would read from wrong
        // offsets after the first one. Each vertex is fetched by its index instead.
        auto* vertices = static_cast<irr::video::S3DVertex*>(copy->getVertexBuffer().getData());
        for (irr::u32 i = 0; i < vertexCount; ++i)
            vertices[i] = *StandardVertex(source, i);
    }
    copy->getIndexBuffer().set_used(source.getIndexCount());
    auto* indices = static_cast<irr::u32*>(copy->getIndexBuffer().getData());
    for (irr::u32 i = 0; i < source.getIndexCount(); ++i)
        indices[i] = IndexAt(source, i);
    return copy;
}

// A view of the buffer's own storage, not a copy: writing through it changes the buffer, and
// resizing the buffer invalidates it. Vertex has to be the type the buffer was created with.
template <class Vertex>
std::span<Vertex> VerticesOf(irr::scene::CDynamicMeshBuffer& buffer)
{
    return {static_cast<Vertex*>(buffer.getVertexBuffer().getData()), buffer.getVertexBuffer().size()};
}

std::span<irr::u32> IndicesOf(irr::scene::CDynamicMeshBuffer& buffer)
{
    return {static_cast<irr::u32*>(buffer.getIndexBuffer().getData()), buffer.getIndexBuffer().size()};
}

// The mesh as list B stores it (x mirrored, winding reversed), or as list A stores the mesh of a
// cabinet node (placed in world space by `world`).
quvavr::IrrPtr<irr::scene::SMesh> RewrittenMesh(const irr::scene::IMesh& mesh, bool mirrored,
                                                const irr::core::matrix4* world)
{
    quvavr::IrrPtr<irr::scene::SMesh> result(new irr::scene::SMesh);
    for (irr::u32 b = 0; b < mesh.getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& source = *mesh.getMeshBuffer(b);
        const bool twoCoords = source.getVertexType() == irr::video::EVT_2TCOORDS;
        const bool readable = twoCoords || source.getVertexType() == irr::video::EVT_STANDARD
                              || source.getVertexType() == irr::video::EVT_TANGENTS;
        // A buffer of an unknown vertex type is left out, so the result can hold fewer buffers
        // than the source.
        if (!readable)
            continue;
        quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> copy = CopyBuffer(source, twoCoords);
        if (mirrored) {
            // The helper needs an untouched source. If it worked in place, (0, 1, 2) would first
            // become (0, 2, 2), and the index 1 would be lost before it is read for the last
            // corner.
            const std::vector<irr::u32> indices(IndicesOf(*copy).begin(), IndicesOf(*copy).end());
            // Negating x turns every triangle inside out, so the winding is reversed as well to
            // keep the same side in front.
            ReverseTriangleWinding(indices, IndicesOf(*copy));
            if (twoCoords) {
                const auto vertices = VerticesOf<irr::video::S3DVertex2TCoords>(*copy);
                const std::vector<irr::video::S3DVertex2TCoords> original(vertices.begin(), vertices.end());
                MirrorVertices2TCoordsX(original, vertices);
            } else {
                const auto vertices = VerticesOf<irr::video::S3DVertex>(*copy);
                const std::vector<irr::video::S3DVertex> original(vertices.begin(), vertices.end());
                MirrorVerticesX(original, vertices);
            }
        } else if (world && !twoCoords) {
            const auto vertices = VerticesOf<irr::video::S3DVertex>(*copy);
            const std::vector<irr::video::S3DVertex> original(vertices.begin(), vertices.end());
            TransformVertices(original, vertices, *world);
        }
        // The mesh takes its own reference to the buffer, so the buffer outlives the local pointer
        // at the end of this pass.
        result->addMeshBuffer(copy.get());
    }
    return result;
}

irr::video::ITexture* SkyTexture(irr::scene::ISceneNode* skyBox)
{
    if (!skyBox)
        return nullptr;
    // When the node has its own material list, its first Texture1 is the answer even if it is
    // null. The engine's material 0 is asked only when that list is empty.
    if (const auto materials = quvavr::NodeMaterials(skyBox); !materials.empty())
        return materials[0].Texture1;
    return skyBox->getMaterialCount() > 0 ? skyBox->getMaterial(0).getTexture(0) : nullptr;
}

std::string PathOfTexture(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

// The side folder's file of that name; empty for a name that would leave the folder.
std::string SideFile(std::string_view sideFolder, std::string_view fileName)
{
    // Join serves only as the test of the name; the returned path is put together below with a
    // backslash.
    if (fileName.empty() || !fs::Join(sideFolder, fileName))
        return {};
    return std::string(sideFolder) + "\\" + std::string(fileName);
}

// Fractions of a second are cut off, so 10.2 s and 10.9 s count as the same time. A missing path,
// a folder or a pattern matching several entries gives no value.
std::optional<std::chrono::system_clock::time_point> LastWriteSecond(std::string_view path)
{
    const std::vector<fs::FolderEntry> found = fs::FindFiles(path);
    if (found.size() != 1 || found.front().isFolder)
        return std::nullopt;
    return std::chrono::floor<std::chrono::seconds>(found.front().lastWrite);
}

// A no-overwrite copy that keeps the source's last-write time, as the system's copy does: the
// next save tells a copy of the same file from a different file of the same name by it.
void CopyKeepingTime(std::string_view source, std::string_view target)
{
    if (!MayCopySideFile(source) || !fs::CopyFile(source, target, fs::IfExists::Fail))
        return;
    // Reached only after a new copy was made. When the target already exists the copy fails and
    // the function has returned, so the existing file keeps its own time.
    const auto from = fs::Resolve(source);
    const auto to = fs::Resolve(target);
    std::error_code error;
    if (from && to)
        std::filesystem::last_write_time(*to, std::filesystem::last_write_time(*from, error), error);
}

// Copies one texture of node entry `position` into the side folder; a different file of the same
// name already there makes the copy "<base name of the node's record name><position>-<file>".
// The name the record keeps, or "" to leave the record's name as it is.
std::string CopyTexture(const irr::video::ITexture* texture, std::string_view sideFolder, std::string_view recordName,
                        std::size_t position)
{
    const std::string source = PathOfTexture(texture);
    const std::string fileName(fs::FileNameOf(source));
    std::string target = SideFile(sideFolder, fileName);
    if (target.empty())
        return {};
    std::string renamed;
    // With "wood.jpg" already there from another second, record name "Door" and position 4 give
    // "Door4-wood.jpg". The position keeps nodes with equal names apart. With the same second, the
    // existing file is taken for this texture and the name stays.
    if (fs::Exists(target) && LastWriteSecond(target) != LastWriteSecond(source)) {
        renamed = GetFileBaseName(recordName) + platform::text::FormatInt(static_cast<int>(position)) + "-" + fileName;
        // Checked again because the new name contains the node's name, which could itself lead out
        // of the folder. In that case nothing is copied and the record keeps its name.
        target = SideFile(sideFolder, renamed);
        if (target.empty())
            return {};
    }
    CopyKeepingTime(source, target);
    return renamed;
}

// The record of one material as the variant stores it, its textures copied.
MaterialDiskRecord MaterialRecordOf(const quvavr::SMaterial& material, irr::scene::ISceneNode* node, bool export3dc,
                                    std::size_t slot, std::string_view sideFolder, std::string_view recordName,
                                    std::size_t position)
{
    // Texture copying is a side effect of making the record, and it happens for both variants.
    // Everything after the export test changes only the record and leaves the live material alone.
    MaterialDiskRecord record = RecordOfMaterial(material);
    if (material.Texture1)
        if (std::string renamed = CopyTexture(material.Texture1, sideFolder, recordName, position); !renamed.empty())
            record.Texture1Name = std::move(renamed);
    if (material.Texture2)
        if (std::string renamed = CopyTexture(material.Texture2, sideFolder, recordName, position); !renamed.empty())
            record.Texture2Name = std::move(renamed);
    if (!export3dc)
        return record;
    // Only the first material takes its blend and offsets from the node's "VemoNum" text. The two
    // sizes are read as millimetres and converted to scene units; an empty text leaves the
    // record's values.
    if (slot == 0) {
        const std::string vemo = quvavr::GetNodeText(node, "VemoNum");
        if (!vemo.empty()) {
            record.BlendColor = 1;
            record.TextureOffsetU =
                static_cast<float>(protocol::MmToScene(ParseRecordNumber(GetRecordValue("bmpw", vemo))));
            record.TextureOffsetV =
                static_cast<float>(protocol::MmToScene(ParseRecordNumber(GetRecordValue("bmpl", vemo))));
        }
    }
    // The two scales trade places on a quarter turn. This has to come before the angle is
    // rewritten, because 270 becomes -90 below and would no longer match.
    if (record.TextureRotation == 90.0f || record.TextureRotation == 270.0f)
        std::swap(record.TextureScaleU, record.TextureScaleV);
    // 45 becomes 135, 90 stays 90, 180 becomes 0 and 270 becomes -90. Zero and negative angles are
    // left as they are.
    if (record.TextureRotation > 0.0f)
        record.TextureRotation = 180.0f - record.TextureRotation;
    return record;
}

// A light band's Info for the export: a "verts" list of "&"-joined values becomes ","-joined.
std::string PreparedLightBandInfo(std::string info)
{
    // A list that already has a comma is kept. Otherwise each '&' from "verts=" to the end is
    // replaced, while fields before it keep theirs: "a=1&verts=1&2&3" becomes "a=1&verts=1,2,3&",
    // the last '&' being added on return.
    if (GetRecordValue("verts", info).find(',') == std::string::npos) {
        if (const std::size_t start = info.find("verts="); start != std::string::npos)
            std::replace(info.begin() + static_cast<std::ptrdiff_t>(start), info.end(), '&', ',');
    }
    return info + "&";
}

std::vector<irr::scene::ICameraSceneNode*> ListedCameras(const SceneWrite& scene)
{
    std::vector<irr::scene::ICameraSceneNode*> cameras;
    // The exact type test comes before the cast, so other node types in the collected list are
    // dropped. The engine must not be null here; WriteSceneFile checks that first.
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*scene.engine->Scene().getRootSceneNode()))
        if (node->getType() == irr::scene::ESNT_CAMERA)
            cameras.push_back(static_cast<irr::scene::ICameraSceneNode*>(node));
    return cameras;
}

// Builds the whole file in memory for one save. Build first fixes the node list and the two mesh
// lists, because the header holds their counts and later sections refer to nodes and meshes by
// position in them; then it appends each section to the output. The lists only grow and are not
// cleared, so an object is good for one Build call. Copying textures into the side folder happens
// along the way.
class SceneFileBuilder {
public:
    SceneFileBuilder(const SceneWrite& scene, bool export3dc, std::string sideFolder)
        : scene(scene), export3dc(export3dc), sideFolder(std::move(sideFolder))
    {
    }

    [[nodiscard]] std::string Build(std::string_view selection)
    {
        nodes = ChooseNodes(scene, selection);
        // Nodes that share a mesh lead to one entry in a list. A mesh shown by both flipped and
        // unflipped nodes goes into both lists, since the two are stored differently.
        for (irr::scene::ISceneNode* node : nodes) {
            irr::scene::IMesh* mesh = MeshToWrite(scene, node, export3dc);
            MeshList& list = quvavr::GetNodeFlip(node) == 1 ? listB : listA;
            if (mesh && IndexInMeshList(list, mesh) < 0)
                list.push_back(mesh);
        }
        // Collected once, so that the count in the header and the records that follow come from
        // the same list.
        const std::vector<irr::scene::ICameraSceneNode*> cameras = ListedCameras(scene);
        WriteHeader(cameras.size());
        for (irr::scene::ICameraSceneNode* camera : cameras)
            WriteCamera(*camera);
        for (const SceneLight& light : scene.document.lights)
            WriteLight(light);
        for (std::size_t i = 0; i < listA.size(); ++i)
            WriteMesh(static_cast<irr::u32>(i), *listA[i], false);
        // The mirrored meshes must follow all the plain ones: WriteNodeEntry numbers them from the
        // end of list A.
        for (std::size_t i = 0; i < listB.size(); ++i)
            WriteMesh(static_cast<irr::u32>(i), *listB[i], true);
        for (std::size_t position = 0; position < nodes.size(); ++position)
            WriteNodeEntry(position);
        // The two variants end differently: the export with its light band block, the ".cvr" with
        // the template name.
        if (export3dc)
            WriteLightBands();
        else
            static_cast<void>(WriteCvrText(output, TemplateFile));
        return output.Bytes();
    }

private:
    void Append(const std::string& bytes) { static_cast<void>(output.Write(bytes.data(), bytes.size())); }

    void WriteHeader(std::size_t cameraCount)
    {
        CvrHeader header;
        header.formatName = export3dc ? Cvr3dcFormatName : CvrFormatName;
        header.nodeCount = static_cast<std::uint32_t>(nodes.size());
        header.cameraCount = static_cast<std::uint32_t>(cameraCount);
        header.lightCount = static_cast<std::uint32_t>(scene.document.lights.size());
        header.meshCount = static_cast<std::uint32_t>(listA.size() + listB.size());
        // The header keeps the texture's full path, while the copy in the side folder goes under
        // the bare file name.
        header.skyTexture = PathOfTexture(SkyTexture(scene.document.skyBox));
        if (!header.skyTexture.empty())
            if (const std::string target = SideFile(sideFolder, fs::FileNameOf(header.skyTexture)); !target.empty())
                CopyKeepingTime(header.skyTexture, target);
        Append(EncodeCvrHeader(header));
    }

    void WriteCamera(irr::scene::ICameraSceneNode& camera)
    {
        CvrCameraRecord record;
        record.name = camera.getName();
        record.position = camera.getPosition();
        record.target = camera.getTarget();
        // The reader turns degrees back with the same rounded 3.14159, so the error cancels out:
        // 3.14159 / 4 radians is written as about 45 degrees. Using a more exact pi here alone
        // would shift the angle on each save and load.
        record.fieldOfViewDegrees = camera.getFOV() * DegreesPerRadian;
        record.active = scene.engine->Scene().getActiveCamera() == &camera;
        Append(EncodeCvrCameraRecord(record));
    }

    void WriteLight(const SceneLight& light)
    {
        CvrLightRecord record = light.record;
        record.ParentIndex = -1;
        std::string name = light.name;
        // A light without a live node is written with the position stored in its record, its own
        // name and no parent.
        if (irr::scene::ILightSceneNode* node = light.node.get()) {
            // The export stores the place in the world; the ".cvr" stores the place relative to
            // the parent node.
            record.Position = export3dc ? node->getAbsolutePosition() : node->getPosition();
            irr::scene::ISceneNode* parent = node->getParent();
            const auto found = std::ranges::find(nodes, parent);
            // The parent index is a position among the node entries of this file, so a parent at
            // nodes[2] gives 2. A parent that was not chosen for writing leaves -1. A parent's
            // parts name replaces the light's own name.
            if (parent && found != nodes.end()) {
                record.ParentIndex = static_cast<irr::s32>(found - nodes.begin());
                if (std::string parts = quvavr::GetNodeText(parent, protocol::keys::PartsName); !parts.empty())
                    name = std::move(parts);
            }
        }
        record.Name = GetFileBaseName(name);
        Append(WriteLightRecord(record));
    }

    void WriteMesh(irr::u32 index, irr::scene::IMesh& mesh, bool mirrored)
    {
        const irr::core::matrix4* world = nullptr;
        irr::core::matrix4 transform;
        if (!mirrored) {
            // The search compares each node's own mesh, so a simplified mesh that no node shows
            // gives -1 and is written unchanged. When several nodes share the mesh, the first one
            // decides.
            const int user = FindNodeIndexByMesh(nodes, &mesh, 0);
            if (user >= 0 && quvavr::GetNodeKind(nodes[static_cast<std::size_t>(user)]) == NodeKindCabinetBoard) {
                // The engine keeps the absolute transformation as a stored value, so it is brought
                // up to date before it is read.
                nodes[static_cast<std::size_t>(user)]->updateAbsolutePosition();
                transform = nodes[static_cast<std::size_t>(user)]->getAbsoluteTransformation();
                world = &transform;
            }
        }
        // The common case writes the live mesh directly and saves the cost of a copy.
        if (!mirrored && !world) {
            static_cast<void>(WriteCvrMeshRecord(output, index, mesh));
            return;
        }
        const quvavr::IrrPtr<irr::scene::SMesh> rewritten = RewrittenMesh(mesh, mirrored, world);
        static_cast<void>(WriteCvrMeshRecord(output, index, *rewritten));
    }

    [[nodiscard]] std::string RecordName(irr::scene::ISceneNode& node) const
    {
        std::string name = node.getName();
        if (export3dc)
            name = GetFileBaseName(name);
        // The parts name wins over the node's name and is not cut to its base name, even for the
        // export. Blanks are removed last, whichever name was taken.
        if (std::string parts = quvavr::GetNodeText(&node, protocol::keys::PartsName); !parts.empty())
            name = std::move(parts);
        return WithoutBlanks(std::move(name));
    }

    void WriteNodeEntry(std::size_t position)
    {
        irr::scene::ISceneNode& node = *nodes[position];
        const int kind = quvavr::GetNodeKind(&node);
        const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(&node);

        CvrNodeRecord record;
        record.name = RecordName(node);
        // An unflipped cabinet board's standard vertices are already in world space through
        // WriteMesh, so writing its placement too would move it twice. For other kinds the
        // position is absolute, while rotation and scale are the node's own values.
        if (kind != NodeKindCabinetBoard) {
            node.updateAbsolutePosition();
            record.position = node.getAbsolutePosition();
            record.rotation = node.getRotation();
            record.scale = node.getScale();
        }
        // Must be chosen with the same arguments as in Build, or the mesh would not be found in
        // its list.
        irr::scene::IMesh* mesh = MeshToWrite(scene, &node, export3dc);
        if (quvavr::GetNodeFlip(&node) == 1) {
            const int inB = IndexInMeshList(listB, mesh);
            // With three meshes in list A, the second of list B gets 1 + 3 = 4. The -1 is kept
            // apart, because adding the offset to it would point at the last mesh of list A.
            record.meshIndex = inB < 0 ? -1 : inB + static_cast<int>(listA.size());
        } else {
            record.meshIndex = IndexInMeshList(listA, mesh);
        }
        record.materialCount = static_cast<std::uint32_t>(materials.size());
        record.kind = kind;
        record.shadowKind = ShadowKindOfNode(&node);
        Append(EncodeCvrNodeRecord(record));

        // Has to write exactly the materialCount records announced in the node record, as they
        // follow it with no count of their own. The name passed on for renamed textures is the one
        // already without blanks.
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            const MaterialDiskRecord material =
                MaterialRecordOf(materials[slot], &node, export3dc, slot, sideFolder, record.name, position);
            Append(EncodeMaterialRecord(material, export3dc ? MaterialRecordLayout::A : MaterialRecordLayout::E));
            if (!export3dc)
                static_cast<void>(WriteCvrText(output, materials[slot].ProductRecord));
        }
        if (!export3dc)
            static_cast<void>(WriteCvrText(output, quvavr::GetNodeText(&node, "Info")));
    }

    void WriteLightBands()
    {
        std::vector<CvrLightBandEntry> entries;
        for (std::size_t position = 0; position < nodes.size(); ++position) {
            if (quvavr::GetNodeKind(nodes[position]) != NodeKindLightBand)
                continue;
            std::string info = quvavr::GetNodeText(nodes[position], "Info");
            if (GetRecordValue("verts", info).empty())
                continue;
            // The entry holds the node's position among all node entries, not a running number of
            // bands: bands at nodes 1 and 4 give 1 and 4. Bands without a "verts" value are left
            // out.
            entries.push_back({static_cast<std::uint32_t>(position), PreparedLightBandInfo(std::move(info))});
        }
        // Written even when there are no entries, so the export has the block in every case.
        static_cast<void>(WriteCvrLightBandBlock(output, entries));
    }

    SceneWrite scene;
    bool export3dc;
    std::string sideFolder;
    // Filled once by Build. Its order must not change afterwards, because light parents, light
    // bands and renamed textures use the positions.
    NodeList nodes;
    // Meshes of nodes whose flip flag is not 1. The pointers are borrowed: the nodes or the
    // document's mesh cache have to keep the meshes alive until Build returns.
    MeshList listA;
    // Meshes of nodes whose flip flag is 1, kept here unmirrored; WriteMesh mirrors a copy and
    // leaves the live mesh alone.
    MeshList listB;
    StringOutput output;
};

}  // namespace

bool WriteSceneFile(const SceneWrite& scene, std::string_view path, std::string_view selection)
{
    // The camera steps use the engine without asking again, so a build without one ends here,
    // before anything is written.
    if (!scene.engine)
        return false;
    const bool export3dc = LowerAscii(fs::ExtensionOf(path)) == ".3dc";
    // The bytes depend on the side folder, since building them also copies textures there. Each
    // call makes a new builder with empty lists. The captures are references, so the function must
    // not be kept beyond this call.
    const auto bytes = [&](std::string_view sideFolder) {
        return SceneFileBuilder(scene, export3dc, std::string(sideFolder)).Build(selection);
    };
    return SaveWithSideFolder(path, "文件" + platform::fs::DisplayPath(path) + "无法存取！", bytes);
}

int GetNodePolyCount(irr::scene::ISceneNode* node)
{
    return static_cast<int>(MeshPolyCount(NodeMesh(node)));
}

int GetNodeVertexCount(irr::scene::ISceneNode* node)
{
    const irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return 0;
    irr::u32 count = 0;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        count += mesh->getMeshBuffer(b)->getVertexCount();
    return static_cast<int>(count);
}

int FindNodeIndexByMesh(std::span<irr::scene::ISceneNode* const> nodes, const irr::scene::IMesh* mesh, int flip)
{
    // A null mesh would match the first node without a mesh, so callers pass a real one.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (NodeMesh(nodes[i]) == mesh && quvavr::GetNodeFlip(nodes[i]) == flip)
            return static_cast<int>(i);
    return -1;
}

irr::scene::IMesh* GetSimplifiedStructureMesh(const SceneWrite& scene, irr::scene::ISceneNode& node)
{
    irr::scene::IMesh* own = NodeMesh(&node);
    if (!own || own->getMeshBufferCount() == 0)
        return nullptr;
    // Only the first buffer is looked at for both ways of simplifying; further buffers do not
    // enter the made mesh.
    const irr::scene::IMeshBuffer& buffer = *own->getMeshBuffer(0);
    const irr::u32 vertexCount = buffer.getVertexCount();
    const std::string nodeName = node.getName();

    // Points into the document's record lists and is only borrowed. A wall record counts only for
    // a node of the wall kind; any other node is looked up among the surface records.
    const BufferSnapshot* snapshot = nullptr;
    const SceneDocument& document = scene.document;
    if (const int wall = document.wallRecordList.IndexOfWallRecord(&node);
        wall >= 0 && quvavr::GetNodeKind(&node) == NodeKindWall)
        snapshot = &document.wallRecordList[static_cast<std::size_t>(wall)].buffer;
    else if (const int surface = document.surfaceRecordList.IndexOfSurfaceRecord(&node); surface >= 0)
        snapshot = &document.surfaceRecordList[static_cast<std::size_t>(surface)].buffer;

    // The cache takes over ownership, which is why the plain pointer is read before Release and
    // stays valid after the function returns. The bounding box has to be computed explicitly, as
    // adding a buffer does not do it.
    const auto keep = [&scene](std::string name, quvavr::IrrPtr<irr::scene::IMeshBuffer> made) {
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(made.get());
        mesh->recalculateBoundingBox();
        irr::scene::IMesh* result = mesh.get();
        scene.document.meshCache.push_back({std::move(name), quvavr::IrrPtr<irr::scene::IMesh>(mesh.Release())});
        return result;
    };

    // Trimming needs a record smaller than the mesh: one of 8 vertices against a mesh of 5000
    // keeps the first 8. With equal or larger counts there is nothing to cut, and the quad test
    // below decides.
    if (snapshot && snapshot->vertexCount >= 0 && static_cast<irr::u32>(snapshot->vertexCount) < vertexCount) {
        std::string name = LowerAscii(nodeName + "_min");
        if (irr::scene::IMesh* cached = FindInMeshList(scene.document.meshCache, name))
            return cached;
        const auto kept = static_cast<irr::u32>(snapshot->vertexCount);
        std::vector<irr::video::S3DVertex> vertices;
        vertices.reserve(kept);
        for (irr::u32 i = 0; i < kept; ++i)
            if (const irr::video::S3DVertex* vertex = StandardVertex(buffer, i))
                vertices.push_back(*vertex);
        // Only whole triangles within the kept vertices: a record that no longer fits its mesh
        // must not make indices that point past the buffer.
        std::vector<irr::u32> indices;
        // Leftover indices that make no full triangle are ignored: of 7 indices, the triangles at
        // 0 and 3 are looked at and the last index is dropped.
        for (std::size_t i = 0; i + 2 < snapshot->indices.size(); i += 3) {
            const irr::u32* triangle = &snapshot->indices[i];
            if (triangle[0] < vertices.size() && triangle[1] < vertices.size() && triangle[2] < vertices.size())
                indices.insert(indices.end(), triangle, triangle + 3);
        }
        return keep(std::move(name), CreateStandardBuffer(vertices, indices));
    }
    if (buffer.getIndexCount() / 3 >= static_cast<irr::u32>(QuadPolygonLimit)) {
        std::string name;
        // The first word found decides, in this order, so a name containing both the wall and the
        // floor word counts as a wall.
        for (const char* face : {"墙面", "地面", "顶面"}) {
            if (nodeName.find(face) != std::string::npos) {
                name = face;
                break;
            }
        }
        // MeshToWrite answers this null by writing the node's own mesh.
        if (name.empty())
            return nullptr;
        // The face word alone is the key, so the first heavy piece of a kind sets the corners and
        // later ones of that kind get the same quad.
        if (irr::scene::IMesh* cached = FindInMeshList(scene.document.meshCache, name))
            return cached;
        // The node's box is in its own coordinates, so the quad still needs the placement written
        // in the node entry.
        const irr::core::aabbox3df box = node.getBoundingBox();
        const irr::core::vector3df& a = box.MinEdge;
        const irr::core::vector3df& b = box.MaxEdge;
        const auto corner = [](irr::core::vector3df position, float u, float v) {
            return irr::video::S3DVertex(position, {0, 0, 0}, irr::video::SColor(kBuilderWhite), {u, v});
        };
        std::vector<irr::video::S3DVertex> quad;
        // A wall stands in the plane of the smallest z, the other two lie in the plane of the
        // smallest y. For a wall from (0, 0) to (4, 3) the corners run (0, 0), (0, 3), (4, 3), (4,
        // 0), with v = 0 along the top edge. The floor and the ceiling differ only in the
        // direction of v.
        if (name == "墙面")
            quad = {corner({a.X, a.Y, a.Z}, 0, 1), corner({a.X, b.Y, a.Z}, 0, 0), corner({b.X, b.Y, a.Z}, 1, 0),
                    corner({b.X, a.Y, a.Z}, 1, 1)};
        else if (name == "地面")
            quad = {corner({a.X, a.Y, a.Z}, 0, 0), corner({a.X, a.Y, b.Z}, 0, 1), corner({b.X, a.Y, b.Z}, 1, 1),
                    corner({b.X, a.Y, a.Z}, 1, 0)};
        else
            quad = {corner({a.X, a.Y, a.Z}, 0, 1), corner({a.X, a.Y, b.Z}, 0, 0), corner({b.X, a.Y, b.Z}, 1, 0),
                    corner({b.X, a.Y, a.Z}, 1, 1)};
        // Two triangles sharing the diagonal between corners 0 and 2, both running in the corner
        // order.
        const std::vector<irr::u32> indices{0, 1, 2, 2, 3, 0};
        return keep(std::move(name), CreateStandardBuffer(quad, indices));
    }
    return own;
}

// A position x of 2 with normal x of 1 becomes -2 and -1; the rest of the vertex is copied. The
// triangles come out inside out unless ReverseTriangleWinding is applied to the indices too.
void MirrorVerticesX(std::span<const irr::video::S3DVertex> source, std::span<irr::video::S3DVertex> target)
{
    for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i) {
        target[i] = source[i];
        target[i].Pos.X = -source[i].Pos.X;
        target[i].Normal.X = -source[i].Normal.X;
    }
}

void MirrorVertices2TCoordsX(std::span<const irr::video::S3DVertex2TCoords> source,
                             std::span<irr::video::S3DVertex2TCoords> target)
{
    for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i) {
        // The whole vertex is copied first, which carries the second texture coordinates along
        // unchanged.
        target[i] = source[i];
        target[i].Pos.X = -source[i].Pos.X;
        target[i].Normal.X = -source[i].Normal.X;
    }
}

void ReverseTriangleWinding(std::span<const irr::u32> source, std::span<irr::u32> target)
{
    // Rounded down to whole triangles: 8 indices give 6, and the last two target elements are not
    // touched.
    const std::size_t count = std::min(source.size(), target.size()) / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        target[i] = source[i];
        target[i + 1] = source[i + 2];
        target[i + 2] = source[i + 1];
    }
}

void TransformVertices(std::span<const irr::video::S3DVertex> source, std::span<irr::video::S3DVertex> target,
                       const irr::core::matrix4& matrix)
{
    for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i) {
        target[i] = source[i];
        // Translation moves the position but not the normal. Normals are not brought back to unit
        // length, so a matrix with scale 2 gives normals of length 2.
        matrix.transformVect(target[i].Pos);
        matrix.rotateVect(target[i].Normal);
    }
}

}  // namespace lib3d
