#include "protocol/HostProtocol.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"
#include "platform/raytracer/RenderControl.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/formats/povray/PovFixture.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace lib3d::test {
namespace {

class RenderCommandTest : public PovFixture {
protected:
    void SetUp() override
    {
        PovFixture::SetUp();
        render = program.Path() / "render";
        std::filesystem::create_directories(render);
        Scene().addCameraSceneNode(nullptr, {0, 1, -5}, {0, 1, 0});
        controller.session.document.nodeList.push_back(AddQuad("/lib/chair.3ds"));
    }

    // A stand-in render program that notes its working folder and arguments.
    void FakeRenderProgram() const
    {
        // The script writes under a temporary name and renames it, so a started.txt that exists is
        // complete and the polling reader cannot catch half a line.
        std::ofstream(render / "render") << "#!/bin/sh\necho \"$PWD\" \"$@\" > started.tmp && mv started.tmp started.txt\n";
        std::filesystem::permissions(render / "render", std::filesystem::perms::owner_all);
    }

    std::string WaitForStart() const
    {
        // Gives up after 1200 x 50 ms = 60 s; the read below then yields an empty string, so the
        // caller's comparison fails instead of hanging.
        for (int i = 0; i < 1200 && !std::filesystem::exists(render / "started.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return platform::fs::ReadFile((render / "started.txt").string()).value_or("");
    }

    std::filesystem::path render;
    platform::ui::ScriptedUi ui;
};

TEST_F(RenderCommandTest, ExportsAndStartsTheRenderProgramInTheRenderFolder)
{
    FakeRenderProgram();
    const auto before = std::filesystem::current_path();
    EXPECT_TRUE(controller.SceneCommand(4215, "SoftShadow=0&Radiosity=1&RadioData=1&RenderAll=1&options=+W64 +H48 +O'/a b/c.png'"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    // The single quotes are expected in the output because they reach the program as part of its
    // arguments, with no shell stripping them.
    EXPECT_EQ(WaitForStart(), render.string() + " +W64 +H48 +O'/a b/c.png' +I'" + (render / "render.qvr").string() + "'\n");
    const std::string scene = platform::fs::ReadFile((render / "render.qvr").string()).value_or("");
    EXPECT_NE(scene.find("radiosity{gray_threshold 1.0 count 32"), std::string::npos);
    EXPECT_NE(scene.find("save_file \"render.rad\"}\n}\n"), std::string::npos);
    EXPECT_NE(scene.find("\n///lib/chair.3ds\nunion{"), std::string::npos);
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, protocol::HostEventText(protocol::HostEvent::ShowMessage, "message", "载入渲染数据..."));
}

TEST_F(RenderCommandTest, NoRenderWithoutItsScene)
{
    FakeRenderProgram();
    std::filesystem::create_directories(render / "render.qvr");  // the scene cannot be written
    EXPECT_FALSE(controller.SceneCommand(4215, "RenderAll=1&options=+W64"));
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "无法写文件。");
    // A script started by mistake would need a moment to leave its mark, so absence is checked
    // only after a pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(render / "started.txt"));
}

TEST_F(RenderCommandTest, AnOpenRenderIsClosedOnlyWhenTheUserAgrees)
{
    // A long-running program in the render program's place, known by its PID file.
    std::filesystem::copy_file("/bin/sleep", render / "render");
    const auto open = platform::process::Start((render / "render").string(), {"30"}, render.string());
    ASSERT_TRUE(open);
    std::ofstream(platform::raytracer::PidFilePath(render)) << *open << "\n";
    for (int i = 0; i < 100 && !platform::raytracer::FindRunningRender(render); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(platform::raytracer::FindRunningRender(render), *open);

    // The answer is set beforehand because the question is asked inside the SceneCommand call.
    ui.AnswerMessageBox(platform::ui::Answer::No);
    EXPECT_FALSE(controller.SceneCommand(4215, "RenderAll=1"));
    EXPECT_EQ(ui.Records().back().message.text, "上一次渲染还没关闭，是否关闭后进行本次渲染?");
    EXPECT_TRUE(platform::process::IsRunning(*open));
    // Declining must stop the command before the export, not just before the start.
    EXPECT_FALSE(std::filesystem::exists(render / "render.qvr"));

    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    // The new render is the sleep copy again, which rejects these arguments and exits; only a
    // successful start matters here.
    EXPECT_TRUE(controller.SceneCommand(4215, "RenderAll=1"));
    EXPECT_FALSE(platform::process::IsRunning(*open));
    EXPECT_TRUE(std::filesystem::exists(render / "render.qvr"));

    // A PID file naming some other program is no open render.
    std::ofstream(platform::raytracer::PidFilePath(render)) << ::getpid() << "\n";
    // The test's own process is alive, so a live PID alone must not count.
    EXPECT_FALSE(platform::raytracer::FindRunningRender(render));
}

}  // namespace
}  // namespace lib3d::test
