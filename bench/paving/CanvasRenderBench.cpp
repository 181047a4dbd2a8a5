// Time per frame of the laying canvas's redraw on a 4000 x 4000 pixel canvas with 200 rectangles
// laid with a product picture (tiles, whole and running bond in turn) over a tiled background:
// a whole redraw, a frame of dragging one of them (also among 10,000 small tiles) and a frame of
// drawing a new rectangle; and, as the floor to compare them with, one plain QPainter fill of
// the same bitmap with the same background brush. Each iteration is one frame, in milliseconds.
// The shapes are laid as a user lays them: drawn with the rectangle tool, the product dropped on
// one, the others its array copies. Beside them, without a peer: opening a design of 10,000
// tiles of one picture (with the peak memory above the empty canvas and the pictures decoded),
// and the array dialog's 10,000 copies of one tile.
#include "tests/paving/FakeCanvasHost.h"

#include "paving/model/TMyCanvas.h"
#include "paving/tools/ToolSet.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

using namespace paving;

constexpr int Side = 4000;
constexpr int Rectangles = 200;

// A product picture file: w x h, a frame around a lighter field, as JPEG.
PictureBlock Product(int w = 200, int h = 100)
{
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, h, QColor(180, 140, 90));
    painter.fillRect(w / 20, h / 10, w - w / 10, h - h / 5, QColor(200, 170, 120));
    painter.end();
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return bytes;
}

// An empty scene with the product as the current material, laid as the background.
bool EmptyScene(TMyCanvas& canvas, const PictureBlock& product)
{
    AddEditTools(canvas);
    if (!canvas.InitScene(600, 600, Side, Side, 1.0f))
        return false;
    canvas.SetMaterialBytes(product);
    canvas.MaterialWidth = 600;
    canvas.MaterialHeight = 300;
    canvas.CurrentFillMode = FillTile;
    canvas.DropMaterial(0, 0);  // on no object: the background
    return true;
}

// As a user lays tiles: the rectangle tool draws one from corner to corner, the product dropped
// on it, then picked and copied `columns` x `rows` times by the array dialog, `cell` apart.
void LayTiles(TMyCanvas& canvas, int columns, int rows, QSize cell)
{
    const QPoint from(cell.width() / 20, cell.height() / 20);
    const QPoint to(cell.width() - cell.width() / 20, cell.height() - cell.height() / 20);
    canvas.ToolForTypeName("region");
    canvas.DrawingMode = 1;
    canvas.ArmTool();
    canvas.MouseDown(ButtonLeft, from.x(), from.y());
    canvas.MouseMove(ssLeft, to.x(), to.y());
    canvas.MouseUp(ButtonLeft, to.x(), to.y());
    canvas.ReleaseTool();
    canvas.DrawingMode = 0;
    canvas.MaterialWidth = 300;
    canvas.MaterialHeight = 150;
    const QPoint centre = (from + to) / 2;
    canvas.DropMaterial(centre.x(), centre.y());
    (void)canvas.HitTestTopmost(centre.x(), centre.y());
    canvas.BuildArrayPreview(columns, rows, cell.width(), cell.height());  // mm, at 1 mm a pixel
    canvas.CommitArrayPreview();
    canvas.ClearTempObjects();
}

// The canvas laid with `rectangles` rectangles of side `cell` (twice as tall when 200) over a
// tiled background; the 200 take the three laying patterns and four angles in turn, set from
// the material panel on each picked in turn.
bool LayCanvas(TMyCanvas& canvas, int rectangles, int cell)
{
    if (!EmptyScene(canvas, Product()))
        return false;
    const int perRow = Side / cell;
    const QSize size(cell, rectangles == Rectangles ? 2 * cell : cell);
    LayTiles(canvas, perRow, rectangles / perRow, size);
    if (rectangles == Rectangles) {
        for (std::size_t i = 0; i < canvas.Objects.size(); ++i) {
            canvas.SelectedObjects = {canvas.Objects[i]};
            canvas.MaterialAngle = int(i % 4) * 15;
            canvas.CurrentFillMode = int(i % 3);
            canvas.ApplyMaterialToSelection();
        }
        canvas.SelectedObjects.clear();
    }
    return int(canvas.Objects.size()) == rectangles;
}

void RenderCanvas(benchmark::State& state)
{
    tests::paving::FakeCanvasHost host;
    TMyCanvas canvas(host);
    if (!LayCanvas(canvas, Rectangles, 200)) {
        state.SkipWithError("no scene");
        return;
    }
    // The first frame touches the fresh bitmaps, which the fill's first does too; neither is timed.
    canvas.Render();
    for (auto _ : state)
        canvas.Render();
}

// One frame of dragging a laid rectangle with the mouse (the picture control is the canvas's
// size): press on it, then each iteration one pointer move with the left button held.
void DragShape(benchmark::State& state)
{
    tests::paving::FakeCanvasHost host;
    TMyCanvas canvas(host);
    const int rectangles = static_cast<int>(state.range(0));
    if (!LayCanvas(canvas, rectangles, rectangles == Rectangles ? 200 : 40)) {
        state.SkipWithError("no scene");
        return;
    }
    const QPoint grab = canvas.Objects.front()->Bounds.center();
    canvas.MouseDown(ButtonLeft, grab.x(), grab.y());
    // The drag's first frame lays the other objects once, as a whole redraw does; not timed.
    canvas.MouseMove(ssLeft, grab.x() + 1, grab.y() + 1);
    int step = 0;
    for (auto _ : state) {
        ++step;
        canvas.MouseMove(ssLeft, grab.x() + step % 50, grab.y() + step % 50);
    }
    canvas.MouseUp(ButtonLeft, grab.x(), grab.y());
}

// One frame of drawing a new rectangle over the laid canvas: the far corner follows the pointer.
void DrawShape(benchmark::State& state)
{
    tests::paving::FakeCanvasHost host;
    TMyCanvas canvas(host);
    if (!LayCanvas(canvas, Rectangles, 200)) {
        state.SkipWithError("no scene");
        return;
    }
    canvas.ToolForTypeName("region");
    canvas.ArmTool();
    canvas.DrawingMode = 1;
    canvas.MouseDown(ButtonLeft, 1000, 1000);
    canvas.MouseMove(0, 1999, 1999);  // the first frame lays the objects once; not timed
    int step = 0;
    for (auto _ : state) {
        ++step;
        canvas.MouseMove(0, 2000 + step % 100, 2000 + step % 100);
    }
}

void PlainFill(benchmark::State& state)
{
    QImage bitmap(Side, Side, QImage::Format_RGB888);
    const QImage picture = QImage::fromData(*Product());
    QBrush brush(picture);
    brush.setTransform(QTransform::fromScale(3.0, 3.0));
    bitmap.fill(Qt::white);  // touched before the timing, as the canvas's first frame is
    for (auto _ : state) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(bitmap.rect(), brush);
    }
}

// Resident megabytes of this process: now ("VmRSS") or at the peak ("VmHWM").
double ResidentMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0.0;
}

// The peak restarted from the current size, with the heap's free pages handed back first: what
// a case allocated before does not count in the next peak, nor hide in it.
double RestartPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return ResidentMegabytes("VmRSS");
}

// Opening a design of `tiles` tiles of one 128 x 128 picture, laid and saved by the editor, into
// a new empty canvas of the same size, as the program opens one at its start. Counters: the peak
// resident memory above that empty canvas, and the pictures decoded per open.
void OpenDesign(benchmark::State& state)
{
    const int tiles = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const std::string path = folder.filePath("tiles.pa").toStdString();
    {
        tests::paving::FakeCanvasHost host;
        TMyCanvas laid(host);
        if (!EmptyScene(laid, Product(128, 128))) {
            state.SkipWithError("no scene");
            return;
        }
        LayTiles(laid, 100, tiles / 100, QSize(40, 40));
        if (!laid.SaveDesignFile(path)) {
            state.SkipWithError("the design was not written");
            return;
        }
    }
    double above = 0.0;
    int decodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            tests::paving::FakeCanvasHost host;
            TMyCanvas canvas(host);
            AddEditTools(canvas);
            if (!canvas.InitScene(600, 600, Side, Side, 1.0f)) {
                state.SkipWithError("no scene");
                return;
            }
            const double empty = RestartPeak();
            state.ResumeTiming();
            const bool opened = canvas.LoadDesignFile(path);
            state.PauseTiming();
            if (!opened || int(canvas.Objects.size()) != tiles) {
                state.SkipWithError("the design did not open");
                return;
            }
            above = std::max(above, ResidentMegabytes("VmHWM") - empty);
            decodes = canvas.Pictures.Decodes();
        }
        state.ResumeTiming();
    }
    state.counters["MB above empty"] = above;
    state.counters["decodes"] = decodes;
}

// The array dialog's copies of one laid tile, `copies` + 1 in all (its preview built, then
// committed on OK), on a canvas with that tile alone.
void ArrayCopy(benchmark::State& state)
{
    const int side = static_cast<int>(std::lround(std::sqrt(double(state.range(0)))));
    for (auto _ : state) {
        state.PauseTiming();
        {
            tests::paving::FakeCanvasHost host;
            TMyCanvas canvas(host);
            if (!EmptyScene(canvas, Product(128, 128))) {
                state.SkipWithError("no scene");
                return;
            }
            LayTiles(canvas, 1, 1, QSize(40, 40));
            (void)canvas.HitTestTopmost(20, 20);
            state.ResumeTiming();
            canvas.BuildArrayPreview(side, side, 40, 40);
            canvas.CommitArrayPreview();
            state.PauseTiming();
            if (int(canvas.Objects.size()) != side * side) {
                state.SkipWithError("the copies were not made");
                return;
            }
        }
        state.ResumeTiming();
    }
}

// Qt spreads a large fill over its thread pool: the CPU time is the whole process's, so that
// both sides count the pool's work.
BENCHMARK(RenderCanvas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragShape)->Arg(Rectangles)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DrawShape)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFill)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// One open or one array of copies an iteration: a few suffice.
BENCHMARK(OpenDesign)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrayCopy)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts and image plugins need an application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
