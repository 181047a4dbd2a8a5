// A design of free walls in a row, as the program shows it on the null driver (LoadHostScene):
// built from the plan's description, saved as a ".qv3d" scene text, and opened again from it.
//
// BuildWalls/N    the build from the description; prints "time/wall".
// ReopenWalls/N   the saved design opened again (the text the host hands back, led by
//                 "qv3dfilepath="); prints "time/wall", the folders listed in one reopen and
//                 the pages faulted in per wall.
// SaveWalls/N     the ".qv3d" save of the built design; prints "time/wall", the file's size, the
//                 process's resident size before the save and its peak during the save (the
//                 kernel's high-water mark, reset before each save), and the folders listed.
// RevisionFurnished/N  the content number the host asks for at 平面, 清单, 新建 and 退出
//                 (CommandSceneRevision) of N walls with a double bed before every tenth; prints
//                 "time/wall", the nodes and the mesh bytes it went through.
// SaveFurnished/N the ".qv3d" save of that design: the number's peer.
//
// Each size's design is built once per process and kept; the designs are saved under a
// temporary folder that the bench removes at its end.
#include "bench/support/SavedFolder.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/session/SceneRevision.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "quvavr/EngineDevice.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Free walls of 4 m with a metre between them: each has its own end pieces.
std::string WallsInARow(int walls)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < walls; ++i) {
        const std::string x0 = std::to_string(i * 250);
        const std::string x1 = std::to_string(i * 250 + 200);
        const std::string xm = std::to_string(i * 250 + 100);
        text += "name=自由墙#" + std::to_string(i) + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0
                + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos=" + xm + "&ypos=-5&zheight=2800&twoside=1!";
    }
    return text;
}

// The walls with a double bed of the program's model before every tenth, as a user furnishes them.
std::string FurnishedWalls(int walls)
{
    std::string text = WallsInARow(walls);
    for (int i = 0; i < walls / 10; ++i)
        text += "name=双人床#" + std::to_string(i + 1) + "&file=双人床.3ds&xpos=" + std::to_string(i * 2500 + 100)
                + "&ypos=80&width=75&length=100&zheight=1000&zpos=0&rot=90&info=PartsName=双人床,PartsNumber=B1!";
    return text;
}

// Kilobytes of a "Vm...:" line of /proc/self/status.
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":"))
            return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return 0;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Starts a new high-water mark of the resident size at the current size.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

bench::SavedFolder& Saved()
{
    static bench::SavedFolder folder("bench-designfile");
    return folder;
}

bool UseProgramFolder(benchmark::State& state)
{
    lib3d::ModuleFolder = QUVA_BENCH_PROGRAM_FOLDER;
    platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
    if (!platform::fs::Exists(lib3d::ModuleFolder + "\\media\\wallside.3ds")) {
        state.SkipWithError("no media models in the program folder: build the bundle target");
        return false;
    }
    if (Saved().path.empty()) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    return true;
}

std::unique_ptr<lib3d::CSceneController> NewController()
{
    auto controller = std::make_unique<lib3d::CSceneController>();
    controller->SetDevice(quvavr::CreateNullEngineDevice());
    return controller->Engine() ? std::move(controller) : nullptr;
}

bool ShowText(lib3d::CSceneController& controller, std::string text, int sceneType)
{
    controller.session.settings.sceneText = std::move(text);
    controller.session.settings.sceneType = sceneType;
    return controller.LoadHostScene() == lib3d::CSceneController::HostSceneLoad::Loaded;
}

// One built design per size and kind for the whole process.
lib3d::CSceneController* BuiltDesign(int walls, bool furnished = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<lib3d::CSceneController>> designs;
    std::unique_ptr<lib3d::CSceneController>& design = designs[{walls, furnished}];
    if (!design) {
        design = NewController();
        if (design && !ShowText(*design, furnished ? FurnishedWalls(walls) : WallsInARow(walls), 0))
            design.reset();
    }
    return design.get();
}

std::string DesignPath(int walls)
{
    return (Saved().path / ("walls" + std::to_string(walls) + ".qv3d")).string();
}

// The saved design's text as the host hands it back; "" when it could not be saved or read.
std::string SavedDesignText(int walls)
{
    static std::map<int, std::string> texts;
    std::string& text = texts[walls];
    if (!text.empty())
        return text;
    lib3d::CSceneController* design = BuiltDesign(walls);
    const std::string path = DesignPath(walls);
    if (!design || !lib3d::SaveSceneText(lib3d::SessionSceneHost(design->session).Scene(), path))
        return {};
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return {};
    const platform::text::Converted saved = platform::text::GbkToUtf8(*bytes);
    if (saved.ok())
        text = "qv3dfilepath=" + path + "!" + saved.text;
    return text;
}

void PerWall(benchmark::State& state, int walls)
{
    state.counters["time/wall"] = benchmark::Counter(static_cast<double>(state.iterations()) * walls,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BuildWalls(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!UseProgramFolder(state))
        return;
    std::unique_ptr<lib3d::CSceneController> controller = NewController();
    const std::string text = WallsInARow(walls);
    for (auto _ : state) {
        if (!controller || !ShowText(*controller, text, 0)) {
            state.SkipWithError("the walls were not built");
            return;
        }
    }
    PerWall(state, walls);
}

void ReopenWalls(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!UseProgramFolder(state))
        return;
    const std::string text = SavedDesignText(walls);
    std::unique_ptr<lib3d::CSceneController> controller = NewController();
    if (text.empty() || !controller) {
        state.SkipWithError("the design was not saved");
        return;
    }
    const std::size_t listedBefore = platform::fs::FolderListings();
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        lib3d::SceneResourceFolder.clear();  // a new process has never opened the design
        if (!ShowText(*controller, text, 1)) {
            state.SkipWithError("the design did not open");
            return;
        }
    }
    PerWall(state, walls);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["folders listed"] = static_cast<double>(platform::fs::FolderListings() - listedBefore) / iterations;
    state.counters["faults/wall"] = static_cast<double>(MinorFaults() - faultsBefore) / iterations / walls;
}

void SaveWalls(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!UseProgramFolder(state))
        return;
    lib3d::CSceneController* design = BuiltDesign(walls);
    if (!design) {
        state.SkipWithError("the walls were not built");
        return;
    }
    const std::string path = DesignPath(walls);
    double before = 0;
    double peak = 0;
    const std::size_t listedBefore = platform::fs::FolderListings();
    for (auto _ : state) {
        state.PauseTiming();
        before = StatusMegabytes("VmRSS");
        ResetPeakResident();
        state.ResumeTiming();
        if (!lib3d::SaveSceneText(lib3d::SessionSceneHost(design->session).Scene(), path)) {
            state.SkipWithError("the design was not saved");
            return;
        }
        state.PauseTiming();
        peak = StatusMegabytes("VmHWM");
        state.ResumeTiming();
    }
    PerWall(state, walls);
    std::error_code ec;
    state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / (1024.0 * 1024.0);
    state.counters["RSS before MB"] = before;
    state.counters["peak MB"] = peak;
    state.counters["folders listed"] =
        static_cast<double>(platform::fs::FolderListings() - listedBefore) / static_cast<double>(state.iterations());
}

void RevisionFurnished(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!UseProgramFolder(state))
        return;
    lib3d::CSceneController* design = BuiltDesign(walls, true);
    if (!design) {
        state.SkipWithError("the walls were not built");
        return;
    }
    // What MainCommand answers, without the window the command needs.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::to_string(lib3d::SceneContentRevision(design->session)));
    PerWall(state, walls);
    lib3d::SceneRevisionWork work;
    static_cast<void>(lib3d::SceneContentRevision(design->session, &work));
    state.counters["nodes"] = static_cast<double>(work.nodes);
    state.counters["mesh MB"] = static_cast<double>(work.meshBytes) / (1024.0 * 1024.0);
}

void SaveFurnished(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!UseProgramFolder(state))
        return;
    lib3d::CSceneController* design = BuiltDesign(walls, true);
    if (!design) {
        state.SkipWithError("the walls were not built");
        return;
    }
    const std::string path = (Saved().path / ("furnished" + std::to_string(walls) + ".qv3d")).string();
    for (auto _ : state) {
        if (!lib3d::SaveSceneText(lib3d::SessionSceneHost(design->session).Scene(), path)) {
            state.SkipWithError("the design was not saved");
            return;
        }
    }
    PerWall(state, walls);
}

}  // namespace

BENCHMARK(BuildWalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReopenWalls)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWalls)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(RevisionFurnished)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFurnished)->Arg(10000)->Unit(benchmark::kMillisecond);
