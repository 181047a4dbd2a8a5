// A host that names its program folder relative to its working folder ("../prog"), as the
// library's 3D window takes it: the wardrobe is placed whole without a word, the paths the
// library reports (the plan data's and the saved scene's composition files) are in the
// platform's form and open as given, and the design saved and reopened by a new library
// instance, started from another working folder, has every part of the wardrobe again.
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/MainCommandRouting.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/CabinetRoom.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

namespace fs = std::filesystem;

class WardrobeHostFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        hostFolder = fs::current_path();
        ASSERT_TRUE(root.isValid());
        top = root.path().toStdString();
        for (const char* folder : {"prog", "bin", "qvd"})
            fs::create_directories(top / folder);
        ASSERT_TRUE(tests::support::CopyBundledCabinets(top / "prog"));
        panel.resize(800, 600);
        panel.show();
    }

    void TearDown() override
    {
        ReleaseSceneController();
        fs::current_path(hostFolder);
    }

    // A new library instance, as a host started in `workingFolder` makes it.
    void StartHost(const fs::path& workingFolder, const std::string& programFolder)
    {
        ReleaseSceneController();
        fs::current_path(workingFolder);
        ASSERT_NE(CreateSceneView(platform::win::HandleOf(&panel), programFolder, 0), 0u);
    }

    static CSceneController& Controller() { return *GetSceneController(); }

    static std::size_t WardrobeParts()
    {
        const auto& compositions = Controller().session.cabinet.Lists().compositions;
        if (compositions.size() != 1)
            return 0;
        std::vector<CCabinetPart*> parts;
        compositions.front()->CollectParts(parts, "");
        return parts.size();
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.text);
        return texts;
    }

    QTemporaryDir root;
    fs::path top;
    fs::path hostFolder;
    QWidget panel;
    platform::ui::ScriptedUi ui;
};

// A reported path the host can open as given: no "\" on this platform, and the file is there.
void ExpectHostPath(const std::string& path)
{
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

TEST_F(WardrobeHostFolderTest, AWardrobeOfARelativeProgramFolderIsSavedAndReopenedWhole)
{
    StartHost(top / "bin", "../prog");
    const std::string plan = tests::support::FourWallRoomPlan() + tests::support::WardrobeRecord("衣柜1", 1000, 0);
    ASSERT_TRUE(ShowHostScene(Controller(), plan, 0, 0));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const std::size_t parts = WardrobeParts();
    EXPECT_GT(parts, 20u);

    std::string reported;
    for (const std::string& record : SplitByDelimiter(ReportAllQv2Data(Controller().session, ModuleFolder), "!"))
        if (record.starts_with("NodeType=ComposeGroup"))
            reported = GetRecordValue("XmlFile", record);
    ExpectHostPath(reported);

    const std::string design = (top / "qvd" / "卧室.qv3d").string();
    std::string buffer = design;
    buffer.resize(HostTextBufferSize);
    ASSERT_EQ(RunMainCommand(Controller(), 4216, buffer.data()), 1);
    const std::string saved = TextFromGbk(platform::fs::ReadFile(design).value_or(std::string()));
    const std::size_t at = saved.find("name=ComposeGroup");
    ASSERT_NE(at, std::string::npos);
    ExpectHostPath(GetRecordValue("XmlFile", saved.substr(at, saved.find('!', at) - at)));

    StartHost(top, "prog");
    ASSERT_TRUE(ShowHostScene(Controller(), "qv3dfilepath=" + design + "!" + saved, 1, 0));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(WardrobeParts(), parts);
}

}  // namespace
}  // namespace lib3d::test
