// bench_viewer_frame [rooms]: the stand-alone viewer (MainQUVA3D, as quva3dview calls it) showing
// a generated flat of that many rooms (default 10,000) with the OpenGL driver, from the start of
// the process to its first frame drawn: the viewer's loop has drawn the loaded scene and waits
// for events. Needs an X server (bench/run starts an Xvfb for it); run a process per round, for a
// peak of its own. Prints
//   renderer: <GL renderer>
//   first frame: <rooms> rooms, <ms> ms cpu, <ms> ms wall, <MB> MB peak RSS
// the CPU time being the whole process's (every thread's: the GL driver draws on threads of its
// own), the wall time counted from the process's start. The viewer is then closed.
#include "bench/scenebuild/GeneratedFlat.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "lib3d/library/LibraryExports.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/fs/Files.h"
#include "quvavr/GlRenderer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds since the process started (its exec), from its start time in /proc.
double SinceStart()
{
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing bracket, the start time being the 22nd field.
    std::size_t at = text.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = text.find(' ', at + 1);
    if (at == std::string::npos)
        return -1.0;
    const double started = std::stod(text.substr(at + 1)) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return Seconds(CLOCK_BOOTTIME) - started;
}

lib3d::ViewerWindow* Viewer()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<lib3d::ViewerWindow*>(widget))
            return viewer;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int rooms = argc > 1 ? std::stoi(argv[1]) : 10000;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "bench_viewer_frame: needs an X server\n");
        return 1;
    }
    if (!platform::fs::Exists(std::string(QUVA_BENCH_PROGRAM_FOLDER) + "\\media\\wallside.3ds")) {
        std::fprintf(stderr, "bench_viewer_frame: no media models in the program folder: build the bundle target\n");
        return 1;
    }
    const std::string scene = GeneratedFlat(rooms);

    // Polled from the viewer's loop, which handles events only between its frames: the first
    // poll that finds the loaded scene drawn and no frame pending comes right after that frame.
    bool measured = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (lib3d::SceneLoaded == 0 || lib3d::RedrawEnabled != 0)
            return;
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wall = SinceStart();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("renderer: %s\n", quvavr::CurrentGlRenderer().c_str());
        std::printf("first frame: %d rooms, %.0f ms cpu, %.0f ms wall, %.0f MB peak RSS\n", rooms, cpu * 1e3,
                    wall * 1e3, static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
        measured = true;
        poll.stop();
        if (lib3d::ViewerWindow* viewer = Viewer())
            viewer->close();
    });
    poll.start(0);
    const int shown = MainQUVA3D(0, QUVA_BENCH_PROGRAM_FOLDER, scene.c_str(), 0, 0);
    if (shown != 0 || !measured) {
        std::fprintf(stderr, "bench_viewer_frame: the viewer did not show the flat\n");
        return 1;
    }
    return 0;
}
