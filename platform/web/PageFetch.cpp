// Pages fetched with platform/net; answers handed back to the GUI thread.
#include "platform/web/PageFetch.h"

#include "platform/net/Http.h"
#include "platform/text/Encoding.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringDecoder>

#include <thread>

namespace platform::web {

namespace {

std::string PageText(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return bytes;
    const text::Converted gbk = text::GbkToUtf8(bytes);
    return gbk.ok() ? gbk.text : bytes;
}

}  // namespace

PageAnswer FetchPage(const PageRequest& request)
{
    net::HttpOptions options;
    std::string contentType = "application/x-www-form-urlencoded";
    std::size_t start = 0;
    while (start < request.headers.size()) {
        std::size_t end = request.headers.find("\r\n", start);
        if (end == std::string::npos)
            end = request.headers.size();
        const std::string line = request.headers.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (line.compare(0, colon, "Content-Type") == 0)
            contentType = value;
        else
            options.headers.push_back(line);
    }
    const net::HttpResult result = request.post ? net::Post(request.url, request.body, contentType, options)
                                                : net::Get(request.url, options);
    PageAnswer answer;
    answer.answered = result.answered;
    answer.status = result.status;
    answer.url = result.answered ? result.finalUrl : request.url;
    answer.html = PageText(result.body);
    answer.error = result.error;
    return answer;
}

void FetchPageAsync(QObject* context, PageRequest request, std::function<void(PageAnswer)> done)
{
    QPointer<QObject> guard(context);
    std::thread([guard, request = std::move(request), done = std::move(done)]() mutable {
        PageAnswer answer = FetchPage(request);
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr)
            return;
        // Posted to the application object, which outlives every window; the guard is read there.
        QMetaObject::invokeMethod(
            application,
            [guard, answer = std::move(answer), done = std::move(done)]() mutable {
                if (guard)
                    done(std::move(answer));
            },
            Qt::QueuedConnection);
    }).detach();
}

}  // namespace platform::web
