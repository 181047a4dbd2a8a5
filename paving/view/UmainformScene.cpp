// The main window's design file and its link to the main program: the command line, "打开",
// "保存" and "应用到场景", which writes the laid surface and hands it back.
#include "paving/view/Umainform.h"

#include "paving/model/LaidProducts.h"
#include "paving/model/TMyCanvas.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/Unewscene.h"

#include "designer/ProgramSettings.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/fs/SpecialFolder.h"
#include "platform/registry/Registry.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ReplaceQuestion.h"
#include "platform/win/CopyData.h"
#include "protocol/LaidPicture.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace paving {

namespace {

constexpr const char* DesignFilter = "pa文件(*.pa)|*.pa";
constexpr char SettingsKey[] = "SOFTWARE\\QUVA\\PAVERLY";
constexpr int CsidlProfile = 0x0028;  // the user's home

// A folder of the settings that is there, else none.
std::optional<std::string> KeptFolder(const char* key)
{
    std::optional<std::string> folder =
        platform::registry::ReadString(platform::registry::Hive::CurrentUser, key, designer::LastDesignFolderValue);
    return folder && !folder->empty() && platform::fs::IsFolder(*folder) ? folder : std::nullopt;
}

bool InProgramFolder(const std::string& folder)
{
    std::error_code innerError;
    std::error_code programError;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(folder, innerError);
    const std::filesystem::path program = std::filesystem::weakly_canonical(platform::fs::GetProgramFolder(), programError);
    return !innerError && !programError
           && std::mismatch(program.begin(), program.end(), inner.begin(), inner.end()).first == program.end();
}

// Where 打开 and 保存 start: the folder where the user last opened or saved a laying design, in
// this run or an earlier one; else where the design program last opened or saved the room's
// design, unless that is among the program's own files; else the user's home. Each while it is
// there.
std::string DesignDialogFolder()
{
    if (std::optional<std::string> last = KeptFolder(SettingsKey))
        return *last;
    if (std::optional<std::string> design = KeptFolder(designer::ProgramRegistryKey); design && !InProgramFolder(*design))
        return *design;
    return platform::fs::FindSpecialFolder(CsidlProfile).value_or(std::string());
}

void RememberDesignFolder(const std::string& design)
{
    if (!platform::registry::WriteString(platform::registry::Hive::CurrentUser, SettingsKey,
                                         designer::LastDesignFolderValue, platform::fs::FolderOf(design)))
        qWarning("the last design folder was not kept in the settings");
}

// A canvas the dialog's numbers would make too large (or none) is refused before anything goes.
bool SceneSizeAccepted(const TNewScene& dialog)
{
    if (CanvasSizeFits(dialog.SceneWidth, dialog.SceneHeight, static_cast<float>(dialog.SceneScale)))
        return true;
    platform::ui::ShowMessage("画布太大，请加大比例或减小宽度和高度。");
    return false;
}

}  // namespace

void TMainForm::ReadCommandLine(const std::vector<std::string>& words)
{
    // Whole words as the process got them, so blanks in the outline's path survive.
    if (words.size() < 2)
        return;
    MainWindowHandle = std::strtoull(words[0].c_str(), nullptr, 10);
    BoundaryXmlPath = words[1];
    inputbtn->setEnabled(true);
    NMenuClip->setEnabled(true);
    if (words.size() >= 3)
        CustomerId = words[2];
}

void TMainForm::N3Click()
{
    if (platform::ui::ShowModal(*NewScene) != platform::ui::ModalResult::Ok || !SceneSizeAccepted(*NewScene))
        return;
    // The surface's handle and slot stay: the new scene can still be applied to it.
    BoundaryXmlPath.clear();
    objslist->clear();
    (void)canvas->InitScene(fillheight->text().toInt(), fillwidth->text().toInt(), NewScene->SceneWidth,
                            NewScene->SceneHeight, static_cast<float>(NewScene->SceneScale));
    canvas->Render();
    canvas->FitToWindow();
    ShowSceneSize();
    MarkSaved();
}

void TMainForm::N10Click()
{
    TNewScene dialog(this);
    dialog.sceneHeight->setText(WholeMmText(canvas->CanvasBitmap.height()));
    dialog.sceneWidth->setText(WholeMmText(canvas->CanvasBitmap.width()));
    dialog.sceneScale->setText(QString::number(static_cast<int>(canvas->MmPerPixel)));
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok || !SceneSizeAccepted(dialog))
        return;
    (void)canvas->RescaleScene(dialog.SceneWidth, dialog.SceneHeight, static_cast<float>(dialog.SceneScale));
    canvas->Render();
    ShowSceneSize();
}

void TMainForm::N6Click()
{
    platform::ui::OpenDialog dialog;
    dialog.Filter = DesignFilter;
    dialog.InitialDir = DesignDialogFolder();
    if (!dialog.Execute(winId()))
        return;
    std::string name = dialog.FileName;
    if (!platform::fs::HasExtension(name, ".pa"))
        name += ".pa";
    if (!canvas->LoadDesignFile(name)) {
        platform::ui::ShowMessage("文件无效");
        return;
    }
    RememberDesignFolder(name);
    ShowCurrentMaterial();
    canvas->Render();
    canvas->FitToWindow();
    ShowSceneSize();
    MarkSaved();
}

void TMainForm::NSaveFileClick()
{
    (void)SaveDesignAs();
}

bool TMainForm::SaveDesignAs()
{
    platform::ui::SaveDialog dialog;
    dialog.Filter = DesignFilter;
    dialog.InitialDir = DesignDialogFolder();
    std::string design;
    std::string picture;
    // The view as shown, as a real JPEG named after the design, beside it. The two go together:
    // a design is never left beside the picture of another. A photo that has the picture's name
    // is the user's too: the question names it, and No brings the dialog back.
    do {
        if (!dialog.Execute(winId()))
            return false;
        const std::string& name = dialog.FileName;
        design = platform::fs::HasExtension(name, ".pa") ? name : name + ".pa";
        picture = std::string(platform::fs::RemoveExtension(design)) + ".jpg";
    } while (!platform::ui::MayReplace({{design, picture}, {}}, "材料铺贴设计", winId()));
    const std::string designBytes = canvas->DesignFileBytes();
    const std::optional<std::string> pictureBytes = EncodePicture(canvas->ViewPicture, "image/jpeg");
    if (!pictureBytes ||
        !platform::fs::WriteFiles(std::array<platform::fs::FileBytes, 2>{{{design, designBytes}, {picture, *pictureBytes}}})) {
        const platform::fs::WriteProblem problem =
            FolderWriteProblem(std::string(platform::fs::FolderOf(design)), platform::fs::ProbeDepth::WriteBlock);
        platform::ui::ShowMessage("保存失败" + platform::fs::ReasonLine(problem));
        return false;
    }
    RememberDesignFolder(design);
    MarkSaved();
    return true;
}

void TMainForm::MarkSaved()
{
    savedDesign = canvas->DesignFileBytes();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (canvas && canvas->DesignFileBytes() != savedDesign) {
        const platform::ui::Answer answer = platform::ui::MessageBox(
            "铺贴设计已修改，是否保存？", "材料铺贴设计", platform::ui::Buttons::YesNoCancel,
            platform::ui::Icon::Question, winId());
        if (answer == platform::ui::Answer::Cancel || (answer == platform::ui::Answer::Yes && !SaveDesignAs())) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void TMainForm::inputbtnClick()
{
    canvas->ClearSelection();
    canvas->Render();
    if (MainWindowHandle == 0) {
        platform::ui::ShowMessage("请用场景主程序启动本程序。");
        return;
    }
    const std::string folder = platform::fs::ProgramPath("\\temp\\pavork");
    const std::string node = platform::text::FormatInt(canvas->NodeId);
    const std::string design = folder + "\\" + node + ".pa";
    const std::string picture = folder + "\\" + node + ".jpg";
    // A result that is not on disk must not be announced: the user stays and can retry.
    if (!platform::fs::CreateFolder(folder) || !canvas->SaveDesignFile(design) ||
        !canvas->SaveCanvasPicture(picture, "image/jpeg")) {
        platform::ui::ShowMessage(
            "无法写入铺贴结果，请检查程序文件夹。"
            + platform::fs::ReasonLine(FolderWriteProblem(folder, platform::fs::ProbeDepth::WriteBlock)));
        return;
    }
    // The laid catalogue products, for the scene's product report.
    std::string laid = LaidProductsText(*canvas);
    const protocol::LaidPicture result{.node = canvas->NodeId,
                                       .slot = canvas->MatIndex,
                                       .picture = picture,
                                       .design = design,
                                       .laid = laid.empty() ? std::nullopt : std::optional(std::move(laid))};
    // The main program holds the result now; closing asks nothing.
    MarkSaved();
    hide();
    // The main window raises itself when it takes the message; one that is gone gets nothing
    // and the files stay.
    (void)platform::win::SendCopyData(MainWindowHandle, 0, protocol::WriteLaidPicture(result));
    close();
    // Closing a hidden window does not end the program on its own.
    QCoreApplication::exit(0);
}

}  // namespace paving
