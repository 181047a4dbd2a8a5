// The stand-alone viewer program reads its scene file as GBK, as the design program writes it,
// or as UTF-8, and refuses, saying why, a file that is neither or mixes the two; a saved scene's models are found
// in its side folder.
#include "platform/text/Encoding.h"
#include "platform/ui/UiBackend.h"
#include "tests/support/TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace lib3d {
namespace {

// quva3dview on a scene file, on Qt's offscreen platform with its message boxes written to its
// error stream. The viewer stays open until a user closes it: it is ended once it has told
// `awaited` (unless that is empty) or has ended by itself, or after a minute.
struct ViewerRun {
    bool ended = false;  // by itself
    int exitCode = -1;
    std::string errors;
};
ViewerRun RunViewer(const std::filesystem::path& sceneFile, const char* sceneType, const std::string& awaited)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(platform::ui::RecordUiVariable, "1");
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(QUVA3DVIEW_PATH, {QString::fromStdString(sceneFile.string()), sceneType});
    ViewerRun run;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && (awaited.empty() || run.errors.find(awaited) == std::string::npos) && !run.ended) {
        run.ended = viewer.waitForFinished(100);
        run.errors += viewer.readAllStandardError().toStdString();
    }
    if (!run.ended) {
        viewer.kill();
        viewer.waitForFinished();
    }
    run.exitCode = viewer.exitCode();
    return run;
}

// A model of the plan whose file is there but holds no model: the library tells so, naming the
// file, which it finds only when its path was read right.
TEST(ViewerProgram, AGbkSceneFileNamesItsChineseModelPath)
{
    tests::support::TempFolder folder;
    const std::string model = (folder.Path() / "墙.c3d").string();  // GBK C7 BD is valid UTF-8 too
    std::ofstream(model, std::ios::binary) << "no mesh";
    const std::filesystem::path scene = folder.Path() / "plan.txt";
    std::ofstream(scene, std::ios::binary)
        << platform::text::Utf8ToGbk("name=物体#1&file=" + model + "&xpos=0&ypos=0&width=100&length=100&zheight=100!").text;
    const std::string told = "墙.c3d模型文件读取错误";
    const ViewerRun run = RunViewer(scene, "0", told);
    EXPECT_NE(run.errors.find(told), std::string::npos) << run.errors;
}

// A saved scene names the models of its side folder by file name alone: the viewer finds them
// there, beside the file, as the design program's open does. The model there holds no mesh, so
// the library tells its name once it has found it; a model named by its full path after it
// marks the end of the load.
TEST(ViewerProgram, ASavedSceneFindsTheModelsOfItsSideFolder)
{
    tests::support::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "design");
    std::ofstream(folder.Path() / "design" / "sidechair.c3d", std::ios::binary) << "no mesh";
    const std::string marker = (folder.Path() / "marker.c3d").string();
    std::ofstream(marker, std::ios::binary) << "no mesh";
    const std::filesystem::path scene = folder.Path() / "design.qv3d";
    std::ofstream(scene, std::ios::binary)
        << "name=meshobj&file=sidechair.c3d&width=5.00&length=5.00&zheight=500.00&NodeID=1!"
           "name=meshobj&file=" + marker + "&width=5.00&length=5.00&zheight=500.00&NodeID=2!";
    const ViewerRun run = RunViewer(scene, "1", "marker.c3d模型文件读取错误");
    ASSERT_NE(run.errors.find("marker.c3d模型文件读取错误"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("sidechair.c3d模型文件读取错误"), std::string::npos) << run.errors;
}

// A file that is no text, and a GBK file with a line in UTF-8, which would read garbled.
TEST(ViewerProgram, AFileThatIsNoCleanTextIsRefused)
{
    const struct {
        std::string bytes;
        const char* told;
    } cases[] = {
        {"name=\xFF\xFE", "neither GBK nor UTF-8"},
        {platform::text::Utf8ToGbk("name=地面#1&rname=卧室!\r\n").text + "name=地面#2&rname=客厅!\r\n",
         "mixes GBK and UTF-8 text (the other from byte 30)"},
    };
    tests::support::TempFolder folder;
    const std::filesystem::path scene = folder.Path() / "plan.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        std::ofstream(scene, std::ios::binary | std::ios::trunc) << c.bytes;
        const ViewerRun run = RunViewer(scene, "0", "");
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace lib3d
