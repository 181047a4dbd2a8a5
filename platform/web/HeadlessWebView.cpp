// The headless browser: pages fetched off the GUI thread, scripts in a script engine.
#include "platform/web/PageFetch.h"
#include "platform/web/ScriptPage.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform::web {

namespace {

class HeadlessWebView final : public WebView {
public:
    explicit HeadlessWebView(QWidget* parent) : widget(new QWidget(parent)) {}
    ~HeadlessWebView() override { delete widget.data(); }

    QWidget* Widget() override { return widget.data(); }

    void NavigatePost(const std::string& url, const std::string& headers, const std::string& body) override
    {
        Visit({url, headers, body, true});
    }
    void Navigate(const std::string& url) override { Visit({url, {}, {}, false}); }
    std::string LocationURL() const override { return location; }

    void GetBodyHtml(TextCallback done) override
    {
        Later(std::move(done), location.empty() ? std::nullopt : std::optional(page.BodyHtml()));
    }
    void CallFunction(const std::string& name, TextCallback done) override
    {
        Later(std::move(done), page.CallFunction(name));
    }
    void RunScript(const std::string& script, TextCallback done) override
    {
        Later(std::move(done), page.RunScript(script));
    }

    void GoBack() override
    {
        if (current > 0)
            Load(history[--current]);
    }
    void GoForward() override
    {
        if (current + 1 < history.size())
            Load(history[++current]);
    }
    void Stop() override { ++generation; }
    void Refresh() override
    {
        if (current < history.size())
            Load(history[current]);
    }

private:
    void Visit(PageRequest request)
    {
        if (!history.empty())
            history.resize(current + 1);
        history.push_back(std::move(request));
        current = history.size() - 1;
        Load(history[current]);
    }

    void Load(const PageRequest& request)
    {
        const unsigned loading = ++generation;
        if (OnProgress)
            OnProgress(0);
        FetchPageAsync(widget.data(), request, [this, loading](PageAnswer answer) {
            if (loading != generation)
                return;  // stopped or overtaken by a newer navigation
            // A page that cannot be fetched leaves an empty document elsewhere, as a browser's
            // error page does.
            location = answer.answered ? answer.url : "about:blank";
            page.Load(answer.answered ? answer.html : std::string());
            if (OnProgress)
                OnProgress(100);
            if (OnDocumentComplete)
                OnDocumentComplete(location);
        });
    }

    // Answers come later, as the browser's do.
    void Later(TextCallback done, std::optional<std::string> value)
    {
        if (!done)
            return;
        QMetaObject::invokeMethod(
            widget.data(), [done = std::move(done), value = std::move(value)] { done(value); }, Qt::QueuedConnection);
    }

    QPointer<QWidget> widget;
    std::string location;
    ScriptPage page;
    std::vector<PageRequest> history;
    std::size_t current = 0;
    unsigned generation = 0;
};

}  // namespace

std::unique_ptr<WebView> CreateHeadlessWebView(QWidget* parent)
{
    return std::make_unique<HeadlessWebView>(parent);
}

}  // namespace platform::web
