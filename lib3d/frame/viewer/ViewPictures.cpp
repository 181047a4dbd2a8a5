// Pictures of the 3D window written to files.
#include "lib3d/frame/viewer/ViewPictures.h"

#include "lib3d/frame/viewer/PictureWriters.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/PathResolve.h"

#include <QImageWriter>
#include <QList>
#include <QString>

namespace lib3d {

int GetEncoderClsid(std::string_view mime, QByteArray& format)
{
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    for (qsizetype i = 0; i < types.size(); ++i) {
        if (types[i].toStdString() != mime)
            continue;
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(types[i]);
        // A type listed without a format ends the search with -1, as no match does; `format` is
        // then left as the caller passed it.
        if (formats.isEmpty())
            return -1;
        format = formats.front();
        return static_cast<int>(i);
    }
    return -1;
}

std::string PictureMimeType(std::string_view path)
{
    // The endings are compared whole, with their dot: ".JPG" gives "image/jpeg", while ".jpeg"
    // matches none and falls through to "image/bmp".
    const std::string extension = LowerAscii(GetFileExtension(path));
    if (extension == ".jpg")
        return "image/jpeg";
    if (extension == ".png")
        return "image/png";
    if (extension == ".gif")
        return "image/gif";
    if (extension == ".tga")
        return "image/tga";
    return "image/bmp";
}

bool SaveWindowImage(const QImage& clientArea, std::string_view path, std::string_view mime)
{
    if (mime == "image/gif" || mime == "image/tga") {
        // A null picture skips the resolving and leaves `file` empty, so the one test below covers
        // both failures before either writer runs.
        const auto file = clientArea.isNull() ? std::nullopt : platform::fs::ResolveForCreate(path);
        if (!file)
            return false;
        return mime == "image/gif" ? WriteGifPicture(clientArea, *file) : WriteTgaPicture(clientArea, *file);
    }
    QByteArray format;
    // Tested before the path is resolved for creation, so a type without an encoder returns first.
    if (clientArea.isNull() || GetEncoderClsid(mime, format) < 0)
        return false;
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    QImageWriter writer(QString::fromStdString(file->string()), format);
    return writer.write(clientArea);
}

bool SaveWindowThumbnail(const QImage& clientArea, std::string_view path, std::string_view mime, int margin)
{
    if (margin <= 0)
        return SaveWindowImage(clientArea, path, mime);
    // A width of 800 with a margin of 100 leaves 600, copied from column 100; a margin of 400
    // leaves 0 and returns false.
    const int width = clientArea.width() - 2 * margin;
    if (width <= 0)
        return false;
    return SaveWindowImage(clientArea.copy(margin, 0, width, clientArea.height()), path, mime);
}

}  // namespace lib3d
