// Form posts of the service pages and the reading of their answers.
#include "designer/online/NavigatePost.h"

#include "platform/text/Encoding.h"

#include <QRegularExpression>

#include <limits>

namespace designer::online {

void NavigatePost(platform::web::WebView& browser, const std::string& address, const std::string& postData)
{
    // The pages read GBK; a character GBK lacks goes as GB18030.
    browser.NavigatePost(address, FormContentHeader,
                         platform::text::Utf8ToGbkTruncated(postData, std::numeric_limits<std::size_t>::max()));
}

std::string ServicePageText(std::string bodyHtml)
{
    static const QRegularExpression pre(QStringLiteral("</?pre\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromStdString(bodyHtml);
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.remove(pre);
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    return (end < 0 ? text : text.left(end)).toStdString();
}

}  // namespace designer::online
