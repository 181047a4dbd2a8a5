// Time per frame of the laying canvas's redraw on a 4000 x 4000 pixel canvas with 200 rectangles
// laid with a product picture (tiles, whole and running bond in turn) over a tiled background:
// a whole redraw, a frame of dragging one of them (also among 10,000 small tiles) and a frame of
// drawing a new rectangle; and, as the floor to compare them with, one plain QPainter fill of
// the same bitmap with the same background brush. Each iteration is one frame, in milliseconds.
#include "tests/paving/FakeCanvasHost.h"

#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/tools/TRegionOP.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace paving;

constexpr int Side = 4000;
constexpr int Rectangles = 200;

PictureBlock Product()
{
    QImage picture(200, 100, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 200, 100, QColor(180, 140, 90));
    painter.fillRect(10, 10, 180, 80, QColor(200, 170, 120));
    painter.end();
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return bytes;
}

// The canvas laid with `rectangles` rectangles of side `cell` over a tiled background.
bool LayCanvas(TMyCanvas& canvas, int rectangles, int cell)
{
    canvas.AddTool(std::make_unique<TRegionOP>(canvas));
    if (!canvas.InitScene(600, 600, Side, Side, 1.0f))
        return false;
    canvas.SetMaterialBytes(Product());
    canvas.MaterialWidth = 600;
    canvas.MaterialHeight = 300;
    canvas.CurrentFillMode = FillTile;
    canvas.DropMaterial(0, 0);  // the background
    const int perRow = Side / cell;
    // One decoded picture shared by every rectangle, as 10,000 decoded copies would not fit.
    TRegion sample(canvas);
    sample.TakeMaterial(canvas.MaterialBytes, 300, 150, 0, FillTile);
    for (int i = 0; i < rectangles; ++i) {
        auto region = std::make_shared<TRegion>(canvas);
        const int x = (i % perRow) * cell;
        const int y = (i / perRow) * cell * (rectangles == Rectangles ? 2 : 1);
        region->TopLeft = QPoint(x + cell / 20, y + cell / 20);
        region->BottomRight = QPoint(x + cell - cell / 20, y + (rectangles == Rectangles ? 2 * cell : cell) - cell / 20);
        region->BuildPath();
        region->UpdateBounds();
        region->PictureBytes = sample.PictureBytes;
        region->PictureByteCount = sample.PictureByteCount;
        region->HasPicture = 1;
        region->FillPicture = sample.FillPicture;
        region->MaterialWidth = 300;
        region->MaterialHeight = 150;
        region->MaterialAngle = (i % 4) * 15;
        region->FillMode = i % 3;
        canvas.AddObject(region);
    }
    return true;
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

// Qt spreads a large fill over its thread pool: the CPU time is the whole process's, so that
// both sides count the pool's work.
BENCHMARK(RenderCanvas)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DragShape)->Arg(Rectangles)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DrawShape)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFill)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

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
