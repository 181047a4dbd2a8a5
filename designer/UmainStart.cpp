// The main window's life: creation on the program folder, the other forms, the first showing,
// the timers and the close query.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/StartCommand.h"
#include "designer/Uformalign.h"
#include "designer/Uformarraycopy.h"
#include "designer/Uformdistence.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uformimage.h"
#include "designer/Uformkeyhelp.h"
#include "designer/Uformmaptool.h"
#include "designer/Uformmat.h"
#include "designer/Uformmodel3d.h"
#include "designer/Uformpop.h"
#include "designer/ReportWindow.h"
#include "designer/Uformrender.h"
#include "designer/Uformringtop.h"
#include "designer/Uformroomname.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Uformwallpos.h"
#include "designer/Uformwallset.h"
#include "designer/Uformweb.h"
#include "designer/Uformwindoor.h"
#include "designer/Uformzsline.h"
#include "designer/Uhxresize.h"
#include "designer/Uoffsetcopy.h"
#include "designer/Upasswordnew.h"
#include "designer/Uroom.h"
#include "designer/Uselbyname.h"
#include "designer/Ushowhint.h"
#include "designer/Usnapset.h"
#include "designer/Utemple.h"
#include "designer/online/Uauthorize.h"
#include "designer/online/Uformrcloud.h"
#include "designer/online/Ufromproduct.h"
#include "designer/online/Uformwebpage.h"
#include "dragdrop/Moledragdrop.h"

#include "platform/win/CopyData.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QToolButton>
#include <QStackedWidget>
#include <QTimer>

#include <filesystem>

namespace designer {


TFormMain::TFormMain(StringList commandWords, MovieFactory movieFactory, QWidget* parent)
    : QMainWindow(parent)
{
    // Kept for the start: FormShow chooses the start action from these words and StartDesignFile
    // looks among them for a design.
    Launch.CommandWords = std::move(commandWords);
    // Both callbacks read the window's members when they are called, not now, so they may be set
    // before the 3D view exists.
    Design.LibraryCommand = [this](int id, std::string_view text) { return Run3dCommand(id, text); };
    Design.LibraryViewMade = [this] { return Quva3d.Loaded() && Exchange3d.D3dWindow != 0; };
    // The movie needs Panel2D and its layout as a parent, so the components come first.
    CreateComponents();
    ShockwaveFlash1 = movieFactory(Panel2D);
    Panel2D->layout()->addWidget(ShockwaveFlash1->Widget());
    ShockwaveFlash1->Widget()->setObjectName(QStringLiteral("ShockwaveFlash1"));
    ShockwaveFlash1->Widget()->installEventFilter(this);
    ShockwaveFlash1->SetCommandHandler([this](const QString& command, const QString& args) {
        Guarded([&] { ShockwaveFlash1FSCommand(command.toStdString(), args.toStdString()); });
    });
    ShockwaveFlash1->SetDragHandler([this](MovieDrag phase, int x, int y, const QMimeData* data) {
        // A drop reports nothing back and so answers true; the other drag phases answer what
        // ShockwaveFlash1DragOver decides.
        bool accepted = true;
        Guarded([&] {
            if (phase == MovieDrag::Drop)
                ShockwaveFlash1DragDrop(data, x, y);
            else
                accepted = ShockwaveFlash1DragOver(data, x, y, phase);
        });
        return accepted;
    });
    ShockwaveFlash1->SetChangeHandler([this] {
        // The movie can report a change before CreateForms has made FormWallPos, hence the test
        // for it in the handler.
        Guarded([this] {
            KeepToolbarBesidePiece();
            // The distances shown follow the piece a drag, 回退 or 重做 moved.
            if (FormWallPos)
                FormWallPos->FollowSelection();
        });
    });
    // The default printer; Qt prints to PDF when there is none.
    CurrentPrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    ListViewBuildings->installEventFilter(this);
    Panel3D->installEventFilter(this);
    // FormCreate already sets a movie variable, so the movie and its handlers have to be in place
    // by now.
    FormCreate();
    ListenForCopyData();
    CreateCatalogueRoad();
}

// Defined here, where the form headers are included: a unique_ptr needs the complete type of what
// it deletes.
TFormMain::~TFormMain() = default;

// Makes the secondary forms, which the window owns through unique_ptr. The order matters where one
// form is built on another, and forms that act on the plan or the scene get callbacks from
// DialogHost instead of reaching into the window.
void TFormMain::CreateForms()
{
    FormSnapSet = std::make_unique<TFormSnapSet>();
    FormSnapSet->Host = DialogHost();
    FormRoom = std::make_unique<TFormRoom>();
    FormShowHint = std::make_unique<TFormShowHint>();
    // Config has been read by FormCreate, which the constructor runs, so the forms have to be made
    // after construction.
    FormPassWordNew = std::make_unique<TFormPassWordNew>(Config);
    FormTemple = std::make_unique<TFormTemple>();
    FormTemple->Host = DialogHost();
    FormRingTop = std::make_unique<TFormRingTop>();
    FormZsline = std::make_unique<TFormZsline>();
    FormZsline->Host = DialogHost();
    FormSelByName = std::make_unique<TFormSelByName>();
    // A pointer to the window's own list, so the form sees the names as they stand when it looks.
    // The list must outlive the form's use of it.
    FormSelByName->PlanObjectList = &PlanSide.ObjectNameList;
    FormHxresize = std::make_unique<TFormHxresize>();
    FormAlign = std::make_unique<TFormAlign>();
    FormAlign->Host = DialogHost();
    FormDistence = std::make_unique<TFormDistence>();
    FormWallSet = std::make_unique<TFormWallSet>();
    FormArrayCopy = std::make_unique<TFormArrayCopy>();
    FormWindoor = std::make_unique<TFormWindoor>();
    FormWallPos = std::make_unique<TFormWallPos>(this);
    FormWallPos->Host = DialogHost();
    FormOffset = std::make_unique<TFormOffset>();
    FormKeyHelp = std::make_unique<TFormKeyHelp>();
    FormMaptool = std::make_unique<TFormMaptool>();
    // Takes a reference to FormHxresize, which must therefore exist already.
    FormHxPreview = std::make_unique<TFormHxPreview>(*FormHxresize);
    FormRoomName = std::make_unique<TFormRoomName>();
    FormHxImage = std::make_unique<TFormHxImage>();
    CreatePanelForms();
    CreateOnlineForms();
}

// Bundles four window functions for a dialog: set a movie variable, ask the view mode, fill an
// element list and send a 3D command. The lambdas hold this window's address, so a dialog must not
// call them once the window is gone.
PlanDialogHost TFormMain::DialogHost()
{
    return {[this](std::string_view name, std::string_view value) { SetMovieVariable(name, value); },
            [this] { return GetViewMode(); },
            [this](QListWidget* view, std::string_view folder, int kind) { FillElementList(view, folder, kind); },
            [this](int id, std::string_view text) { Send3dCommand(id, text); }};
}

void TFormMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Rolvenk智能家居设计系统"));
    // Comes first, because the settings, render, update and WebBase paths below are all built from
    // AppDir.
    AppDir = platform::fs::GetProgramFolder();
    (void)platform::fs::SetCurrentFolder(AppDir);
    PlanSide.PlanDataList.clear();
    PlanSide.ObjectNameList.clear();
    IniSettings.clear();
    WebBaseDir = AppDir + "\\WebBase";
    SetMovieVariable(protocol::movie::AuthorBool, "1");
    IniSettings = ReadTextLines(AppDir + "\\quva3d.ini");

    // The renderer's settings name a second file by its full path. It is written anew at each
    // start, so it follows the program folder when that has moved. A failed write is logged and
    // the start goes on.
    const std::string renderIni = AppDir + "\\render\\ini\\RENDER.INI";
    if (platform::fs::Exists(renderIni)) {
        StringList render = ReadTextLines(renderIni);
        SetListKeyValue("SecondaryINIFile", AppDir + "\\render\\renderer\\quickres.ini", render);
        if (!WriteTextLines(renderIni, render))
            qWarning("RENDER.INI not written");
    }

    Design.LastDesignFolder = ReadRegValue(RegRoot::CurrentUser, ProgramRegistryKey, LastDesignFolderValue);
    // Config is read first because the server paths are made from it; the online part follows once
    // both are there.
    Config = ReadWebConfig(AppDir);
    Paths = MakeServerPaths(Config);
    OnlineFormCreate();

    // An updater waiting in the update folder replaces the one in the program folder. It is
    // deleted after a successful copy, so a copy that fails leaves it waiting for the next start.
    const std::string waitingUpdater = AppDir + "\\update\\update.exe";
    if (platform::fs::Exists(waitingUpdater)
        && platform::fs::CopyFile(waitingUpdater, AppDir + "\\update.exe", platform::fs::IfExists::Overwrite))
        (void)platform::fs::DeleteFile(waitingUpdater);

    // The outer folder is made before the one inside it.
    if (!platform::fs::Exists(AppDir + "\\WebBase"))
        (void)platform::fs::CreateFolder(AppDir + "\\WebBase");
    if (!platform::fs::Exists(AppDir + "\\WebBase\\files"))
        (void)platform::fs::CreateFolder(AppDir + "\\WebBase\\files");
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, while FormShow is for the first
    // showing alone.
    if (shown)
        return;
    // Set before FormShow runs, so that a show event arriving during that work cannot start it a
    // second time.
    shown = true;
    Guarded([this] { FormShow(); });
}

void TFormMain::FormShow()
{
    // Kind 0 lists each readable picture; FillElementList asks for a matching model file under
    // kind 4.
    FillElementList(ListViewBuildings, AppDir + "\\elements\\buildings", 0);
    FillObjectCategories();
    FillCabinetCategories();
    FitMovieToControl();
    SetMovieVariable(protocol::movie::CurrentDir, AppDir);
    SetMovieVariable(protocol::movie::ResetQuva2d, "1");
    SetMovieVariable(protocol::movie::DrawWallType, "0");
    SetMovieVariable(protocol::movie::ModulePutType, "0");
    SetMovieVariable(protocol::movie::SetOrth, "1");
    SetMovieVariable(protocol::movie::ScaleValue, platform::text::FormatGeneral(Fit.MovieScale));
    SetMovieVariable(protocol::movie::Shadow, "0");

    // Reads a whole number from the settings and keeps the current value when the entry is
    // missing, empty or not a number: "2800" replaces the default, "abc" leaves it.
    const auto iniInteger = [this](const char* key, int current) {
        const std::string text = GetListKeyValue(key, IniSettings);
        int value = current;
        return !text.empty() && TryStrToInt(text, value) ? value : current;
    };
    PlanSide.DefaultWallHeight = iniInteger("WallHeight", PlanSide.DefaultWallHeight);
    PlanSide.DefaultWallThick = iniInteger("WallThick", PlanSide.DefaultWallThick);
    // The edits are filled if the form has been made; MenuItem40Click fills them again before it
    // shows the dialog.
    if (FormSnapSet) {
        FormSnapSet->EditWallHeight->setText(QString::number(PlanSide.DefaultWallHeight));
        FormSnapSet->EditWallThick->setText(QString::number(PlanSide.DefaultWallThick));
    }
    // Sent after the settings were read, so the movie starts with the stored height rather than
    // the built-in one.
    SetMovieVariable(protocol::movie::WallHeight, platform::text::FormatInt(PlanSide.DefaultWallHeight));
    StaticTextHelp->setText(QStringLiteral("欢迎使用") + windowTitle());
    ImageMain->setFixedWidth(650);
    NotebookPanel->setCurrentIndex(1);
    FocusMovie();

    // The present code and address go in along with the command words, and the chosen action then
    // overwrites both.
    const StartAction action = ChooseStartAction(Launch.CommandWords, {Launch.StartCode, Launch.StartUrl});
    Launch.StartCode = action.startCode;
    Launch.StartUrl = action.startUrl;
    // The chosen action waits for the timer, so the first showing is finished before a wizard, a
    // file or a message box comes up.
    TimerStart->start();
    RequestServerConfiguration();
}

void TFormMain::TimerStartTimer()
{
    // Stopped before anything else: the dialogs below run their own event loop, in which a timer
    // still running could fire again.
    TimerStart->stop();
    TellProgramFolderProblem();
    // Code -1 opens the wizard with 1, and 0 the building palette. Code 1 opens the design named
    // at start, or without one the wizard with 0; 2 opens the wizard with 1, and 3 starts the
    // import. Greater codes download, passing the code less 3, so 5 passes 2. The test for a named
    // design must stay ahead of the shared branch for 1 and 2.
    if (Launch.StartCode == -1)
        RunNewWizard(1);
    else if (Launch.StartCode == 0)
        SButtonBuildingClick(SButtonBuilding);
    else if (Launch.StartCode == 1 && !StartDesignFile().empty())
        (void)OpenDesignFile(StartDesignFile());
    else if (Launch.StartCode == 1 || Launch.StartCode == 2)
        RunNewWizard(Launch.StartCode - 1);
    else if (Launch.StartCode == 3)
        ManuImpotHxClick();
    else if (Launch.StartCode > 3) {
        // A refused name fetches nothing.
        Launch.StartDownloadPath = StartDownloadTarget(AppDir, Launch.StartUrl).value_or(std::string());
        if (!Launch.StartDownloadPath.empty() && Downloads)
            (void)Downloads->StartThreadDownload(Launch.StartUrl, Launch.StartDownloadPath, Launch.StartCode - 3);
    }
    // Told after the start's own work: a design named at start opens behind the notice.
    TellBrowserProblem();
}

void TFormMain::TellProgramFolderProblem()
{
    // Run on every start: an empty file tells enough, without writing a block to the disk.
    const platform::fs::WriteProblem problem = FolderWriteProblem(AppDir, platform::fs::ProbeDepth::CreateFile);
    // Recorded before the early return, so the flag is set for a good folder as well as a bad one.
    Design.ProgramFolderTakesFiles = problem == platform::fs::WriteProblem::None;
    if (Design.ProgramFolderTakesFiles)
        return;
    // When the problem has no text, the brackets around the reason are left out too.
    const std::string reason = platform::fs::WriteProblemText(problem);
    platform::ui::MessageBox("程序文件夹无法写入" + (reason.empty() ? std::string() : "（" + reason + "）") + "："
                                 + platform::fs::DisplayPath(AppDir)
                                 + "\n自动备份、产品清单、上传保存和样板房下载都无法使用。设计请保存到您自己的文件夹。",
                             "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Warning);
    // Told once here: the backup that fails for this reason says nothing more.
    Design.BackupFailureTold = true;
}

// Returns the resolved path of the first command word that names an existing regular file, or
// empty text when none does. Words holding an equals sign, such as x=1, are passed over, so a
// design with that sign in its name is not found here.
std::string TFormMain::StartDesignFile() const
{
    // A design named on the command line (rolvenk3d a.cfd) opens in place of the wizard.
    for (const std::string& word : Launch.CommandWords)
        if (word.find('=') == std::string::npos)
            if (const auto found = platform::fs::Resolve(word); found && std::filesystem::is_regular_file(*found))
                return found->string();
    return {};
}

// Runs once for each start of Timer2, which MNplineClick and SButtonRoomClick start after setting
// up their tool: it sends its two variables and stops the timer.
void TFormMain::Timer2Timer()
{
    SetMovieVariable(protocol::movie::HideFace, "1");
    SetMovieVariable(protocol::movie::Download, "3");
    Timer2->stop();
}

bool TFormMain::FormCloseQuery()
{
    // Downloads are stopped before the question about saving, so they stay stopped even when the
    // user then decides not to close.
    if (Downloads)
        Downloads->StopDownloads();
    return SaveBeforeClearing(true);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Starts as a refusal: if the query ends without an answer, the window stays open and the
    // design with it.
    bool canClose = false;
    Guarded([&] { canClose = FormCloseQuery(); });
    if (canClose) {
        // Guarded apart from the query, and its outcome is not asked: once closing is agreed, the
        // side windows are closed and the event is accepted.
        Guarded([this] { FormClose(); });
        // The windows shown beside the main one go with it: one left open would keep the
        // program running without its main window.
        for (QWidget* window : std::initializer_list<QWidget*>{FormShowHint.get(), FormKeyHelp.get(), FormWallPos.get()})
            if (window)
                window->close();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace designer
