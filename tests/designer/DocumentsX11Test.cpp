// A design saved and opened again with the built 3D library on the assembled program folder: the
// bundled flat in 3D is saved as a scene file, opened (the pointer waits while the status line
// tells the build's progress), and saved again with the same objects. The 3D view of the opened
// scene is saved in the build tree.
#include "designer/DesignDocument.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace designer {
namespace {

// The scene's object records by name, sorted.
std::vector<std::string> ObjectNames(const std::string& sceneFile)
{
    std::vector<std::string> names;
    for (const std::string& record : SplitText(FirstOwnFileLine(sceneFile), "!"))
        if (const std::string name = GetKeyValue("name", record); !name.empty())
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// The texts the status line was drawn with, and whether the pointer was the wait cursor then.
struct StatusWatch : QObject {
    std::vector<std::pair<std::string, bool>> drawn;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* label = qobject_cast<QLabel*>(watched); label && event->type() == QEvent::Paint) {
            const QCursor* pointer = QGuiApplication::overrideCursor();
            drawn.emplace_back(label->text().toStdString(), pointer && pointer->shape() == Qt::WaitCursor);
        }
        return false;
    }
};

TEST(DocumentsX11, ASavedSceneOpensWithTheSameObjects)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rolvenk-saves-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);

    TFormMain form;
    form.CreateForms();
    form.resize(1200, 820);
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    form.SetMovieVariable(protocol::movie::ImportQvd, *flat);
    tests::support::PumpEvents(300);
    form.SetMovieVariable(protocol::movie::All3d, "1");
    tests::support::PumpUntil([&form] { return form.GetViewMode() == 3; });
    ASSERT_EQ(form.GetViewMode(), 3);
    tests::support::PumpEvents(500);

    const std::string first = (saves / "first.qv3d").string();
    ui.AnswerFileDialog(first);
    ASSERT_TRUE(form.SaveLocalData(3));
    const std::vector<std::string> saved = ObjectNames(first);
    EXPECT_GT(saved.size(), 5u);

    StatusWatch status;
    form.HintText->installEventFilter(&status);
    EXPECT_EQ(form.OpenDesignFile(first), 2);
    form.HintText->removeEventFilter(&status);
    EXPECT_EQ(form.Design.CurrentSceneType, 1);
    int progress = 0;
    for (const auto& [text, waiting] : status.drawn) {
        if (text.starts_with("已经加载") || text.starts_with("正在生成")) {
            progress += text.starts_with("已经加载");
            EXPECT_TRUE(waiting) << text << " shown without the wait cursor";
        }
    }
    EXPECT_GT(progress, 0) << "the build's progress was not shown";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer still waits";
    tests::support::PumpEvents(500);
    form.Send3dCommand(4213, "");
    QGuiApplication::sync();
    const QImage view = form.screen()->grabWindow(form.winId()).toImage();
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    EXPECT_TRUE(view.save(QStringLiteral(ARTIFACT_DIR "/reopened-scene.png")));

    const std::string second = (saves / "second.qv3d").string();
    ui.AnswerFileDialog(second);
    ASSERT_TRUE(form.SaveLocalData(3));
    EXPECT_EQ(ObjectNames(second), saved);
    // Each local save confirms itself with its path; nothing else is said.
    for (const std::string& text : ui.MessageTexts())
        if (!text.starts_with("数据文件已保存："))
            ADD_FAILURE() << "unexpected message: " << text;
    form.hide();
    std::filesystem::remove_all(saves);
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
