// libFuzzer target of the scene text loader on the null driver: any text loads without a fault,
// in bounded time and memory, and every node it lists stands at a finite place.
#include "FuzzSupport.h"

#include "lib3d/scenetext/SceneTextLoader.h"
#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/frame/CSceneController.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lib3d::CSceneController& controller = fuzz::NullController();
    lib3d::ReadIntoSession(controller.session, lib3d::LoadSceneRecords, fuzz::AsText(data, size));
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        const irr::core::vector3df p = node->getAbsolutePosition();
        fuzz::Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    }
    return 0;
}
