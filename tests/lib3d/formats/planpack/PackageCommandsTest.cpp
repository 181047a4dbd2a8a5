// Scene commands 5013, 5119 and 5089 on a null-driver scene with the library's builders: the
// package dialogs and flags, the batch over a folder with its count, the host's package count,
// and the plan file.
#include "lib3d/formats/ModelPackage.h"
#include "lib3d/scenetext/PlanFile.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"

#include <algorithm>
#include <filesystem>

namespace lib3d::test {
namespace {

namespace fs = platform::fs;
namespace ui = platform::ui;
using Names = std::vector<std::string>;

class PackageCommandsTest : public ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        controller.session.settings.packagePassword = "pw";
    }

    std::string At(std::string_view name) const { return (program.Path() / std::string(name)).string(); }

    std::string BoxModel() const
    {
        const std::vector<mkmedia::MediaFile> files = mkmedia::MediaFiles();
        const auto box = std::find_if(files.begin(), files.end(),
                                      [](const mkmedia::MediaFile& file) { return file.name == "wall.3ds"; });
        return box == files.end() ? std::string() : box->bytes;
    }

    // A listed, selected model whose name is its file.
    quvavr::MeshNode* SelectModel(std::string_view file)
    {
        EXPECT_TRUE(fs::WriteFile(At(file), BoxModel()));
        quvavr::MeshNode* node = AddBox();
        node->setName(At(file).c_str());
        controller.session.document.nodeList.push_back(node);
        controller.session.selection.node = node;
        return node;
    }

    Names Unpack(std::string_view archive)
    {
        const std::filesystem::path target = program.Path() / "unpacked";
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        return ExtractModelPackage(At(archive), target.string(), "pw").files;
    }

    tests::support::TempProgramFolder program;
    ui::ScriptedUi dialogs;
};

TEST_F(PackageCommandsTest, ListedModelIsPackedIntoTheChosenPath)
{
    struct Case {
        int id;
        const char* text;
        Names packed;
        const char* hostText;
    };
    const Case cases[] = {
        {5013, "0", {"chair.qvm", "chair.c3d"}, ""},
        {5013, "", {"chair.3ds"}, ""},
        {5119, "", {"chair.qvm", "chair.c3d"}, "command=SendQvpCount&SumCount=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
        for (const char* stale : {"chair.qvp", "chair.c3d", "chair.qvm"})
            static_cast<void>(fs::DeleteFile(At(stale)));
        controller.session.hostChannel.hostCommandText.clear();
        dialogs.ClearRecords();
        SelectModel("chair.3ds");
        dialogs.AnswerFileDialog(At("chair.qvp"));

        EXPECT_TRUE(controller.SceneCommand(c.id, c.text));
        ASSERT_EQ(dialogs.Records().size(), 1u);
        const ui::FileDialogRequest& request = dialogs.Records()[0].file;
        EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
        EXPECT_EQ(request.defaultExt, "qvp");
        EXPECT_EQ(request.fileName, "chair");
        EXPECT_EQ(request.filter, "网上模型数据(*.qvp)|*.qvp|所有文件(*.*)|*.*|");
        EXPECT_EQ(Unpack("chair.qvp"), c.packed);
        EXPECT_EQ(controller.session.hostChannel.hostCommandText, c.hostText);
    }
}

TEST_F(PackageCommandsTest, CancelledDialogPacksNothingAndTellsTheHostNothing)
{
    SelectModel("chair.3ds");
    EXPECT_TRUE(controller.SceneCommand(5119, ""));
    EXPECT_FALSE(fs::Exists(At("chair.qvp")));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");
}

TEST_F(PackageCommandsTest, PackageThatCannotBeWrittenCountsNothing)
{
    SelectModel("chair.3ds");
    dialogs.AnswerFileDialog(At("missing/chair.qvp"));
    EXPECT_TRUE(controller.SceneCommand(5119, ""));
    EXPECT_FALSE(fs::Exists(At("missing/chair.qvp")));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=SendQvpCount&SumCount=0");
}

TEST_F(PackageCommandsTest, WithoutAListedModelEveryModelOfThePickedKindIsPacked)
{
    std::filesystem::create_directory(program.Path() / "lib");
    for (const char* name : {"lib/a.3ds", "lib/b.3ds"})
        ASSERT_TRUE(fs::WriteFile(At(name), BoxModel()));
    ASSERT_TRUE(fs::WriteFile(At("lib/broken.3ds"), "not a model"));
    ASSERT_TRUE(fs::WriteFile(At("lib/other.x"), "another kind"));
    quvavr::MeshNode* wall = AddWall(0.0f);  // a structure selection does not count as a model
    controller.session.selection.node = wall;
    dialogs.AnswerFileDialog(At("lib/a.3ds"));

    EXPECT_TRUE(controller.SceneCommand(5013, "1"));
    ASSERT_GE(dialogs.Records().size(), 2u);
    EXPECT_EQ(dialogs.Records()[0].file.kind, ui::FileDialogKind::Open);
    EXPECT_EQ(dialogs.Records()[0].file.filter, "(*.c3d)|*.c3d|(*.3ds)|*.3ds|(*.x)|*.x|");
    EXPECT_EQ(dialogs.Records().back().message.text, "转换了:2文件.");
    EXPECT_EQ(Unpack("lib/a.qvp"), (Names{"a.3ds"}));
    EXPECT_EQ(Unpack("lib/b.qvp"), (Names{"b.3ds"}));
    EXPECT_FALSE(fs::Exists(At("lib/broken.qvp")));
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{wall}));  // loaded models went again
}

TEST_F(PackageCommandsTest, PlanFileCommandWritesTheGivenPathOnly)
{
    SelectModel("chair.3ds");
    EXPECT_TRUE(controller.SceneCommand(5089, ""));
    EXPECT_TRUE(controller.SceneCommand(5089, At("plan.dat")));
    EXPECT_EQ(fs::ReadFile(At("plan.dat")), BuildPlanFile(controller.session.document, controller.Engine()));
    EXPECT_TRUE(dialogs.Records().empty());
}

}  // namespace
}  // namespace lib3d::test
