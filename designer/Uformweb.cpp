// The catalogue window: its components and the showing that loads a page only when the caller
// asks for another one.
#include "designer/Uformweb.h"

#include "designer/ExceptionDisplay.h"
#include "designer/online/NavigatePost.h"
#include "platform/web/BrowserInPlace.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

// Wraps a browser in a window with navigation buttons, a status bar and a download panel. The
// constructor builds everything but the browser, which CppWebBrowser1 makes on first use, normally
// when showEvent runs FormShow. FormShow compares PageUrl and PostData with what the browser holds
// and posts only on a difference, so a caller sets both before showing the window. Button handlers
// and FormShow run inside Guarded.
TFormWeb::TFormWeb(platform::web::WebViewFactory browserFactory, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      browserFactory(std::move(browserFactory))
{
    setObjectName(QStringLiteral("FormWeb"));
    setWindowTitle(QStringLiteral("网上家居产品库"));
    resize(429, 638);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Makes one tool button and ties its click to a member handler. The handler pointer is
    // captured by value because the connection outlives this call; the reference capture inside
    // lives only as long as the Guarded call.
    const auto button = [this](const char* name, const QString& caption, void (TFormWeb::*handler)()) {
        auto* speed = new QToolButton(ToolBar1);
        speed->setObjectName(QLatin1String(name));
        speed->setText(caption);
        ToolBar1->addWidget(speed);
        QObject::connect(speed, &QToolButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return speed;
    };
    SpeedButton3 = button("SpeedButton3", QStringLiteral("后退"), &TFormWeb::BitBtnBackClick);
    SpeedButton2 = button("SpeedButton2", QStringLiteral("前进"), &TFormWeb::BitBtnForwardClick);
    SpeedButton1 = button("SpeedButton1", QStringLiteral("停止"), &TFormWeb::BitBtnStopClick);
    SpeedButtonRefresh = button("SpeedButtonRefresh", QStringLiteral("刷新"), &TFormWeb::SpeedButtonRefreshClick);
    layout->addWidget(ToolBar1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QHBoxLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("下载进度"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Button1 = new QPushButton(QStringLiteral("中止"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(ProgressBar1, 1);
    panelLayout->addWidget(Button1);
    // The panel keeps its place in the layout but takes no room while hidden; in this class
    // Button1Click hides it again and nothing shows it.
    Panel1->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const int widths[4] = {120, 100, 100, 50};
    const QString texts[4] = {QString(), QString(), QStringLiteral("已接收数据"), QStringLiteral("0%")};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(texts[i], StatusBar1);
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    // The browser takes the place between the tool bar and the panel when it is made.
    layout->addStretch(1);
    // The panel and the status bar follow the stretch, so the browser that later replaces the
    // stretch stands above both.
    layout->addWidget(Panel1);
    layout->addWidget(StatusBar1);
    // Created hidden (FormCreate hides the window).
    hide();
}

TFormWeb::~TFormWeb() = default;

void TFormWeb::NavigatePost(platform::web::WebView& browser, const std::string& address, const std::string& postData)
{
    // The qualified name reaches the free function; unqualified, the call would find this member
    // again and recurse.
    online::NavigatePost(browser, address, postData);
}

platform::web::WebView& TFormWeb::CppWebBrowser1()
{
    // The navigation buttons come through here too, so they never meet a null browser pointer.
    if (!browser) {
        // In place of the stretch that held its place.
        browser = platform::web::MakeBrowserInPlace(browserFactory, this, *layout, 1, "CppWebBrowser1");
    }
    return *browser;
}

void TFormWeb::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Guarded([this] { FormShow(); });
}

void TFormWeb::FormShow()
{
    platform::web::WebView& web = CppWebBrowser1();
    const std::string current = web.LocationURL();
    // The test is for containment, not equality: with PageUrl "shop/list" a browser standing at
    // "shop/list?page=2" counts as already there and keeps its page. Changed post data forces a
    // new post even at the same address, and an empty PageUrl loads nothing.
    if (!PageUrl.empty() && (current.find(PageUrl) == std::string::npos || PostData != LastPostData)) {
        NavigatePost(web, PageUrl, PostData);
        // Recorded only when a post is made, so the next showing compares with the data last sent.
        LastPostData = PostData;
    }
    PageUrl = current;
}

void TFormWeb::BitBtnBackClick()
{
    CppWebBrowser1().GoBack();
}

void TFormWeb::BitBtnForwardClick()
{
    CppWebBrowser1().GoForward();
}

void TFormWeb::BitBtnStopClick()
{
    CppWebBrowser1().Stop();
}

void TFormWeb::SpeedButtonRefreshClick()
{
    CppWebBrowser1().Refresh();
}

void TFormWeb::Button1Click()
{
    // Calling an empty std::function throws, hence the test. The panel is hidden after the
    // callback returns, so an exception from it leaves the panel showing.
    if (AbortDownload)
        AbortDownload();
    Panel1->hide();
}

}  // namespace designer
