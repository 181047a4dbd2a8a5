// The design program's main form with the 3D library of the build's program folder, on Qt's
// offscreen platform (the library's null driver), as a user works with a design of free walls in
// a row and a catalogue bed before every tenth: built in 3D from its plan, saved, opened again,
// counted. Process CPU time (the form and the library run on the GUI thread, Qt's helpers on
// their own).
//
// BuildDesign/N        the plan file (".qvd") opened and shown in 3D (三维).
// ReopenDesign/N       the design saved by 保存 (".cfd": plan and scene) opened again.
// ReopenScene/N        the scene file 保存 wrote beside it (".qv3d") opened alone.
// SaveDesign/N         保存 of the design shown in 3D from its plan (a new ".cfd" and its scene).
// SaveScene/N          本地保存 of the same (a new ".qv3d").
// SaveSceneBare/N      本地保存 in 3D of the same walls without the beds.
// SavePlanScene/N      本地保存 in the plan view after a change in 3D and 平面: the scene built from
//                      the plan with the 3D work and saved.
// SavePlanSceneBare/N  the same for the walls without the beds.
// SwitchToPlan/N       平面 pressed after a change in 3D (the walls' material).
// WallsMaterial/N      the walls' material command (5067, every node named 墙...) in 3D.
// ReportIn3d/N         清单 in 3D.
// ReportInPlan/N       清单 in the plan view after 清单 in 3D and 平面, the plan unchanged.
// ReportAfterPlanChange/N 清单 in the plan view after 平面 and a bed moved in the plan.
// ShowAfterPlanChange/N   三维 pressed after the same.
// ShowAfterReport/N       三维 pressed after the same and 清单, the plan unchanged since.
//
// Each round runs in a program just started. Each size's files, and the catalogue bed's, are
// written once per process, under a temporary folder removed at its end.
#include "bench/designprogram/CatalogueModel.h"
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
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace {

// Whether the walls of a plan have the beds in front of them.
enum class Furnishing { Bare, Beds };

// Free walls of 4 m with a metre between them, named 墙1, 墙2, ... in the plan, and, furnished, a
// double bed (双人床1, 双人床2, ...) of the catalogue model `bed` in front of every tenth wall: the
// products that 清单 counts and a save copies, each of the same model.
std::string WallsInARowPlan(int walls, Furnishing furnishing, const std::string& bed)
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
    if (furnishing == Furnishing::Bare)
        return text;
    for (int i = 0; i < walls / 10; ++i) {
        const std::string number = std::to_string(i + 1);
        text += "name=双人床#" + number + "&qv2dname=双人床" + number + "&file=" + bed + "&xpos=" + std::to_string(i * 2500 + 100)
                + "&ypos=80&width=75&length=100&zheight=1000&zpos=0&rot=90&info=PartsName=双人床,PSTypeName=床,PartsNumber=C-007!";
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
std::string PlanPath(int walls, Furnishing furnishing = Furnishing::Beds)
{
    const std::string bare = furnishing == Furnishing::Bare ? "-bare" : "";
    return (Saved().path / ("walls" + std::to_string(walls) + bare + "-plan.qvd")).string();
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
bool ShowPlanIn3d(DesignProgram& program, const std::string& plan)
{
    designer::TFormMain& form = *program.form;
    // The plan editor takes the plan from its event loop.
    if (form.OpenDesignFile(plan) != 1 || !Pump([] { return true; }))
        return false;
    form.SButton3D->click();
    return Pump([&form] { return form.GetViewMode() == 3; });
}

bool ShowPlanIn3d(DesignProgram& program, int walls, Furnishing furnishing = Furnishing::Beds)
{
    return ShowPlanIn3d(program, PlanPath(walls, furnishing));
}

void WritePlan(const std::string& path, const std::string& plan)
{
    std::ofstream(path, std::ios::binary) << platform::text::Utf8ToGbk(plan + "\r\n").text;
}

// The catalogue bed: piece C-007 of a catalogue folder (bench::WriteCatalogue) made once per
// process from the program's own 本地保存 in 3D of the bundled bed (its mesh and materials as a
// save writes them). Its path, or "" when it could not be made.
std::string CatalogueBed()
{
    static const std::string bed = [] {
        const std::filesystem::path source = Saved().path / "bundled-bed";
        const std::filesystem::path catalogue = Saved().path / "catalogue";
        // The bed before a wall: a plan without walls or floors builds no scene.
        WritePlan(source.string() + "-plan.qvd", WallsInARowPlan(1, Furnishing::Bare, "") + "name=双人床#1&qv2dname=双人床1"
                  "&file=双人床.3ds&xpos=100&ypos=80&width=75&length=100&zheight=1000&zpos=0&rot=90!");
        DesignProgram& program = Program();
        program.ui.AnswerFileDialog(source.string() + ".qv3d");
        std::error_code ec;
        if (!ShowPlanIn3d(program, source.string() + "-plan.qvd") || !program.form->SaveLocalData(3)
            || !std::filesystem::create_directory(catalogue, ec)
            || !bench::WriteCatalogue(catalogue, source / "双人床.c3d", source / "双人床.qvm"))
            return std::string();
        return bench::CataloguePiece(catalogue, 7).string();
    }();
    return bed;
}

// The plans written, the furnished one built and saved once per size (by the program of the
// round that asks first): "" when that worked, else what failed.
std::string PrepareDesign(int walls)
{
    static std::map<int, std::string> prepared;
    if (const auto found = prepared.find(walls); found != prepared.end())
        return found->second;
    std::string& failure = prepared[walls];
    if (Saved().path.empty())
        return failure = "no temporary folder";
    const std::string bed = CatalogueBed();
    if (bed.empty())
        return failure = "the catalogue bed was not made";
    for (const Furnishing furnishing : {Furnishing::Bare, Furnishing::Beds})
        WritePlan(PlanPath(walls, furnishing), WallsInARowPlan(walls, furnishing, bed));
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

// The step that comes before a save (untimed).
using Untimed = std::function<bool(DesignProgram&, int walls)>;

bool ShownIn3d(DesignProgram& fresh, int walls)
{
    return ShowPlanIn3d(fresh, walls);
}

bool BareShownIn3d(DesignProgram& fresh, int walls)
{
    return ShowPlanIn3d(fresh, walls, Furnishing::Bare);
}

// The design shown in 3D from its plan and given a change that the plan takes back (the walls'
// material).
bool WorkedIn3d(DesignProgram& fresh, int walls, Furnishing furnishing = Furnishing::Beds)
{
    if (!ShowPlanIn3d(fresh, walls, furnishing))
        return false;
    fresh.form->Send3dCommand(protocol::CommandPrefixMaterial, WallsMaterialText);
    return true;
}

// The same, then 平面.
bool WorkedIn3dThenPlan(DesignProgram& fresh, int walls, Furnishing furnishing)
{
    if (!WorkedIn3d(fresh, walls, furnishing))
        return false;
    designer::TFormMain& form = *fresh.form;
    form.SButton2D->click();
    return Pump([&form] { return form.GetViewMode() == 2; });
}

// After `untimed`, the design saved under a name of its own: no file to replace, no question.
void Save(benchmark::State& state, const std::function<bool(DesignProgram&, const std::string& path)>& save,
          const std::string& name, const Untimed& untimed = ShownIn3d)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    // Repetitions run the case again: the count goes on, so that no round meets an earlier file.
    static int round = 0;
    FreshRounds(state, [&](DesignProgram& fresh) {
        const std::string path = (Saved().path / (std::to_string(walls) + "-" + std::to_string(++round) + name)).string();
        return save(fresh, path) && std::filesystem::exists(path);
    }, [&untimed, walls](DesignProgram& fresh) { return untimed(fresh, walls); });
}

void SaveDesign(benchmark::State& state)
{
    Save(state, [](DesignProgram& program, const std::string& path) {
        program.ui.AnswerFileDialog(path);
        return program.form->SaveDesign();
    }, "-design.cfd");
}

// 本地保存 in the view the design is shown in: a scene file either way.
bool SaveLocally(DesignProgram& program, const std::string& path)
{
    program.ui.AnswerFileDialog(path);
    return program.form->SaveLocalData(program.form->GetViewMode());
}

void SaveScene(benchmark::State& state)
{
    Save(state, SaveLocally, "-scene.qv3d");
}

void SaveSceneBare(benchmark::State& state)
{
    Save(state, SaveLocally, "-bare.qv3d", BareShownIn3d);
}

void SavePlanScene(benchmark::State& state)
{
    Save(state, SaveLocally, "-plan.qv3d",
         [](DesignProgram& fresh, int walls) { return WorkedIn3dThenPlan(fresh, walls, Furnishing::Beds); });
}

void SavePlanSceneBare(benchmark::State& state)
{
    Save(state, SaveLocally, "-planbare.qv3d",
         [](DesignProgram& fresh, int walls) { return WorkedIn3dThenPlan(fresh, walls, Furnishing::Bare); });
}

// After 3D work (untimed), 平面 pressed: the scene's changes handed to the plan, whether anything
// is unsaved, the scene cleared.
void SwitchToPlan(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, [](DesignProgram& fresh) {
        designer::TFormMain& form = *fresh.form;
        form.SButton2D->click();
        return Pump([&form] { return form.GetViewMode() == 2; });
    }, [walls](DesignProgram& fresh) { return WorkedIn3d(fresh, walls); });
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

// The design shown in 3D from its plan, 平面, and the first bed moved in the plan by 30 units as
// the plan editor's move reports it.
bool ChangedInThePlan(DesignProgram& fresh, int walls)
{
    designer::TFormMain& form = *fresh.form;
    if (!ShowPlanIn3d(fresh, walls))
        return false;
    form.SButton2D->click();
    if (!Pump([&form] { return form.GetViewMode() == 2; }))
        return false;
    form.SetMovieVariable(protocol::movie::Transform,
                          "command=Transform&qv2dname=双人床1&xpos=130.000000&ypos=80.000000&zpos=0.000000"
                          "&rot=90.000000&width=75.000000&length=100.000000&height=1000.000000");
    return Pump([] { return true; });
}

bool ShowIn3d(DesignProgram& fresh)
{
    designer::TFormMain& form = *fresh.form;
    form.SButton3D->click();
    return Pump([&form] { return form.GetViewMode() == 3; });
}

void ReportAfterPlanChange(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, Report, [walls](DesignProgram& fresh) { return ChangedInThePlan(fresh, walls); });
}

void ShowAfterPlanChange(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, ShowIn3d, [walls](DesignProgram& fresh) { return ChangedInThePlan(fresh, walls); });
}

void ShowAfterReport(benchmark::State& state)
{
    const int walls = static_cast<int>(state.range(0));
    if (!Prepared(state, walls))
        return;
    FreshRounds(state, ShowIn3d,
                [walls](DesignProgram& fresh) { return ChangedInThePlan(fresh, walls) && Report(fresh); });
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
BENCHMARK(SaveSceneBare)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SavePlanScene)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SavePlanSceneBare)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ReportAfterPlanChange)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ShowAfterPlanChange)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(ShowAfterReport)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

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
