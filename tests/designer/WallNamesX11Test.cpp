// A design whose only Chinese is its walls' names ("墙1": GBK C7 BD 31, which is also valid UTF-8)
// keeps them through 保存, the automatic backup, opening the design again, and opening its scene
// file and saving that locally: the scene files the library writes are read back as GBK. So do
// walls named with hanzi whose GBK bytes leave the whole scene file valid UTF-8 (楠板床, 皓安).
#include "tests/designer/DesignerX11Fixture.h"

#include "designer/DesignDocument.h"

#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

namespace designer::wall_names {
namespace {

// Four free walls round a 4 m by 3 m space, which the plan names as given (墙1 to 墙4 unless
// told); no floor.
std::string WallsOnlyPlan(const std::array<std::string, 4>& names = {"墙1", "墙2", "墙3", "墙4"})
{
    const std::string wall = "&zheight=2800&zpos=0&twoside=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "wireState=0!"
           "name=自由墙#1&qv2dname=" + names[0] + "&pl1x=-10&pl1y=-10&pr1x=210&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
           "&length=10&xpos=100&ypos=-5&rot=0" + wall + "!"
           "name=自由墙#2&qv2dname=" + names[1] + "&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0"
           "&length=10&xpos=-5&ypos=75&rot=-90" + wall + "!"
           "name=自由墙#3&qv2dname=" + names[2] + "&pl1x=210&pl1y=160&pr1x=-10&pr1y=160&pl2x=200&pl2y=150&pr2x=0"
           "&pr2y=150&length=10&xpos=100&ypos=155&rot=180" + wall + "!"
           "name=自由墙#4&qv2dname=" + names[3] + "&pl1x=210&pl1y=-10&pr1x=210&pr1y=160&pl2x=200&pl2y=0&pr2x=200"
           "&pr2y=150&length=10&xpos=205&ypos=75&rot=90" + wall + "!";
}

// The names and plan names of a scene text's walls (its records of node type 3).
std::set<std::string> WallNames(const std::string& scene)
{
    std::set<std::string> names;
    for (const std::string& record : SplitText(scene, "!"))
        if (GetKeyValue("nodetype", record) == "3")
            names.insert({GetKeyValue("file", record), GetKeyValue("qv2dname", record)});
    return names;
}

// The first line of a file the program or its library wrote, read as the GBK it is.
std::string FirstGbkLine(const std::string& path)
{
    const platform::text::Converted text = platform::text::GbkToUtf8(test::DesignerX11Fixture::ReadText(path));
    EXPECT_TRUE(text.ok()) << path;
    return text.text.substr(0, text.text.find("\r\n"));
}

class WallNamesX11 : public test::DesignerX11Fixture {
protected:
    // The scene the library holds now, as it saves it.
    [[nodiscard]] std::string ShownScene(const std::string& name) const
    {
        const std::string file = TempPath(name);
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, file);
        return FirstGbkLine(file);
    }
};

TEST_F(WallNamesX11, WallNamesSurviveSavingBackupAndReopening)
{
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rolvenk-wallnames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    const std::string design = (saves / "walls.cfd").string();

    ShowPlanIn3d(WallsOnlyPlan());
    // Each face is named "墙" and its place in the list; the plan's names are 墙1 to 墙4.
    const std::set<std::string> walls = WallNames(ShownScene("wallnames-built.qv3d"));
    for (const char* plan : {"墙1", "墙2", "墙3", "墙4"})
        ASSERT_TRUE(walls.contains(plan)) << plan;
    for (const std::string& name : walls)
        ASSERT_TRUE(name.starts_with("墙")) << name;
    ui.AnswerFileDialog(design);
    ASSERT_TRUE(form->SaveDesign());
    EXPECT_EQ(WallNames(SplitDesignLine(FirstGbkLine(design)).scene), walls) << "保存";
    form->WriteAutoBackup();
    EXPECT_EQ(WallNames(SplitDesignLine(FirstGbkLine(BackupDesign())).scene), walls) << "the backup";

    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpEvents(500);
    EXPECT_EQ(WallNames(ShownScene("wallnames-reopened.qv3d")), walls) << "the design opened again";

    // 保存 in 3D wrote the scene beside the design, which opens alone and is saved locally.
    const std::string scene = (saves / "walls.qv3d").string();
    ASSERT_EQ(form->OpenDesignFile(scene), 2);
    tests::support::PumpEvents(500);
    const std::string resaved = (saves / "resaved.qv3d").string();
    SaveSceneLocally(resaved);
    EXPECT_EQ(WallNames(FirstGbkLine(resaved)), walls) << "本地保存 of the opened scene";
    std::filesystem::remove_all(saves);
}

// Walls named with GBK hanzi whose bytes, among the faces' "墙" (C7 BD, "ǽ" as UTF-8), make the
// whole scene text valid UTF-8 too ("楠板床" is E9AA B0E5 B4B2, "皓安" F0A9 B0B2): the scene that
// 本地保存 writes opens again with every name as written.
TEST_F(WallNamesX11, WallNamesThatAreAlsoUtf8SurviveSavingAndOpeningTheScene)
{
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rolvenk-lookalikes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    const std::string scene = (saves / "walls.qv3d").string();
    ShowPlanIn3d(WallsOnlyPlan({"楠板床", "墙2", "皓安", "墙4"}));
    const std::set<std::string> walls = WallNames(ShownScene("wallnames-lookalike-built.qv3d"));
    for (const char* plan : {"楠板床", "皓安"})
        ASSERT_TRUE(walls.contains(plan)) << plan;
    SaveSceneLocally(scene);
    ASSERT_TRUE(platform::text::ToUtf8(ReadText(scene), "UTF-8").ok()) << "the scene no longer passes for UTF-8";

    ASSERT_EQ(form->OpenDesignFile(scene), 2);
    tests::support::PumpEvents(500);
    EXPECT_EQ(WallNames(ShownScene("wallnames-lookalike-reopened.qv3d")), walls);
    std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace designer::wall_names
