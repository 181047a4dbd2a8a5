// The browser that stands where no browser engine can start: a text in its place.
#include "platform/web/WebView.h"

#include <QLabel>
#include <QPointer>

namespace platform::web {

namespace {

class NoticeWebView final : public WebView {
public:
    NoticeWebView(QWidget* parent, const std::string& notice) : label(new QLabel(QString::fromStdString(notice), parent))
    {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setMargin(16);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    ~NoticeWebView() override { delete label.data(); }

    QWidget* Widget() override { return label.data(); }

    void NavigatePost(const std::string&, const std::string&, const std::string&) override {}
    void Navigate(const std::string&) override {}
    std::string LocationURL() const override { return {}; }

    void GetBodyHtml(TextCallback done) override { NoAnswer(std::move(done)); }
    void CallFunction(const std::string&, TextCallback done) override { NoAnswer(std::move(done)); }
    void RunScript(const std::string&, TextCallback done) override { NoAnswer(std::move(done)); }

    void GoBack() override {}
    void GoForward() override {}
    void Stop() override {}
    void Refresh() override {}

private:
    // Later, as a browser's answers come.
    void NoAnswer(TextCallback done)
    {
        if (!done)
            return;
        QMetaObject::invokeMethod(
            label.data(), [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
    }

    QPointer<QLabel> label;
};

}  // namespace

std::unique_ptr<WebView> CreateNoticeWebView(QWidget* parent, const std::string& notice)
{
    return std::make_unique<NoticeWebView>(parent, notice);
}

}  // namespace platform::web
