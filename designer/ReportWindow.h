// The product report in the program's own window, where no desktop browser showed it: the page
// under a line that says why and where the file is, in an embedded browser where the browser
// engine can start, else (as root) in a rich-text view that needs no engine.
#pragma once

#include "platform/web/WebView.h"

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QTextBrowser;

namespace designer {

class ReportWindow : public QDialog {
public:
    // The page in a browser made by `browserFactory`; without a factory in the rich-text view.
    ReportWindow(platform::web::WebViewFactory browserFactory, QWidget* parent);
    ~ReportWindow() override;

    // Shows the page of `path` (a path text in the system's form), raised and not modal, under a
    // line that gives `why` (the reason the program's own window shows it) and names the file. The
    // rich-text view reads the page as the program writes it (GBK); false, told in a message,
    // when it cannot read it.
    [[nodiscard]] bool ShowReport(const std::string& path, std::string_view why);

    QLabel* LabelPath;
    // The browser; null in the rich-text window.
    [[nodiscard]] platform::web::WebView* Browser() { return browser.get(); }
    // The rich-text view; null where a browser shows the page.
    QTextBrowser* TextReport = nullptr;

private:
    [[nodiscard]] bool LoadTextReport(const std::string& path);

    std::unique_ptr<platform::web::WebView> browser;
};

}  // namespace designer
