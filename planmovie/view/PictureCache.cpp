// Loading the plan's pictures.
#include "planmovie/view/PictureCache.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <filesystem>
#include <system_error>

namespace planmovie {

namespace {

// Turns path texts into decoded images and keeps them in one map. Thumbnails go through the same
// Find under a path built from the program folder, so they share that map with the other pictures.
std::optional<std::filesystem::path> RegularFile(std::string_view systemPath)
{
    const auto found = platform::fs::Resolve(systemPath);
    std::error_code error;
    // With the error code, a failing file query counts as not found instead of throwing.
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return std::nullopt;
    return found;
}

}  // namespace

std::string_view PathFileName(std::string_view systemPath)
{
    const std::size_t slash = systemPath.find_last_of("\\/");
    return slash == std::string_view::npos ? systemPath : systemPath.substr(slash + 1);
}

const QImage* PictureCache::Find(std::string_view systemPath)
{
    if (systemPath.empty())
        return nullptr;
    // The pointer handed out stays valid while other pictures are added, as map entries do not
    // move.
    if (const auto found = loaded.find(systemPath); found != loaded.end())
        return &found->second;
    auto file = RegularFile(systemPath);
    // A folder of "C:\app" and a path of "\elements\a.png" give "C:\app\elements\a.png"; the image
    // is still kept under the path as asked for.
    if (!file && !programFolder.empty() && (systemPath.front() == '\\' || systemPath.front() == '/'))
        file = RegularFile(programFolder + std::string(systemPath));
    if (!file)
        return nullptr;
    // The bytes first: a reader opening the name would wait on a FIFO put there for good.
    const std::optional<std::string> bytes = platform::fs::ReadRegularFile(*file);
    if (!bytes)
        return nullptr;
    // Shares the bytes without copying, so they must outlive the reader's work below.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return &loaded.emplace(std::string(systemPath), std::move(image)).first->second;
}

const QImage* PictureCache::FindThumbnail(std::string_view picturePath)
{
    const std::string_view name = PathFileName(picturePath);
    if (name.empty() || programFolder.empty())
        return nullptr;
    return Find(programFolder + "\\temp\\" + std::string(name));
}

void PictureCache::ForgetThumbnail(std::string_view picturePath)
{
    const std::string_view name = PathFileName(picturePath);
    // The key must be built exactly as in FindThumbnail, or the old image would stay. Pointers
    // given out for it end here.
    if (const auto kept = loaded.find(programFolder + "\\temp\\" + std::string(name)); kept != loaded.end())
        loaded.erase(kept);
}

}  // namespace planmovie
