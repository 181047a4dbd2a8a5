// The main window's online side at start-up: the catalogue window, the product service
// clients, the download base, and the configuration page posted when the window is first shown.
#include "designer/Umain.h"
#include "designer/Usamples.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Uformweb.h"
#include "designer/online/MainDownloads.h"
#include "designer/online/NavigatePost.h"
#include "designer/online/Service4Design.h"
#include "designer/online/Uauthorize.h"
#include "designer/online/Uformrcloud.h"
#include "designer/online/Uformupload.h"
#include "designer/online/Ufromproduct.h"
#include "designer/online/WebCloudOperation.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uformimage.h"
#include "designer/online/Uformnewwizard.h"
#include "designer/online/Uformwebpage.h"
#include "designer/online/WebService.h"

#include "platform/text/Numbers.h"
#include "platform/web/PageFetch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/web/ScriptPage.h"

#include <QLabel>

namespace designer {

namespace {

constexpr char RootBrowserProblem[] =
    "网页浏览组件无法启动：本程序正以 root 身份运行，而浏览组件的沙箱不允许以 root 启动。\n"
    "请以普通用户身份运行本程序（用 sudo 执行 scripts/run 时，程序会以调用 sudo 的用户启动）；"
    "确需以 root 运行时，可在启动前设置环境变量 QTWEBENGINE_DISABLE_SANDBOX=1，这会关闭浏览组件的沙箱。\n"
    "在此之前网页窗口不可用，产品请从本地物体库选择。";

constexpr char RootStartNotice[] =
    "本程序正以 root 身份运行，网页浏览组件不能以 root 启动：网页窗口将保持空白，产品清单显示在本程序自己的窗口中。\n"
    "以普通用户身份运行本程序即可使用网页窗口。";

}  // namespace

void TFormMain::UseBrowserEngine(platform::web::WebViewFactory engine, bool canStart)
{
    if (canStart) {
        BrowserFactory = std::move(engine);
        BrowserProblem.clear();
        return;
    }
    BrowserProblem = RootBrowserProblem;
    BrowserFactory = [](QWidget* parent) { return platform::web::CreateNoticeWebView(parent, RootBrowserProblem); };
}

void TFormMain::TellBrowserProblem()
{
    if (!BrowserProblem.empty())
        platform::ui::MessageBox(RootStartNotice, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
}

std::string TFormMain::OwnReportWindowReason() const
{
    return BrowserProblem.empty() ? "没有找到能打开网页的浏览器" : "本程序正以 root 身份运行，网页浏览组件不能启动";
}

void TFormMain::OnlineFormCreate()
{
    DownloadBaseUrl = Paths.WebDataFtpBase;
    Settings.ServiceHostName = Paths.CommunityHostName;
    // Clients send nothing before their first call; a site that is off gives none.
    const online::SoapSite site{HostUrl(Config.ProductHost, ""), Config.SoapNamespace};
    WebService = online::GetWebServiceSoap(true, "", site);
    Service4Design = online::GetService4DesignSoap(true, "", site);
    // Without a product site the wizard's sample-room page is the program folder's sample rooms.
    if (!FormNewWizard && Config.ProductHost.empty())
        FormNewWizard = std::make_unique<TFormSamples>(AppDir, this);
}

void TFormMain::CreateOnlineForms()
{
    FormWeb = std::make_unique<TFormWeb>(BrowserFactory);
    FormProductIE = std::make_unique<online::TFormProductIE>(BrowserFactory);
    FormProductIE->ChooserPageUrl = HostUrl(Config.ProductHost, "/newpartsbase/partsbasem.html");
    FormProductIE->ModelPageUrl = HostUrl(Config.ProductHost, "/newpartsbase/partsbasemodle.html");
    // With a product site, new designs start from its gallery.
    if (!FormNewWizard) {
        auto wizard = std::make_unique<online::TFormNewWizard>(BrowserFactory, HostUrl(Config.ProductHost, ""), AppDir,
                                                               [this] { return PackagePassword(); }, this);
        wizard->ImportPlanPicture = [this] { ManuImpotHxClick(); };
        FormNewWizard = std::move(wizard);
    }
    FormWebPage = std::make_unique<online::TFormWebPage>(BrowserFactory, AppDir);
    Downloads = std::make_unique<online::TMainDownloads>(*this);
    ConnectProductServices();
    // Without a product site there is no upload page: the design is saved on this machine.
    if (!FormUpload && !Config.ProductHost.empty())
        FormUpload = std::make_unique<online::TFormUpload>(BrowserFactory,
                                                           HostUrl(Config.ProductHost, "/start/buildinglist.html"));
    FormRCloud = std::make_unique<online::TFormRCloud>(AppDir);
    FormRCloud->Service = online::GetWebCloudOperationSoap(
        true, "", online::SoapSite{HostUrl(Config.HostName, ""), Config.SoapNamespace});
    FormRCloud->ShowPicture = [this](const QImage& picture) {
        FormHxImage->ImageParts->SetPicture(picture);
        FormHxImage->resize(picture.size());
        FormHxImage->setWindowTitle(QStringLiteral("渲染图"));
        (void)platform::ui::ShowModal(*FormHxImage);
    };
    FormAuthorize = std::make_unique<online::TFormAuthorize>(online::MerchantLoginUrl(Config.HostName), MerchantId);
}

void TFormMain::RequestServerConfiguration()
{
    if (Paths.ServerConfiguration.empty())
        return;  // no member site: offline
    platform::web::PageRequest request;
    request.url = Paths.ServerConfiguration;
    request.headers = online::FormContentHeader;
    request.body = "Qv3dVersion=" + platform::text::FormatInt(Exchange3d.Qv3dVersionNumber);
    request.post = true;
    // Off the GUI thread; the answer comes back to it while the window is alive.
    platform::web::FetchPageAsync(this, request, [this](platform::web::PageAnswer answer) {
        Guarded([&] { CppWebBrowser1DocumentComplete(answer); });
    });
}

void TFormMain::CppWebBrowser1DocumentComplete(const platform::web::PageAnswer& answer)
{
    // Only the configuration page itself, at exactly its address; a page that could not be
    // reached leaves the built-in values.
    if (!answer.answered || answer.url != Paths.ServerConfiguration)
        return;
    platform::web::ScriptPage page;
    page.Load(answer.html);
    ServerSettings settings = Settings;
    settings.DownloadBaseUrl = DownloadBaseUrl;
    const bool read = ApplyServerConfiguration(page.CallFunction("getFtpData"), page.CallFunction("getHostData"), settings);
    DownloadBaseUrl = settings.DownloadBaseUrl;
    Settings = settings;
    if (read) {
        if (FormWeb)
            FormWeb->StatusPanels[1]->setText(QStringLiteral("已联机"));
    } else {
        platform::ui::ShowMessage(ServerDataMessage);
    }
}

}  // namespace designer
