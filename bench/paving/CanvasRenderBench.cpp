// Time per frame of the laying canvas's redraw on a 4000 x 4000 pixel canvas with 200 rectangles
// laid with a product picture (tiles, whole and running bond in turn) over a tiled background,
// and, as the floor to compare it with, one plain QPainter fill of the same bitmap with the same
// background brush. Each iteration is one frame; the times are in milliseconds.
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

void RenderCanvas(benchmark::State& state)
{
    tests::paving::FakeCanvasHost host;
    TMyCanvas canvas(host);
    canvas.AddTool(std::make_unique<TRegionOP>(canvas));
    if (!canvas.InitScene(600, 600, Side, Side, 1.0f)) {
        state.SkipWithError("no scene");
        return;
    }
    canvas.SetMaterialBytes(Product());
    canvas.MaterialWidth = 600;
    canvas.MaterialHeight = 300;
    canvas.CurrentFillMode = FillTile;
    canvas.DropMaterial(0, 0);  // the background
    for (int i = 0; i < Rectangles; ++i) {
        auto region = std::make_shared<TRegion>(canvas);
        const int x = (i % 20) * 200;
        const int y = (i / 20) * 400;
        region->TopLeft = QPoint(x + 10, y + 10);
        region->BottomRight = QPoint(x + 190, y + 390);
        region->BuildPath();
        region->UpdateBounds();
        region->TakeMaterial(canvas.MaterialBytes, 300, 150, (i % 4) * 15, i % 3);
        canvas.AddObject(region);
    }
    for (auto _ : state)
        canvas.Render();
}

void PlainFill(benchmark::State& state)
{
    QImage bitmap(Side, Side, QImage::Format_RGB888);
    const QImage picture = QImage::fromData(*Product());
    QBrush brush(picture);
    brush.setTransform(QTransform::fromScale(3.0, 3.0));
    for (auto _ : state) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(bitmap.rect(), brush);
    }
}

BENCHMARK(RenderCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFill)->Unit(benchmark::kMillisecond);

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
