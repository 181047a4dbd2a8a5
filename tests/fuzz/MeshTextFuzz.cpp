// libFuzzer target of the mesh texts: the text ".c3d" form and its polygon lines, and the mesh
// data of scene text records. What is read has indices inside its vertices.
#include "FuzzSupport.h"

#include "lib3d/formats/RibMeshText.h"
#include "lib3d/scene/models/MeshTextNodes.h"

#include <IMesh.h>

namespace {

void CheckIndices(const irr::scene::IMeshBuffer& buffer)
{
    for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i) {
        const irr::u32 index = buffer.getIndexType() == irr::video::EIT_32BIT
                                   ? static_cast<const irr::u32*>(static_cast<const void*>(buffer.getIndices()))[i]
                                   : buffer.getIndices()[i];
        fuzz::Check(index < buffer.getVertexCount());
    }
}

void CheckMesh(irr::scene::IAnimatedMesh* mesh)
{
    if (!mesh)
        return;
    irr::scene::IMesh* frame = mesh->getMesh(0);
    for (irr::u32 b = 0; frame && b < frame->getMeshBufferCount(); ++b)
        CheckIndices(*frame->getMeshBuffer(b));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string_view text = fuzz::AsText(data, size);
    if (auto buffer = ParsePointsPolygonsLine(text))
        CheckIndices(*buffer);
    (void)MaterialFromRibText("mesh.c3d", text, nullptr);
    CheckMesh(BuildMeshFromRecordText(text).get());
    CheckMesh(ReadRibMesh(fuzz::ScratchFile("mesh.c3d", text), MeshReadContext{}).get());
    return 0;
}
