// The main window of the design program: the plan page with the plan movie and its drawing
// tools, the 3D page on which the 3D library draws, the palettes, and the program-wide values of
// the run. Members are defined by concern: UmainStart (creation, first showing, timers, close),
// UmainLayout (the components), Umain3d (calls into the 3D library and the page switches),
// UmainMovie (movie variables and the movie fit), UmainTools (drawing tools, palettes, hints),
// UmainDocuments, UmainBackup and UmainWizard (design documents), UmainWebMenus (web links and
// account menus).
#pragma once

#include "designer/CabinetCommandRules.h"
#include "designer/DesignDocumentSave.h"
#include "designer/LibraryFilePaths.h"
#include "designer/MainFormState.h"
#include "designer/MovieControl.h"
#include "designer/MovieFit.h"
#include "designer/OnlineForms.h"
#include "designer/PlanDialogHost.h"
#include "designer/ProductServices.h"
#include "designer/Quva3dLibrary.h"
#include "designer/Upubfuntion.h"
#include "designer/ServerConfig.h"
#include "designer/WebConfig.h"

#include "platform/fs/FolderWrite.h"
#include "platform/ui/CommonDialogs.h"
#include "protocol/HostProtocol.h"
#include "protocol/MovieNames.h"
#include "platform/web/PageFetch.h"
#include "platform/web/WebView.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QPrinter;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace platform::win {
class CopyDataReceiver;
}

namespace designer::online {
class Service4DesignSoap;
class TFormAuthorize;
class TFormWebPage;
class TFormProductIE;
class TFormRCloud;
class WebServiceSoap;
}

namespace dropkit {
class IDataObject;
class TMOleDragDrop;
}

namespace designer {

class TFormAlign;
class TFormArrayCopy;
class TFormDistence;
class TFormHxPreview;
class TFormHxresize;
class TFormKeyHelp;
class TFormMaptool;
class TFormOffset;
class TFormPassWordNew;
class TFormRingTop;
class TFormRoom;
class TFormRoomName;
class TFormSelByName;
class TFormShowHint;
class TFormSnapSet;
class TFormTemple;
class TFormWallPos;
class TFormWallSet;
class TFormWindoor;
class TFormZsline;
class TFormHxImage;
class TFormPop;
class TFormToolBtn;
struct CabinetCommandRow;
class CabinetParamPanel;
class TFormMat;
class TFormRender;
class ReportWindow;
class TFormModel3d;
class TFormWeb;

// The package password put into scene texts unless quva3d.ini sets `qvpword`.
inline constexpr char DefaultPackagePassword[] = "wobe7263";

// The nine drawing tools, in the order of ToolButtonList and ToolHighlightImages.
enum class DrawTool { Room, Wall, Floor, Ceil, Ditai, Circle, Arc, HoleC, HoleR };
inline constexpr std::size_t DrawToolCount = 9;

// Where an element picture is drawn in a palette image of w x h: scaled to width w, centred
// vertically (a taller picture is cut equally at top and bottom).
[[nodiscard]] QRect PalettePicturePlace(int pictureWidth, int pictureHeight, int w, int h);

class TFormMain : public QMainWindow {
public:
    // Builds the components and runs FormCreate on the program folder. `commandWords` are the
    // command line's words after the program name.
    explicit TFormMain(StringList commandWords = {}, MovieFactory movieFactory = CreatePlanMovie,
                       QWidget* parent = nullptr);
    ~TFormMain() override;

    // The other forms, after the main form, in start-up order.
    void CreateForms();
    // What the plan dialogs use of this window.
    [[nodiscard]] PlanDialogHost DialogHost();

    // Published handlers.
    void FormCreate();
    void FormShow();
    [[nodiscard]] bool FormCloseQuery();
    void Timer2Timer();
    void TimerStartTimer();
    // The full path of the first command-line word (not a key=value pair) that names an existing
    // file, relative ones from the current folder; "" none.
    [[nodiscard]] std::string StartDesignFile() const;

    // The movie's variables (the movie reacts later).
    void SetMovieVariable(std::string_view name, std::string_view value);
    [[nodiscard]] std::string GetMovieVariable(std::string_view name) const;

    // Loads the 3D library, makes its view on Panel3D and sends the start commands, once, at the
    // first call into it: the window opens on the plan page, and making the device keeps the
    // program busy for longer than the window takes to show.
    void Start3dView();
    // Calls into the 3D library: skipped while it is not loaded; a missing export is reported.
    void Create3dView(bool softwareDevice);
    void Send3dCommand(int id, std::string_view text);
    // As Send3dCommand; true when the library did the command (it neither refused nor failed).
    [[nodiscard]] bool Run3dCommand(int id, std::string_view text);
    // As Run3dCommand, for a command that answers in its text's bytes: the text as the library
    // left it, up to its first zero; nothing when the library did not do the command.
    [[nodiscard]] std::optional<std::string> Ask3dCommand(int id, std::string_view text);
    void Show3dSceneText(std::string_view text, int type, int mode);
    // The panel's new size reaches the library's window.
    void Panel3DResize();
    // Adds the package password, switches to the 3D layout, hands the text to the library and
    // sets the status text; the program folder is current afterwards.
    void SendSceneTo3d(std::string_view text, int type, int mode);
    // What follows a scene of `type` shown in 3D: the status line's hint, the program folder
    // current again, and a render asked for in the plan view.
    void After3dSceneShown(int type);
    // A scene text as the library is handed it: with the package password added.
    [[nodiscard]] std::string WithPackagePassword(std::string_view text, int type) const;
    void Enter3dLayout();
    void SetPlanModeMenus();
    // 2 the plan page, 3 the 3D page, 0 otherwise.
    [[nodiscard]] int GetViewMode() const;
    // Which scene the design has for `plan` in the view shown (DesignState::SceneOf).
    [[nodiscard]] DesignScene WhichScene(const std::string& plan) const { return Design.SceneOf(GetViewMode(), plan); }

    // Drawing tools, palettes and hints.
    void ResetDrawTools();
    // kind 0: every picture; kind 4: only pictures with their ".c3d" model beside them.
    void FillElementList(QListWidget* view, std::string_view folder, int kind);
    // The object palette's categories: the folders under "\elements\objects", each listed in
    // ComboBoxObjType; choosing one fills ListViewObjects from it (kind 4).
    void FillObjectCategories();
    void ComboBoxObjTypeChange();
    // The 定制产品 palette's folders (CabinetPaletteFolders) in ComboBoxCabinetType; choosing one
    // fills ListViewCabinets with its templates, each by its picture or else its name.
    void FillCabinetCategories();
    void ComboBoxCabinetTypeChange();
    // The palette read again, on the folder it showed.
    void RefreshCabinetPalette();
    void SetHelpText(std::string_view text);
    // `colour` is a Windows colour value (red in the low byte).
    void SetHelpTextColor(std::string_view text, std::uint32_t colour);
    void SButtonRoomClick();
    void DrawToolClick(DrawTool tool);
    void SpeedButtonView1Click(QObject* sender);
    void CheckBoxSnapClick();
    void CheckBoxOrthClick();
    void SButtonBuildingClick(QObject* sender);
    void ToolButton1Click();

    // The plan movie's commands (UmainCommands, UmainPictures): one at a time from the event
    // loop; an unknown name is ignored.
    void ShockwaveFlash1FSCommand(const std::string& command, const std::string& args);
    // Palette drags over the plan (UmainDrag), in control pixels; always accepted.
    bool ShockwaveFlash1DragOver(const QMimeData* source, int x, int y, MovieDrag state);
    void ShockwaveFlash1DragDrop(const QMimeData* source, int x, int y);

    // Plan menu commands, first set (UmainPlanMenus).
    void ManuImpotHxClick();
    void N24Click();
    void MnArrawClick();
    void N15Click();
    void N17Click();
    void MenuSnapClick();
    void MenuGridShowClick();
    void TMFreezeObjClick();
    void ListViewBuildingsEnter();
    void RMenuItemRemapClick();
    void RMenuItemFontClick();
    void RMenuItemColorClick();
    void RMenuItemPropClick();
    void MNplineClick();
    // Plan menu commands, second set (UmainEditMenus).
    void CopySelectedObject();
    void RotateDoor();
    void DeleteSelectedObject();
    void RotateSelectedObject();
    void NHideTopClick();
    void RMenuItemMoveClick();
    void RMenuItemArrayClick();
    // `item` is the menu item's object name ("N79" .. for the row and column copies).
    void NFillClick(std::string_view item);
    void RMenuItemTopClick(std::string_view type);
    void NOffsetWallClick();
    void RMenuItemHxresizeClick();
    void MenuItemLinesetClick();
    void MenuItem40Click();
    // The right-button menu for the movie's argument ("0": the wall-drawing menu).
    void ShowRightMenu(const std::string& args);

    // Design documents (UmainDocuments, UmainBackup, UmainWizard).
    void NewDesign();
    // Opens a design in place of the current one, asking first where work is unsaved. 0 the
    // file is missing or refused (the user told, nothing changed) or the user cancelled; 1 a
    // ".cvr" or ".qvd"; 2 a ".qv3d"; 3 a ".cfd".
    int OpenDesignFile(const std::string& path);
    void OpenDesignWithDialog();
    // Uploads the design; true once the upload window reported it saved.
    bool SaveDesign();
    // kind 2 the plan as ".qvd", 3 the scene as ".qv3d"; true once the file was written.
    bool SaveLocalData(int kind);
    // The offline save: the design into its ".cfd" (DesignState::DesignOpened), else one asked for,
    // with its scene beside it. False when not saved (the user told why, unless no name was given).
    bool SaveDesignLocally();
    // Why a file cannot be written into a folder (a path text); tests put a failure in its place.
    std::function<platform::fs::WriteProblem(const std::string& folder, platform::fs::ProbeDepth depth)>
        FolderWriteProblem = platform::fs::ProbeFolderWrite;
    // CannotSaveMessage for a file that did not get written, with the reason its folder gives.
    [[nodiscard]] std::string CannotSaveFileMessage(const std::string& path) const;
    void FormClose();
    // The save handshake: the movie's plan into PlanDataList, waiting at most PlanDataWait.
    // False when it did not come (with a message when `tellUser`).
    bool FetchPlanData(bool tellUser = true);
    void TimerAutoBackTimer();
    // A failed backup keeps the previous set whole and is reported to the user once, until a
    // backup succeeds again. A backup skipped while a save waits is no failure.
    void WriteAutoBackup();
    // The wizard's choice replaces the design once unsaved work was asked about.
    void RunNewWizard(int page);
    // A downloaded sample room: unpacked into `folder` + "\" + the archive's title and its
    // newest ".cfd" offered for opening; true when a design with a scene was opened (its
    // `WebSampleQvp` is then `sampleUrl`, unless that is empty).
    bool UnpackSample(const std::string& archive, const std::string& folder, const std::string& sampleUrl);

    // The 3D library's events (UmainEvents): the pending text fetched whole, its dispatch by
    // event name, the selection; the changes made in 3D handed to the plan.
    [[nodiscard]] std::string Fetch3dEvent();
    void Panel3DMouseMove();
    void Panel3DMouseUp();
    void StopViewMotion();
    void RequestSwitchTo3d();
    void Return3dChangesToPlan();
    // The 3D view's strip and menu (UmainView3d).
    void ToolButtonViewResetClick(QObject* sender);
    void ToolButtonViewUpClick(QObject* sender);
    void TimerViewTimer();
    void CheckBoxCrosswallClick(QObject* sender);
    void N49Click();
    // Drops and pictures of the views (UmainCapture).
    // `at`: the drop point on Panel3D, where the model goes; none: where the library last saw
    // the pointer.
    void Panel3DDragDrop(const QMimeData* source, std::optional<QPoint> at = std::nullopt);
    [[nodiscard]] QImage CapturePlanBitmap();
    // Nothing (and a message) when the library wrote no picture.
    [[nodiscard]] std::optional<QImage> Capture3dBitmap();
    void HideSidePanels();
    void ShowSidePanels();
    void SaveViewImage();
    void MakeSnapshotJpeg(const std::string& path);
    // The material-laying editor's result: exactly the bytes it sent.
    void WMCopyData(std::string_view bytes);
    // The main toolbar (UmainToolbar).
    void SButtonFileClick(QObject* sender);
    // Cloud render (UmainCloud): the 3D scene packed and submitted as a job, then its window.
    void SubmitCloudRender();
    // The cloud render window "云渲染状态查询" with the logged-in member's jobs (callers log the
    // member in first).
    void ShowCloudJobs();
    // The member whose cloud jobs these are: the login dialog's customer, else CustomerId.
    [[nodiscard]] std::string CloudUserIdText() const;
    // The hidden 3D items "导入模型文件" and "输出产品包": a merchant login first.
    void N3DImportModelClick();
    void N3DExportPackageClick();

    // The printer the plan is printed on: the default one, else Qt's PDF printer. Tests put their
    // own in its place.
    std::function<std::unique_ptr<QPrinter>()> CurrentPrinter;

    // Library file paths of the open design.
    [[nodiscard]] LibraryFolders Folders() const { return {AppDir, Design.Qv3dFilePath, Design.Qv3dScenePath}; }

    // ---- Program-wide values of the run, and the state by concern (MainFormState.h).
    DesignState Design;
    LaunchState Launch;
    PlanState PlanSide;
    Exchange3dState Exchange3d;
    std::string AppDir;
    StringList IniSettings;
    MovieFit Fit;
    bool HintVisible = true;
    std::string WebBaseDir;
    Quva3dLibrary Quva3d;
    WebConfig Config;
    ServerPaths Paths;
    // The online services' windows and downloads; none until they exist.
    std::unique_ptr<NewWizard> FormNewWizard;
    std::unique_ptr<UploadForm> FormUpload;
    std::unique_ptr<DownloadService> Downloads;

    // The merchant's user id after a merchant login (TFormAuthorize); below 0 none.
    int MerchantId = -1;

    // ---- Components.
    QWidget* Panel3;
    QLabel* ImageMain;
    QWidget* PanelFunc;
    QToolButton* SButtonBuilding;
    QToolButton* SButtonProduct;
    QToolButton* SButtonObject;
    QToolButton* SButtonCabinet;
    QWidget* PanelTab;
    QStackedWidget* NotebookFunc;
    QWidget* PanelPage;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QListWidget* ListViewBuildings;
    QListWidget* ListViewObjects;
    QComboBox* ComboBoxObjType;
    // The folder ListViewObjects shows.
    std::string ObjectFolder;
    QWidget* PageCabinet;
    QComboBox* ComboBoxCabinetType;
    QListWidget* ListViewCabinets;
    std::array<QToolButton*, DrawToolCount> ToolButtonList{};
    std::array<QLabel*, DrawToolCount> ToolHighlightImages{};
    QStackedWidget* NotebookPanel;
    QWidget* Panel3D;
    QWidget* PanelTool3D;
    QWidget* Panel2D;
    std::unique_ptr<MovieControl> ShockwaveFlash1;
    QWidget* PanelBottom;
    QToolButton* SpeedButtonView1;
    QToolButton* SpeedButtonZoomIn;
    QToolButton* SpeedButtonZoomWin;
    QToolButton* SpeedButtonZoomAll;
    QToolButton* SpeedButtonZoomPan;
    QCheckBox* CheckBoxSnap;
    QCheckBox* CheckBoxOrth;
    QLabel* StaticTextHelp;
    QWidget* PanelHelp;
    QLabel* HintText;
    QMenu* MenuItem2D;
    QMenu* MenuItemDraw;
    QMenu* MenuItem3D;
    QMenu* MenuItemCabinet;  // 定制: the cabinet commands, 3D only
    QAction* NHideTop;
    QAction* NHideFloor;
    QAction* MenuGridShow;
    QMenu* RightMenu;
    QMenu* PopupMenuWall;
    QAction* N3DReflect;
    QAction* N3DHideOut;
    QAction* NSaveModel;
    QTimer* Timer2;
    platform::ui::OpenPictureDialog OpenPictureDialog1;
    QTimer* TimerStart;
    QTimer* TimerAutoBack;

    QToolButton* ToolButtonViewUp;
    QToolButton* ToolButtonViewDown;
    QToolButton* ToolButtonViewRot;
    QToolButton* ToolButtonViewRot1;
    QCheckBox* CheckBoxSnap3D;
    QCheckBox* CheckBoxReplace;
    QTimer* TimerView;
    QToolButton* SButtonSample;
    QToolButton* SButtonFile;
    QToolButton* SButtonPhoto;
    QToolButton* SButtonReport;
    QToolButton* SButtonLight;
    QToolButton* SButtonRender;
    QToolButton* SButtonUndo;
    QToolButton* SButtonSave;
    QToolButton* SButton2D;
    QToolButton* SButton3D;
    QToolButton* SButtonHelp;
    std::unique_ptr<platform::win::CopyDataReceiver> CopyDataReceiver1;

    // ---- The other forms.
    std::unique_ptr<TFormSnapSet> FormSnapSet;
    std::unique_ptr<TFormRoom> FormRoom;
    std::unique_ptr<TFormShowHint> FormShowHint;
    std::unique_ptr<TFormPassWordNew> FormPassWordNew;
    std::unique_ptr<TFormTemple> FormTemple;
    std::unique_ptr<TFormRingTop> FormRingTop;
    std::unique_ptr<TFormSelByName> FormSelByName;
    std::unique_ptr<TFormHxresize> FormHxresize;
    std::unique_ptr<TFormAlign> FormAlign;
    std::unique_ptr<TFormDistence> FormDistence;
    std::unique_ptr<TFormWallSet> FormWallSet;
    std::unique_ptr<TFormArrayCopy> FormArrayCopy;
    std::unique_ptr<TFormWindoor> FormWindoor;
    std::unique_ptr<TFormWallPos> FormWallPos;
    std::unique_ptr<TFormOffset> FormOffset;
    std::unique_ptr<TFormKeyHelp> FormKeyHelp;
    std::unique_ptr<TFormMaptool> FormMaptool;
    std::unique_ptr<TFormHxPreview> FormHxPreview;
    std::unique_ptr<TFormRoomName> FormRoomName;
    std::unique_ptr<TFormZsline> FormZsline;
    std::unique_ptr<TFormHxImage> FormHxImage;

    // ---- Object panels, product report, render settings and model preview (UmainPanels).
    std::unique_ptr<TFormPop> FormPop;
    std::unique_ptr<TFormToolBtn> FormToolBtn;
    // Made at the first report of a cabinet group; a child of this form, which owns it.
    CabinetParamPanel* FormCabinetParams = nullptr;
    std::unique_ptr<TFormMat> FormMat;
    std::unique_ptr<TFormRender> FormRender;
    std::unique_ptr<TFormModel3d> FormModel3d;
    void CreatePanelForms();
    // Fills the object property panel from the text and shows it (non-modal).
    void ShowObjectPanel(const std::string& text);
    // The movie's click on a plan object: the toolbar at the pointer.
    void PartsMessage(const std::string& record);
    // The product report from "products!quantities" (BuildProductReport), opened in the browser.
    void WriteProductReport(const std::string& reportData);
    void RequestProductReport();
    // After Escape on the floating toolbar: the plan movie or the 3D window takes the keys.
    void FocusViewAfterToolbar();
    // The floating toolbar moved by `shift` with the window, kept inside the 3D view or the plan.
    void KeepToolbarInView(QPoint shift);
    // The floating toolbar of a plan piece moved as far as the piece moved since it was shown
    // (dragged, undone, redone), kept inside the plan; hidden after a change that left the piece
    // where it stood (walls drawn, another piece edited) or took it away.
    void KeepToolbarBesidePiece();
    // The floating toolbar of a 3D pick after the library's `SelectionPlace` report: hidden while
    // the view or the piece moves, shown again beside the piece where it rests and is seen.
    void KeepToolbarBesideViewPiece(const std::string& place);
    // Nothing is picked in 3D any more: the toolbar, its selection and the piece's details go.
    void ForgetViewPick();
    ProductServices Services;
    // The member's user id of the report and the upload pages; nothing fills it, log-out empties it.
    std::string UserIdText;
    // Today's date as the report's Chinese page writes it (tests put a fixed date in its place).
    std::function<std::string()> ReportDate;
    // Opens a document or address with the desktop's program (tests record instead); false when
    // nothing could show it.
    std::function<bool(const std::string& target)> OpenDocument;
    // The report where no browser could show it, made on first use.
    std::unique_ptr<ReportWindow> FormReport;
    void ShowReportWithoutBrowser(const std::string& reportPath);

    // ---- Web links and account menus (UmainWebMenus): pages in the default browser
    // (OpenDocument), the product manager, the data update post, log-out and cloud render jobs.
    void MNHelpClick();
    void N48Click();
    // A Base64 copy (".b64") of a chosen design file beside it.
    void MNDownLoadClick();
    void NManageClick();
    // Posts the installed data version to the update page off the GUI thread; its answer is
    // not read. EConvertError for a version that is no number (nothing is posted).
    void NUpdateDBClick();
    // Forgets the customer, merchant and member ids and the remembered password.
    void NLogoutClick();
    void N76Click();
    void N78Click();
    void N88Click();
    // "上传文件": the member's design or house plan upload page in a web page window of its own.
    void NUploadWorksClick();
    void NUploadHouseClick();
    void ShowUploadPage(const std::string& page, const std::string& postData, const char* title);
    void RMenuItemWebClick();

    // ---- Online services at start-up (UmainOnline).
    std::unique_ptr<TFormWeb> FormWeb;
    std::unique_ptr<online::TFormRCloud> FormRCloud;
    std::unique_ptr<online::TFormAuthorize> FormAuthorize;
    // The web page window that offers design packages (the upload pages show it).
    std::unique_ptr<online::TFormWebPage> FormWebPage;
    // The second one, made on first use by the upload menu items.
    std::unique_ptr<online::TFormWebPage> FormUploadPage;
    // Makes the browsers of the web windows: the program sets the WebEngine one before
    // CreateForms (UseBrowserEngine); the headless one serves where nobody looks at the pages.
    platform::web::WebViewFactory BrowserFactory = platform::web::CreateHeadlessWebView;
    // Why no web page can be shown, "" while one can: the web windows show it in place of their
    // pages, 产品 says it and opens the bundled catalogue, and the report shows in the program's
    // rich-text view.
    std::string BrowserProblem;
    // The browser engine's views where `canStart`, else the notice of BrowserProblem: the
    // engine, started where it cannot, would end the whole program.
    void UseBrowserEngine(platform::web::WebViewFactory engine, bool canStart);
    // At start, where the engine cannot start: the program runs as root, and what that leaves.
    void TellBrowserProblem();
    // Why the product report shows in the program's own window, as its first line and the help
    // line say it: the program runs as root, else no desktop browser opened the page.
    [[nodiscard]] std::string OwnReportWindowReason() const;
    // The online file store; replaced or emptied by the configuration page.
    std::string DownloadBaseUrl;
    ServerSettings Settings;
    // The password of downloaded packages: quva3d.ini's `qvpword`, else the configuration
    // page's, else the built-in one.
    [[nodiscard]] std::string PackagePassword() const;
    std::shared_ptr<online::WebServiceSoap> WebService;
    std::shared_ptr<online::Service4DesignSoap> Service4Design;
    void OnlineFormCreate();
    void CreateOnlineForms();
    // Posts the version to the configuration page (nothing while the member site is off).
    void RequestServerConfiguration();
    void CppWebBrowser1DocumentComplete(const platform::web::PageAnswer& answer);

    // ---- The catalogue road (UmainCatalogue, UmainDownload): products dragged from the
    // catalogue window, looked up, downloaded and inserted.
    std::unique_ptr<dropkit::TMOleDragDrop> MOleDragDrop1;
    std::unique_ptr<online::TFormProductIE> FormProductIE;
    std::string CurrentProductText;
    std::string PendingDownloadFile;
    // What a finished download does: 0 insert into the plan, 1 into 3D, 3 and 4 nothing more.
    int DownloadPurpose = 0;
    // Runs while a download waits for data and before each block (tests step in here).
    std::function<void()> HttpPump;
    void SButtonWebpartsClick();
    void MOleDragDrop1DragDrop(const dropkit::IDataObject& DataObject);
    // Names the view's widget (the plan movie or Panel3D) as the drop control.
    void NameDropControl();
    // Fetches `url` into `file` (a system path); the outcome's handler runs before it returns.
    // 1, or 0 when the download could not be started.
    int StartHttpDownload(const std::string& url, const std::string& file);
    void NMHTTP1Success(int Cmd);
    void NMHTTP1Failure(int Cmd);
    void NMHTTP1ConnectionFailed();
    void NMHTTP1PacketRecvd(std::int64_t received, std::int64_t total);
    // The catalogue window's "中止": the download stops, its file goes, and so does the placeholder.
    void AbortHttpDownload();
    [[nodiscard]] std::string BuildPartRecord(const std::string& productText) const;
    void InsertModelPart(const std::string& number);
    void InsertModelPartFromText(const std::string& number, const std::string& productText);
    void InsertBlockPart(const std::string& number);
    void PlaceMaterialPicture(const std::string& number);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc that nothing inside used closes the open palette.
    void keyPressEvent(QKeyEvent* event) override;
    // The object toolbar follows the window as it moves, changes size or is minimised.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // MainCommand with `buffer` as its writable text; true when the library did the command.
    bool RunLibraryCommand(int id, std::string& buffer);
    // How an open begins: with the question to save unsaved work, or after 打开's own question.
    enum class OpenStart { AskToSave, ClearPlan };
    int OpenDesignDocument(const std::string& path, OpenStart start);
    // Tells once, at the start, that the program folder takes no file and what will not work.
    void TellProgramFolderProblem();
    void CreateComponents();
    QWidget* CreatePlanPage();
    QWidget* Create3dPage();
    QWidget* CreatePalette();
    void CreateMenus();
    void CreatePlanMenus();
    void CreateRightMenus();
    void CreateWebMenus();
    // Asks to save an unsaved plan (by upload, or with `local` as a plan or scene file); false
    // when the user cancelled or the design was not saved.
    [[nodiscard]] bool SaveBeforeClearing(bool alsoIn3d, bool local = false);
    // The 3D library's changes reported back to the plan before a save.
    void ReportSceneChanges();
    // The 3D side of a design while the plan is in view (UmainPlanScene): `work` run on the scene
    // that stands (FromPlan, WithoutPlan), else on the one `plan` builds, after which the library
    // keeps its records for the next switch as leaving 三维 does and the scene is cleared (with
    // PicturesToPlan the plan names the floor and wall pictures where `work` saved them), or left
    // standing hidden for 三维 to show (Held). False without a 3D view.
    enum class PlanSceneEnd { Cleared, PicturesToPlan, Held };
    bool WithPlanScene(DesignScene designScene, const std::string& plan, PlanSceneEnd end,
                       const std::function<bool()>& work);
    // 三维 shows the scene 清单 left standing for `description`, where nothing changed it since
    // (DesignState::PlanSceneHolds); false, showing nothing, where it must be built.
    bool ShowHeldPlanScene(const std::string& description);
    // The design's scene saved at `sceneFile` and read back as 三维 saves it; kept 3D work is built
    // for it, after which PlanDataList holds the plan naming the pictures where the save put them.
    // `planBeside`: that plan goes beside the scene as its ".qvd". "" for no scene; nothing when it
    // failed (the user told why).
    [[nodiscard]] std::optional<std::string> SaveDesignScene(const std::string& sceneFile, DesignScene scene, bool planBeside);
    void StartFromScratch();
    // A JPEG picture from OpenPictureDialog1; nothing when cancelled. Throws when it does not load.
    [[nodiscard]] std::optional<std::pair<std::string, QImage>> ChooseJpeg();
    void SetPrinterVariables();
    void NormalImage(const std::string& path);
    void ToQv3d(const std::string& plan);
    // What the plan's switch to 三维 hands the library: the scene description of `plan` with the
    // host's lights, the template's options and the design file the scene belongs to ("" none).
    [[nodiscard]] std::string PlanSceneDescription(const std::string& plan, const std::string& designFile) const;
    void NewFile();
    void MergeFile();
    void GetJpg();
    void CreateHximage();
    void GetDwgData(const std::string& path);
    void ObjectProperty(const std::string& record);
    void AutoWallBz(const std::string& side);
    void ConnectTools();
    void FitMovieToControl();
    void FocusMovie();

    void CreateToolbar(QHBoxLayout* top);
    void CreateViewTools();
    void Create3dMenus();
    void CreateCabinetMenus();
    // A 定制 item: its answers asked, then its command sent with the kept selection.
    void CabinetItemClick(const CabinetCommandRow& row);
    // The wardrobe dialog's last answers, shown again the next time; and whether the next click
    // on the 3D view is to pick the wall that "整体衣柜..." asked for.
    std::optional<WardrobeChoice> WardrobeKept;
    bool WardrobeWaitsForWall = false;
    void WardrobeWallPicked(const std::string& selection);
    // "生产清单...", "项目文件...": the library writes the chosen file; the user is told where it
    // is, or that it was not written.
    void WriteCabinetFile(const CabinetCommandRow& row, const CabinetAnswers& answers, const std::string& file);
    // "订单文件...": where to, then the library's order files copied there and listed.
    void WriteOrderFiles(const CabinetCommandRow& row);
    // The bill the last order was copied to: the next order's dialog starts in its folder.
    std::string LastOrderFile;
    // The parameter panel with the library's report of a cabinet group ("RefGroup").
    void ShowCabinetParams(const std::string& report);
    // The library's report of the selected cabinet group, as the panel gets it, without the
    // panel; "" when the selection is no cabinet's.
    [[nodiscard]] std::string AskCabinetReport();
    // While set, the next report goes here rather than to the panel.
    std::string* CabinetReportTaken = nullptr;
    void ListenForCopyData();
    void CreateCatalogueRoad();
    void ConnectProductServices();
    // The placeholder of a model whose download failed or stopped goes with it.
    void RemoveDownloadPlaceholder();
    void SendQvpCount(const std::string& count);
    [[nodiscard]] std::optional<QImage> CaptureView();
    // True when the panel's event was the library's signal or a drag, handled here.
    bool Panel3DEvent(QEvent* event);
    bool Panel3DDragEvent(QEvent* event);

    bool shown = false;
    bool started3d = false;
    int planDataWaits = 0;  // save handshakes now waiting
    // The plan piece the floating toolbar was shown or moved for: its middle in the plan panel's
    // pixels and its record then; nothing while it shows for a pick in 3D.
    struct ToolbarPiece {
        QPoint centre;
        std::string record;
    };
    std::optional<ToolbarPiece> toolbarPiece;
    // The toolbar of a 3D pick is hidden while its piece moves on the view, to come back beside it.
    bool toolbarAwayFromPiece = false;
    // The download in progress: a newer one, or an abort, ends it.
    std::uint64_t httpGeneration = 0;
    bool httpRunning = false;
    bool httpSucceeded = false;
};

}  // namespace designer
