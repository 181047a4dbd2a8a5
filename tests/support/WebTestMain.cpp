// Entry point of the tests that open Qt WebEngine browsers, the engine linked or loaded late from
// its module: the application starts as the design program's does.
#include "platform/web/WebEngineModule.h"
#include "tests/support/RunSocketFolder.h"

#include <QApplication>
#include <clocale>
#include <dlfcn.h>
#include <gtest/gtest.h>

// Chromium inside WebEngine deletes some objects through a base of another size, which
// AddressSanitizer reports when the sanitize preset runs these tests; it is not our code.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // CI runs as root, where Chromium refuses to start with its sandbox; and there is no GPU.
    // Only the tests turn these off, never the programs.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    platform::web::PrepareForWebEngineModule();
    // WebEngine's shared OpenGL context loads Mesa's software driver and unloads it at exit; a
    // driver kept loaded keeps its allocations reachable for the leak check (as libgomp is kept).
    (void)dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    const tests::support::RunSocketFolder socketFolder;
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
