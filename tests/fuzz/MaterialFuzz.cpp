// libFuzzer target of the material readers: the fixed records of every layout, material texts
// put on a node and ".qvm" material files; any bytes are read without a fault.
#include "FuzzSupport.h"

#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/MaterialTexts.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string_view bytes = fuzz::AsText(data, size);
    CSceneController& controller = fuzz::NullController();
    MaterialTextServices services;
    services.driver = &controller.Engine()->Driver();

    for (const auto layout : {MaterialRecordLayout::A, MaterialRecordLayout::B, MaterialRecordLayout::C,
                              MaterialRecordLayout::D, MaterialRecordLayout::E}) {
        const MaterialDiskRecord record = DecodeMaterialRecord(bytes, layout);
        (void)MaterialOfRecord(record, layout, services);
        fuzz::Check(EncodeMaterialRecord(record, layout).size() == MaterialRecordSize(layout));
    }
    for (const auto read : {MaterialFromRecordA, MaterialFromRecordB, MaterialFromRecordC, MaterialFromRecordD,
                            MaterialFromRecordE})
        (void)read(bytes, services);

    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    auto mesh = quvavr::test::MakeBoxMesh(scene, {0, 0, 0}, {1, 1, 1}, 3);
    quvavr::MeshNode* node = quvavr::AddMeshNode(scene, mesh.get(), nullptr);
    ApplyMaterialText(node, bytes);
    LoadMeshTextures(node, bytes, services);
    ApplyMaterialFile(node, fuzz::ScratchFile("material/mat.qvm", bytes), services);
    node->remove();
    return 0;
}
