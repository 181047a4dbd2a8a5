// A form's download with its progress panel.
#include "designer/online/PanelDownload.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"

#include <QProgressBar>
#include <QWidget>

namespace designer::online {

// Runs one transfer to its end and turns the worker's events into an outcome. The handlers write
// to a local variable, which holds because the worker runs inline and is done before Run returns.
// Stop, called from an event handled meanwhile, sets the flag that makes the error count as
// Stopped.
PanelDownload::Outcome PanelDownload::Run(QObject* owner, const std::string& appDir, const std::string& url,
                                          const std::string& file, int index)
{
    (void)platform::fs::SetCurrentFolder(appDir);
    if (platform::fs::Exists(file))
        (void)platform::fs::DeleteFile(file);
    worker = std::make_shared<THttpGetThread>(owner);
    worker->URL = url;
    worker->OutFileName = file;
    worker->Index = index;
    if (WorkerPump)
        worker->PumpEvents = WorkerPump;
    // A worker that ends without calling either handler leaves this value.
    Outcome outcome = Outcome::Failed;
    worker->OnProgress = [this](QObject*, std::int64_t position, std::int64_t max, int) {
        panel->show();
        bar->setValue(DownloadPercent(position, max));
    };
    worker->OnComplete = [&outcome](QObject*, int) { outcome = Outcome::Complete; };
    // Keeps this worker alive even if the member is replaced while events run.
    const std::shared_ptr<THttpGetThread> running = worker;
    running->OnError = [&outcome, &running](QObject*, int, int) {
        outcome = running->StopRequested ? Outcome::Stopped : Outcome::Failed;
    };
    RunWorkerInline(*running);
    return outcome;
}

void PanelDownload::Stop()
{
    if (worker)
        worker->StopRequested = true;
    panel->hide();
}

}  // namespace designer::online
