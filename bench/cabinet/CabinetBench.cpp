// A generated wardrobe of 50 cabinets (20 boards each, every fifth with a drawer) written to a
// temporary file: loading it beside pugixml's load_file of the same file (also at 5 and 500
// cabinets, for the growth), with the load's parts for its breakdown; evaluating it end to end
// (the composition's pass, then each cabinet's), in evaluations and formulas per second, beside muparser evaluating the cabinets'
// board formulas parsed once, in this process; its bill of materials built and serialised in
// memory beside pugixml building and serialising the same document; and, on a null-driver
// scene, realising it into nodes and refreshing every node at 5, 50 and 500 cabinets, in time
// per part, and taking a realised one out as the undo of its creation does. One formula
// evaluated alone over a 20-variable list, as bench_formula measures it, stands beside them.
// In a showroom of 400 wardrobes shown on the null driver (the program folder's media for its
// hall), one wardrobe's board thickness changed through 柜体参数 (command 5146 with T) beside the
// same wardrobe resized through 柜体尺寸 (command 5144), each command with the frame it ends with,
// and the showroom's frame alone.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/compose/ComposeTemplateLoader.h"
#include "lib3d/cabinet/production/BomFiles.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/session/ModuleFolder.h"
#include "platform/fs/ProgramFolder.h"
#include "protocol/HostProtocol.h"
#include "platform/fs/PathResolve.h"
#include "platform/xml/Document.h"
#include "quvavr/EngineDevice.h"

#include <benchmark/benchmark.h>
#include <IVideoDriver.h>
#include <pugixml.hpp>
#ifdef QUVA_HAVE_MUPARSER
#include <muParser.h>
#endif

#include <array>
#include <chrono>
#include <ctime>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCabinets = 50;  // the wardrobe of the load, evaluation and bill cases
constexpr int kBoardsPerCabinet = 20;
constexpr int kDrawerEvery = 5;

std::string Board(int index)
{
    // Shelves spread over the height, each with all six formulas.
    const std::string i = std::to_string(index);
    return "<Object class=\"panel\" Name=\"层板" + i + "\"><Var Name=\"pos_x\" Value=\"T\"/>" +
           "<Var Name=\"pos_y\" Value=\"0\"/><Var Name=\"pos_z\" Value=\"(H-T)*" + i + "/" +
           std::to_string(kBoardsPerCabinet) + "\"/><Var Name=\"size_x\" Value=\"W-2*T\"/>" +
           "<Var Name=\"size_y\" Value=\"D-9\"/><Var Name=\"size_z\" Value=\"T\"/></Object>";
}

std::string Drawer(int cabinet)
{
    std::string text = "<SingleGroup type=\"2\" Name=\"抽屉\" GoodsType=\"抽屉\" width=\"564\" height=\"200\" "
                       "depth=\"500\"><VarList><Var NickName=\"pos_x\" Value=\"" +
                       std::to_string(cabinet * 600 + 18) +
                       "\"/><Var NickName=\"pos_z\" Value=\"300\"/><Var NickName=\"W\" Value=\"CW-36\"/>"
                       "<Var NickName=\"D\" Value=\"D-100\"/></VarList>"
                       "<SingleGroup Name=\"抽屉\" GoodsType=\"抽屉\"><VarList><Var NickName=\"W\" Value=\"564\"/>"
                       "<Var NickName=\"H\" Value=\"200\"/><Var NickName=\"D\" Value=\"500\"/></VarList><ObjectList>";
    // Front, sides, back and bottom of the drawer box.
    const std::array<const char*, 5> rows{
        "<Object class=\"panel\" Name=\"面板\"><Var Name=\"size_x\" Value=\"W\"/>"
        "<Var Name=\"size_y\" Value=\"18\"/><Var Name=\"size_z\" Value=\"H\"/></Object>",
        "<Object class=\"panel\" Name=\"左板\"><Var Name=\"pos_y\" Value=\"18\"/><Var Name=\"size_x\" Value=\"15\"/>"
        "<Var Name=\"size_y\" Value=\"D-18\"/><Var Name=\"size_z\" Value=\"H-40\"/></Object>",
        "<Object class=\"panel\" Name=\"右板\"><Var Name=\"pos_x\" Value=\"W-15\"/><Var Name=\"pos_y\" Value=\"18\"/>"
        "<Var Name=\"size_x\" Value=\"15\"/><Var Name=\"size_y\" Value=\"D-18\"/><Var Name=\"size_z\" Value=\"H-40\"/>"
        "</Object>",
        "<Object class=\"panel\" Name=\"后板\"><Var Name=\"pos_x\" Value=\"15\"/><Var Name=\"pos_y\" Value=\"D-15\"/>"
        "<Var Name=\"size_x\" Value=\"W-30\"/><Var Name=\"size_y\" Value=\"15\"/><Var Name=\"size_z\" Value=\"H-40\"/>"
        "</Object>",
        "<Object class=\"panel\" Name=\"底板\"><Var Name=\"pos_x\" Value=\"15\"/><Var Name=\"pos_y\" Value=\"18\"/>"
        "<Var Name=\"size_x\" Value=\"W-30\"/><Var Name=\"size_y\" Value=\"D-33\"/><Var Name=\"size_z\" Value=\"9\"/>"
        "</Object>",
    };
    for (const char* row : rows)
        text += row;
    return text + "</ObjectList></SingleGroup></SingleGroup>";
}

std::string Cabinet(int index)
{
    std::string text = "<SingleGroup type=\"2\" Name=\"柜" + std::to_string(index) +
                       "\" GoodsType=\"单元柜\" width=\"600\" height=\"2400\" depth=\"600\"><VarList>"
                       "<Var NickName=\"pos_x\" Value=\"" +
                       std::to_string(index * 600) +
                       "\"/><Var NickName=\"W\" Value=\"CW\"/><Var NickName=\"H\" Value=\"H\"/>"
                       "<Var NickName=\"D\" Value=\"D\"/></VarList>"
                       "<SingleGroup Name=\"柜\" GoodsType=\"单元柜\"><VarList>"
                       "<Var NickName=\"W\" Value=\"600\"/><Var NickName=\"H\" Value=\"2400\"/>"
                       "<Var NickName=\"D\" Value=\"600\"/><Var NickName=\"T\" Value=\"18\" Exp=\"T\"/></VarList><ObjectList>";
    for (int board = 0; board < kBoardsPerCabinet; ++board)
        text += Board(board);
    return text + "</ObjectList></SingleGroup></SingleGroup>";
}

std::string Wardrobe(int cabinets)
{
    std::string text = "<ComposeGroup Name=\"长衣柜\" GoodsType=\"整体衣柜\"><VarList>"
                       "<Var NickName=\"W\" Value=\"" +
                       std::to_string(cabinets * 600) +
                       "\"/><Var NickName=\"H\" Value=\"2400\"/><Var NickName=\"D\" Value=\"600\"/>"
                       "<Var NickName=\"T\" Value=\"18\"/><Var NickName=\"CW\" Value=\"600\"/></VarList>";
    for (int i = 0; i < cabinets; ++i) {
        text += Cabinet(i);
        if (i % kDrawerEvery == 0)
            text += Drawer(i);
    }
    return text + "</ComposeGroup>";
}

// The generated wardrobe on disk for the run, alone in a folder of its own as a template is
// in the library: the load looks for files beside it, and a crowded temporary folder would
// time that search instead. Removed at exit.
class WardrobeFile {
public:
    explicit WardrobeFile(const std::string& text)
        : folder(std::filesystem::temp_directory_path() /
                 ("bench_cabinet_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          path(folder / "wardrobe.xml")
    {
        std::filesystem::create_directory(folder);
        std::ofstream(path, std::ios::binary) << text;
    }
    ~WardrobeFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    WardrobeFile(const WardrobeFile&) = delete;
    WardrobeFile& operator=(const WardrobeFile&) = delete;

    const std::filesystem::path folder;
    const std::filesystem::path path;
};

const WardrobeFile& File(int cabinets = kCabinets)
{
    static std::map<int, std::unique_ptr<WardrobeFile>> files;
    std::unique_ptr<WardrobeFile>& file = files[cabinets];
    if (!file)
        file = std::make_unique<WardrobeFile>(Wardrobe(cabinets));
    return *file;
}

// The formulas one end-to-end evaluation runs: each cabinet's own variables that have a
// formula, and the six formulas of each of its parts.
std::size_t CountFormulas(const lib3d::CGuiGroup& group)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        const auto* cabinet = lib3d::AsGroup(group.Child(i));
        if (cabinet == nullptr)
            continue;
        for (const lib3d::TemplateVar& var : cabinet->variables)
            count += var.Exp.empty() ? 0 : 1;
        count += 6 * cabinet->ChildCount();
    }
    return count;
}

void BM_LoadComposeGroup(benchmark::State& state)
{
    const std::string path = File(static_cast<int>(state.range(0))).path.string();
    for (auto _ : state) {
        lib3d::CComposeGroup group;
        if (!lib3d::LoadComposeGroup(path, group)) {
            state.SkipWithError("the generated wardrobe does not load");
            return;
        }
        benchmark::DoNotOptimize(group.ChildCount());
    }
    const auto loads = static_cast<double>(state.iterations());
    state.counters["loads/s"] = benchmark::Counter(loads, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadComposeGroup)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor of a load: pugixml parsing the same file into its DOM, nothing built from it.
void BM_PugixmlLoadFile(benchmark::State& state)
{
    const std::string path = File(static_cast<int>(state.range(0))).path.string();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(path.c_str())) {
            state.SkipWithError("pugixml does not read the generated wardrobe");
            return;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
}
BENCHMARK(BM_PugixmlLoadFile)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The 50-cabinet load's parts, each timed within the same iteration by this thread's CPU clock,
// so that a part is never the difference of two cases' fastest rounds: the template document the
// reader walks (the file read, checked as UTF-8 and parsed into the DOM, its path resolved and
// its part count capped); the path's resolution alone; the whole load; the formula pass of every
// cabinet of the loaded wardrobe again (the load runs it as it walks); and the wardrobe
// destroyed. The parse is not timed alone: run before the rest, it took longer than the whole
// template document. Counters are seconds per iteration.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_LoadBreakdown(benchmark::State& state)
{
    const std::string path = File().path.string();
    std::array<double, 5> parts{};
    enum { Document, Resolve, Load, Formulas, Destroy };
    const auto timedPart = [&parts](int part, auto&& work) {
        const double start = ThreadSeconds();
        work();
        parts[std::size_t(part)] += ThreadSeconds() - start;
    };
    for (auto _ : state) {
        std::unique_ptr<platform::xml::Document> document;
        timedPart(Document, [&] { document = lib3d::OpenTemplateDocument(path); });
        timedPart(Resolve, [&] { benchmark::DoNotOptimize(platform::fs::Resolve(path)); });
        auto group = std::make_unique<lib3d::CComposeGroup>();
        bool loaded = false;
        timedPart(Load, [&] { loaded = lib3d::LoadComposeGroup(path, *group); });
        if (!document || !loaded) {
            state.SkipWithError("the generated wardrobe does not load");
            return;
        }
        timedPart(Formulas, [&] {
            for (std::size_t i = 0; i < group->ChildCount(); ++i)
                group->Child(i)->EvaluateFormulas();
        });
        timedPart(Destroy, [&] { group.reset(); });
    }
    const char* names[] = {"document", "resolve", "load", "formulas", "destroy"};
    for (std::size_t i = 0; i < parts.size(); ++i)
        state.counters[names[i]] = parts[i] / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadBreakdown)->Unit(benchmark::kMillisecond);

void BM_EvaluateComposition(benchmark::State& state)
{
    lib3d::CComposeGroup group;
    if (!lib3d::LoadComposeGroup(File().path.string(), group)) {
        state.SkipWithError("the generated wardrobe does not load");
        return;
    }
    const std::size_t formulas = CountFormulas(group);
    for (auto _ : state) {
        group.EvaluateFormulas();
        for (std::size_t i = 0; i < group.ChildCount(); ++i)
            group.Child(i)->EvaluateFormulas();
        benchmark::DoNotOptimize(group.Child(0)->placement.SizeX);
    }
    const auto evaluations = static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(group.ChildCount()) + " cabinets, " + std::to_string(formulas) + " formulas");
    state.counters["evals/s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
    state.counters["formulas/s"] =
        benchmark::Counter(evaluations * static_cast<double>(formulas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluateComposition)->Unit(benchmark::kMicrosecond);

// The bill of materials as the save writes it, without the file: the document built from the
// model and its GBK bytes.
std::string BuildBomBytes(lib3d::CComposeGroup& group)
{
    const std::unique_ptr<platform::xml::Document> document = lib3d::CreateBomDocument();
    lib3d::WriteBomElement(group, document->dom);
    return platform::xml::SaveText(*document).text;
}

void BM_BuildBom(benchmark::State& state)
{
    lib3d::CComposeGroup group;
    if (!lib3d::LoadComposeGroup(File().path.string(), group)) {
        state.SkipWithError("the generated wardrobe does not load");
        return;
    }
    group.EvaluateFormulas();
    // The first pass numbers the parts and detaches the drawer fronts; every later one is alike.
    std::size_t bytes = BuildBomBytes(group).size();
    for (auto _ : state) {
        bytes = BuildBomBytes(group).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_BuildBom)->Unit(benchmark::kMillisecond);

// The elements of a document in document order, each with its depth, name and attributes.
struct FlatElement {
    int depth = 0;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
};

void Flatten(pugi::xml_node node, int depth, std::vector<FlatElement>& out)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        FlatElement element{depth, child.name(), {}};
        for (pugi::xml_attribute attribute : child.attributes())
            element.attributes.emplace_back(attribute.name(), attribute.value());
        out.push_back(std::move(element));
        Flatten(child, depth + 1, out);
    }
}

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out(out) {}
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }

private:
    std::string& out;
};

// The floor of a bill of materials: pugixml building the same elements and attributes from
// ready texts and serialising them, indented, to a string.
void BM_PugixmlBom(benchmark::State& state)
{
    lib3d::CComposeGroup group;
    if (!lib3d::LoadComposeGroup(File().path.string(), group)) {
        state.SkipWithError("the generated wardrobe does not load");
        return;
    }
    group.EvaluateFormulas();
    const std::unique_ptr<platform::xml::Document> bom = lib3d::CreateBomDocument();
    lib3d::WriteBomElement(group, bom->dom);
    std::vector<FlatElement> elements;
    Flatten(bom->dom, 0, elements);
    // One string for every round, as the save's own buffers are no part of the floor.
    std::string text;
    text.reserve(2 * BuildBomBytes(group).size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "GBK";
        std::vector<pugi::xml_node> open{document};
        for (const FlatElement& element : elements) {
            open.resize(static_cast<std::size_t>(element.depth) + 1);
            pugi::xml_node node = open.back().append_child(element.name.c_str());
            for (const auto& [name, value] : element.attributes)
                node.append_attribute(name.c_str()) = value.c_str();
            open.push_back(node);
        }
        text.clear();
        StringWriter writer(text);
        document.save(writer, "\t", pugi::format_indent);
        bytes = text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::to_string(elements.size()) + " elements, " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_PugixmlBom)->Unit(benchmark::kMillisecond);

// A scene controller on the null driver with the generated wardrobe listed, evaluated.
struct WardrobeScene {
    WardrobeScene() { controller.SetDevice(quvavr::CreateNullEngineDevice()); }
    ~WardrobeScene() { controller.session.cabinet.Uninstall(); }
    WardrobeScene(const WardrobeScene&) = delete;
    WardrobeScene& operator=(const WardrobeScene&) = delete;

    // A fresh scene with a newly loaded wardrobe listed; null when it does not load.
    lib3d::CComposeGroup* Reset(int cabinets)
    {
        controller.ClearScene();
        auto wardrobe = std::make_unique<lib3d::CComposeGroup>();
        if (!lib3d::LoadComposeGroup(File(cabinets).path.string(), *wardrobe))
            return nullptr;
        wardrobe->EvaluateFormulas();
        lib3d::CComposeGroup* listed = wardrobe.get();
        controller.session.cabinet.Lists().compositions.push_back(std::move(wardrobe));
        return listed;
    }

    lib3d::CSceneController controller;
};

std::size_t CountParts(const lib3d::CGuiGroup& group)
{
    std::vector<lib3d::CCabinetPart*> parts;
    group.CollectParts(parts, "");
    return parts.size();
}

// Per part as well as per wardrobe: a time per part that stays flat from 5 to 500 cabinets
// means the realisation grows linearly.
void ReportParts(benchmark::State& state, std::size_t parts)
{
    state.SetLabel(std::to_string(state.range(0)) + " cabinets, " + std::to_string(parts) + " parts");
    state.counters["parts/s"] = benchmark::Counter(static_cast<double>(state.iterations() * parts),
                                                   benchmark::Counter::kIsRate);
    state.counters["time/part"] = benchmark::Counter(static_cast<double>(state.iterations() * parts),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RealiseComposition(benchmark::State& state)
{
    WardrobeScene scene;
    std::size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lib3d::CComposeGroup* wardrobe = scene.Reset(static_cast<int>(state.range(0)));
        if (!wardrobe) {
            state.SkipWithError("the generated wardrobe does not load");
            return;
        }
        parts = CountParts(*wardrobe);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.controller.session.cabinet.Realiser().RealiseComposition(*wardrobe, false));
    }
    ReportParts(state, parts);
}
BENCHMARK(BM_RealiseComposition)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// Undo of a realised composition: it goes with its nodes and node groups, as undo of its
// creation takes it out.
void BM_UndoComposition(benchmark::State& state)
{
    WardrobeScene scene;
    std::size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lib3d::CComposeGroup* wardrobe = scene.Reset(static_cast<int>(state.range(0)));
        if (!wardrobe || scene.controller.session.cabinet.Realiser().RealiseComposition(*wardrobe, false) == 0) {
            state.SkipWithError("the generated wardrobe does not realise");
            return;
        }
        parts = CountParts(*wardrobe);
        state.ResumeTiming();
        if (std::unique_ptr<lib3d::CComposeGroup> gone = scene.controller.session.cabinet.Realiser().DeleteComposition(*wardrobe, false))
            gone->DeleteChildren();
    }
    ReportParts(state, parts);
}
// A few undos a round: each needs a fresh realised wardrobe, which takes longer than the undo.
BENCHMARK(BM_UndoComposition)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RefreshComposition(benchmark::State& state)
{
    WardrobeScene scene;
    lib3d::CComposeGroup* wardrobe = scene.Reset(static_cast<int>(state.range(0)));
    if (!wardrobe || scene.controller.session.cabinet.Realiser().RealiseComposition(*wardrobe, false) == 0) {
        state.SkipWithError("the generated wardrobe does not realise");
        return;
    }
    const std::size_t parts = CountParts(*wardrobe);
    for (auto _ : state) {
        for (std::size_t i = 0; i < wardrobe->ChildCount(); ++i) {
            if (lib3d::CGuiGroup* cabinet = lib3d::AsGroup(wardrobe->Child(i)))
                scene.controller.session.cabinet.Realiser().RefreshGroupNodes(*cabinet);
        }
    }
    ReportParts(state, parts);
}
BENCHMARK(BM_RefreshComposition)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// A wardrobe of the showroom, laid out as the library's doorless wardrobe is: a carcass
// ("柜体") whose boards' formulas read the wardrobe's width, height, depth and board thickness,
// a middle side between two bays of shelves.
std::string ShowroomWardrobe()
{
    struct Board {
        const char* name;
        const char* x;
        const char* y;
        const char* z;
        const char* width;
        const char* depth;
        const char* height;
    };
    const Board boards[] = {
        {"左侧板", "0", "0", "0", "T", "D", "H"},
        {"右侧板", "W-T", "0", "0", "T", "D", "H"},
        {"中侧板", "T+L1", "9", "TJ+T", "T", "D-9-GD", "H-TJ-2*T"},
        {"顶板", "T", "0", "H-T", "W-2*T", "D", "T"},
        {"底板", "T", "0", "TJ", "W-2*T", "D", "T"},
        {"踢脚板", "T", "D-GD-T", "0", "W-2*T", "T", "TJ"},
        {"背板", "T", "0", "TJ+T", "W-2*T", "9", "H-TJ-2*T"},
        {"左层板", "T", "9", "H-400", "L1", "D-9-GD", "T"},
        {"左层板2", "T", "9", "H-800", "L1", "D-9-GD", "T"},
        {"左层板3", "T", "9", "H-1200", "L1", "D-9-GD", "T"},
        {"右层板", "2*T+L1", "9", "H-400", "W-3*T-L1", "D-9-GD", "T"},
        {"右层板2", "2*T+L1", "9", "H-800", "W-3*T-L1", "D-9-GD", "T"},
    };
    std::string text = "<ComposeGroup Name=\"展厅衣柜\" GoodsType=\"整体衣柜\" GroupType=\"0\"><VarList>"
                       "<Var Name=\"宽度\" NickName=\"W\" Value=\"1800\" Min=\"1200\" Max=\"2400\"/>"
                       "<Var Name=\"高度\" NickName=\"H\" Value=\"2400\" Min=\"2000\" Max=\"2700\"/>"
                       "<Var Name=\"深度\" NickName=\"D\" Value=\"600\" Min=\"450\" Max=\"650\"/>"
                       "<Var Name=\"轨道位\" NickName=\"GD\" Value=\"50\"/>"
                       "<Var Name=\"板厚\" NickName=\"T\" Value=\"18\" Min=\"9\" Max=\"50\"/>"
                       "<Var Name=\"踢脚高\" NickName=\"TJ\" Value=\"80\"/>"
                       "<Var Name=\"左开间\" NickName=\"L1\" Value=\"900\"/></VarList>"
                       "<SingleGroup type=\"0\" Name=\"柜体\" GoodsType=\"柜体\"><ObjectList>";
    for (const Board& board : boards) {
        text += std::string("<Object class=\"panel\" Name=\"") + board.name + "\"><Var Name=\"pos_x\" Value=\"" + board.x
                + "\"/><Var Name=\"pos_y\" Value=\"" + board.y + "\"/><Var Name=\"pos_z\" Value=\"" + board.z
                + "\"/><Var Name=\"size_x\" Value=\"" + board.width + "\"/><Var Name=\"size_y\" Value=\"" + board.depth
                + "\"/><Var Name=\"size_z\" Value=\"" + board.height + "\"/></Object>";
    }
    return text + "</ObjectList></SingleGroup></ComposeGroup>";
}

// The hall the wardrobes stand in: one floor of 80 m by 20 m under a 3 m ceiling, a free wall
// along its front, as the plan describes them.
std::string ShowroomHall()
{
    return "wireState=0!name=地面#0&qv2dname=展厅&array=0,0;4000,0;4000,1000;0,1000;A&area=4000000&zpos=0"
           "&topzpos=3000!name=自由墙#0&pl1x=0&pl1y=-10&pr1x=4000&pr1y=-10&pl2x=0&pl2y=0&pr2x=4000&pr2y=0"
           "&length=10&xpos=2000&ypos=-5&zheight=3000&twoside=1!";
}

constexpr int kShowroomWardrobes = 400;

// The showroom, shown as the program shows a scene, with its wardrobes realised in rows of 20 in
// the hall; built once for the process.
struct Showroom {
    Showroom() = default;
    ~Showroom() { controller.session.cabinet.Uninstall(); }
    Showroom(const Showroom&) = delete;
    Showroom& operator=(const Showroom&) = delete;

    lib3d::CSceneController controller;
    std::string boardHandle;  // a carcass board of the wardrobe in the middle of the hall
};

Showroom* LoadedShowroom()
{
    static std::unique_ptr<Showroom> room;
    static bool tried = false;
    if (tried)
        return room.get();
    tried = true;
    lib3d::ModuleFolder = QUVA_BENCH_PROGRAM_FOLDER;
    platform::fs::SetProgramFolder(QUVA_BENCH_PROGRAM_FOLDER);
    auto made = std::make_unique<Showroom>();
    lib3d::CSceneController& controller = made->controller;
    controller.SetDevice(quvavr::CreateNullEngineDevice());
    if (!controller.Engine())
        return nullptr;
    controller.session.settings.sceneText = ShowroomHall();
    controller.session.settings.sceneType = 0;
    if (controller.LoadHostScene() != lib3d::CSceneController::HostSceneLoad::Loaded)
        return nullptr;
    static const WardrobeFile file(ShowroomWardrobe());
    const std::string path = file.path.string();
    lib3d::CabinetRealiser& realiser = controller.session.cabinet.Realiser();
    for (int i = 0; i < kShowroomWardrobes; ++i) {
        auto wardrobe = std::make_unique<lib3d::CComposeGroup>();
        if (!lib3d::LoadComposeGroup(path, *wardrobe))
            return nullptr;
        wardrobe->placement.PositionX = 500.0 + 4000.0 * (i % 20);
        wardrobe->placement.PositionY = 500.0 + 1000.0 * (i / 20);
        wardrobe->EvaluateFormulas();
        lib3d::CComposeGroup& listed = *realiser.Lists().compositions.emplace_back(std::move(wardrobe));
        if (realiser.RealiseComposition(listed, false) == 0)
            return nullptr;
        if (i == kShowroomWardrobes / 2 + 10) {
            const lib3d::CGuiGroup* body = lib3d::AsGroup(listed.Child(0));
            if (!body || body->ChildCount() == 0 || !body->Child(0)->sceneNode)
                return nullptr;
            made->boardHandle =
                std::to_string(controller.Engine()->Extras().Nodes().HandleOf(body->Child(0)->sceneNode).v);
        }
    }
    room = std::move(made);
    return room.get();
}

// One change of the middle wardrobe from the property panel, each iteration between two values
// (counted on over the repetitions) so that every command changes it: `text(handle, odd)` is the
// command's text.
template <typename Text>
void RunShowroomCommand(benchmark::State& state, int id, Text text)
{
    Showroom* room = LoadedShowroom();
    if (!room) {
        state.SkipWithError("the showroom did not load (build the bundle target)");
        return;
    }
    // Redrawing is one switch for the process, and each controller made since (another case's)
    // turned it off: the showroom draws as the program's view does after a load.
    lib3d::RedrawEnabled = 1;
    static int round = 0;
    for (auto _ : state) {
        if (!room->controller.SceneCommand(id, text(room->boardHandle, round++ % 2))) {
            state.SkipWithError("the command was refused");
            return;
        }
    }
    state.counters["nodes"] = static_cast<double>(room->controller.session.document.nodeList.size());
}

// One frame of the showroom as the program's view draws it after a load, with the camera the
// load set up: what a cabinet command's frame costs of the command.
void BM_ShowroomFrame(benchmark::State& state)
{
    Showroom* room = LoadedShowroom();
    if (!room) {
        state.SkipWithError("the showroom did not load (build the bundle target)");
        return;
    }
    lib3d::RedrawEnabled = 1;
    for (auto _ : state)
        room->controller.RenderFrame();
    state.counters["nodes"] = static_cast<double>(room->controller.session.document.nodeList.size());
    state.counters["triangles drawn"] = room->controller.Engine()->Driver().getPrimitiveCountDrawn();
}
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond);

// 柜体参数 on the carcass: the wardrobe's board thickness T.
void BM_ShowroomThickness(benchmark::State& state)
{
    RunShowroomCommand(state, protocol::CommandSetGroupValue, [](const std::string& handle, int odd) {
        return "NodeID=" + handle + "&Param=T," + (odd ? "25" : "18");
    });
}
BENCHMARK(BM_ShowroomThickness)->Unit(benchmark::kMillisecond);

// The peer: the same wardrobe resized through 柜体尺寸 (its width), a command that has always drawn
// one frame.
void BM_ShowroomResize(benchmark::State& state)
{
    RunShowroomCommand(state, protocol::CommandCompositionParams, [](const std::string& handle, int odd) {
        return "NodeID=" + handle + "&Width=" + (odd ? "1900" : "1800");
    });
}
BENCHMARK(BM_ShowroomResize)->Unit(benchmark::kMillisecond);

#ifdef QUVA_HAVE_MUPARSER
// The peer of the re-evaluation, in this process: muparser with each of the cabinets' board
// formulas parsed once, evaluating them all per pass over the cabinet's variables.
void BM_MuParserComposition(benchmark::State& state)
{
    double W = 600, H = 2400, D = 600, T = 18;
    std::vector<std::unique_ptr<mu::Parser>> parsers;
    for (int cabinet = 0; cabinet < kCabinets; ++cabinet) {
        for (int board = 0; board < kBoardsPerCabinet; ++board) {
            const std::string height = "(H-T)*" + std::to_string(board) + "/" + std::to_string(kBoardsPerCabinet);
            for (const std::string& formula : {std::string("T"), std::string("0"), height, std::string("W-2*T"),
                                               std::string("D-9"), std::string("T")}) {
                auto parser = std::make_unique<mu::Parser>();
                parser->DefineVar("W", &W);
                parser->DefineVar("H", &H);
                parser->DefineVar("D", &D);
                parser->DefineVar("T", &T);
                parser->SetExpr(formula);
                (void)parser->Eval();  // parsed here, once
                parsers.push_back(std::move(parser));
            }
        }
    }
    for (auto _ : state) {
        double sum = 0;
        for (const auto& parser : parsers)
            sum += parser->Eval();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["formulas/s"] = benchmark::Counter(static_cast<double>(state.iterations() * parsers.size()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MuParserComposition)->Unit(benchmark::kMicrosecond);
#endif

// bench_formula's template formula over its 20-variable list, measured the same way.
void BM_EvaluateFormula_Yardstick(benchmark::State& state)
{
    constexpr std::array<const char*, 20> names{"W",  "H",  "D",  "TH", "DH", "BH", "GH", "LH", "SH", "MT",
                                                "BT", "DG", "HG", "JT", "QT", "TB", "DB", "TL", "TR", "VW"};
    lib3d::TemplateVarList vars;
    for (std::size_t i = 0; i < names.size(); ++i)
        vars.AddVar(names[i], names[i], "", 18.0 + 37.0 * static_cast<double>(i));
    const char* formula = "W-TL-TR";
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib3d::EvaluateFormula(formula, vars, value));
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(formula);
    const auto evaluations = static_cast<double>(state.iterations());
    state.counters["evals/s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluateFormula_Yardstick);

}  // namespace
