// The upload window: its form data, the page and the page's save script.
#include "designer/online/Uformupload.h"

#include "designer/online/NavigatePost.h"

#include "platform/web/BrowserInPlace.h"
#include "platform/net/Http.h"
#include "platform/ui/ModalForm.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer::online {

namespace {

// True when the page has a `saveModel` function and it returned without throwing.
constexpr char SaveModelScript[] =
    "(function(){try{if(typeof saveModel!=='function')return false;saveModel();return true;}"
    "catch(e){return false;}})()";

QToolButton* UploadButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Captions are Chinese UTF-8 text, so they need fromUtf8; fromLatin1, used for the plain
    // object name, would turn each byte into a character of its own.
    button->setText(QString::fromUtf8(caption));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Joins the pairs by hand. The ids and ModelArea go in as they stand, so they must hold no "&",
// "=" or "%"; only the Base64 texts pass through PercentEncode.
std::string BuildUploadForm(const UploadForm& upload)
{
    using platform::net::PercentEncode;
    std::string data = "customerId=" + upload.UploadCustomerId;
    // At most one of the two ids is sent, and the project wins: ProjectId "12" with HouseId "5"
    // gives "&ProjectID=12" alone. With both empty neither key appears.
    if (!upload.ProjectId.empty())
        data += "&ProjectID=" + upload.ProjectId;
    else if (!upload.HouseId.empty())
        data += "&HouseID=" + upload.HouseId;
    data += "&myModelArea=" + upload.ModelArea;
    data += "&base64ModelFile=" + PercentEncode(upload.ModelFileB64);
    data += "&base64ModelPic=" + PercentEncode(upload.ModelPicB64);
    // This key is sent even when ProjectFileB64 is empty.
    data += "&myProjectFileUrl=" + PercentEncode(upload.ProjectFileB64);
    if (!upload.ProjectFileB64.empty())
        data += "&projectImportFile=" + PercentEncode(upload.ModelPicB64);
    return data;
}

// The parameter uploadPage hides the member of the same name and has been moved from once the body
// runs, so code added here must read this->uploadPage. No browser is made yet; the layout only
// keeps its place.
TFormUpload::TFormUpload(const platform::web::WebViewFactory& factory, std::string uploadPage, QWidget* parent)
    : QDialog(parent), browserFactory(factory), uploadPage(std::move(uploadPage))
{
    setObjectName(QStringLiteral("FormUpload"));
    setWindowTitle(QStringLiteral("设计上传"));
    resize(681, 506);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(4, 2, 4, 2);
    SpeedButton3 = UploadButton(ToolBar1, "SpeedButton3", "后退");
    SpeedButton2 = UploadButton(ToolBar1, "SpeedButton2", "前进");
    SpeedButton1 = UploadButton(ToolBar1, "SpeedButton1", "停止");
    SpeedButtonRefresh = UploadButton(ToolBar1, "SpeedButtonRefresh", "刷新");
    for (QToolButton* button : {SpeedButton3, SpeedButton2, SpeedButton1, SpeedButtonRefresh})
        tools->addWidget(button);
    tools->addStretch(1);
    layout->addWidget(ToolBar1);

    // The browser takes the place between the tool bar and the buttons when it is made.
    layout->addStretch(1);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->addStretch(1);
    // The caption's leading blanks leave room for the button's picture.
    SpeedButtonOk = UploadButton(PanelBottom, "SpeedButtonOk", "         确  定");
    // UploadButton makes flat buttons for the tool bar; this one gets its frame back so that it
    // looks like a dialog button.
    SpeedButtonOk->setAutoRaise(false);
    SpeedButtonOk->setMinimumWidth(110);
    bottom->addWidget(SpeedButtonOk);
    layout->addWidget(PanelBottom);

    // The handlers ask CppWebBrowser1() at the click instead of keeping a pointer, because no
    // browser exists while the window is being built.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { CppWebBrowser1().GoBack(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { CppWebBrowser1().GoForward(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { CppWebBrowser1().Stop(); });
    connect(SpeedButtonRefresh, &QToolButton::clicked, this, [this] { CppWebBrowser1().Refresh(); });
    connect(SpeedButtonOk, &QToolButton::clicked, this, [this] { SpeedButtonOkClick(); });
}

// Members go before the QDialog base, so the browser is released while the window's child widgets
// still exist.
TFormUpload::~TFormUpload() = default;

platform::web::WebView& TFormUpload::CppWebBrowser1()
{
    if (!browser) {
        browser = platform::web::MakeBrowserInPlace(browserFactory, this, *layout, 1, "CppWebBrowser1");
    }
    return *browser;
}

// The call must stay qualified: a bare ShowModal would find this member, which takes no argument.
platform::ui::ModalResult TFormUpload::ShowModal()
{
    return platform::ui::ShowModal(*this);
}

// A spontaneous show comes from the window system, such as a restore after minimizing. Posting
// again then would reload the page and lose what the member had typed.
void TFormUpload::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Passes the window itself as the UploadForm, so the caller must fill the inherited fields before
// showing it. Each new showing posts their current values.
void TFormUpload::FormShow()
{
    NavigatePost(CppWebBrowser1(), uploadPage, BuildUploadForm(*this));
}

// The answer arrives in a callback as text, and only "true" closes the window. saveModel's own
// return value is ignored: if it returns false without throwing, the script still answers "true".
// isVisible() keeps a late answer from accepting a window that was already closed.
void TFormUpload::SpeedButtonOkClick()
{
    CppWebBrowser1().RunScript(SaveModelScript, [this](std::optional<std::string> ran) {
        // A missing or failing script keeps the window open: the design is not saved yet.
        if (ran && *ran == "true" && isVisible())
            accept();
    });
}

}  // namespace designer::online
