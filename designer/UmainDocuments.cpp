// Whole designs: the save handshake with the movie, saving by upload or as a local plan or scene
// file, opening the four kinds of design document, and starting a new design.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"
#include "designer/PlanCommandRules.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <vector>

namespace designer {

namespace {

namespace ui = platform::ui;

constexpr char Caption[] = "操作提示：";

void Tell(std::string_view text)
{
    ui::MessageBox(text, Caption, ui::Buttons::Ok, ui::Icon::Information);
}

// The Base64 copy of a file (written beside it as `copy`); nothing when either file failed.
std::optional<std::string> Base64Copy(const std::string& source, const std::string& copy)
{
    if (Base64EncodeFile(source, copy) != 0)
        return std::nullopt;
    return platform::fs::ReadFile(copy);
}

}  // namespace

bool TFormMain::FetchPlanData(bool tellUser)
{
    PlanSide.PlanDataArrived = false;
    SetMovieVariable(protocol::movie::SaveData, "1");
    if (!PlanSide.PlanDataArrived) {
        ++planDataWaits;
        QEventLoop loop;
        QTimer poll;
        const auto deadline = std::chrono::steady_clock::now() + PlanSide.PlanDataWait;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (PlanSide.PlanDataArrived || std::chrono::steady_clock::now() >= deadline)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        --planDataWaits;
    }
    if (!PlanSide.PlanDataArrived && tellUser)
        Tell("平面图数据没有送达，设计没有保存。");
    return PlanSide.PlanDataArrived;
}

void TFormMain::ReportSceneChanges()
{
    Exchange3d.DeletedNamesText.clear();
    Send3dCommand(protocol::CommandSceneChanges, "");
    if (!Exchange3d.DeletedNamesText.empty())
        SetMovieVariable(protocol::movie::UpdateDelete, Exchange3d.DeletedNamesText);
}

std::string TFormMain::PackagePassword() const
{
    const std::string configured = GetListKeyValue("qvpword", IniSettings);
    if (!configured.empty())
        return configured;
    // The configuration page's password replaces the built-in one.
    return Settings.PackagePassword.empty() ? std::string(DefaultPackagePassword) : Settings.PackagePassword;
}

bool TFormMain::SaveBeforeClearing(bool alsoIn3d, bool local)
{
    if (GetMovieVariable(protocol::movie::Saved) != "0" && !(alsoIn3d && SceneUnsaved()))
        return true;
    SetMovieVariable(protocol::movie::SaveData, "1");
    const ui::Answer answer = ui::MessageBox("图形数据尚未存盘，你要存盘吗？", Caption, ui::Buttons::YesNoCancel,
                                             ui::Icon::Question, platform::win::WindowHandle(winId()));
    if (answer == ui::Answer::No)
        return true;
    if (answer != ui::Answer::Yes)
        return false;
    // Only a design that was saved may be cleared.
    if (!local)
        return SaveDesign();
    if (!SaveLocalData(GetViewMode() == 3 ? 3 : 2))
        return false;
    Design.Qv3dFilePath.clear();
    return true;
}

bool TFormMain::SaveDesign()
{
    ResetDrawTools();
    // Without the upload service the design is saved on this machine: a save button that only
    // says it cannot save leaves the user's work nowhere.
    if (!FormUpload)
        return SaveDesignLocally();
    if (CustomerId.empty()) {
        FormPassWordNew->LoginPurpose = GetViewMode() == 2 ? 0 : 1;
        FormPassWordNew->CoinCost = 0;
        if (ui::ShowModal(*FormPassWordNew) != ui::ModalResult::Ok)
            return false;
    }
    const bool in3d = GetViewMode() == 3;
    const std::string sceneFile = AppDir + "\\temp.qv3d";
    const std::string temp = AppDir + "\\temp";
    if (in3d)
        ReportSceneChanges();
    if (!FetchPlanData())
        return false;
    const DesignScene designScene = WhichScene(PlanSide.Plan());
    if (designScene != DesignScene::None) {
        (void)DeleteFilesByMask(temp, "*.*");
        // A scene file left from an earlier save must not pass for this one's.
        (void)platform::fs::DeleteFile(sceneFile);
    }
    // A design uploaded without the scene it has would lose the 3D work without a word.
    const std::optional<std::string> saved = SaveDesignScene(sceneFile, designScene, false);
    if (!saved)
        return false;
    const std::string plan = PlanSide.Plan();
    const std::string scene = saved->empty() ? std::string() : WithWebSampleQvp(*saved, Design.WebSampleQvp);
    const std::string filtered = DropPictureBlocks(plan);
    const std::string plan2d = temp + "\\temp2d.cfd";
    const std::string design3d = temp + "\\temp3d.cfd";
    if (!platform::fs::CreateFolder(temp) || !WriteTextLines(plan2d, {filtered})
        || !WriteTextLines(design3d, {DesignLine(plan, scene, false)})) {
        Tell("临时文件无法写入，设计没有保存。");
        return false;
    }
    const std::optional<std::string> model = Base64Copy(plan2d, temp + "\\temp2d.b64");
    std::optional<std::string> project = std::string();
    if (!scene.empty() || plan.size() > filtered.size() + 2)
        project = Base64Copy(design3d, temp + "\\temp3d.b64");
    if (!model || !project) {
        Tell("临时文件无法写入，设计没有保存。");
        return false;
    }
    UploadForm& upload = *FormUpload;
    upload.ModelFileB64 = *model;
    upload.ProjectFileB64 = *project;
    // Without a snapshot the design is uploaded without its picture.
    const std::string picture = temp + "\\tempimg.jpg";
    (void)platform::fs::DeleteFile(picture);
    MakeSnapshotJpeg(picture);
    upload.ModelPicB64 = platform::fs::Exists(picture) ? Base64Copy(picture, temp + "\\tempimg.b64").value_or("") : "";
    upload.UploadCustomerId = CustomerId;
    upload.ModelArea = GetRoomSumArea(plan);
    upload.ProjectId = Design.ProjectId;
    upload.HouseId = Design.HouseId;
    if (upload.ShowModal() != ui::ModalResult::Ok)
        return false;
    SetMovieVariable(protocol::movie::Saved, "1");
    RememberSavedScene();
    return true;
}

bool TFormMain::SaveDesignLocally()
{
    if (GetViewMode() == 3)
        ReportSceneChanges();
    if (!FetchPlanData())
        return false;
    const DesignScene designScene = WhichScene(PlanSide.Plan());
    const bool withScene = designScene != DesignScene::None;
    const platform::win::WindowHandle owner(winId());
    // Every target is checked before any is written: a refused save leaves the old files a pair.
    const auto refused = [this](const ui::SaveTargets& targets) {
        const std::optional<std::string> message = RefusedSaveMessage(targets, FolderWriteProblem);
        if (message)
            Tell(*message);
        return message.has_value();
    };
    // The design named anew: the dialog until a file may be written; "" when none was given.
    const auto named = [&] {
        ui::SaveDialog dialog;
        dialog.Filter = "Rolvenk家居设计数据cfd文件 (*.cfd)|*.cfd";
        dialog.DefaultExt = "cfd";
        dialog.InitialDir = Design.DialogFolder(DesignDialog::SaveDesign, AppDir);
        std::string chosen;
        while (chosen.empty() && dialog.Execute(owner)) {
            // The scene with its plan and side folder goes beside the design: the question names
            // them too.
            const ui::SaveTargets targets = DesignSaveTargets(dialog.FileName, withScene);
            if (refused(targets))
                break;
            if (ui::MayReplace(targets, Caption, owner))
                chosen = dialog.FileName;
        }
        (void)platform::fs::SetCurrentFolder(AppDir);
        return chosen;
    };
    // The scene goes beside the design file, with its side folder, as the backup keeps
    // backup.qv3d beside backup.cfd; the design file holds both halves. The library writes the
    // scene first: a design file that then fails, or a save in place the user takes back once
    // told how much of the scene it leaves, puts the old scene back. Nothing when taken back.
    const auto write = [&](const std::string& path, bool inPlace) -> std::optional<bool> {
        const std::string sceneFile = DesignScenePath(path);
        const std::vector<std::string> sceneFiles = withScene ? SceneSaveTargets(sceneFile).files : std::vector<std::string>{};
        platform::fs::KeptFiles previousScene(sceneFiles);
        if (!previousScene.AllKept()) {
            Tell(CannotSaveFileMessage(sceneFile));
            return false;
        }
        // The design file names the scene's side files too: the library keeps the old ones until
        // it is in place, and drops the new ones when it is not.
        const bool held = withScene && Run3dCommand(protocol::CommandHoldSideFiles, sceneFile);
        const auto putBack = [&] {
            previousScene.Restore();
            if (held)
                Send3dCommand(protocol::CommandReleaseSideFiles, "");
        };
        const std::optional<std::string> scene = SaveDesignScene(sceneFile, designScene, true);
        if (!scene) {
            putBack();
            return false;
        }
        if (const std::optional<std::string> question = inPlace ? Design.ShrinkQuestion(*scene) : std::nullopt;
            question && ui::MessageBox(*question, Caption, ui::Buttons::YesNo, ui::Icon::Question, owner) != ui::Answer::Yes) {
            putBack();
            return std::nullopt;
        }
        const std::string line = DesignLine(PlanSide.Plan(), *scene, false);
        if (!DesignLineFits(line)) {
            putBack();
            Tell("设计过大，超过能打开的" + std::to_string(MaxDesignFileBytes >> 20) + " MB，没有保存：" + platform::fs::DisplayPath(path));
            return false;
        }
        if (!WriteTextLines(path, {line})) {
            putBack();
            Tell(CannotSaveFileMessage(path));
            return false;
        }
        if (held)
            Send3dCommand(protocol::CommandReleaseSideFiles, "1");
        Design.DesignSaved(path, DesignSaveTargets(path, withScene), *scene);
        return true;
    };
    // The design file opened or saved last is saved again, but what it would replace that this
    // design did not write is asked about first (No names the design anew); a new design is
    // named once. The remembered file as it was named: a file renamed meanwhile leaves no twin of
    // another case to be written in its place.
    std::string path = Design.LocalDesignPath;
    if (!path.empty() && platform::fs::ExistsAsNamed(path)) {
        const ui::SaveTargets targets = DesignSaveTargets(path, withScene);
        if (refused(targets))
            return false;
        if (!ui::MayReplace(Design.LocalDesignFiles.Unowned(targets), Caption, owner))
            path.clear();
    } else {
        path.clear();
    }
    std::optional<bool> written = path.empty() ? std::nullopt : write(path, true);
    if (!written) {
        path = named();
        if (path.empty())
            return false;
        written = write(path, false);
    }
    if (!written.value_or(false))
        return false;
    Design.RememberFolder(path);
    SetMovieVariable(protocol::movie::Saved, "1");
    RememberSavedScene();
    SetHelpText("设计已保存到 " + platform::fs::DisplayPath(path));
    return true;
}

bool TFormMain::SaveLocalData(int kind)
{
    const int view = GetViewMode();
    if ((kind != 2 && kind != 3) || (view == 3 && kind != 3) || (view == 2 && kind != 2))
        return false;
    // The plan is fetched before the dialog, so the file gets the plan as it is now.
    if (kind == 2) {
        if (!FetchPlanData())
            return false;
    } else {
        SetMovieVariable(protocol::movie::SaveData, "1");
    }
    // In the plan view with 3D work kept, or a scene standing without its plan, the scene is saved
    // as 三维 saves it: the plan alone would lose it.
    const DesignScene designScene = WhichScene(PlanSide.Plan());
    const bool scene = designScene != DesignScene::None;
    const std::string extension = scene ? "qv3d" : "qvd";
    ui::SaveDialog dialog;
    dialog.Filter = "数据文件 (*." + extension + ")|*." + extension;
    dialog.DefaultExt = extension;
    dialog.InitialDir = Design.DialogFolder(DesignDialog::SaveData, AppDir);
    bool saved = false;
    while (dialog.Execute(platform::win::WindowHandle(winId()))) {
        const std::string path = dialog.FileName;
        // A scene goes with its plan and its side folder; every target is checked before any is written.
        const ui::SaveTargets targets = scene ? SceneSaveTargets(path) : ui::SaveTargets{{path}, {}};
        if (const std::optional<std::string> refused = RefusedSaveMessage(targets, FolderWriteProblem)) {
            Tell(*refused);
            break;
        }
        if (!ui::MayReplace(targets, Caption, platform::win::WindowHandle(winId())))
            continue;
        if (scene) {
            // The plan beside a scene of 三维 holds what 三维 removed, as 保存 there fetches it.
            if (view == 3)
                ReportSceneChanges();
            saved = (view == 2 || FetchPlanData()) && SaveDesignScene(path, designScene, true).has_value();
        } else {
            saved = WriteTextLines(path, PlanSide.PlanDataList);
            if (!saved)
                Tell(CannotSaveFileMessage(path));
        }
        if (saved) {
            Design.LocalDesignFiles.Remember(targets);
            Design.RememberFolder(path);
            SetMovieVariable(protocol::movie::Saved, "1");
            RememberSavedScene();
            ui::MessageBox(SavedMessage("数据文件", path), "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                           platform::win::WindowHandle(winId()));
        }
        break;
    }
    (void)platform::fs::SetCurrentFolder(AppDir);
    return saved;
}

std::optional<std::string> TFormMain::SaveDesignScene(const std::string& sceneFile, DesignScene scene, bool planBeside)
{
    if (scene == DesignScene::None)
        return std::string();
    const std::string plan = PlanSide.Plan();
    // Without the library's own box, as the backup saves: a failure is told here, once, with its
    // reason.
    std::optional<std::string> unwritten;
    const auto failed = [&] {
        if (unwritten)
            Tell(CannotSaveFileMessage(*unwritten));
        return unwritten.has_value();
    };
    if (scene != DesignScene::KeptWork) {
        unwritten = Design.SaveSceneFile(sceneFile, planBeside ? plan : std::string());
        if (failed())
            return std::nullopt;
    } else {
        // The plan names the floors' and walls' pictures only once the save put them beside the
        // scene: it goes beside the scene then, written once, not first as it named them before.
        const bool built = WithPlanScene(scene, plan, PlanSceneEnd::PicturesToPlan, [&] {
            unwritten = Design.SaveSceneFile(sceneFile, {});
            return !unwritten;
        });
        if (failed() || !built || !FetchPlanData())
            return std::nullopt;
        if (planBeside && !PlanSide.Plan().empty() && !WriteTextLines(SiblingPlanPath(sceneFile), {PlanSide.Plan()})) {
            Tell(CannotSaveFileMessage(SiblingPlanPath(sceneFile)));
            return std::nullopt;
        }
    }
    // A design without a plan leaves no plan beside its scene: one there from an earlier save
    // (the question named it) would be opened as this scene's plan.
    if (planBeside && PlanSide.Plan().empty())
        (void)platform::fs::DeleteFile(SiblingPlanPath(sceneFile));
    std::string text = FirstOwnFileLine(sceneFile);
    if (text.empty()) {
        Tell(CannotSaveMessage(sceneFile, platform::fs::WriteProblem::Other));
        return std::nullopt;
    }
    return text;
}

std::string TFormMain::CannotSaveFileMessage(const std::string& path) const
{
    return CannotSaveMessage(path, FolderWriteProblem(WriteFolderOf(path), platform::fs::ProbeDepth::WriteBlock));
}

int TFormMain::OpenDesignFile(const std::string& givenPath)
{
    return OpenDesignDocument(givenPath, OpenStart::AskToSave);
}

int TFormMain::OpenDesignDocument(const std::string& givenPath, OpenStart start)
{
    // The file as the user named it, an exact name before one that differs in case: it is read,
    // named to the library and saved again, so no open reads one file and saves another.
    const std::optional<std::filesystem::path> onDisk = platform::fs::Resolve(givenPath);
    if (!onDisk)
        return 0;
    const std::string path = onDisk->string();
    const DocumentKind kind = KindOfDocument(LowerAsciiText(path));
    // Everything is read and checked before anything of the current design changes: a file that
    // is no design, or whose plan the plan editor would refuse, leaves the plan, its undo steps
    // and its unsaved state as they were.
    DocumentLines document;
    DocumentLines sibling{DocumentRead::Read, {}};
    const std::optional<std::filesystem::path> siblingOnDisk =
        kind == DocumentKind::Scene ? platform::fs::Resolve(SiblingPlanPath(path)) : std::nullopt;
    const bool hasSibling = siblingOnDisk.has_value();
    const std::string siblingPath = hasSibling ? siblingOnDisk->string() : std::string();
    if (kind == DocumentKind::Virtual) {
        const std::optional<std::uintmax_t> size = platform::fs::FileSize(path);
        document.status = !size ? DocumentRead::Unreadable
                                : *size > MaxDesignFileBytes ? DocumentRead::TooLarge : DocumentRead::Read;
    } else if (kind != DocumentKind::Other) {
        document = ReadDesignDocument(path, kind);
        if (document.status == DocumentRead::Read && hasSibling)
            sibling = ReadDesignDocument(siblingPath, DocumentKind::Plan);
    }
    // A file of another kind was not read: it is refused below.
    for (const DocumentLines* read : {&document, &sibling}) {
        if (read->status == DocumentRead::Read || kind == DocumentKind::Other)
            continue;
        Tell(DocumentRefusal(*read, read == &sibling ? platform::fs::DisplayPath(siblingPath) : std::string()));
        return 0;
    }
    static const std::string noLine;
    const std::string& firstLine = document.lines.empty() ? noLine : document.lines[0];
    DesignHalves halves = kind == DocumentKind::Design ? SplitDesignLine(firstLine) : DesignHalves{};
    // The plan as the file holds it. A plan file holds a plan; a design or the plan beside a
    // scene may have none (the library writes an empty one for a scene without a plan).
    const bool hasPlan = kind == DocumentKind::Design || kind == DocumentKind::Plan || hasSibling;
    std::string stored = kind == DocumentKind::Design ? std::move(halves.plan)
                         : kind == DocumentKind::Plan ? JoinDocumentLines(document.lines)
                         : hasSibling                 ? JoinDocumentLines(sibling.lines, true)
                                                      : std::string();
    const bool planIsDesign = !hasPlan || (kind == DocumentKind::Plan ? HasDesignField(firstLine)
                                                                      : stored.empty() || HasDesignField(stored));
    const bool lineIsDesign = kind == DocumentKind::Virtual || HasDesignField(firstLine);
    // The movie is given the plan with its library paths relocated, which changes its size: the
    // editor's check comes after, and a plan past its size is refused before that work.
    if (kind == DocumentKind::Other || !lineIsDesign || !planIsDesign || PlanTextTooLarge(stored)) {
        Tell("文件格式不正确");
        return 0;
    }
    const std::string plan = hasPlan ? RelocatePlanFiles(Folders(), stored) : std::string();
    const PlanTextCheck planCheck = CheckPlanText(plan);
    const std::string scene = kind == DocumentKind::Design ? std::move(halves.scene)
                              : kind == DocumentKind::Scene ? JoinDocumentLines(document.lines)
                                                            : std::string();
    // A text of "key=value" pairs alone ("PATH=/usr/bin") is no design: a plan needs an object
    // the editor knows, a scene a node; a design needs either.
    const bool hasContent = kind == DocumentKind::Virtual
                            || (kind == DocumentKind::Plan && planCheck.hasObjects)
                            || (kind == DocumentKind::Scene && SceneHasNode(scene))
                            || (kind == DocumentKind::Design && (planCheck.hasObjects || SceneHasNode(scene)));
    if (!planCheck.accepted || !hasContent) {
        Tell(planCheck.reason.empty() ? std::string("文件格式不正确") : "文件格式不正确\n原因：" + planCheck.reason);
        return 0;
    }
    // Asked only now: a file that would be refused costs no question.
    if (start == OpenStart::AskToSave && !SaveBeforeClearing(true))
        return 0;
    // Another design's plan may read the same with other 3D work kept.
    Design.ForgetQuote();
    Design.RememberFolder(path);
    Design.WebSampleQvp.clear();
    // A plan or scene opened over a design is not that design: a later save must not write into
    // its file.
    Design.ForgetDesignFile();
    if (start == OpenStart::ClearPlan)
        SetMovieVariable(protocol::movie::ClearData, "1");

    if (kind == DocumentKind::Virtual) {
        Design.CurrentSceneType = 3;
        SendSceneTo3d("scenefile=" + path, 3, 1);
        return 1;
    }
    (void)platform::fs::SetCurrentFolder(AppDir);
    if (kind == DocumentKind::Design) {
        SetMovieVariable(protocol::movie::ClearData, "1");
        Design.Qv3dFilePath = path;
        // A shipped design (a sample, one of the program's own) is saved like a new one.
        const std::optional<std::filesystem::path> programFolder = platform::fs::Resolve(AppDir);
        Design.DesignOpened(path, stored, scene, programFolder && IsInsideFolder(*onDisk, *programFolder));
        SetPlanModeMenus();
        PlanSide.PlanDataList = {std::move(stored)};
        SetMovieVariable(protocol::movie::ImportQvd, plan);
        if (!scene.empty()) {
            Design.WebSampleQvp = SceneWebSampleQvp(scene);
            Design.Qv3dScenePath = path;
            Design.CurrentSceneType = 1;
            SendSceneTo3d("qv3dfilepath=" + path + "!" + scene, 1, 1);
            Design.SceneShown(plan, scene);
            Design.CurrentSceneText = scene;
            if (Downloads) {
                Downloads->DownloadSceneMaterials(scene);
                Downloads->DownloadSceneModels(scene);
            }
            RememberSavedScene();
        }
        return 3;
    }
    if (kind == DocumentKind::Plan) {
        PlanSide.PlanDataList = std::move(document.lines);
        SetPlanModeMenus();
        Design.Qv3dFilePath = path;
        SetMovieVariable(protocol::movie::ImportQvd, plan);
        return 1;
    }
    // A lone scene's lines stand as the plan data, as the plan beside one does. The plan of the
    // design it replaces does not stay: it would be saved with this scene as its plan.
    PlanSide.PlanDataList = std::move(hasSibling ? sibling.lines : document.lines);
    if (hasSibling) {
        Design.Qv3dFilePath = siblingPath;
        SetMovieVariable(protocol::movie::ImportQvd, plan);
    } else if (start == OpenStart::AskToSave) {
        SetMovieVariable(protocol::movie::ClearData, "1");
    }
    Design.Qv3dScenePath = path;
    Design.CurrentSceneType = 1;
    SendSceneTo3d("qv3dfilepath=" + path + "!" + scene, 1, 1);
    // The plan beside a scene may be another's or a part of it, as older releases wrote any plan
    // beside a scene saved from the plan view: the scene then stands without it.
    Design.SceneShown(plan, scene);
    RememberSavedScene();
    return 2;
}

void TFormMain::OpenDesignWithDialog()
{
    ResetDrawTools();
    // The plan is fetched first: a cancelled dialog gives it back after the movie cleared it.
    if (!FetchPlanData())
        return;
    if (GetMovieVariable(protocol::movie::Saved) == "0" || SceneUnsaved()) {
        const ui::Answer answer = ui::MessageBox("当前图形数据尚未存盘，你要存盘吗？", Caption, ui::Buttons::YesNoCancel,
                                                 ui::Icon::Question, platform::win::WindowHandle(winId()));
        if (answer != ui::Answer::Yes && answer != ui::Answer::No)
            return;
        if (answer == ui::Answer::Yes && !SaveDesign())
            return;
    }
    ui::OpenDialog dialog;
    dialog.DefaultExt = "cfd";
    dialog.Filter = "Rolvenk家居设计数据cfd文件 (*.cfd)|*.cfd|老版2D数据文件 (*.qvd)|*.qvd|老版3D数据文件 (*.qv3d)|*.qv3d";
    dialog.InitialDir = Design.DialogFolder(DesignDialog::Open, AppDir);
    // The plan is cleared only for a file that opens: a cancelled dialog or a refused file leaves
    // the movie's plan, its undo steps and its unsaved state as they were.
    if (dialog.Execute(platform::win::WindowHandle(winId())) && platform::fs::Exists(dialog.FileName))
        (void)OpenDesignDocument(dialog.FileName, OpenStart::ClearPlan);
    (void)platform::fs::SetCurrentFolder(AppDir);
}

void TFormMain::NewDesign()
{
    ResetDrawTools();
    if (!SaveBeforeClearing(true))
        return;
    Send3dCommand(protocol::CommandClearScene, "");
    SetMovieVariable(protocol::movie::ClearData, "1");
    SetMovieVariable(protocol::movie::Saved, "1");
    Design.Qv3dFilePath.clear();
    Design.Qv3dScenePath.clear();
    Design.SavedSceneRevision.clear();
    Design.ForgetQuote();
    Design.WebSampleQvp.clear();
    Design.HouseId.clear();
    Design.ProjectId.clear();
    SetPlanModeMenus();
    RunNewWizard(-1);
}

void TFormMain::FormClose()
{
    if (Downloads)
        Downloads->StopDownloads();
}

}  // namespace designer
