// libFuzzer target of the plan's scene description walk (Show3dScene type 0) on the null
// driver: any text builds without a fault, in bounded time and memory, and every node it lists
// stands at a finite place.
#include "FuzzSupport.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lib3d::CSceneController& controller = fuzz::NullController();
    (void)lib3d::ShowHostScene(controller, fuzz::AsText(data, size), 0, 0);
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        const irr::core::vector3df p = node->getAbsolutePosition();
        fuzz::Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    }
    return 0;
}
