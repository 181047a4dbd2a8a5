// Time per room of BuildSceneFromDescription on the null driver: a generated flat of rooms in a
// row of 4 m by 3 m, each with its floor, ceiling and a free wall along its front. The build
// reads the media models (wall ends, tops) from the build's program folder, as the program
// does. Prints "time/room" beside the time per build, and the time per room of the untimed
// first build.
//
// LoadFlat times the whole load as the program shows a flat (LoadHostScene: build, the
// subdivision for lighting, cameras, lights, a first frame) and prints the vertices built, the
// vertices shown and the process's peak resident memory; run it in a process of its own
// (--benchmark_filter=LoadFlat) for a peak of its own.
//
// FrameFlat times one frame of a loaded flat (RenderFrame on the null driver: visibility,
// mirror test, culling, the scene manager's pass) in CPU time of this thread, with the camera
// the load set up, and prints the nodes listed, the nodes the frame found seen and the triangles
// it drew.
#include "bench/scenebuild/GeneratedFlat.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/session/FloorSearch.h"
#include "lib3d/frame/viewer/FrameCensus.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewFrustumCull.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/GeometryRecords.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/EngineDevice.h"

#include <benchmark/benchmark.h>

#include <IMesh.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>

namespace {

// CPU time of this thread, the clock of the timed iterations.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BuildFlat(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    const std::string text = GeneratedFlat(rooms);
    lib3d::ModuleFolder = QUVA_BENCH_PROGRAM_FOLDER;
    platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
    if (!platform::fs::Exists(lib3d::ModuleFolder + "\\media\\wallside.3ds")) {
        state.SkipWithError("no media models in the program folder: build the bundle target");
        return;
    }
    lib3d::CSceneController controller;
    controller.SetDevice(quvavr::CreateNullEngineDevice());
    if (!controller.Engine()) {
        state.SkipWithError("no null device");
        return;
    }
    // One build before the timed ones: the first build of a process also pays for every page
    // of memory it is the first to touch, a cost that a 100-room flat spreads over hundreds of
    // iterations and a 10,000-room one would carry whole. Its time is shown on its own.
    const double firstStart = ThreadSeconds();
    lib3d::BuildSceneFromDescription(controller, text);
    state.counters["first build/room"] = (ThreadSeconds() - firstStart) / rooms;
    for (auto _ : state) {
        state.PauseTiming();
        controller.ClearScene();
        controller.session.document.wallRecordList.ClearWallRecords();
        controller.session.document.surfaceRecordList.ClearSurfaceRecords();
        state.ResumeTiming();
        lib3d::BuildSceneFromDescription(controller, text);
        benchmark::DoNotOptimize(controller.session.document.nodeList.data());
    }
    state.counters["time/room"] = benchmark::Counter(static_cast<double>(state.iterations()) * rooms,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

double SceneVertices(const lib3d::CSceneController& controller)
{
    double count = 0;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (irr::scene::IMesh* mesh = lib3d::NodeMesh(node))
            for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
                count += mesh->getMeshBuffer(b)->getVertexCount();
    return count;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LoadFlat(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    lib3d::ModuleFolder = QUVA_BENCH_PROGRAM_FOLDER;
    platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
    if (!platform::fs::Exists(lib3d::ModuleFolder + "\\media\\wallside.3ds")) {
        state.SkipWithError("no media models in the program folder: build the bundle target");
        return;
    }
    lib3d::CSceneController controller;
    controller.SetDevice(quvavr::CreateNullEngineDevice());
    if (!controller.Engine()) {
        state.SkipWithError("no null device");
        return;
    }
    controller.session.settings.sceneText = GeneratedFlat(rooms);
    controller.session.settings.sceneType = 0;
    lib3d::BuildSceneFromDescription(controller, controller.session.settings.sceneText);
    const double built = SceneVertices(controller);
    for (auto _ : state) {
        if (controller.LoadHostScene() != lib3d::CSceneController::HostSceneLoad::Loaded) {
            state.SkipWithError("the flat did not load");
            return;
        }
    }
    const double shown = SceneVertices(controller);
    state.counters["built vertices"] = built;
    state.counters["shown vertices"] = shown;
    state.counters["growth"] = shown / built;
    state.counters["peak RSS MB"] = PeakResidentMegabytes();
}

// One loaded flat per size for the whole process: a 10,000-room load takes seconds and the
// rounds of a case would repeat it.
lib3d::CSceneController* LoadedFlat(int rooms)
{
    static std::map<int, std::unique_ptr<lib3d::CSceneController>> flats;
    std::unique_ptr<lib3d::CSceneController>& flat = flats[rooms];
    if (flat)
        return flat.get();
    flat = std::make_unique<lib3d::CSceneController>();
    flat->SetDevice(quvavr::CreateNullEngineDevice());
    if (!flat->Engine())
        return nullptr;
    flat->session.settings.sceneText = GeneratedFlat(rooms);
    flat->session.settings.sceneType = 0;
    lib3d::BuildSceneFromDescription(*flat, flat->session.settings.sceneText);
    if (flat->LoadHostScene() != lib3d::CSceneController::HostSceneLoad::Loaded)
        flat.reset();
    return flat.get();
}

void FrameFlat(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    lib3d::ModuleFolder = QUVA_BENCH_PROGRAM_FOLDER;
    platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
    lib3d::CSceneController* controller = LoadedFlat(rooms);
    if (!controller) {
        state.SkipWithError("the flat did not load");
        return;
    }
    for (auto _ : state)
        controller->RenderFrame();
    state.counters["nodes"] = static_cast<double>(controller->session.document.nodeList.size());
    // Seen as the frame sees them: in front of the camera and within its view volume.
    if (irr::scene::ICameraSceneNode* camera = controller->Engine()->Scene().getActiveCamera()) {
        const lib3d::FrameCensus census(*controller, true, false);
        const lib3d::FloorSearch floors(controller->session, census.floorCandidates, census.floorBoxes, census.floors);
        const irr::scene::SViewFrustum view = lib3d::CurrentViewFrustum(*camera);
        state.counters["nodes seen"] = static_cast<double>(controller->CollectSeenNodes(census, floors, &view).size());
    }
    state.counters["triangles drawn"] = controller->Engine()->Driver().getPrimitiveCountDrawn();
}

}  // namespace

BENCHMARK(LoadFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(FrameFlat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFlat)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
