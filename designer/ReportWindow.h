// The product report in the program's own window, for a desktop without a browser: the page
// in an embedded browser under a line that says where the file is.
#pragma once

#include "platform/web/WebView.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;

namespace designer {

class ReportWindow : public QDialog {
public:
    ReportWindow(platform::web::WebViewFactory browserFactory, QWidget* parent);
    ~ReportWindow() override;

    // Shows the page of `path` (a path text in the system's form), raised and not modal.
    void ShowReport(const std::string& path);

    QLabel* LabelPath;
    [[nodiscard]] platform::web::WebView& Browser() { return *browser; }

private:
    std::unique_ptr<platform::web::WebView> browser;
};

}  // namespace designer
