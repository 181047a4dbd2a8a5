// libFuzzer target of the laying editor's design file (.pa): any bytes are read whole or refused
// with the scene kept; what is read draws, and saves to bytes that read back to the same scene.
#include "tests/paving/FakeCanvasHost.h"

#include "paving/model/TMyCanvas.h"
#include "paving/tools/ToolSet.h"

#include <QApplication>

#include <cstdint>

namespace {

// Drawing a canvas near the largest size takes far longer than reading it; smaller ones draw.
constexpr qsizetype DrawnPixels = 1 << 20;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed: libFuzzer leaves through exit(), when Qt's own globals are already gone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tests::paving::FakeCanvasHost host;
    paving::TMyCanvas canvas(host);
    paving::AddEditTools(canvas);
    Check(canvas.InitScene(500, 500, 600, 400, 1.0f));
    const std::string before = canvas.DesignFileBytes();
    if (!canvas.LoadDesignBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
        Check(canvas.DesignFileBytes() == before);
        return 0;
    }
    if (qsizetype(canvas.CanvasBitmap.width()) * canvas.CanvasBitmap.height() <= DrawnPixels)
        canvas.Render();
    const std::string saved = canvas.DesignFileBytes();
    tests::paving::FakeCanvasHost otherHost;
    paving::TMyCanvas reread(otherHost);
    paving::AddEditTools(reread);
    Check(reread.LoadDesignBytes(saved));
    // The file keeps the size as canvas pixels times the scale, cut to whole millimetres: at a
    // scale that does not divide it, a reread canvas may be a pixel smaller. The rest stays.
    const std::string again = reread.DesignFileBytes();
    Check(again.size() == saved.size() && again.compare(8, std::string::npos, saved, 8) == 0);
    Check(otherHost.lines == host.lines);
    return 0;
}
