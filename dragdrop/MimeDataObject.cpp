// Qt drags as data objects.
#include "dragdrop/MimeDataObject.h"

#include "platform/text/Encoding.h"

#include <QMimeData>
#include <QUrl>

#include <limits>

namespace dropkit {

namespace {

// The limit is the largest possible size, so the conversion cuts nothing off; TextBlock adds the
// closing zero.
std::string AnsiBlock(const QString& text)
{
    return TextBlock(platform::text::Utf8ToGbkTruncated(text.toStdString(), std::numeric_limits<std::size_t>::max()));
}

// The first link of the drag that is not a local file; empty when there is none.
QString DraggedLink(const QMimeData& data)
{
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile() && url.isValid())
            return url.toString();
    }
    // Firefox: UTF-16 "address\ntitle".
    const QByteArray moz = data.data(QStringLiteral("text/x-moz-url"));
    // A non-empty text/x-moz-url settles the answer even if its first line is blank; _NETSCAPE_URL
    // is then not read. The size is halved because fromUtf16 counts 16-bit units, not bytes.
    if (!moz.isEmpty()) {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(moz.constData()), moz.size() / 2);
        return text.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    const QByteArray netscape = data.data(QStringLiteral("_NETSCAPE_URL"));
    if (!netscape.isEmpty())
        return QString::fromUtf8(netscape).section(QLatin1Char('\n'), 0, 0).trimmed();
    return {};
}

}  // namespace

std::string PackedDib(const QImage& image)
{
    // Fixes four bytes a pixel whatever the source format; the header fields and the row length
    // below rely on it.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(pixels.width());
    const auto height = static_cast<std::uint32_t>(pixels.height());
    std::string dib;
    const auto le = [&dib](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            dib.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    le(40, 4);
    le(width, 4);
    le(height, 4);
    le(1, 2);   // planes
    le(32, 2);  // bits per pixel
    le(0, 4);   // BI_RGB
    // Rows of four-byte pixels need no padding, so 2 x 3 pixels take 24 bytes.
    le(width * height * 4, 4);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    // The height in the header is positive, which means that the bottom row comes first.
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const char*>(pixels.constScanLine(y));
        dib.append(line, static_cast<std::size_t>(width) * 4);  // B, G, R, A as a DIB stores them
    }
    return dib;
}

// Adds at most one entry for each format, in a fixed order that EnumFormatEtc repeats. One drag
// may fill several entries, for instance a link together with its text.
std::unique_ptr<EntryDataObject> MimeDataObject(const QMimeData& data)
{
    auto object = std::make_unique<EntryDataObject>();
    const QString link = DraggedLink(data);
    if (!link.isEmpty())
        object->Add(CF_URL(), AnsiBlock(link));
    // The HTML stays UTF-8 here; the 8-bit text getter converts it when Ansicode is set.
    if (data.hasHtml())
        object->Add(CF_HTML(), TextBlock(data.html().toStdString()));
    std::vector<std::string> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdString());
    }
    if (!files.empty())
        object->Add(CF_HDROP, FileListBlock(files));
    if (data.hasText()) {
        const QString text = data.text();
        object->Add(CF_TEXT, AnsiBlock(text));
        object->Add(CF_UNICODETEXT, UnicodeTextBlock(text.toStdU16String()));
    }
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        // A picture that does not convert adds nothing, so a drag offering only that leaves the
        // object empty.
        if (!image.isNull())
            object->Add(CF_DIB, PackedDib(image));
    }
    return object;
}

}  // namespace dropkit
