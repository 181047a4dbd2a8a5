// The new-design wizard: its pages, the records they hand over, and the downloads of the plans,
// designs and sample rooms the records name.
#include "designer/online/Uformnewwizard.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Upasswordnew.h"
#include "designer/Upubfuntion.h"
#include "designer/online/NavigatePost.h"
#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer::online {

namespace {

namespace ui = platform::ui;

struct WizardPage {
    const char* pageName;
    const char* address;
    bool member;  // the member's own pages name the customer
};

constexpr std::array<WizardPage, TFormNewWizard::PageCount> WizardPages{{
    {"PageHouse", "/start/build.html", false},
    {"PageSample", "/start/exampleroom.html", false},
    {"PageDemo", "/start/operationdemo.html", false},
    {"PageBBS", "/start/simpleproject.html", true},
    {"PageNews", "/start/newdynamic.html", false},
    {"PageRoom", "/start/simplemodel.html", true},
}};

constexpr std::array<const char*, TFormNewWizard::PageCount> WizardBrowserNames{
    "CppWebBrowserHouse", "CppWebBrowserSample", "CppWebBrowserDemo",
    "CppWebBrowserBBS",   "CppWebBrowserNews",   "CppWebBrowserRoom"};

QToolButton* WizardButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

TFormNewWizard::TFormNewWizard(platform::web::WebViewFactory browserFactory, std::string productSite, std::string appDir,
                               std::function<std::string()> packagePassword, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Download(nullptr, nullptr),
      browserFactory(std::move(browserFactory)),
      productSite(std::move(productSite)),
      appDir(std::move(appDir)),
      packagePassword(std::move(packagePassword))
{
    setObjectName(QStringLiteral("FormNewWizard"));
    setFixedSize(903, 606);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);

    // The banner with its page buttons at their places.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(899, 81);
    Image1->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #3d6fb6,stop:1 #1d3f76);"
                                         "color:white;"));
    rows->addWidget(Image1);
    const auto banner = [this](const char* name, const QString& caption, int left, int page) {
        QToolButton* button = WizardButton(Image1, name, caption);
        button->setGeometry(left, 0, 84, 80);
        button->setStyleSheet(QStringLiteral("QToolButton{color:white;font-weight:bold}"));
        if (page >= 0)
            connect(button, &QToolButton::clicked, this, [this, page] { Guarded([&] { SetPage(page); }); });
        return button;
    };
    SButtonRoom = banner("SButtonRoom", QStringLiteral("导入户型图"), 21, -1);
    SButtonHouse = banner("SButtonHouse", QStringLiteral("户型库"), 119, 0);
    SButtonMyHouse = banner("SButtonMyHouse", QStringLiteral("我的户型"), 217, 5);
    SButtonMyDesign = banner("SButtonMyDesign", QStringLiteral("我的设计"), 315, 3);
    SButtonSample = banner("SButtonSample", QStringLiteral("样板房"), 413, 1);
    SButtonDemo = banner("SButtonDemo", QStringLiteral("操作演示"), 511, 2);
    SButtonNews = banner("SButtonNews", QStringLiteral("新闻动态"), 609, 4);
    SButtonNews->hide();
    connect(SButtonRoom, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            if (ImportPlanPicture)
                ImportPlanPicture();
        });
        reject();
    });

    NotebookFunc = new QStackedWidget(this);
    NotebookFunc->setObjectName(QStringLiteral("NotebookFunc"));
    for (const WizardPage& page : WizardPages) {
        auto* holder = new QWidget(NotebookFunc);
        holder->setObjectName(QLatin1String(page.pageName));
        auto* fill = new QVBoxLayout(holder);
        fill->setContentsMargins(0, 0, 0, 0);
        NotebookFunc->addWidget(holder);
    }
    rows->addWidget(NotebookFunc, 1);
    connect(NotebookFunc, &QStackedWidget::currentChanged, this, [this] {
        if (isVisible())
            Guarded([this] { NotebookFuncPageChanged(); });
    });

    auto* bottom = new QHBoxLayout;
    SpeedButtonBack = WizardButton(this, "SpeedButtonBack", QStringLiteral("         回  退"));
    SpeedButtonNext = WizardButton(this, "SpeedButtonNext", QStringLiteral("         确  定"));
    SpeedButtonBack->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    PanelProgress = new QWidget(this);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto* progress = new QHBoxLayout(PanelProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("下载进度"), PanelProgress);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(PanelProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    SpeedButton1 = WizardButton(PanelProgress, "SpeedButton1", QStringLiteral("中止"));
    SpeedButton1->setToolTip(QStringLiteral("中止"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    progress->addWidget(Label1);
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(SpeedButton1);
    PanelProgress->hide();
    SButtonClose = WizardButton(this, "SButtonClose", QStringLiteral("从零开始"));
    connect(SButtonClose, &QToolButton::clicked, this, &QDialog::reject);
    bottom->addWidget(SpeedButtonBack);
    bottom->addWidget(SpeedButtonNext);
    bottom->addWidget(PanelProgress, 1);
    bottom->addStretch(0);
    bottom->addWidget(SButtonClose);
    rows->addLayout(bottom);
    Download = PanelDownload(PanelProgress, ProgressBar1);
}

TFormNewWizard::~TFormNewWizard() = default;

std::string TFormNewWizard::PageAddress(int page) const
{
    const WizardPage& entry = WizardPages.at(static_cast<std::size_t>(page));
    std::string address = productSite + entry.address;
    if (entry.member)
        address += "?customerId=" + CustomerId;
    return address;
}

platform::web::WebView& TFormNewWizard::PageBrowser(int page)
{
    std::unique_ptr<platform::web::WebView>& browser = browsers.at(static_cast<std::size_t>(page));
    if (!browser) {
        QWidget* holder = NotebookFunc->widget(page);
        browser = browserFactory(holder);
        QWidget* view = browser->Widget();
        view->setObjectName(QLatin1String(WizardBrowserNames.at(static_cast<std::size_t>(page))));
        holder->layout()->addWidget(view);
        // Pages 2 and 4 only show; the others hand over records.
        if (page != 2 && page != 4) {
            platform::web::WebView* web = browser.get();
            browser->OnDocumentComplete = [this, page, web](const std::string&) {
                web->GetBodyHtml([this, page](std::optional<std::string> html) {
                    if (!html)
                        return;
                    // A page whose record cannot be read hands over nothing.
                    try {
                        ReadPageRecord(page, ServicePageText(*html));
                    } catch (const std::exception&) {
                    }
                });
            };
        }
    }
    return *browser;
}

void TFormNewWizard::SetPage(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    if (NotebookFunc->currentIndex() == page && isVisible())
        NotebookFuncPageChanged();  // the page's button loads it again
    NotebookFunc->setCurrentIndex(page);
}

void TFormNewWizard::SetCloseCaption(std::string_view caption)
{
    SButtonClose->setText(QString::fromStdString(std::string(caption)));
}

ui::ModalResult TFormNewWizard::ShowModal()
{
    return ui::ShowModal(*this);
}

void TFormNewWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

void TFormNewWizard::FormShow()
{
    NotebookFuncPageChanged();
}

void TFormNewWizard::NotebookFuncPageChanged()
{
    TemplatePlanText.clear();
    SpeedButtonBack->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    const int page = NotebookFunc->currentIndex();
    NavigatePost(PageBrowser(page), PageAddress(page), "");
}

void TFormNewWizard::ReadPageRecord(int page, const std::string& text)
{
    // A record handed over while a file downloads waits for the member's next choice.
    if (Download.Running())
        return;
    const std::string id = GetKeyValue("RecordID", text);
    const std::string url = GetKeyValue("UrlPath", text);
    platform::web::WebView& browser = PageBrowser(page);
    if (id.empty() || url.empty()) {
        if (page != 1 && text.find("RecordID=") != std::string::npos && text.find("UrlPath=") != std::string::npos)
            browser.GoBack();
        return;
    }
    const std::string name = UrlLastName(url);
    const std::string temp = appDir + "\\temp";
    if (page == 0 || page == 5) {
        ChoiceKind = 1;
        browser.GoBack();
        if (platform::fs::CreateFolder(temp) && !name.empty() && platform::fs::Join(temp, name))
            DownloadRecordFile(url, temp + "\\" + name, 1);
    } else if (page == 3) {
        ChoiceKind = 2;
        const std::string title = GetFileTitle(name);
        browser.GoBack();
        if (platform::fs::CreateFolder(temp) && !title.empty() && platform::fs::Join(temp, title + ".cfd"))
            DownloadRecordFile(url, temp + "\\" + title + ".cfd", 2);
    } else if (page == 1) {
        ChooseSampleRoom(url);
        browser.GoBack();
        ChoiceKind = 3;
        accept();
    }
}

void TFormNewWizard::DownloadRecordFile(const std::string& url, const std::string& target, int index)
{
    const PanelDownload::Outcome outcome = Download.Run(this, appDir, url, target, index);
    PanelProgress->hide();
    if (outcome == PanelDownload::Outcome::Failed) {
        ui::ShowMessage(url + "下载失败。");
        return;
    }
    if (outcome != PanelDownload::Outcome::Complete)
        return;
    if (index == 1) {
        if (!platform::fs::Exists(target))
            return;
        const StringList lines = ReadTextLines(target);
        TemplatePlanText = lines.empty() ? std::string() : lines.front();
        if (!TemplatePlanText.empty())
            accept();
    } else {
        ChosenFilePath = target;
        accept();
    }
}

void TFormNewWizard::ChooseSampleRoom(const std::string& url)
{
    const std::string samples = appDir + "\\elements\\samples";
    const std::string name = UrlLastName(url);
    SampleUrl = url;
    DownloadRequested = false;
    ChosenFilePath.clear();
    if (name.empty() || !platform::fs::Join(samples, name))
        return;  // a package name leaving the samples folder is neither looked for nor fetched
    const std::string local = samples + "\\" + name;
    if (!platform::fs::Exists(local)) {
        DownloadRequested = true;
        return;
    }
    const std::string title = GetFileTitle(local);
    const std::string folder = samples + "\\" + title;
    std::string design = title.empty() ? std::string() : FindFirstFileMatching(folder, "*.cfd");
    if (design.empty() && !title.empty() && platform::fs::CreateFolder(folder)) {
        (void)UnzipArchive(local, folder, packagePassword ? packagePassword() : std::string());
        design = FindFirstFileMatching(folder, "*.cfd");
    }
    if (design.empty()) {
        const ui::Answer again =
            ui::MessageBox("未找到场景文件，是否重新下载?", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question);
        DownloadRequested = again == ui::Answer::Yes;
    }
    ChosenFilePath = design;
}

void TFormNewWizard::SpeedButton1Click()
{
    Download.Stop();
    PanelProgress->hide();
}

}  // namespace designer::online
