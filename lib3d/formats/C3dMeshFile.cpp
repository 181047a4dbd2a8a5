// The readers of the binary mesh files: header checks, the cache, and the material records and
// pictures of the buffers.
#include "lib3d/formats/C3dMeshFile.h"

#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/RibMeshText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/StdioFile.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshType.h"

#include <CDynamicMeshBuffer.h>
#include <SMesh.h>

#include <cstring>
#include <optional>

namespace lib3d {
namespace {

using quvavr::IrrPtr;
using quvavr::SMaterial;
using AnimatedMeshPtr = IrrPtr<irr::scene::IAnimatedMesh>;

// The shared message for a file that cannot be opened, is over the size limit or has a damaged
// body. A null result after it is already reported, so callers stay silent.
void ShowUnreadable(std::string_view path)
{
    platform::ui::MessageBox("网格文件" + platform::fs::DisplayPath(path) + "无法读取！", "软件提示", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information);
}

// Without a cache each look-up is a miss. A hit comes back with its own reference, so the caller
// owns the result just as it owns a mesh newly read.
AnimatedMeshPtr Cached(const MeshReadContext& context, const std::string& key)
{
    if (!context.cache)
        return {};
    // An entry that is not an animated mesh turns into null here, and the caller then reads the
    // file as on a miss.
    auto* animated = dynamic_cast<irr::scene::IAnimatedMesh*>(context.cache->FindCachedMesh(key));
    return AnimatedMeshPtr::Grab(animated);
}

void Keep(const MeshReadContext& context, std::string key, irr::scene::IAnimatedMesh* mesh)
{
    if (context.cache)
        context.cache->AddCachedMesh(std::move(key), mesh);
}

// The picture beside the mesh file that a record names, when the file is there.
irr::video::ITexture* PictureBesideFile(std::string_view path, std::string_view name,
                                        const MaterialTextServices& services)
{
    if (name.empty() || !services.driver)
        return nullptr;
    // The name is tried relative to the mesh file's folder, and its presence is tested first, so a
    // missing picture gives null without the loader being called.
    const std::string candidate = BesideFile(path, name);
    return platform::fs::Exists(candidate) ? LoadTextureFile(*services.driver, candidate) : nullptr;
}

// The mesh of the buffers, each with its record, the records kept on the mesh as well.
IrrPtr<quvavr::SystemMesh> MakeMesh(std::vector<MeshFileBuffer>& buffers, std::vector<SMaterial> materials)
{
    // The frame takes its own reference to every buffer added, so the buffers outlive the vector
    // they came in. `materials` needs at least one entry per buffer, as the loop indexes it
    // unchecked.
    IrrPtr<irr::scene::SMesh> frame(new irr::scene::SMesh());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        buffers[i].buffer->getMaterial() = quvavr::ToEngineMaterial(materials[i]);
        frame->addMeshBuffer(buffers[i].buffer.get());
    }
    IrrPtr<quvavr::SystemMesh> mesh = quvavr::CreateSystemMesh(frame.get());
    // Moved only after the loop has used the records. Record i belongs to mesh buffer i, the
    // pairing that RefreshMeshMaterials depends on.
    mesh->materials = std::move(materials);
    return mesh;
}

// The material of each buffer as the file's version gives it.
std::vector<SMaterial> MaterialsOfBody(std::string_view path, const std::vector<MeshFileBuffer>& buffers,
                                       MeshBodyLayout layout, const MaterialTextServices& services)
{
    // Layouts without a branch below leave these records as constructed.
    std::vector<SMaterial> materials(buffers.size());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const MeshFileBuffer& buffer = buffers[i];
        if (layout == MeshBodyLayout::Heads32RecordsE) {
            materials[i] = MaterialFromRecordE(buffer.record, services);
        } else if (layout == MeshBodyLayout::HeadsRecordA) {
            SMaterial& material = materials[i];
            material = MaterialFromRecordA(buffer.record, services);
            // A picture the map folders lack may lie beside the mesh.
            const MaterialDiskRecord record = DecodeMaterialRecord(buffer.record, MaterialRecordLayout::A);
            // Here the picture beside the file is only a fallback for a look-up that found
            // nothing. RefreshMeshMaterials ranks them the other way round.
            if (!material.Texture1)
                material.Texture1 = PictureBesideFile(path, record.Texture1Name, services);
            // The second texture is sought only for buffers whose vertices carry a second
            // coordinate pair.
            if (buffer.twoCoords && !material.Texture2)
                material.Texture2 = PictureBesideFile(path, record.Texture2Name, services);
        }
    }
    return materials;
}

// Three outcomes: no file (already reported), a file without a header (too short, not reported),
// or both, with the file standing just past the header, where ReadBody goes on.
struct OpenedMeshFile {
    platform::fs::FilePtr file;
    std::optional<MeshFileHeader> header;  // nullopt: shorter than a header
};

// Opens the file and reads its header; a file that cannot be opened or is larger than any mesh
// has been reported when `file` is null.
OpenedMeshFile OpenMeshFile(std::string_view path)
{
    OpenedMeshFile opened;
    // Binary mode matters on Windows: text mode would translate line ends and could stop at a 0x1A
    // byte inside the vertex data.
    opened.file = platform::fs::OpenFile(path, "rb");
    if (!opened.file) {
        ShowUnreadable(path);
        return opened;
    }
    FileInput input(*opened.file);
    if (input.Remaining() > MaxMeshFileBytes) {
        // Closing the file here lets callers treat an oversized file exactly like one that did not
        // open: `file` is null in both cases.
        opened.file.reset();
        ShowUnreadable(path);
        return opened;
    }
    opened.header = ReadMeshFileHeader(input);
    return opened;
}

// Reads the body from the file's position; a damaged body has been reported when null.
std::optional<std::vector<MeshFileBuffer>> ReadBody(std::string_view path, std::FILE& file,
                                                     const MeshFileHeader& header, MeshBodyLayout layout)
{
    FileInput input(file);
    std::optional<std::vector<MeshFileBuffer>> buffers = ReadMeshBody(input, header.bufferCount, layout);
    if (!buffers)
        ShowUnreadable(path);
    return buffers;
}

// The common path of both kinds: cache, header, body, materials, cache again. `alwaysReload` skips
// only the look-up; the mesh read is still handed to the cache.
AnimatedMeshPtr ReadBinary(std::string_view path, const MeshReadContext& context, MeshFileKind kind)
{
    // The path as given: lowered, it would name a twin folder's mesh that differs only in case,
    // which the cache keeps from an earlier scene.
    const std::string key(path);
    if (!context.alwaysReload) {
        if (AnimatedMeshPtr cached = Cached(context, key)) {
            // The cached mesh is one object shared by its users, so refreshing its materials shows
            // on every node that uses it. With a companion file present it is returned untouched.
            if (kind == MeshFileKind::C3d && !platform::fs::Exists(CompanionMaterialPath(path)))
                RefreshMeshMaterials(path, *cached, context.services);
            return cached;
        }
    }
    OpenedMeshFile opened = OpenMeshFile(path);
    if (!opened.file || !opened.header)
        return {};
    const MeshFileHeader& header = *opened.header;
    if (!header.IsKind(kind)) {
        // The binary handle is closed before the text reader is given the same path. A mesh from
        // that reader is returned directly and does not pass through Keep here.
        opened.file.reset();
        // Old ".c3d" files are mesh text.
        return kind == MeshFileKind::C3d ? ReadRibMesh(path, context) : AnimatedMeshPtr{};
    }
    // Zero and negative counts end here, before the count reaches the body reader. This also holds
    // for old ".z3d" files: version 2 with count 4 gives an empty mesh, with count 0 null.
    if (header.bufferCount < 1)
        return {};

    IrrPtr<quvavr::SystemMesh> mesh;
    if (kind == MeshFileKind::Z3d && header.version <= 3) {
        mesh = quvavr::CreateSystemMesh(IrrPtr<irr::scene::SMesh>(new irr::scene::SMesh()).get());
    } else {
        const MeshBodyLayout layout = BodyLayoutOfVersion(header.version);
        std::optional<std::vector<MeshFileBuffer>> buffers = ReadBody(path, *opened.file, header, layout);
        if (!buffers)
            return {};
        mesh = MakeMesh(*buffers, MaterialsOfBody(path, *buffers, layout, context.services));
    }
    // This has to precede Release, which gives the reference to the caller and leaves `mesh` with
    // no pointer to pass on.
    Keep(context, key, mesh.get());
    return AnimatedMeshPtr(mesh.Release());
}

// A buffer of 44-byte vertices with the standard buffer's vertices, their texture coordinates in
// both pairs, and its indices.
IrrPtr<irr::scene::IMeshBuffer> WithSecondCoords(irr::scene::IMeshBuffer& standard)
{
    IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(
        new irr::scene::CDynamicMeshBuffer(irr::video::EVT_2TCOORDS, irr::video::EIT_32BIT));
    // The casts and the copy of 4 bytes per index assume a source with standard vertices and
    // 32-bit indices; nothing here converts other types.
    const auto* from = static_cast<const irr::video::S3DVertex*>(standard.getVertices());
    irr::scene::IVertexBuffer& vertices = buffer->getVertexBuffer();
    // Size first, then fetch the data pointer: growing the buffer may move its storage.
    vertices.set_used(standard.getVertexCount());
    auto* to = static_cast<irr::video::S3DVertex2TCoords*>(vertices.getData());
    // Copied one by one because the strides differ: a standard vertex takes 36 bytes, one with two
    // coordinate pairs 44.
    for (irr::u32 i = 0; i < standard.getVertexCount(); ++i)
        to[i] = irr::video::S3DVertex2TCoords(from[i].Pos, from[i].Normal, from[i].Color, from[i].TCoords,
                                              from[i].TCoords);
    irr::scene::IIndexBuffer& indices = buffer->getIndexBuffer();
    indices.set_used(standard.getIndexCount());
    // A buffer without indices has no index array at all: nothing to copy from.
    if (standard.getIndexCount() > 0)
        std::memcpy(indices.getData(), standard.getIndices(), std::size_t{standard.getIndexCount()} * 4);
    buffer->recalculateBoundingBox();
    return IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
}

}  // namespace

AnimatedMeshPtr ReadBinaryMesh(std::string_view path, const MeshReadContext& context)
{
    return ReadBinary(path, context, MeshFileKind::C3d);
}

AnimatedMeshPtr ReadBinaryMeshZ3d(std::string_view path, const MeshReadContext& context)
{
    return ReadBinary(path, context, MeshFileKind::Z3d);
}

// The look-up uses the same key as ReadBinary, so a mesh that ReadBinaryMesh kept for this path is
// returned as it is, without the second coordinates or the picture made below.
AnimatedMeshPtr ReadBinaryMeshWithTextures(std::string_view path, const MeshReadContext& context)
{
    if (!context.alwaysReload) {
        if (AnimatedMeshPtr cached = Cached(context, std::string(path)))
            return cached;
    }
    OpenedMeshFile opened = OpenMeshFile(path);
    if (!opened.file || !opened.header)
        return {};
    if (!opened.header->IsKind(MeshFileKind::C3d)) {
        opened.file.reset();
        return ReadRibMesh(path, context);
    }
    if (opened.header->bufferCount < 1)
        return {};

    irr::video::ITexture* picture = nullptr;
    const std::string base = GetFolderPart(path) + "\\" + GetFileBaseName(path);
    // The first file present decides: with both there, ".bmp" is taken and the loop ends, even if
    // loading it gives null.
    for (const char* extension : {".bmp", ".jpg"}) {
        if (context.services.driver && platform::fs::Exists(base + extension)) {
            picture = LoadTextureFile(*context.services.driver, base + extension);
            break;
        }
    }
    std::optional<std::vector<MeshFileBuffer>> buffers =
        ReadBody(path, *opened.file, *opened.header, MeshBodyLayout::Table);
    if (!buffers)
        return {};
    SMaterial material;
    material.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    material.Texture2 = picture;
    for (MeshFileBuffer& buffer : *buffers) {
        // The new buffer is complete before the assignment drops the old one, so the source stays
        // alive while it is copied.
        buffer.buffer = WithSecondCoords(*buffer.buffer);
        buffer.twoCoords = true;
    }
    IrrPtr<quvavr::SystemMesh> mesh = MakeMesh(*buffers, std::vector<SMaterial>(buffers->size(), material));
    return AnimatedMeshPtr(mesh.Release());
}

// Unlike the readers, this stays silent on a damaged body and leaves the mesh as it was; only a
// failure to open the file, or its size, is reported.
void RefreshMeshMaterials(std::string_view path, irr::scene::IMesh& mesh, const MaterialTextServices& services)
{
    OpenedMeshFile opened = OpenMeshFile(path);
    if (!opened.file || !opened.header)
        return;
    const MeshFileHeader& header = *opened.header;
    if (!header.IsKind(MeshFileKind::C3d) || header.bufferCount < 1 || header.version != 3)
        return;
    FileInput input(*opened.file);
    const std::optional<std::vector<MeshFileBuffer>> buffers =
        ReadMeshBody(input, header.bufferCount, MeshBodyLayout::HeadsRecordA, true);
    if (!buffers)
        return;
    auto* system = dynamic_cast<quvavr::SystemMesh*>(&mesh);
    // The loop below writes records by buffer index, so a list of another length is first rebuilt
    // from the mesh.
    if (system && system->materials.size() != mesh.getMeshBufferCount())
        system->materials = quvavr::MeshMaterialRecords(&mesh);
    // Only pairs present on both sides are touched: 5 buffers in the file and 3 in the mesh
    // refresh 0 to 2.
    const std::size_t count = std::min<std::size_t>(buffers->size(), mesh.getMeshBufferCount());
    for (std::size_t i = 0; i < count; ++i) {
        const MeshFileBuffer& read = (*buffers)[i];
        SMaterial material = MaterialFromRecordA(read.record, services);
        const MaterialDiskRecord record = DecodeMaterialRecord(read.record, MaterialRecordLayout::A);
        if (irr::video::ITexture* beside = PictureBesideFile(path, record.Texture1Name, services))
            material.Texture1 = beside;
        if (read.twoCoords) {
            if (irr::video::ITexture* beside = PictureBesideFile(path, record.Texture2Name, services))
                material.Texture2 = beside;
        }
        if (irr::scene::IMeshBuffer* buffer = mesh.getMeshBuffer(static_cast<irr::u32>(i)))
            buffer->getMaterial() = quvavr::ToEngineMaterial(material);
        // The engine material drives drawing while the record is the system's own copy; both are
        // set so that they agree. A mesh that is no SystemMesh gets the first only.
        if (system)
            system->materials[i] = material;
    }
}

std::vector<irr::u32> WidenIndices(std::span<const irr::u16> indices)
{
    // The values are unsigned, so 65535 stays 65535. The braces select the iterator-pair
    // constructor, and an empty span gives an empty vector.
    return {indices.begin(), indices.end()};
}

}  // namespace lib3d
