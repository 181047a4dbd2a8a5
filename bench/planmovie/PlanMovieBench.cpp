// Time per room of the plan editor on a generated plan of rooms in a row of 4 m by 3 m, each with
// its free wall and a column: reading the plan text, writing it, drawing it with PlanPainter into
// an 800 x 600 image, and the floors to compare with: a lean tokenizer that splits the same text
// and turns its numbers into doubles with strtod, and a raw QPainter pass that culls and draws
// the same room outlines, wall quads and column boxes with an edge pen. Each prints
// "time/room" as bench_scenebuild does.
#include "planmovie/model/PlanDocument.h"
#include "planmovie/model/PlanText.h"
#include "planmovie/view/PlanPainter.h"
#include "planmovie/view/PlanShapeCache.h"
#include "planmovie/view/PlanViewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace planmovie;

std::string GeneratedPlan(int rooms)
{
    std::string text = "wireState=0!";
    for (int i = 0; i < rooms; ++i) {
        const std::string n = std::to_string(i);
        const std::string x0 = std::to_string(i * 200), x1 = std::to_string(i * 200 + 200);
        text += "name=地面#" + n + "&qv2dname=房间" + n + "&array=" + x0 + ",0;" + x1 + ",0;" + x1 + ",150;" + x0
                + ",150;A&area=30000&zpos=0&topzpos=2800&col=12632256!";
        text += "name=自由墙#" + n + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0 + "&pl2y=0&pr2x="
                + x1 + "&pr2y=0&length=10&xpos=" + std::to_string(i * 200 + 100) + "&ypos=-5&zheight=2800&twoside=1!";
        text += "name=方柱#" + n + "&xpos=" + x0 + "&ypos=0&width=20&length=20&zheight=2800!";
    }
    return text;
}

void PerRoom(benchmark::State& state, int rooms)
{
    state.counters["time/room"] = benchmark::Counter(static_cast<double>(state.iterations()) * rooms,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ReadRooms(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    const std::string text = GeneratedPlan(rooms);
    for (auto _ : state) {
        PlanDocument document;
        std::string error;
        if (!document.Load(text, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(document.Objects().data());
    }
    PerRoom(state, rooms);
}

// The reading floor: records at "!", pairs at "&", key and value at "=", every number of a value
// (between "," and ";") through strtod, and what it read kept, as a reader must: the pairs as
// views of the text and the numbers, in three flat arrays that the passes reuse (no allocation
// per record), each record the index of its first pair and first number.
struct TokenizedText {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    std::vector<double> numbers;
    std::vector<std::pair<std::size_t, std::size_t>> records;

    void BeginRecord() { records.emplace_back(pairs.size(), numbers.size()); }
};

void Tokenize(const std::string& text, TokenizedText& read)
{
    const auto number = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; };
    read.pairs.clear();
    read.numbers.clear();
    read.records.clear();
    read.BeginRecord();
    const char* p = text.c_str();
    const char* const end = p + text.size();
    while (p < end) {
        const char* key = p;
        while (p < end && *p != '=' && *p != '&' && *p != '!')
            ++p;
        const std::string_view keyText(key, static_cast<std::size_t>(p - key));
        const char* value = p < end && *p == '=' ? ++p : p;
        while (p < end && *p != '&' && *p != '!') {
            if (number(*p)) {
                char* after = nullptr;
                read.numbers.push_back(std::strtod(p, &after));
                p = after > p ? after : p + 1;
            }
            while (p < end && *p != ',' && *p != ';' && *p != '&' && *p != '!')
                ++p;
            if (p < end && (*p == ',' || *p == ';'))
                ++p;
        }
        read.pairs.emplace_back(keyText, std::string_view(value, static_cast<std::size_t>(p - value)));
        if (p < end && *p == '!' && p + 1 < end)
            read.BeginRecord();
        ++p;
    }
}

void TokenizerPass(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    const std::string text = GeneratedPlan(rooms);
    TokenizedText read;
    // The arrays at their full size before the timed passes, as the passes reuse them: grown in
    // the first timed pass, their page faults and copies were a share of the time that fell with
    // the number of passes the run made (about 11 of 10,000 rooms, 5 times a pass's own time).
    Tokenize(text, read);
    for (auto _ : state) {
        Tokenize(text, read);
        benchmark::DoNotOptimize(read.records.data());
    }
    PerRoom(state, rooms);
}

void WriteRooms(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    PlanDocument document;
    std::string error;
    (void)document.Load(GeneratedPlan(rooms), error);
    for (auto _ : state) {
        std::string text = document.Text();
        benchmark::DoNotOptimize(text.data());
    }
    PerRoom(state, rooms);
}

struct Canvas {
    QImage image{800, 600, QImage::Format_RGB32};
    PlanViewport viewport;
    explicit Canvas(const PlanDocument& document)
    {
        viewport.Fit(800, 600);
        viewport.ShowRect(document.Bounds());
    }
};

void DrawRooms(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    PlanDocument document;
    std::string error;
    (void)document.Load(GeneratedPlan(rooms), error);
    Canvas canvas(document);
    // As the view draws while a user drags or zooms: what was read from the objects is kept
    // from the frames before.
    PlanShapeCache shapes;
    PaintOptions options;
    options.shapes = &shapes;
    {
        QPainter painter(&canvas.image);
        PlanPainter(painter).Draw(document, nullptr, options);
    }
    for (auto _ : state) {
        canvas.image.fill(Qt::white);
        QPainter painter(&canvas.image);
        painter.setTransform(canvas.viewport.ToControl());
        PlanPainter(painter).Draw(document, nullptr, options);
    }
    PerRoom(state, rooms);
}

// The drawing floor: every shape of the plan (room outlines, wall outlines, column boxes) made
// a polygon once, then per frame culled by its bounds and drawn filled with a one-pixel edge
// pen, as the view draws them.
void RawPainterPass(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    PlanDocument document;
    std::string error;
    (void)document.Load(GeneratedPlan(rooms), error);
    Canvas canvas(document);
    struct Shape {
        QPolygonF polygon;
        QRectF bounds;
        QColor fill;
    };
    std::vector<Shape> shapes;
    for (const PlanObject& object : document.Objects()) {
        const std::vector<PlanPoint> points = object.shape.outline.empty() && object.shape.hasBox
                                                  ? object.shape.box.Corners()
                                                  : object.shape.outline;
        if (points.empty())
            continue;
        QPolygonF polygon;
        for (const PlanPoint& p : points)
            polygon << QPointF(p.x, p.y);
        const QColor fill = object.kind == PlanKind::Room ? QColor(0xc0, 0xc0, 0xc0) : QColor(0x80, 0x80, 0x80);
        shapes.push_back({polygon, polygon.boundingRect(), fill});
    }
    QPen edge(QColor(0x40, 0x40, 0x40), 1.0);
    edge.setCosmetic(true);
    for (auto _ : state) {
        canvas.image.fill(Qt::white);
        QPainter painter(&canvas.image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(canvas.viewport.ToControl());
        const QRectF seen = painter.transform().inverted().mapRect(QRectF(0, 0, 800, 600));
        painter.setPen(edge);
        for (const Shape& shape : shapes) {
            if (!shape.bounds.intersects(seen))
                continue;
            painter.setBrush(shape.fill);
            painter.drawPolygon(shape.polygon);
        }
    }
    PerRoom(state, rooms);
}

}  // namespace

BENCHMARK(ReadRooms)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TokenizerPass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRooms)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawRooms)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawPainterPass)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Text drawing needs an application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
