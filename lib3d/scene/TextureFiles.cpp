// Loading picture files as textures of the engine's driver.
#include "lib3d/scene/TextureFiles.h"

#include "lib3d/records/PathText.h"
#include "platform/fs/PathResolve.h"
#include "quvavr/IrrPtr.h"

#include <IImage.h>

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

bool HasTgaAfterFirstCharacter(const std::string& lowerPath)
{
    const std::size_t at = lowerPath.find(".tga");
    return at != std::string::npos && at > 0;
}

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

QString DiskPathOf(std::string_view path)
{
    const auto found = PictureFile(path);
    return found ? QString::fromStdString(found->string()) : QString();
}

// The driver's texture of that name, else one made from the file on disk under that name.
irr::video::ITexture* DriverTexture(irr::video::IVideoDriver& driver, const std::string& name,
                                    std::string_view path)
{
    if (irr::video::ITexture* known = driver.findTexture(name.c_str()))
        return known;
    const auto found = PictureFile(path);
    if (!found)
        return nullptr;
    const quvavr::IrrPtr<irr::video::IImage> image(driver.createImageFromFile(found->string().c_str()));
    if (!image)
        return nullptr;
    return driver.addTexture(name.c_str(), image.get());
}

bool IsAcceptedPixelFormat(QImage::Format format)
{
    return format == QImage::Format_RGB888 || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

}  // namespace

irr::video::ITexture* LoadTextureFile(irr::video::IVideoDriver& driver, std::string_view path)
{
    const std::string lower = LowerAscii(path);
    if (HasTgaAfterFirstCharacter(lower))
        return DriverTexture(driver, lower, path);
    // The driver's picture of this name passed the checks below when it was added (a scene's
    // pictures go with the scene): a big flat names the same floor picture for every room, and
    // a look at the file costs more than the room.
    if (irr::video::ITexture* known = driver.findTexture(lower.c_str())) {
        driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
        return known;
    }

    QImageReader reader(DiskPathOf(path));
    if (!reader.canRead())
        return nullptr;
    QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        format = reader.read().format();
    if (!IsAcceptedPixelFormat(format))
        return nullptr;
    driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    return DriverTexture(driver, lower, path);
}

bool IsReadableImageFile(std::string_view path)
{
    if (HasTgaAfterFirstCharacter(LowerAscii(path)))
        return true;
    QImageReader reader(DiskPathOf(path));
    return reader.canRead();
}

}  // namespace lib3d
