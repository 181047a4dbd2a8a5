// The catalogue window "网上家居产品库": a browser that stays on top of the main window and
// shows the product catalogue pages, with back, forward, stop and refresh, a status bar and a
// hidden download progress panel for a dropped product.
#pragma once

#include "platform/web/WebView.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace designer {

class TFormWeb : public QWidget {
public:
    // The browser is made by `browserFactory` when the window first needs it.
    explicit TFormWeb(platform::web::WebViewFactory browserFactory, QWidget* parent = nullptr);
    ~TFormWeb() override;

    // Posts `postData` to `address` in any browser (the form-data navigation of the service pages).
    static void NavigatePost(platform::web::WebView& browser, const std::string& address, const std::string& postData);

    std::string PageUrl;
    std::string PostData;
    std::string LastPostData;
    // The cancel of a product download ("中止"); empty: the button only hides the panel.
    std::function<void()> AbortDownload;

    QToolBar* ToolBar1;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButtonRefresh;
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[4];
    QWidget* Panel1;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* Button1;

    // The browser, made on first use.
    platform::web::WebView& CppWebBrowser1();

    void FormShow();
    void BitBtnBackClick();
    void BitBtnForwardClick();
    void BitBtnStopClick();
    void SpeedButtonRefreshClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::web::WebViewFactory browserFactory;
    std::unique_ptr<platform::web::WebView> browser;
    QVBoxLayout* layout;
};

}  // namespace designer
