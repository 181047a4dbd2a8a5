// Loading picture files as textures of the engine's driver.
#include "lib3d/scene/TextureFiles.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "quvavr/IrrPtr.h"

#include <IImage.h>
#include <ITexture.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace lib3d {

namespace {

// The picture file on disk; none for anything but a regular file: the engine's and Qt's readers
// would wait on a FIFO for good.
std::optional<std::filesystem::path> PictureFile(std::string_view path)
{
    auto found = platform::fs::Resolve(path);
    std::error_code ec;
    if (!found || !std::filesystem::is_regular_file(*found, ec))
        return std::nullopt;
    return found;
}

// The file's path for Qt's reader; none for a path that names no picture file, which a reader
// would try to open under an empty name (and warn of it).
std::optional<QString> DiskPathOf(std::string_view path)
{
    const auto found = PictureFile(path);
    return found ? std::optional(QString::fromStdString(found->string())) : std::nullopt;
}

// The driver's texture of the picture at `path`, or null. The engine compares texture names
// without case, so the one it finds may be another file's whose path differs only in case (a
// design's side folder beside a twin folder): such a one is taken only when both paths lead to
// the same file, and another of that name is looked for among all the driver holds.
irr::video::ITexture* FindHeldTexture(irr::video::IVideoDriver& driver, const std::string& path)
{
    irr::video::ITexture* found = driver.findTexture(path.c_str());
    if (!found || path == found->getName().getPath().c_str())
        return found;
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return nullptr;
    const irr::io::path& key = found->getName().getInternalName();
    for (irr::u32 i = 0; i < driver.getTextureCount(); ++i) {
        irr::video::ITexture* texture = driver.getTextureByIndex(i);
        const irr::io::SNamedPath& name = texture->getName();
        if (name.getInternalName() == key && platform::fs::Resolve(name.getPath().c_str()) == file)
            return texture;
    }
    return nullptr;
}

// A texture made from the file on disk, named by its path as given.
irr::video::ITexture* AddedTexture(irr::video::IVideoDriver& driver, const std::string& path)
{
    const auto found = PictureFile(path);
    if (!found)
        return nullptr;
    const quvavr::IrrPtr<irr::video::IImage> image(driver.createImageFromFile(found->string().c_str()));
    if (!image)
        return nullptr;
    return driver.addTexture(path.c_str(), image.get());
}

bool IsAcceptedPixelFormat(QImage::Format format)
{
    return format == QImage::Format_RGB888 || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

}  // namespace

irr::video::ITexture* LoadTextureFile(irr::video::IVideoDriver& driver, std::string_view path)
{
    // The path as given: lowered, it could name a twin folder that differs only in case.
    const std::string name(path);
    const bool targa = platform::fs::HasExtension(name, ".tga");
    // The driver's picture of this path passed the checks below when it was added (a scene's
    // pictures go with the scene): a big flat names the same floor picture for every room, and
    // a look at the file costs more than the room.
    if (irr::video::ITexture* known = FindHeldTexture(driver, name)) {
        if (!targa)
            driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
        return known;
    }
    if (!targa) {
        const std::optional<QString> file = DiskPathOf(path);
        if (!file)
            return nullptr;
        QImageReader reader(*file);
        if (!reader.canRead())
            return nullptr;
        QImage::Format format = reader.imageFormat();
        if (format == QImage::Format_Invalid)
            format = reader.read().format();
        if (!IsAcceptedPixelFormat(format))
            return nullptr;
        driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    }
    return AddedTexture(driver, name);
}

bool IsReadableImageFile(std::string_view path)
{
    if (platform::fs::HasExtension(path, ".tga"))
        return true;
    const std::optional<QString> file = DiskPathOf(path);
    return file && QImageReader(*file).canRead();
}

}  // namespace lib3d
