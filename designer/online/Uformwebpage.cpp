// The web page window: the package a page offers, downloaded, unpacked and its design returned.
#include "designer/online/Uformwebpage.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Upubfuntion.h"
#include "designer/online/NavigatePost.h"
#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/web/BrowserInPlace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer::online {

namespace {

QToolButton* WebPageButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Download starts with null widgets because the panel and bar it works on are made in the body; it
// must not be used before it is replaced at the end. The parameters browserFactory and appDir hide
// the members and are already moved from, so the body needs this-> to reach the real values.
TFormWebPage::TFormWebPage(platform::web::WebViewFactory browserFactory, std::string appDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Download(nullptr, nullptr),
      browserFactory(std::move(browserFactory)),
      appDir(std::move(appDir))
{
    setObjectName(QStringLiteral("FormWebPage"));
    resize(800, 585);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    LabelTitle = new QLabel(QStringLiteral("经典方案"), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setStyleSheet(QStringLiteral("font-weight:bold"));
    SpeedButtonClose = WebPageButton(this, "SpeedButtonClose", QStringLiteral("×"));
    SpeedButtonClose->setToolTip(QStringLiteral("关闭"));
    // The window is frameless and has no system close button, so this button stands in for it and
    // ends the dialog as rejected.
    connect(SpeedButtonClose, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(LabelTitle, 1);
    top->addWidget(SpeedButtonClose);
    layout->addLayout(top);
    // The browser takes the place of this stretch when it is made.
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    SpeedButtonBack = WebPageButton(this, "SpeedButtonBack", QStringLiteral("         回  退"));
    SpeedButtonNext = WebPageButton(this, "SpeedButtonNext", QStringLiteral("         确  定"));
    // Both buttons wait for ReadOfferedPackage, which enables them once a page names a package.
    SpeedButtonBack->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    connect(SpeedButtonBack, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButtonBackClick(); }); });
    connect(SpeedButtonNext, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButtonNextClick(); }); });
    PanelProgress = new QWidget(this);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto* progress = new QHBoxLayout(PanelProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("下载进度"), PanelProgress);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(PanelProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    SButtonStop = WebPageButton(PanelProgress, "SButtonStop", QStringLiteral("中止"));
    SButtonStop->setToolTip(QStringLiteral("中止"));
    connect(SButtonStop, &QToolButton::clicked, this, [this] { SButtonStopClick(); });
    progress->addWidget(Label1);
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(SButtonStop);
    PanelProgress->hide();
    bottom->addWidget(SpeedButtonBack);
    bottom->addWidget(SpeedButtonNext);
    bottom->addWidget(PanelProgress, 1);
    bottom->addStretch(0);
    layout->addLayout(bottom);
    // Replaces the placeholder from the initializer list now that the panel and the bar exist.
    Download = PanelDownload(PanelProgress, ProgressBar1);
}

TFormWebPage::~TFormWebPage() = default;

// Makes the browser on first use and hooks OnDocumentComplete in the same step, so the handler is
// in place before the first navigation. The address it receives is ignored: every completed
// document is asked for a package.
platform::web::WebView& TFormWebPage::CppWebBrowserPage()
{
    if (!browser) {
        browser = platform::web::MakeBrowserInPlace(browserFactory, this, *layout, 1, "CppWebBrowserPage");
        browser->OnDocumentComplete = [this](const std::string&) { Guarded([this] { CppWebBrowserPageDocumentComplete(); }); };
    }
    return *browser;
}

platform::ui::ModalResult TFormWebPage::ShowModal()
{
    return platform::ui::ShowModal(*this);
}

// Spontaneous shows are not filtered out here; the comparison in FormShow decides whether the page
// is loaded again.
void TFormWebPage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

// Drops the old page's offer before the new page is requested. Otherwise a click on
// SpeedButtonNext during loading would fetch the package of the page being left, and clearing
// later could erase an offer the new page had just made.
void TFormWebPage::Navigate(const std::string& url, const std::string& postData)
{
    PackageUrl.clear();
    SpeedButtonNext->setEnabled(false);
    NavigatePost(CppWebBrowserPage(), url, postData);
}

void TFormWebPage::FormShow()
{
    platform::web::WebView& web = CppWebBrowserPage();
    const std::string current = web.LocationURL();
    // The address test is a substring search: with PageUrl "/list.html" a browser standing at
    // "/list.html?page=2" keeps its page. Changed PostData forces a load even at the same address,
    // since the posted data can change what the page shows. An empty PageUrl loads nothing.
    if (!PageUrl.empty() && (current.find(PageUrl) == std::string::npos || PostData != LastPostData)) {
        Navigate(PageUrl, PostData);
        LastPostData = PostData;
    }
    PageUrl = current;
}

// The answer comes through a callback, so the buttons change some time after the page is complete.
// Without an answer they and PackageUrl stay as they were.
void TFormWebPage::CppWebBrowserPageDocumentComplete()
{
    CppWebBrowserPage().CallFunction("getQvData", [this](std::optional<std::string> answer) {
        if (answer)
            Guarded([&] { ReadOfferedPackage(*answer); });
    });
}

// Takes the package address from the answer's "UrlPath" value. An answer without one returns
// before anything is changed.
void TFormWebPage::ReadOfferedPackage(const std::string& answer)
{
    const std::string url = GetKeyValue("UrlPath", answer);
    if (url.empty())
        return;
    SpeedButtonBack->setEnabled(true);
    SpeedButtonNext->setEnabled(true);
    PackageUrl = url;
}

// Downloads the offered package into "WebBase\temp", unpacks it into "webtemp" and accepts the
// window with the design found there in ResultFile. ResultFile is cleared first, so after any
// early return it is empty rather than naming an earlier design. The Running() test turns away a
// second click, which would otherwise empty the temp folder under a download in progress.
void TFormWebPage::SpeedButtonNextClick()
{
    ResultFile.clear();
    if (PackageUrl.empty() || Download.Running())
        return;
    const std::string temp = appDir + "\\WebBase\\temp";
    const std::string name = UrlLastName(PackageUrl);
    // A package name that would leave the folder fetches nothing.
    if (!platform::fs::CreateFolder(temp) || name.empty() || !platform::fs::Join(temp, name))
        return;
    // The folder is emptied before the download starts; done afterwards, it would delete the
    // package itself.
    const std::string target = temp + "\\" + name;
    (void)DeleteFilesByMask(temp, "*.*");
    // The copy is needed because PackageUrl is cleared before the download. One offer serves one
    // download: another click does nothing until a page offers a package again.
    const std::string url = PackageUrl;
    PackageUrl.clear();
    const PanelDownload::Outcome outcome = Download.Run(this, appDir, url, target, 1);
    PanelProgress->hide();
    // Only a failure is reported; any other incomplete outcome ends quietly below, with the window
    // still open.
    if (outcome == PanelDownload::Outcome::Failed)
        platform::ui::ShowMessage("下载失败。");
    if (outcome != PanelDownload::Outcome::Complete)
        return;
    // This folder is emptied before unpacking as well, so that the search below cannot pick up a
    // design left by an earlier package.
    const std::string unpacked = appDir + "\\webtemp";
    if (!platform::fs::CreateFolder(unpacked))
        return;
    (void)DeleteFilesByMask(unpacked, "*.*");
    (void)UnzipArchive(target, unpacked, "");
    // The result of unpacking is ignored; finding a "*.cfd" file is the test of success. If there
    // are several, the first match is taken, and if there is none the window stays open.
    ResultFile = FindFirstFileMatching(unpacked, "*.cfd");
    if (!ResultFile.empty())
        accept();
}

// The offer belonged to the page being left. SpeedButtonNext is enabled again when a completed
// page names its own package.
void TFormWebPage::SpeedButtonBackClick()
{
    CppWebBrowserPage().GoBack();
    SpeedButtonNext->setEnabled(false);
    PackageUrl.clear();
}

// Hides the panel at once; SpeedButtonNextClick hides it again when Run returns, which does no
// harm.
void TFormWebPage::SButtonStopClick()
{
    Download.Stop();
    PanelProgress->hide();
}

}  // namespace designer::online
