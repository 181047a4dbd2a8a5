// The render program: renders the 3D library's scene with POV-Ray and shows the picture.
// Arguments: POV-Ray options, then "+I'<scene>'"; "-D" renders without a window and reports
// the result in the exit status (0 when the picture was made).
#include "platform/raytracer/RenderControl.h"
#include "platform/raytracer/RenderJob.h"
#include "platform/raytracer/RenderWindow.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnCloseSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace platform::raytracer;
    std::vector<std::string> words(argv + 1, argv + argc);
    const RenderArguments arguments = ParseRenderArguments(words);
    std::unique_ptr<QCoreApplication> application;
    if (arguments.window)
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();

    // A close request (the library's, before the next render) ends the event loop, and the
    // render job takes POV-Ray with it.
    if (::pipe(signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application.get());
        QObject::connect(notifier, &QSocketNotifier::activated, application.get(), [] { QCoreApplication::quit(); });
        std::signal(SIGTERM, OnCloseSignal);
        std::signal(SIGINT, OnCloseSignal);
    }
    (void)WritePidFile(folder);

    RenderJob job(arguments, folder);
    std::unique_ptr<RenderWindow> window;
    bool succeeded = false;
    if (arguments.window) {
        window = std::make_unique<RenderWindow>();
        QObject::connect(&job, &RenderJob::progress, window.get(), &RenderWindow::ShowProgress);
        window->show();
    }
    QObject::connect(&job, &RenderJob::finished, application.get(), [&](bool ok, const QString& message) {
        succeeded = ok;
        if (window) {
            window->ShowResult(ok, message, QString::fromStdString(job.PicturePath().string()));
        } else {
            if (!message.isEmpty())
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            QCoreApplication::quit();
        }
    });
    QMetaObject::invokeMethod(&job, [&job] { job.Start(); }, Qt::QueuedConnection);
    application->exec();
    // The loop has ended: a job stopped on the way out (its destructor ends POV-Ray) reports to
    // nobody, since what the handler writes to goes before the job.
    QObject::disconnect(&job, nullptr, nullptr, nullptr);
    RemovePidFile(folder);
    return succeeded ? 0 : 1;
}
