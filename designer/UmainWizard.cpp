// Starting a design: the new-design wizard's choice carried out, and sample-room packages
// unpacked and opened when their download has arrived.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"
#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"

namespace designer {

namespace ui = platform::ui;

void TFormMain::StartFromScratch()
{
    SetMovieVariable(protocol::movie::OptionNow, "选择物体");
    SetHelpText("点击房间按钮创建规则房间或画墙绘制任意户型");
}

void TFormMain::RunNewWizard(int page)
{
    if (Downloads)
        Downloads->StopDownloads();
    if (!FormNewWizard) {
        StartFromScratch();
        return;
    }
    NewWizard& wizard = *FormNewWizard;
    if (page >= 0)
        wizard.SetPage(page);
    wizard.SetCloseCaption(page == 1 ? "          关闭" : "          从零开始");
    if (wizard.ShowModal() != ui::ModalResult::Ok) {
        StartFromScratch();
        return;
    }
    if (!wizard.TemplatePlanText.empty()) {
        if (!SaveBeforeClearing(true))
            return;
        SetMovieVariable(protocol::movie::ClearData, "1");
        SetMovieVariable(protocol::movie::ImportQvd, RelocatePlanFiles(Folders(), wizard.TemplatePlanText));
        FocusMovie();
        SetHelpText("点击三维按钮生成三维效果，或打开家居产品窗口拖拽布置家具");
    } else if (wizard.ChoiceKind == 2 && !wizard.ChosenFilePath.empty()) {
        if (platform::fs::Exists(wizard.ChosenFilePath))
            (void)OpenDesignFile(wizard.ChosenFilePath);
    } else if (wizard.DownloadRequested) {
        const std::string samples = AppDir + "\\elements\\samples";
        // The package's name comes from the server: a name leaving the folder fetches nothing.
        const std::string name = online::UrlLastName(wizard.SampleUrl);
        if (!platform::fs::CreateFolder(samples) || name.empty() || !platform::fs::Join(samples, name) || !Downloads)
            return;
        if (Downloads->ProgressShowing()) {
            ui::MessageBox("上次下载没有结束，请稍候或中止当前下载再下，再下不用再付Tessmo币。", "操作提示：", ui::Buttons::Ok,
                           ui::Icon::Information);
            return;
        }
        (void)Downloads->StartThreadDownload(wizard.SampleUrl, samples + "\\" + name, 4);
    } else if (!wizard.ChosenFilePath.empty() && platform::fs::Exists(wizard.ChosenFilePath)) {
        (void)OpenDesignFile(wizard.ChosenFilePath);
    }
}

bool TFormMain::UnpackSample(const std::string& archive, const std::string& folder, const std::string& sampleUrl)
{
    // The archive's title names a folder: one that would leave `folder` unpacks nothing.
    const std::string title = GetFileTitle(archive);
    const std::string room = folder + "\\" + title;
    if (!platform::fs::CreateFolder(folder) || !platform::fs::Join(folder, title) || !platform::fs::CreateFolder(room))
        return false;
    (void)UnzipArchive(archive, room, PackagePassword());
    if (Downloads)
        Downloads->HideProgress();
    std::string design = FindFirstFileMatching(room, "*.cfd");
    if (design.empty()) {
        (void)UnzipArchive(archive, room, PackagePassword());
        design = FindFirstFileMatching(room, "*.cfd");
    }
    if (design.empty()
        || ui::MessageBox("样板房下载完成，是否立即打开?", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question)
               != ui::Answer::Yes)
        return false;
    // Unsaved work is asked about by the open.
    if (OpenDesignFile(design) != 3 || SplitDesignLine(FirstDocumentLine(design)).scene.empty())
        return false;
    // A package named on the command line keeps the sample its design names.
    if (!sampleUrl.empty())
        Design.WebSampleQvp = sampleUrl;
    return true;
}

}  // namespace designer
