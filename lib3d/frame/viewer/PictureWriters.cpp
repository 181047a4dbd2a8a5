// GIF and Targa pictures of the view.
#include "lib3d/frame/viewer/PictureWriters.h"

#include "quvavr/IrrPtr.h"

#include <IFileSystem.h>
#include <IImage.h>
#include <IImageWriter.h>
#include <IVideoDriver.h>
#include <IWriteFile.h>
#include <irrlicht.h>

#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lib3d {

namespace {

// Closes the encoder on the early returns, where the picture is given up and the close result no
// longer matters.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The write callback giflib calls for each run of encoded bytes. UserData is the string pointer
// given to EGifOpen, so that string must outlive the encoder. A return value other than `length`
// would count as a write error.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data),
                                                      static_cast<std::size_t>(length));
    return length;
}

// giflib wants a colour map of a power-of-two size.
int ColourMapSize(int colours)
{
    // Doubles from 2 until the colours fit: 1 gives 2, 16 gives 16, 200 gives 256.
    int size = 2;
    while (size < colours)
        size *= 2;
    return size;
}

}  // namespace

// Reduces the picture to palette indices, encodes it into a string, and opens the file only once
// the encoding has ended well, so a failure before that leaves an existing file untouched.
bool WriteGifPicture(const QImage& picture, const std::filesystem::path& file)
{
    if (picture.isNull())
        return false;
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::AvoidDither);
    const QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > 256)
        return false;
    const std::unique_ptr<ColorMapObject, ColourMapFree> map(
        GifMakeMapObject(ColourMapSize(static_cast<int>(table.size())), nullptr));
    if (!map)
        return false;
    // The map may be larger than Qt's table. With 200 colours it has 256 entries, and the last 56
    // are filled with black, which no pixel refers to.
    for (int i = 0; i < map->ColorCount; ++i) {
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(colour)), static_cast<GifByteType>(qGreen(colour)),
                          static_cast<GifByteType>(qBlue(colour))};
    }

    // Made in memory: giflib's own file opening would leave the picture readable by its owner only.
    std::string bytes;
    int error = 0;
    GifFileType* opened = EGifOpen(&bytes, AppendGifBytes, &error);
    if (!opened)
        return false;
    std::unique_ptr<GifFileType, GifCloser> gif(opened);
    const int width = indexed.width();
    const int height = indexed.height();
    // The colours go in as the global map of the screen; the image descriptor passes no map of its
    // own and so uses that one. Both descriptors must precede the first line of pixels.
    if (EGifPutScreenDesc(gif.get(), width, height, map->BitsPerPixel, 0, map.get()) == GIF_ERROR
        || EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return false;
    // EGifPutLine wants a pointer it may write through, so each const Qt row is copied here first.
    // Only `width` bytes are taken, as Qt pads its rows to four bytes.
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const uchar* row = indexed.constScanLine(y);
        std::copy(row, row + width, line.begin());
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
            return false;
    }
    // The trailer is written on close: only a clean close makes a whole picture.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is read, so that an error in flushing the last buffered bytes is
    // still reported.
    out.close();
    return !out.fail();
}

// Goes through a throwaway Irrlicht device: finds its Targa writer, packs the pixels into an
// Irrlicht image and writes that to a file of the device's file system.
bool WriteTgaPicture(const QImage& picture, const std::filesystem::path& file)
{
    if (picture.isNull())
        return false;
    // Irrlicht's writers are reached through a driver; the null driver needs no window.
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    const quvavr::IrrPtr<irr::IrrlichtDevice> device(irr::createDeviceEx(params));
    if (!device)
        return false;
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    irr::video::IImageWriter* writer = nullptr;
    for (irr::u32 i = 0; i < driver->getImageWriterCount() && !writer; ++i) {
        irr::video::IImageWriter* candidate = driver->getImageWriter(i);
        // Only the extension of this made-up name is tested; no such file is opened. The loop ends
        // at the first writer that accepts it.
        if (candidate && candidate->isAWriteableFileExtension("picture.tga"))
            writer = candidate;
    }
    if (!writer)
        return false;

    // ARGB32 rows are A8R8G8B8 pixels in memory order on this little-endian machine.
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const irr::core::dimension2du size(static_cast<irr::u32>(argb.width()), static_cast<irr::u32>(argb.height()));
    // Rows are packed without gaps, as the image expects them: at a width of 3, row 2 starts at
    // element 6.
    std::vector<irr::u32> pixels(static_cast<std::size_t>(size.Width) * size.Height);
    for (irr::u32 y = 0; y < size.Height; ++y) {
        const auto* row = reinterpret_cast<const irr::u32*>(argb.constScanLine(static_cast<int>(y)));
        std::copy(row, row + size.Width, pixels.begin() + static_cast<std::ptrdiff_t>(y * size.Width));
    }
    // The first false makes the image copy the pixels instead of adopting the vector's memory,
    // which the vector goes on owning and frees itself.
    const quvavr::IrrPtr<irr::video::IImage> image(
        driver->createImageFromData(irr::video::ECF_A8R8G8B8, size, pixels.data(), false, false));
    const quvavr::IrrPtr<irr::io::IWriteFile> out(
        device->getFileSystem()->createAndWriteFile(irr::io::path(file.string().c_str())));
    if (!image || !out)
        return false;
    return writer->writeImage(out.get(), image.get());
}

}  // namespace lib3d
