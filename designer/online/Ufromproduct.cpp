// The web product picker's window and the reading of its result pages.
#include "designer/online/Ufromproduct.h"

#include "designer/UpubfuntionKeys.h"
#include "designer/online/NavigatePost.h"
#include "platform/web/BrowserInPlace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer::online {

// Lets the user browse product pages in an embedded browser and closes the dialog once a page
// carries a product record. Showing the window runs FormShow, which creates the browser on first
// use and navigates it to StartUrl if needed. Each finished load then goes through
// CppWebBrowserDocumentComplete, which skips the picking pages and hands other bodies to
// ReadResultPage. A body with a PartsID fills ResultText and accepts the dialog. The page URLs
// must be set before the window is shown, because the load handler compares against them.
TFormProductIE::TFormProductIE(const platform::web::WebViewFactory& factory, QWidget* parent)
    : QDialog(parent), browserFactory(factory)
{
    setObjectName(QStringLiteral("FormProductIE"));
    setWindowTitle(QStringLiteral("选择Rolvenk网家居产品"));
    resize(849, 651);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The browser takes the place above the buttons when it is made.
    layout->addStretch(1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(42);
    auto* row = new QHBoxLayout(Panel2);
    const auto button = [this, row](const char* name, const char* imageName, const QString& caption) {
        auto* speed = new QToolButton(Panel2);
        speed->setObjectName(QLatin1String(name));
        speed->setText(caption);
        speed->setMinimumWidth(96);
        // The picture sits behind the caption's leading blanks.
        auto* image = new QLabel(speed);
        image->setObjectName(QLatin1String(imageName));
        image->setGeometry(8, 0, 18, 22);
        row->addWidget(speed);
        return std::pair{speed, image};
    };
    std::tie(SpeedButton2, Image1) = button("SpeedButton2", "Image1", QStringLiteral("         回  退"));
    std::tie(SpeedButton1, Image2) = button("SpeedButton1", "Image2", QStringLiteral("         关 闭"));
    Image1->setText(QStringLiteral("◀"));
    Image2->setText(QStringLiteral("✕"));
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    row->addStretch(1);
    row->addWidget(ProgressBar1);
    layout->addWidget(Panel2);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButtonBackClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButtonNextClick(); });
}

TFormProductIE::~TFormProductIE() = default;

platform::web::WebView& TFormProductIE::CppWebBrowser()
{
    if (!browser) {
        // Both handlers are attached once, right after creation and before FormShow navigates, so
        // the first load is already reported.
        browser = platform::web::MakeBrowserInPlace(browserFactory, this, *layout, 0, "CppWebBrowser");
        // A finished load reports no progress (-1), as the browser control does at its end.
        browser->OnProgress = [this](int percent) { CppWebBrowserProgressChange(percent >= 100 ? -1 : percent, 100); };
        browser->OnDocumentComplete = [this](const std::string& url) { CppWebBrowserDocumentComplete(url); };
    }
    return *browser;
}

void TFormProductIE::NavigatePost(platform::web::WebView& browser, const std::string& url, const std::string& postData)
{
    // The qualifier selects the free function. Unqualified, the name would find this static method
    // and recurse.
    online::NavigatePost(browser, url, postData);
}

void TFormProductIE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormProductIE::FormShow()
{
    // This is a prefix test, so a page that adds a query to StartUrl counts as already shown. An
    // empty StartUrl matches any location and starts no navigation.
    if (CppWebBrowser().LocationURL().rfind(StartUrl, 0) != 0)
        NavigatePost(CppWebBrowser(), StartUrl, "");
}

void TFormProductIE::SpeedButtonBackClick()
{
    CppWebBrowser().GoBack();
}

void TFormProductIE::SpeedButtonNextClick()
{
    // Bound to the close button despite its name: the dialog ends as rejected and ResultText is
    // left as it was.
    reject();
}

void TFormProductIE::CppWebBrowserProgressChange(int Progress, int ProgressMax)
{
    if (Progress <= 0 || ProgressMax <= 0) {
        ProgressBar1->hide();
        return;
    }
    ProgressBar1->show();
    // Widened before multiplying: 30000000 of 60000000 would overflow a 32-bit int at the product
    // 3000000000, but gives 50 here.
    ProgressBar1->setValue(static_cast<int>(static_cast<long long>(Progress) * 100 / ProgressMax));
}

void TFormProductIE::CppWebBrowserDocumentComplete(const std::string& url)
{
    // An empty page URL has to be excluded, since find reports an empty string at position 0 and
    // every load would pass as a picking page.
    const auto contains = [&url](const std::string& page) { return !page.empty() && url.find(page) != std::string::npos; };
    if (contains(ChooserPageUrl) || contains(ModelPageUrl))
        return;  // a picking page, not a result
    CppWebBrowser().GetBodyHtml([this](std::optional<std::string> html) {
        if (html)
            ReadResultPage(*html);
    });
}

void TFormProductIE::ReadResultPage(const std::string& bodyHtml)
{
    const std::string text = ServicePageText(bodyHtml);
    // Set before the PartsID test, so it changes even when the page is no result. Only acceptance
    // tells that a product was chosen.
    ResultPicUrl = GetKeyValue("PicUrl", text);
    if (GetKeyValue("PartsID", text).empty())
        return;  // not a result: the picker stays open
    ResultText = text;
    accept();
}

}  // namespace designer::online
