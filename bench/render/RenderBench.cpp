// The bundled sample flat (with the generated media) built on the null driver, written for the
// ray tracer and rendered at 320 x 240 by the render program. Prints the export time (the
// fastest of several exports, baked-mesh files kept after the first, in CPU time of this thread
// and wall time), the time of the render, and, when povray is installed, povray's own parse of
// the scene as the render program hands it over ("render.pov": the export with its baked meshes
// written out), in the CPU and wall seconds povray's statistics give for its parse, fastest of 3.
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
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include <time.h>

namespace {

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// povray's own account of its parse of the render folder's "render.pov" (CPU and wall seconds),
// run as the render program runs it (HOME in the folder, for its file security) at one pixel;
// nothing when it fails.
std::optional<std::pair<double, double>> PovrayParse(const std::filesystem::path& folder)
{
    QProcess povray;
    povray.setProcessChannelMode(QProcess::MergedChannels);
    povray.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
    povray.setProcessEnvironment(environment);
    povray.start(QStringLiteral("/usr/bin/povray"), {"+Irender.pov", "+W1", "+H1", "-D", "-F"});
    if (!povray.waitForFinished(120000) || povray.exitStatus() != QProcess::NormalExit || povray.exitCode() != 0)
        return std::nullopt;
    const std::string output = povray.readAll().toStdString();
    static const std::regex parse(R"(Parse Time:[^(]*\(([\d.]+) seconds\)\s*using \d+ thread\(s\) with ([\d.]+) CPU-seconds)");
    std::smatch match;
    if (!std::regex_search(output, match, parse))
        return std::nullopt;
    return std::pair{std::stod(match[2].str()), std::stod(match[1].str())};
}

}  // namespace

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
    controller.session.settings.sceneText = *flat;
    controller.session.settings.sceneType = 0;
    controller.session.hostChannel.hostWidth = 320;
    controller.session.hostChannel.hostHeight = 240;
    if (!controller.Engine() || controller.LoadHostScene() != lib3d::CSceneController::HostSceneLoad::Loaded) {
        std::fprintf(stderr, "the sample flat did not load\n");
        return 1;
    }
    std::vector<lib3d::PovExportNode> nodes;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        if (!controller.session.IsNodeHidden(node))
            nodes.push_back({node, lib3d::IsBuiltMeshNode(controller.session.document, *node)});
    }
    lib3d::PovExportScene scene{controller.session.document, controller.Engine()->Scene(), folder.Path().string()};
    const lib3d::PovExportSettings settings{"0", "0", ""};

    constexpr int exports = 10;
    double exportCpu = 0;
    double exportWall = 0;
    for (int i = 0; i < exports; ++i) {
        const double cpuStart = ThreadSeconds();
        const auto wallStart = Clock::now();
        if (!lib3d::ExportPovScene(scene, settings, nodes))
            return 1;
        const double cpu = ThreadSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        exportCpu = i == 0 ? cpu : std::min(exportCpu, cpu);
        exportWall = i == 0 ? wall : std::min(exportWall, wall);
    }

    const auto renderStart = Clock::now();
    const auto result = platform::process::RunAndWait(
        (render / "render").string(),
        {"-D", "+W320", "+H240", "+A0.3", platform::raytracer::SceneArgument((render / "render.qvr").string())},
        render.string(), std::chrono::minutes(10));
    const std::chrono::duration<double> renderTime = Clock::now() - renderStart;
    std::printf("nodes written: %zu, scene text: %ju bytes\n", nodes.size(),
                platform::fs::FileSize((render / "render.qvr").string()).value_or(0));
    std::printf("export: %.2f ms cpu, %.2f ms wall (fastest of %d)\n", exportCpu * 1e3, exportWall * 1e3, exports);
    std::printf("povray 320x240: %.2f s, exit %d\n", renderTime.count(), result.exitCode);
    if (std::filesystem::exists("/usr/bin/povray")) {
        std::optional<std::pair<double, double>> fastest;
        for (int i = 0; i < 3; ++i) {
            if (const auto parse = PovrayParse(render); parse && (!fastest || parse->first < fastest->first))
                fastest = parse;
        }
        if (fastest)
            std::printf("povray parse: %.2f ms cpu, %.2f ms wall\n", fastest->first * 1e3, fastest->second * 1e3);
        else
            std::printf("povray parse: failed\n");
    }
    return result.Succeeded() ? 0 : 1;
}
