// The web product picker "选择Rolvenk网家居产品": a modal browser window on the product site's
// pages; the page that confirms a choice shows the product's record as the first line of its
// body, and the picker keeps it and closes with OK. Shared by the design program and the
// material-laying editor, which differ only in ModelPageUrl.
#pragma once

#include "platform/web/WebView.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QVBoxLayout;
class QProgressBar;
class QToolButton;

namespace designer::online {

class TFormProductIE : public QDialog {
public:
    explicit TFormProductIE(const platform::web::WebViewFactory& browserFactory, QWidget* parent = nullptr);
    ~TFormProductIE() override;

    // Navigates `browser` with `postData` as a form-encoded POST body.
    static void NavigatePost(platform::web::WebView& browser, const std::string& url, const std::string& postData);

    // The picking pages, whose loads are never read as a result (set by the program at start).
    std::string ChooserPageUrl;
    std::string ModelPageUrl;
    // The page shown on the next showing (a browser already on it keeps its page and history).
    std::string StartUrl;
    // The record of the last result page and the `PicUrl` of the last page read.
    std::string ResultText;
    std::string ResultPicUrl;

    // The browser, made when the window first needs it: the first browser starts the engine.
    [[nodiscard]] platform::web::WebView& CppWebBrowser();
    QWidget* Panel2;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QLabel* Image1;
    QLabel* Image2;
    QProgressBar* ProgressBar1;

    void FormShow();
    void SpeedButtonBackClick();
    void SpeedButtonNextClick();
    void CppWebBrowserProgressChange(int Progress, int ProgressMax);
    void CppWebBrowserDocumentComplete(const std::string& url);
    // The body of a loaded page: its first line read as a result.
    void ReadResultPage(const std::string& bodyHtml);

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::web::WebViewFactory browserFactory;
    std::unique_ptr<platform::web::WebView> browser;
    QVBoxLayout* layout;
};

}  // namespace designer::online
