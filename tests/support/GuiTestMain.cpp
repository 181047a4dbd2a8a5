// Entry point of the tests that need a Qt application (offscreen or on the X server).
#include "tests/support/RunSocketFolder.h"

#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Without a display (listing tests at build time, a plain terminal) run on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const tests::support::RunSocketFolder socketFolder;
    QApplication app(argc, argv);
    // Qt set the process locale from the environment; the programs pin numbers to "C" the same way.
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
