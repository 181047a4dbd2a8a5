// The design program's main form with the 3D library of the build's program folder, on Qt's
// offscreen platform (the library's null driver), as a user works with a design of free walls in
// a row and a bed before every tenth: built in 3D from its plan, saved, opened again, counted.
// Process CPU time (the form and the library run on the GUI thread, Qt's helpers on their own).
//
// BuildDesign/N   the plan file (".qvd") opened and shown in 3D (三维).
// ReopenDesign/N  the design saved by 保存 (".cfd": plan and scene) opened again.
// ReopenScene/N   the scene file 保存 wrote beside it (".qv3d") opened alone.
// SaveDesign/N    保存 of the design shown in 3D from its plan (a new ".cfd" and its scene).
// SaveScene/N     本地保存 of the same (a new ".qv3d").
// SwitchToPlan/N  平面 pressed after a change in 3D (the walls' material).
// WallsMaterial/N the walls' material command (5067, every node named 墙...) in 3D.
// ReportIn3d/N    清单 in 3D.
// ReportInPlan/N  清单 in the plan view after 清单 in 3D and 平面, the plan unchanged.
//
// Each round runs in a program just started. Each size's files are written once per process,
// under a temporary folder removed at its end.
#include "bench/support/SavedFolder.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/process/MemoryReuse.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "protocol/HostProtocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// Free walls of 4 m with a metre between them, named 墙1, 墙2, ... in the plan, and a double bed
// (双人床1, 双人床2, ...) of the bundled model in front of every tenth wall: the products that
// 清单 counts and a save copies.
std::string WallsInARowPlan(int walls)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < walls; ++i) {
        const std::string x0 = std::to_string(i * 250);
        const std::string x1 = std::to_string(i * 250 + 200);
        const std::string xm = std::to_string(i * 250 + 100);
        const std::string number = std::to_string(i + 1);
        text += "name=自由墙#" + number + "&qv2dname=墙" + number + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0
                + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos=" + xm
                + "&ypos=-5&rot=0&zheight=2800&zpos=0&twoside=1!";
    }
    for (int i = 0; i < walls / 10; ++i) {
        const std::string number = std::to_string(i + 1);
        text += "name=双人床#" + number + "&qv2dname=双人床" + number + "&file=双人床.3ds&xpos=" + std::to_string(i * 2500 + 100)
                + "&ypos=80&width=75&length=100&zheight=1000&zpos=0&rot=90&info=PartsName=双人床,PSTypeName=床,PartsNumber=B1!";
    }
    return text;
}

// Events handled until `done` holds (or a minute passed), then for 100 ms more: what the form and
// the library do from the event loop once the step has ended.
bool Pump(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool reached = done();
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return reached;
}

// The program as a user has it: the application, the program folder of the build, a local member,
// the main form shown, dialogs answered by a script.
struct DesignProgram {
    DesignProgram()
    {
        platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
        (void)platform::fs::SetCurrentFolder(QUVA_BENCH_PROGRAM_FOLDER);
        designer::CustomerId = "local";
        form = std::make_unique<designer::TFormMain>();
        form->CreateForms();
        // The report page is written, not shown in a browser.
        form->OpenDocument = [](const std::string&) { return true; };
        form->resize(1200, 820);
        form->show();
        Pump([this] { return form->isVisible(); });
    }

    platform::ui::ScriptedUi ui;
    std::unique_ptr<designer::TFormMain> form;
};

// The program of the current round; none between rounds and after the last.
std::unique_ptr<DesignProgram> program;

DesignProgram& Program()
{
    if (!program)
        program = std::make_unique<DesignProgram>();
    return *program;
}

bench::SavedFolder& Saved()
{
    static bench::SavedFolder folder("bench-designprogram");
    return folder;
}

// Not the design's own name: the plan beside the design's scene file would replace it, and 保存
// would ask first.
std::string PlanPath(int walls)
{
    return (Saved().path / ("walls" + std::to_string(walls) + "-plan.qvd")).string();
}

std::string DesignPath(int walls)
{
    return (Saved().path / ("walls" + std::to_string(walls) + ".cfd")).string();
}

std::string ScenePath(int walls)
{
    return (Saved().path / ("walls" + std::to_string(walls) + ".qv3d")).string();
}

// The walls' material as the 3D change the rows make: the picture "0" (none) and the product
// record "0" on every node whose name begins with 墙.
constexpr const char* WallsMaterialText = "0!0!墙!255!200!180";

// The plan file opened and shown in 3D.
bool ShowPlanIn3d(DesignProgram& program, int walls)
{
    designer::TFormMain& form = *program.form;
    // The plan editor takes the plan from its event loop.
    if (form.OpenDesignFile(PlanPath(walls)) != 1 || !Pump([] { return true; }))
        return false;
    form.SButton3D->click();
    return Pump([&form] { return form.GetViewMode() == 3; });
}

// The plan written, built and saved once per size (by the program of the round that asks first):
// "" when that worked, else what failed.
std::string PrepareDesign(int walls)
{
    static std::map<int, std::string> prepared;
    if (const auto found = prepared.find(walls); found != prepared.end())
        return found->second;
    std::string& failure = prepared[walls];
    if (Saved().path.empty())
        return failure = "no temporary folder";
    const platform::text::Converted plan = platform::text::Utf8ToGbk(WallsInARowPlan(walls) + "\r\n");
    std::ofstream(PlanPath(walls), std::ios::binary) << plan.text;
    DesignProgram& program = Program();
    if (!ShowPlanIn3d(program, walls))
        return failure = "the plan was not shown in 3D";
    program.ui.AnswerFileDialog(DesignPath(walls));
    if (!program.form->SaveDesign() || !std::filesystem::exists(ScenePath(walls)))
        failure = "the design was not saved";
    return failure;
}

bool Prepared(benchmark::State& state, int walls)
{
    if (!std::filesystem::exists(std::string(QUVA_BENCH_PROGRAM_FOLDER) + "/libquva3d.so")) {
        state.SkipWithError("no 3D library in the program folder: build the prog target");
        return false;
    }
    if (const std::string failure = PrepareDesign(walls); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return false;
    }
    return true;
}

// Each round in a program just started (untimed): no scene of an earlier round to restore
// materials from, no plan to replace.
template <class Step>
void FreshRounds(benchmark::State& state, Step step,
                 const std::function<bool(DesignProgram&)>& untimed = [](DesignProgram&) { return true; })
{
    for (auto _ : state) {
        state.PauseTiming();
        program.reset();
        DesignProgram& fresh = Program();
        if (!untimed(fresh)) {
            state.SkipWithError("the design was not shown before the step");
            break;
        }
        state.ResumeTiming();
        if (!step(fresh)) {
            state.SkipWithError("the step failed");
            break;
        }
    }
    program.reset();
}

void BuildDesign(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, [walls](DesignProgram& fresh) { return ShowPlanIn3d(fresh, walls); });
}

void Reopen(benchmark::State& state, const std::function<std::string(int)>& path, int shown)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, [&path, walls, shown](DesignProgram& fresh) {
        designer::TFormMain& form = *fresh.form;
        return form.OpenDesignFile(path(walls)) == shown && Pump([&form] { return form.GetViewMode() == 3; });
    });
}

// The design shown in 3D from its plan (untimed), then saved under a name of its own: no file to
// replace, no question.
void Save(benchmark::State& state, const std::function<bool(DesignProgram&, const std::string& path)>& save,
          const std::string& name)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    // Repetitions run the case again: the count goes on, so that no round meets an earlier file.
    static int round = 0;
    FreshRounds(state, [&](DesignProgram& fresh) {
        const std::string path = (Saved().path / (std::to_string(walls) + "-" + std::to_string(++round) + name)).string();
        return save(fresh, path) && std::filesystem::exists(path);
    }, [walls](DesignProgram& fresh) { return ShowPlanIn3d(fresh, walls); });
}

void SaveDesign(benchmark::State& state)
{
    Save(state, [](DesignProgram& program, const std::string& path) {
        program.ui.AnswerFileDialog(path);
        return program.form->SaveDesign();
    }, "-design.cfd");
}

void SaveScene(benchmark::State& state)
{
    Save(state, [](DesignProgram& program, const std::string& path) {
        program.ui.AnswerFileDialog(path);
        return program.form->SaveLocalData(3);
    }, "-scene.qv3d");
}

// The design shown in 3D from its plan and given a 3D change (untimed: the walls' material),
// then 平面 pressed: the scene's changes handed to the plan, whether anything is unsaved, the
// scene cleared.
void SwitchToPlan(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, [](DesignProgram& fresh) {
        designer::TFormMain& form = *fresh.form;
        form.SButton2D->click();
        return Pump([&form] { return form.GetViewMode() == 2; });
    }, [walls](DesignProgram& fresh) {
        if (!ShowPlanIn3d(fresh, walls))
            return false;
        fresh.form->Send3dCommand(protocol::CommandPrefixMaterial, WallsMaterialText);
        return true;
    });
}

// The walls' material (command 5067 on every node whose name begins with 墙), as the 3D change
// of 平面's row, on the design shown in 3D from its plan (untimed).
void WallsMaterial(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, [](DesignProgram& fresh) {
        fresh.form->Send3dCommand(protocol::CommandPrefixMaterial, WallsMaterialText);
        return true;
    }, [walls](DesignProgram& fresh) { return ShowPlanIn3d(fresh, walls); });
}

// The timed step of both 清单 rows.
bool Report(DesignProgram& fresh)
{
    fresh.form->RequestProductReport();
    return Pump([] { return true; });
}

// 清单 in 3D on the design shown from its plan.
void ReportIn3d(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, Report, [walls](DesignProgram& fresh) { return ShowPlanIn3d(fresh, walls); });
}

// 清单 in the plan view after 清单 in 3D and 平面 (untimed), the plan unchanged since.
void ReportInPlan(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, Report, [walls](DesignProgram& fresh) {
        designer::TFormMain& form = *fresh.form;
        if (!ShowPlanIn3d(fresh, walls))
            return false;
        form.RequestProductReport();
        form.SButton2D->click();
        return Pump([&form] { return form.GetViewMode() == 2; });
    });
}

void ReopenDesign(benchmark::State& state)
{
    Reopen(state, DesignPath, 3);
}

void ReopenScene(benchmark::State& state)
{
    Reopen(state, ScenePath, 2);
}

}  // namespace

BENCHMARK(BuildDesign)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ReopenDesign)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ReopenScene)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SaveDesign)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(WallsMaterial)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SwitchToPlan)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ReportIn3d)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ReportInPlan)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SaveScene)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

// As bench/support/ProgramHeapMain.cpp, with the application the form needs.
int main(int argc, char** argv)
{
    platform::process::KeepFreedMemoryForReuse();
    // The library's null driver: no X server, no frames drawn by a GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();
    return 0;
}
