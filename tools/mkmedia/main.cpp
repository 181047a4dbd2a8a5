// mkmedia <media folder> [<models folder> [<cabinet models folder>]]: writes the media models and
// pictures that the scene builders load into the media folder (the download placeholder's
// "download.jpg", the printed page's logo "ui/logo.bmp" and the environments' skies among them), with a models folder
// also the sample flat's product models there and its surface pictures into the media folder,
// and with a cabinet models folder the cabinet library's models there, the sample style's carved
// lintels in its "示例坊", and the templates' palette pictures in the library above it (folders
// made when missing). The build runs it into the program folder's "media", "product/models" and "定制产品/模型".
#include "CabinetModels.h"
#include "CurtainModels.h"
#include "DoorPictures.h"
#include "DownloadPicture.h"
#include "LintelModels.h"
#include "LogoPicture.h"
#include "MediaModels.h"
#include "PalettePictures.h"
#include "SampleFlatMedia.h"
#include "SkyPictures.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: mkmedia <media folder> [<models folder> [<cabinet models folder>]]\n");
        return 2;
    }
    // The application object lets the image writer find its JPEG plug-in.
    QCoreApplication application(argc, argv);
    const std::filesystem::path media = argv[1];
    std::error_code error;
    std::filesystem::create_directories(media, error);
    std::filesystem::create_directories(media / "ui", error);
    if (error || !mkmedia::WriteMediaFiles(media) || !mkmedia::WriteDownloadPicture(media / "download.jpg")
        || !mkmedia::WriteLogoPicture(media / "ui" / "logo.bmp") || !mkmedia::WriteSkyPictures(media)) {
        std::fprintf(stderr, "mkmedia: cannot write the media files into %s\n", media.string().c_str());
        return 1;
    }
    if (argc >= 3) {
        const std::filesystem::path models = argv[2];
        std::filesystem::create_directories(models, error);
        if (error || !mkmedia::WriteSampleFiles(models, media)) {
            std::fprintf(stderr, "mkmedia: cannot write the sample models into %s\n", models.string().c_str());
            return 1;
        }
    }
    if (argc == 4) {
        const std::filesystem::path cabinet = argv[3];
        const std::filesystem::path style = cabinet / std::filesystem::u8path("示例坊");
        std::filesystem::create_directories(style, error);
        if (error || !mkmedia::WriteCabinetModels(cabinet) || !mkmedia::WriteCurtainModels(cabinet)
            || !mkmedia::WriteLintelModels(style)
            || !mkmedia::WriteDoorPictures(cabinet.parent_path())
            || !mkmedia::WritePalettePictures(cabinet.parent_path())) {
            std::fprintf(stderr, "mkmedia: cannot write the cabinet models into %s\n", cabinet.string().c_str());
            return 1;
        }
    }
    return 0;
}
