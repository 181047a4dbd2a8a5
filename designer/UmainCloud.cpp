// Cloud render and the merchant login of the main window: the 3D scene packed and submitted as a
// cloud render job, the job window, and the hidden 3D items that need a merchant account.
#include "designer/Umain.h"

#include "designer/Uformimage.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uformrender.h"
#include "designer/Upasswordnew.h"
#include "designer/online/Uauthorize.h"
#include "designer/online/Uformrcloud.h"
#include "designer/online/WebCloudOperation.h"

#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QLineEdit>

#include <stdexcept>

namespace designer {

namespace {

// A number the service needs; a text that is none stops the submission with an error.
int CloudIntOf(const std::string& text, std::string_view what)
{
    // TryParseInt alone decides what counts as a number. Its false result becomes an exception
    // that carries both the text and the setting's name, so "abc" for ImageWidth gives "'abc' is
    // not a valid integer value (ImageWidth)".
    int value = 0;
    if (!platform::text::TryParseInt(text, value))
        throw std::invalid_argument("'" + text + "' is not a valid integer value (" + std::string(what) + ")");
    return value;
}

float CloudFloatOf(const std::string& text, std::string_view what)
{
    // The text is read in double precision and narrowed to float only on return, so digits beyond
    // what a float holds are rounded, not refused.
    double value = 0;
    if (!platform::text::TryParseDouble(text, value))
        throw std::invalid_argument("'" + text + "' is not a valid floating point value (" + std::string(what) + ")");
    return static_cast<float>(value);
}

}  // namespace

// A dialog id of "0" counts as no login there. With "0" in the dialog and "1234" in CustomerId the
// result is "1234"; with "77" in the dialog it is "77", whatever CustomerId holds. When neither
// login has given an id, "0" itself comes back.
std::string TFormMain::CloudUserIdText() const
{
    // The login at start-up fills CustomerId but not the dialog's id; that member is meant.
    const std::string& logged = FormPassWordNew->LoggedCustomerId;
    return logged == "0" && !CustomerId.empty() ? CustomerId : logged;
}

// Runs in a fixed order: export the scene, pack it, read the archive, read the numbers, send the
// job, open the job window. A missing folder, number or service throws, so callers need a handler;
// the other failures show a message or just return.
void TFormMain::SubmitCloudRender()
{
    const std::string cloudDir = AppDir + "\\cloud";
    const std::string scene = cloudDir + "\\tempcloud.qv3d";
    const std::string dataDir = cloudDir + "\\tempcloud";
    if (!platform::fs::CreateFolder(cloudDir))
        throw std::runtime_error("云渲染文件夹无法建立。");
    // The command text tells the 3D library where to write the scene, followed by the export
    // options chosen in the render dialog.
    const std::string command = "Qv3dFile=" + scene + "&" + FormRender->CloudExportOptions;
    (void)DeleteFilesByMask(cloudDir, "*.*");
    (void)DeleteFilesByMask(dataDir, "*.*");
    Send3dCommand(protocol::CommandRenderSceneText, command);
    // The files of both folders were deleted before the export, so a scene file left by an earlier
    // submission does not pass for this one. Without the scene file or its data folder there is
    // nothing to pack.
    if (!platform::fs::Exists(scene) || !platform::fs::IsFolder(dataDir))
        return;
    const std::string zip = cloudDir + "\\cloud.zip";
    (void)platform::fs::CopyFile(scene, dataDir + "\\tempcloud.qv3d", platform::fs::IfExists::Overwrite);
    if (!CallZipLibrary("ZWZipCompress", zip, scene, false)) {
        platform::ui::ShowMessage("文件压缩失败！");
        return;
    }
    // The whole archive is held in memory, because the service call takes its bytes and not a
    // path.
    const std::optional<std::string> archive = platform::fs::ReadFile(zip);
    if (!archive) {
        platform::ui::ShowMessage("数据打包失败。");
        return;
    }

    // Every number is read before anything is sent.
    const std::string& settings = FormRender->ParamText;
    // The id is kept as text until here, then parsed once; the same number goes to the service and
    // to the job window.
    const std::string userIdText = CloudUserIdText();
    const int userId = CloudIntOf(userIdText, "UserId");
    const int renderType = CloudIntOf(GetKeyValue("RenderType", settings), "RenderType");
    const int renderGrade = CloudIntOf(GetKeyValue("RenderGrade", settings), "RenderGrade");
    const int imageWidth = CloudIntOf(GetKeyValue("ImageWidth", settings), "ImageWidth");
    const int imageHeight = CloudIntOf(GetKeyValue("ImageHeight", settings), "ImageHeight");
    const float lightness = CloudFloatOf(GetKeyValue("LightNess", settings), "LightNess");
    // Stays empty unless the design came from a web sample; otherwise it is the title of the file
    // that the sample's address names.
    const std::string sampleRoom =
        Design.WebSampleQvp.empty() ? std::string() : GetFileTitle(GetUrlFileName(Design.WebSampleQvp));

    const std::shared_ptr<online::WebCloudOperationSoap> client = online::GetWebCloudOperationSoap(
        true, "", online::SoapSite{HostUrl(Config.HostName, ""), Config.SoapNamespace});
    if (!client)
        throw std::runtime_error("云渲染服务没有设置。");
    const std::unique_ptr<online::RetJob> job =
        client->CloudCreatetask("tesscloud", userId, *archive, renderType, renderGrade, imageWidth, imageHeight,
                                lightness, "tessmo", sampleRoom, 3, static_cast<float>(FormRender->CloudCost));
    // No reply at all and a reply with a Retid other than 0 are treated alike. The null test must
    // come first, as the second test reads through the pointer.
    if (!job || job->Retid != 0) {
        platform::ui::ShowMessage("递交失败");
        return;
    }
    SetHelpText("提示：查询云渲染详情...");
    repaint();
    // The job window is shared and modal, so its job, user and cost must be set before ShowModal,
    // which returns only when the window closes.
    FormRCloud->CurrentJobId = job->JobId;
    FormRCloud->CloudUserId = userId;
    FormRCloud->EditCost->setText(QString::number(FormPassWordNew->CoinCost));
    (void)platform::ui::ShowModal(*FormRCloud);
}

void TFormMain::ShowCloudJobs()
{
    // An id that is no number throws here, before the window opens. CurrentJobId is not touched,
    // unlike after a submission.
    FormRCloud->CloudUserId = CloudIntOf(CloudUserIdText(), "CloudUserId");
    (void)platform::ui::ShowModal(*FormRCloud);
}

void TFormMain::N3DImportModelClick()
{
    // A negative MerchantId means no merchant is logged in, and only then is the login asked for.
    // Ok from the dialog is not enough by itself: the id is tested again below, since the login
    // has to have set it.
    if (MerchantId < 0 && platform::ui::ShowModal(*FormAuthorize) != platform::ui::ModalResult::Ok)
        return;
    if (MerchantId >= 0)
        Send3dCommand(protocol::CommandOpenModelFile, "");
}

void TFormMain::N3DExportPackageClick()
{
    // Unlike the import, this asks for the login each time, even with a MerchantId already set.
    // The id is read after the dialog has closed, so a login made just now counts.
    if (platform::ui::ShowModal(*FormAuthorize) == platform::ui::ModalResult::Ok && MerchantId >= 0)
        Send3dCommand(protocol::CommandCountedPackages, "");
}

}  // namespace designer
