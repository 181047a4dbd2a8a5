// WebView over QWebEngineView: POST navigation through QWebEngineHttpRequest, answers of the
// page through runJavaScript's callbacks.
#include "platform/web/WebEngineView.h"

#include <QPointer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace platform::web {

namespace {

// A script's value as text; null and undefined are no value.
std::optional<std::string> TextOf(const QVariant& value)
{
    // An invalid QVariant and a null one both become nullopt, while an empty string stays a value.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString().toStdString();
}

QString Quoted(const std::string& text)
{
    QString quoted = QString::fromStdString(text);
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before each quote would be doubled too and the quote would end the literal. The text it's
    // becomes 'it\'s'.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The widget has two possible owners: its Qt parent, which deletes its children, and this object,
// which deletes it in the destructor. The QPointer member lets either go first.
class WebEngineView final : public WebView {
public:
    explicit WebEngineView(QWidget* parent) : view(new QWebEngineView(parent))
    {
        // The view is also the context object, so the connection ends with it and the captured
        // `this` is not used after the destructor has deleted the view.
        QObject::connect(view, &QWebEngineView::loadProgress, view, [this](int percent) {
            if (OnProgress)
                OnProgress(percent);
        });
        // The success flag is dropped on purpose: a failed load is reported as complete too, with
        // the address the view holds at that moment.
        QObject::connect(view, &QWebEngineView::loadFinished, view, [this](bool) {
            if (OnDocumentComplete)
                OnDocumentComplete(LocationURL());
        });
    }
    // If the parent has already deleted the view, data() is null and the delete does nothing.
    ~WebEngineView() override { delete view.data(); }

    QWidget* Widget() override { return view.data(); }

    void NavigatePost(const std::string& url, const std::string& headers, const std::string& body) override
    {
        QWebEngineHttpRequest request(QUrl(QString::fromStdString(url)), QWebEngineHttpRequest::Post);
        std::size_t start = 0;
        // Walks the lines by offset. For "A: 1\r\nB: 2" (10 characters) the first line ends at 4
        // and the next starts at 6; that one has no CR LF, so its end is 10, start becomes 12 and
        // the loop stops.
        while (start < headers.size()) {
            std::size_t end = headers.find("\r\n", start);
            if (end == std::string::npos)
                end = headers.size();
            const std::string line = headers.substr(start, end - start);
            start = end + 2;
            const std::size_t colon = line.find(':');
            // A line without a colon, such as an empty one, is skipped.
            if (colon == std::string::npos)
                continue;
            std::string value = line.substr(colon + 1);
            // For a value that is empty or all spaces the search gives npos, and erase then clears
            // the whole value.
            value.erase(0, value.find_first_not_of(' '));
            request.setHeader(QByteArray::fromStdString(line.substr(0, colon)), QByteArray::fromStdString(value));
        }
        request.setPostData(QByteArray::fromStdString(body));
        view->load(request);
    }
    void Navigate(const std::string& url) override { view->load(QUrl(QString::fromStdString(url))); }
    std::string LocationURL() const override
    {
        const QUrl url = view->url();
        return url.isEmpty() ? std::string() : url.toString().toStdString();
    }

    void GetBodyHtml(TextCallback done) override
    {
        // The explicit null for a page without a body reaches TextOf as no value, so `done` gets
        // nullopt instead of a script error.
        RunScript("document.body ? document.body.innerHTML : null", std::move(done));
    }
    // The name goes in as a quoted string used as a key of window, so it is looked up as data and
    // not parsed as code. String() turns the result into text inside the page, so a number 5
    // arrives as "5".
    void CallFunction(const std::string& name, TextCallback done) override
    {
        // A missing function or one that throws gives no value, as the engine reports no error.
        RunScript("(function(){try{var f=window[" + Quoted(name).toStdString()
                      + "];return typeof f==='function'?String(f()):null;}catch(e){return null;}})()",
                  std::move(done));
    }
    void RunScript(const std::string& script, TextCallback done) override
    {
        // The answer comes later, when the view may be gone; the guard is captured by value, and
        // `done` is then not called, since what it refers to may have gone with the view.
        QPointer<QWebEngineView> guard(view);
        view->page()->runJavaScript(QString::fromStdString(script), [guard, done = std::move(done)](const QVariant& value) {
            if (guard && done)
                done(TextOf(value));
        });
    }

    void GoBack() override { view->back(); }
    void GoForward() override { view->forward(); }
    void Stop() override { view->stop(); }
    void Refresh() override { view->reload(); }

private:
    QPointer<QWebEngineView> view;
};

}  // namespace

std::unique_ptr<WebView> CreateWebEngineView(QWidget* parent)
{
    return std::make_unique<WebEngineView>(parent);
}

}  // namespace platform::web
