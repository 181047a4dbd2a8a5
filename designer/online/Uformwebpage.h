// `TFormWebPage`: a borderless browser window with a title whose pages offer a design package
// through their script function `getQvData` ("UrlPath=..."). "确  定" downloads the package into
// the web temporary folder, unpacks it into "\webtemp" and closes with Ok; ResultFile is then the
// newest design file (".cfd") of the package. The upload pages show it as a child window.
#pragma once

#include "designer/online/PanelDownload.h"

#include "platform/ui/UiTypes.h"
#include "platform/web/WebView.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace designer::online {

class TFormWebPage : public QDialog {
public:
    // `appDir`: the program folder, without a trailing separator.
    TFormWebPage(platform::web::WebViewFactory browserFactory, std::string appDir, QWidget* parent = nullptr);
    ~TFormWebPage() override;

    // The page shown on the next showing and its POST data, as the catalogue window has them.
    std::string PageUrl;
    std::string PostData;
    std::string LastPostData;
    // The package the current page offers; the design file found in the last package.
    std::string PackageUrl;
    std::string ResultFile;

    [[nodiscard]] platform::web::WebView& CppWebBrowserPage();
    [[nodiscard]] platform::ui::ModalResult ShowModal();

    void FormShow();
    void CppWebBrowserPageDocumentComplete();
    // Reads the page's answer of `getQvData`.
    void ReadOfferedPackage(const std::string& answer);
    void SpeedButtonNextClick();
    void SpeedButtonBackClick();
    void SButtonStopClick();

    QLabel* LabelTitle;
    QToolButton* SpeedButtonClose;
    QToolButton* SpeedButtonBack;
    QToolButton* SpeedButtonNext;
    QWidget* PanelProgress;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QToolButton* SButtonStop;
    PanelDownload Download;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Navigate(const std::string& url, const std::string& postData);

    platform::web::WebViewFactory browserFactory;
    std::string appDir;
    std::unique_ptr<platform::web::WebView> browser;
    QVBoxLayout* layout;
};

}  // namespace designer::online
