// The writers of the binary mesh files and their companion material files, and moving a loaded
// mesh in place.
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/formats/BinaryMeshBody.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "platform/fs/Files.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"

#include <SMesh.h>

#include <algorithm>
#include <functional>
#include <span>

namespace lib3d {
namespace {

using SlotText = std::function<std::string(irr::scene::ISceneNode* node, int slot, std::string_view folder)>;

struct MeshFileForm {
    MeshFileKind kind = MeshFileKind::C3d;
    bool records = true;  // one layout-E record per buffer after the buffers
    SlotText slotText;    // the companion's text of one material slot
};

// The header, the buffers' counts, vertices and 32-bit indices, and room for the records.
std::size_t BodyBytesEstimate(const irr::scene::IMesh& mesh)
{
    constexpr std::size_t kHeaderAndRecords = 4096;
    std::size_t size = kHeaderAndRecords;
    for (irr::u32 b = 0; b < mesh.getMeshBufferCount(); ++b) {
        if (const irr::scene::IMeshBuffer* buffer = mesh.getMeshBuffer(b)) {
            const std::size_t pitch = std::max<std::size_t>(irr::video::getVertexPitchFromType(buffer->getVertexType()),
                                                            sizeof(irr::video::S3DVertex));
            size += 12 + std::size_t{buffer->getVertexCount()} * pitch + std::size_t{buffer->getIndexCount()} * 4 + 256;
        }
    }
    return size;
}

// Both files are built in memory and written whole; the library fills these folders on its
// own, so a link planted at either name is refused, never written through.
bool WriteMeshFile(std::string_view path, irr::scene::ISceneNode* node, const MeshFileForm& form)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    const irr::scene::SMesh empty;
    const irr::scene::IMesh& source = mesh ? *mesh : static_cast<const irr::scene::IMesh&>(empty);
    StringOutput output;
    output.Reserve(BodyBytesEstimate(source));
    const irr::u32 count = source.getMeshBufferCount();
    WriteMeshFileHeader(output, form.kind, static_cast<std::int32_t>(count));
    WriteMeshBuffers(output, source);
    if (form.records) {
        const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
        for (irr::u32 i = 0; i < count; ++i) {
            const std::string record = RecordEFromMaterial(i < materials.size() ? materials[i] : quvavr::SMaterial{});
            output.Write(record.data(), record.size());
        }
    }
    // A full disk leaves no file cut short (which every reader would refuse): nothing is written.
    // One flush after both files covers the mesh too; within a save, the save's main file flushes.
    if (!platform::fs::WriteFile(path, output.Bytes(), platform::fs::AtLink::Refuse, platform::fs::Flush::Deferred))
        return false;

    const std::string folder = GetFolderPart(path);
    const std::string text =
        BuildNodeMaterialText(node, [&](int slot) { return form.slotText(node, slot, folder); });
    if (!platform::fs::WriteFile(CompanionMaterialPath(path), GbkBytesOf(text), platform::fs::AtLink::Refuse,
                                 platform::fs::Flush::FileSystem)) {
        platform::ui::MessageBox("无法写材料文件。", "软件提示", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information);
    }
    return true;
}

std::string FullSlotText(irr::scene::ISceneNode* node, int slot, std::string_view folder)
{
    return BuildMaterialText(node, slot, folder);
}

std::string BasicSlotText(irr::scene::ISceneNode* node, int slot, std::string_view folder)
{
    return BuildBasicMaterialText(node, slot, folder);
}

}  // namespace

bool WriteBinaryMesh(std::string_view path, irr::scene::ISceneNode* node)
{
    return WriteMeshFile(path, node, {MeshFileKind::C3d, true, FullSlotText});
}

bool WriteBinaryMeshZ3d(std::string_view path, irr::scene::ISceneNode* node)
{
    return WriteMeshFile(path, node, {MeshFileKind::Z3d, true, FullSlotText});
}

bool WriteBinaryMeshBasic(std::string_view path, irr::scene::ISceneNode* node)
{
    return WriteMeshFile(path, node, {MeshFileKind::C3d, false, BasicSlotText});
}

void TranslateMesh(irr::scene::ISceneNode* node, float x, float y, float z)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    const irr::core::vector3df offset(x, y, z);
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
            buffer->getPosition(i) += offset;
        buffer->setDirty(irr::scene::EBT_VERTEX);
    }
    quvavr::RecalculateMeshBoxes(mesh);
}

}  // namespace lib3d
