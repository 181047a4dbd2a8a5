// quva3dview <scene file> [scene type]: shows a scene in the 3D library's stand-alone viewer,
// run from the program folder. Scene type 0 (default): a scene description of the plan; 1: saved
// scene records. The file is UTF-8, or GBK as the system's files are. Exits 0 when the viewer
// was closed, 1 when it could not show the scene, 2 on a wrong call.
#include "lib3d/library/LibraryExports.h"
#include "platform/fs/Files.h"
#include "platform/process/MemoryReuse.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ChineseLanguage.h"

#include <QApplication>
#include <QStringDecoder>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

std::string AsUtf8(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return bytes;
    const platform::text::Converted converted = platform::text::GbkToUtf8(bytes);
    return converted.ok() ? converted.text : bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::process::KeepFreedMemoryForReuse();
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::ui::UseChineseLanguage(application);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quva3dview <scene file> [scene type]\n");
        return 2;
    }
    const auto bytes = platform::fs::ReadFile(argv[1]);
    if (!bytes) {
        std::fprintf(stderr, "quva3dview: cannot read %s\n", argv[1]);
        return 1;
    }
    const int sceneType = argc == 3 ? platform::text::ParseInt(argv[2]) : 0;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string scene = AsUtf8(*bytes);
    return MainQUVA3D(0, folder.c_str(), scene.c_str(), sceneType, 0) == 0 ? 0 : 1;
}
