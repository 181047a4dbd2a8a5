// libFuzzer target of the ".cvr" scene file: any bytes are refused or read whole, and what is
// read goes into a null-driver scene without a fault.
#include "FuzzSupport.h"

#include "lib3d/formats/SceneFileParse.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lib3d::MemoryInput input(fuzz::AsText(data, size));
    const lib3d::CvrParseResult result = lib3d::ParseCvrSceneFile(input);
    fuzz::Check((result.status == lib3d::CvrParseStatus::Ok) == result.content.has_value());
    if (result.content) {
        lib3d::CSceneController& controller = fuzz::NullController();
        lib3d::SessionSceneHost services(controller.session);
        lib3d::SceneBuild build = lib3d::MakeSceneBuild(controller.session, services);
        lib3d::AddSceneFileContent(build, *controller.Engine(), *result.content);
    }
    return 0;
}
