// The bundled sample flat (with the generated media) built on the null driver, written for the
// ray tracer and rendered at 320 x 240 by the render program. Prints the export time (the mean
// of several exports, baked-mesh files kept after the first) and the time of the render.
#include "lib3d/formats/PovSceneExport.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"
#include "platform/raytracer/RenderControl.h"
#include "quvavr/EngineDevice.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    using Clock = std::chrono::steady_clock;
    tests::support::TempProgramFolder folder;
    const std::filesystem::path bundle = QUVA_BUNDLE_DIR;
    const auto flat = platform::fs::ReadFile((bundle / "samples" / "flat.txt").string());
    const auto section = platform::fs::ReadFile((bundle / "sects" / "frame.xml").string());
    if (!flat || !section || !mkmedia::WriteMediaFiles(folder.MakeFolder("\\media"))) {
        std::fprintf(stderr, "no sample flat\n");
        return 1;
    }
    (void)folder.MakeFolder("\\product");
    (void)mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media"));
    (void)folder.MakeFolder("\\sects");
    (void)folder.WriteBytes("\\sects\\frame.xml", *section);
    const std::filesystem::path render = folder.Path() / "render";
    std::filesystem::create_directories(render);
    std::filesystem::copy_file(RENDER_PATH, render / "render");

    lib3d::CSceneController controller;
    controller.SetDevice(quvavr::CreateNullEngineDevice());
    controller.sceneText = *flat;
    controller.sceneType = 0;
    controller.hostChannel.hostWidth = 320;
    controller.hostChannel.hostHeight = 240;
    if (!controller.Engine() || controller.LoadHostScene() != lib3d::CSceneController::HostSceneLoad::Loaded) {
        std::fprintf(stderr, "the sample flat did not load\n");
        return 1;
    }
    std::vector<lib3d::PovExportNode> nodes;
    for (irr::scene::ISceneNode* node : controller.document.nodeList) {
        if (!controller.IsNodeHidden(node))
            nodes.push_back({node, lib3d::IsBuiltMeshNode(controller.document, *node)});
    }
    lib3d::PovExportScene scene{controller.document, controller.Engine()->Scene(), folder.Path().string()};
    const lib3d::PovExportSettings settings{"0", "0", ""};

    constexpr int exports = 10;
    const auto exportStart = Clock::now();
    for (int i = 0; i < exports; ++i) {
        if (!lib3d::ExportPovScene(scene, settings, nodes))
            return 1;
    }
    const std::chrono::duration<double, std::milli> exportTime = (Clock::now() - exportStart) / exports;

    const auto renderStart = Clock::now();
    const auto result = platform::process::RunAndWait(
        (render / "render").string(),
        {"-D", "+W320", "+H240", "+A0.3", platform::raytracer::SceneArgument((render / "render.qvr").string())},
        render.string(), std::chrono::minutes(10));
    const std::chrono::duration<double> renderTime = Clock::now() - renderStart;
    std::printf("nodes written: %zu, scene text: %ju bytes\n", nodes.size(),
                platform::fs::FileSize((render / "render.qvr").string()).value_or(0));
    std::printf("export: %.2f ms (mean of %d)\n", exportTime.count(), exports);
    std::printf("povray 320x240: %.2f s, exit %d\n", renderTime.count(), result.exitCode);
    return result.Succeeded() ? 0 : 1;
}
