// An embedded web browser (the browser control's stand-in): navigation with a POST body and
// extra headers, the current address, the document's body HTML, calls of the page's script
// functions and script texts, the navigation buttons, and load progress and completion events.
// Answers that the page computes arrive later through callbacks on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace platform::web {

class WebView {
public:
    virtual ~WebView() = default;

    // The widget to lay out; the headless backend's draws nothing.
    [[nodiscard]] virtual QWidget* Widget() = 0;

    // Navigates with `body` as POST data (sent as given, possibly empty) and `headers` as
    // extra request headers ("Name: value" lines ended by CR LF).
    virtual void NavigatePost(const std::string& url, const std::string& headers, const std::string& body) = 0;
    virtual void Navigate(const std::string& url) = 0;
    // The address of the page shown (after redirects); "" before the first navigation.
    [[nodiscard]] virtual std::string LocationURL() const = 0;

    using TextCallback = std::function<void(std::optional<std::string>)>;
    // The document body's inner HTML; nullopt without a document.
    virtual void GetBodyHtml(TextCallback done) = 0;
    // Calls the page's global function `name` without arguments; its result as text, nullopt
    // when there is no such function or it fails.
    virtual void CallFunction(const std::string& name, TextCallback done) = 0;
    // Runs a script text in the page; its value as text, nullopt when it fails.
    virtual void RunScript(const std::string& script, TextCallback done) = 0;

    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;

    std::function<void(int percent)> OnProgress;
    // After each document has loaded (or failed to): the address it ended at.
    std::function<void(const std::string& url)> OnDocumentComplete;
};

using WebViewFactory = std::function<std::unique_ptr<WebView>(QWidget* parent)>;

// The headless backend: pages fetched with platform/net off the GUI thread, inline scripts run
// in a script engine, nothing drawn. Used by tests and where no one looks at the page.
[[nodiscard]] std::unique_ptr<WebView> CreateHeadlessWebView(QWidget* parent);

// A browser that loads nothing and shows `notice` where the page would be, for a program whose
// browser engine cannot start: navigation and scripts answer nothing, no document completes.
[[nodiscard]] std::unique_ptr<WebView> CreateNoticeWebView(QWidget* parent, const std::string& notice);

}  // namespace platform::web
