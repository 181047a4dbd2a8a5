// The main window's single-file downloads under its progress panel, and what their completion
// does with the file: a design opened, a package or sample room unpacked and opened.
#include "designer/online/MainDownloads.h"

#include "designer/Umain.h"
#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>


namespace designer::online {

// Builds the progress panel and carries a single-file download from its start to its follow-up
// action. StartThreadDownload gives its index to a worker and runs it inline, so progress,
// completion and failure come back as calls on this object before it returns.
// SingleDownloadComplete then chooses by index, extension and size what happens to the file.
// Stopping raises flags on the worker and for the scene loops; the scene passes share this panel,
// MakeWorker and StopDownloads.
TMainDownloads::TMainDownloads(TFormMain& main) : main(main)
{
    PanelProgress = new QWidget(main.PanelHelp);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto* row = new QHBoxLayout(PanelProgress);
    row->setContentsMargins(4, 0, 4, 0);
    LabelProgress = new QLabel(QStringLiteral("样板房下载进度   "), PanelProgress);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    ProgressBar1 = new QProgressBar(PanelProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setFixedWidth(200);
    SpeedButtonCancel = new QToolButton(PanelProgress);
    SpeedButtonCancel->setObjectName(QStringLiteral("SpeedButtonCancel"));
    SpeedButtonCancel->setText(QStringLiteral("中止"));
    SpeedButtonCancel->setToolTip(QStringLiteral("中止"));
    row->addWidget(LabelProgress);
    row->addWidget(ProgressBar1);
    row->addWidget(SpeedButtonCancel);
    // Without a horizontal layout the cast gives null and the panel stays a child of PanelHelp
    // that no layout places.
    if (auto* help = qobject_cast<QHBoxLayout*>(main.PanelHelp->layout()))
        help->addWidget(PanelProgress);
    PanelProgress->hide();
    QObject::connect(SpeedButtonCancel, &QToolButton::clicked, PanelProgress, [this] { SpeedButtonCancelClick(); });
}

TMainDownloads::~TMainDownloads() = default;

std::string TMainDownloads::WebBase(std::string_view sub) const
{
    return main.AppDir + "\\WebBase" + std::string(sub);
}

// Makes a worker but does not run it: callers attach their handlers first. The index comes back in
// the handlers, as an action code for single files and as a list position for scene files.
std::shared_ptr<THttpGetThread> TMainDownloads::MakeWorker(const std::string& url, const std::string& file, int index)
{
    auto worker = std::make_shared<THttpGetThread>(&main);
    worker->URL = url;
    worker->OutFileName = file;
    worker->Index = index;
    if (WorkerPump)
        worker->PumpEvents = WorkerPump;
    return worker;
}

bool TMainDownloads::ProgressShowing() const
{
    // isHidden reports the panel's own state; isVisible would also be false while the window
    // around it is not shown.
    return !PanelProgress->isHidden();
}

void TMainDownloads::HideProgress()
{
    PanelProgress->hide();
}

void TMainDownloads::StopDownloads()
{
    // The flag ends the loops between files, the worker's own flag the transfer under way.
    SceneDownloadStop = true;
    if (CurrentSceneWorker)
        CurrentSceneWorker->StopRequested = true;
}

bool TMainDownloads::StartThreadDownload(std::string_view url, std::string_view outputPath, int index)
{
    try {
        (void)platform::fs::SetCurrentFolder(main.AppDir);
        const std::string file(outputPath);
        if (platform::fs::Exists(file))
            (void)platform::fs::DeleteFile(file);
        CurrentSingleWorker = MakeWorker(std::string(url), file, index);
        CurrentSingleWorker->OnProgress = [this](QObject*, std::int64_t position, std::int64_t max, int) {
            SingleDownloadProgress(position, max);
        };
        CurrentSingleWorker->OnComplete = [this](QObject*, int Index) { SingleDownloadComplete(Index); };
        CurrentSingleWorker->OnError = [this](QObject*, int, int) { SingleDownloadFailed(); };
        // Events handled during the transfer could start another download that replaces the
        // member; this copy keeps the running worker alive.
        const std::shared_ptr<THttpGetThread> worker = CurrentSingleWorker;
        RunWorkerInline(*worker);
        // True says that the worker ran; a failed transfer is reported through OnError instead.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TMainDownloads::SingleDownloadProgress(std::int64_t Position, std::int64_t Max)
{
    PanelProgress->show();
    ProgressBar1->setValue(DownloadPercent(Position, Max));
    LabelProgress->setText(QString::fromStdString(ProgressLabelText(Position, Max)));
}

void TMainDownloads::SingleDownloadFailed()
{
    // A stop by the user ends in this handler too and gets no message.
    if (!CurrentSingleWorker || !CurrentSingleWorker->StopRequested)
        platform::ui::ShowMessage("下载失败。");
    PanelProgress->hide();
}

void TMainDownloads::SingleDownloadComplete(int Index)
{
    PanelProgress->hide();
    const std::string file = CurrentSingleWorker ? CurrentSingleWorker->OutFileName : std::string();
    if (Index == 4) {
        const std::string chosen = main.FormNewWizard ? main.FormNewWizard->SampleUrl : std::string();
        (void)main.UnpackSample(file, main.AppDir + "\\elements\\samples", chosen);
        return;
    }
    // Other indexes only hide the panel.
    if (Index != 1 && Index != 2)
        return;
    // Case counts: a ".QVP" download opens as a design.
    if (platform::fs::ExtensionOf(file) != ".qvp") {
        // The id is taken over only when opening returns 2 or more; index 1 sets the house id,
        // index 2 the project id.
        if (main.OpenDesignFile(file) >= 2)
            SetDownloadedDesignId(Index == 1);
    } else if (FileLength(file) > 1048575) {
        // From 1048576 bytes on a .qvp is unpacked into the folder it lies in; a smaller one is
        // renamed, x.qvp to x.cfd, and opened.
        if (main.UnpackSample(file, GetParentPath(file), ""))
            SetDownloadedDesignId(false);
    } else {
        // Only the file's name changes: a folder named "x.qvp" on the way stays as it is.
        const std::string design = ReplaceInFileName(file, ".qvp", ".cfd");
        if (MoveFileOver(file, design) && main.OpenDesignFile(design) >= 2)
            SetDownloadedDesignId(false);
    }
}

void TMainDownloads::SetDownloadedDesignId(bool house)
{
    const StringList& words = main.Launch.CommandWords;
    // Without command words the id is empty, and that still replaces the design's old one.
    const std::string id = words.empty() ? std::string() : GetKeyValue("id", words.front());
    (house ? main.Design.HouseId : main.Design.ProjectId) = id;
}

void TMainDownloads::SpeedButtonCancelClick()
{
    if (CurrentSingleWorker)
        CurrentSingleWorker->StopRequested = true;
    // The panel also shows a scene model's download: that one stops too.
    StopDownloads();
    PanelProgress->hide();
}

}  // namespace designer::online
