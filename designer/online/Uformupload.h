// The design upload window "设计上传": posts the design, its snapshot and the member's ids to
// the product site's upload page, where the member describes the design; "确  定" runs the
// page's save script, and the window ends with OK once that script ran.
#pragma once

#include "designer/OnlineForms.h"

#include "platform/web/WebView.h"

#include <QDialog>

#include <memory>
#include <string>

class QToolButton;
class QVBoxLayout;
class QWidget;

namespace designer::online {

// The upload page's form data, pairs in the page's order. The Base64 texts are percent-encoded
// ("+" as "%2B"): a form parser would read a bare "+" as a blank.
[[nodiscard]] std::string BuildUploadForm(const UploadForm& upload);

class TFormUpload : public QDialog, public UploadForm {
public:
    // `uploadPage`: the product site's "/start/buildinglist.html".
    TFormUpload(const platform::web::WebViewFactory& browserFactory, std::string uploadPage,
                QWidget* parent = nullptr);
    ~TFormUpload() override;

    [[nodiscard]] platform::ui::ModalResult ShowModal() override;

    // The browser, made when the window first needs it: the first browser starts the engine.
    [[nodiscard]] platform::web::WebView& CppWebBrowser1();
    QWidget* ToolBar1;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButtonRefresh;
    QWidget* PanelBottom;
    QToolButton* SpeedButtonOk;

    void FormShow();
    // Runs the page's "saveModel();"; the window closes with OK when it ran without an error.
    void SpeedButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::web::WebViewFactory browserFactory;
    std::unique_ptr<platform::web::WebView> browser;
    QVBoxLayout* layout;
    std::string uploadPage;
};

}  // namespace designer::online
