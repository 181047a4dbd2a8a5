// quva3dview <scene file> [scene type]: shows a scene in the 3D library's stand-alone viewer,
// run from the program folder. Scene type 0 (default): a scene description of the plan; 1: saved
// scene records, whose side folder beside the file holds their models; 2: "modelfile=" and the
// path of one model. The file is GBK as the system's files are, or UTF-8. Exits 0 when the
// viewer was closed, 1 when it could not show the scene (a file that is no text among them,
// told on the error stream), 2 on a wrong call.
#include "lib3d/library/LibraryExports.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/process/MemoryReuse.h"
#include "platform/text/EncodingGuess.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ChineseLanguage.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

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
    // A scene file may come from anywhere: the design program writes GBK, a hand-made one may be UTF-8.
    const platform::text::Converted scene = platform::text::GbkOrUtf8ToUtf8(*bytes);
    if (scene.otherEncodingAt) {
        std::fprintf(stderr, "quva3dview: %s mixes GBK and UTF-8 text (the other from byte %zu) and cannot be read cleanly\n",
                     argv[1], *scene.otherEncodingAt);
        return 1;
    }
    if (!scene.ok()) {
        std::fprintf(stderr, "quva3dview: %s is neither GBK nor UTF-8 text (%s at byte %zu)\n", argv[1],
                     scene.error.c_str(), scene.errorOffset);
        return 1;
    }
    const int sceneType = argc == 3 ? platform::text::ParseInt(argv[2]) : 0;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    // The library is told the file as the design program tells it: saved scene records name the
    // models of their side folder by file name alone, found beside that file, and the window's
    // title names it.
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(argv[1]);
    const bool named = (sceneType == 0 || sceneType == 1) && file;
    const std::string text = named ? "qv3dfilepath=" + file->string() + "!" + scene.text : scene.text;
    return MainQUVA3D(0, folder.c_str(), text.c_str(), sceneType, 0) == 0 ? 0 : 1;
}
