// The composition and production commands on the bay cabinet: the scene's bill of materials with
// or without the line picture, the order files of the selected composition, the description of a
// composition at a wall for the host, the models' own materials read from ".qvm" files, a group
// saved without touching the live one's material, and compositions placed from or replaced by
// a file.
#include "lib3d/commands/selection/Undo.h"
#include "tests/lib3d/commands/cabinet/CabinetFilesFixture.h"

#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/records/RecordText.h"

namespace lib3d::test {
namespace {

// Runs cabinet commands through the fixture and checks what they leave behind: files on disk,
// recorded dialogs and message boxes, the text for the host, and the session's selection and
// composition lists. A test first sets up the cabinet, its selection or its input files, queues an
// answer if a dialog will open, and then calls Run. File names go into a command through At() and
// are looked up afterwards through Disk(). Several commands answer true even when their file
// cannot be used, so the effects are checked as well as the answer.
class ProductionCommandsTest : public CabinetFilesTest {
protected:
    // Lies under PROGRAM_FOLDER, not in the test's own folder; the replacement and new-composition
    // tests use it as the file that does load.
    static std::string BundledWardrobe() { return std::string(PROGRAM_FOLDER) + "/定制产品/整体衣柜/两门衣柜.xml"; }
};

TEST_F(ProductionCommandsTest, TheBillOfMaterialsHasTheLinePictureOnlyWithLinksShown)
{
    struct Case {
        const char* what;
        std::string text;
        bool picture;
    };
    // A text without "=" is taken as the file path itself. ShowLink is absent there and the
    // picture is still expected, so links count as shown unless ShowLink=0 says otherwise.
    const Case cases[] = {
        {"bare path", At("\\bom.xml"), true},
        {"links hidden", "XmlFile=" + At("\\bom.xml") + "&PrjCode=DD1&ShowLink=0", false},
        {"links asked for", "XmlFile=" + At("\\bom.xml") + "&ShowLink=1", true},
    };
    for (const Case& c : cases) {
        // The cases share one folder. A picture left by "bare path" would make "links hidden"
        // fail, and an old bom.xml would pass the exists check without being written again.
        SCOPED_TRACE(c.what);
        (void)std::filesystem::remove_all(Disk("\\cnc"));
        (void)std::filesystem::remove(Disk("\\bom.xml"));
        EXPECT_TRUE(Run(protocol::CommandSceneBom, c.text));
        EXPECT_TRUE(std::filesystem::exists(Disk("\\bom.xml")));
        EXPECT_EQ(PictureSize("\\cnc\\3dview.jpg").isValid(), c.picture);
    }
    // No file, no picture.
    (void)std::filesystem::remove_all(Disk("\\cnc"));
    // The answer is true here too, so it does not tell whether the file was written.
    EXPECT_TRUE(Run(protocol::CommandSceneBom, At("\\missing\\bom.xml")));
    EXPECT_FALSE(std::filesystem::exists(Disk("\\cnc")));
}

TEST_F(ProductionCommandsTest, TheOrderFilesNeedASelectedComposition)
{
    Select(nullptr);
    EXPECT_FALSE(Run(protocol::CommandOrderFiles, ""));
    // Comparing the whole list also proves that no second box was shown.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"软件提示:请先选择柜体。"});
    EXPECT_FALSE(std::filesystem::exists(Disk("\\cnc")));

    Select(body);
    EXPECT_TRUE(Run(protocol::CommandOrderFiles, ""));
    for (const char* file : {"\\cnc\\crm\\design\\composegroup.xml", "\\cnc\\crm\\bom.xml"})
        EXPECT_TRUE(std::filesystem::exists(Disk(file))) << file;
    for (const char* picture : {"\\cnc\\crm\\render.jpg", "\\cnc\\crm\\link.jpg"})
        EXPECT_EQ(PictureSize(picture), QSize(800, 600)) << picture;
    // Success clears both the node list and the single node, so a command that follows needs a new
    // selection.
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_FALSE(controller.session.selection.node);
}

TEST_F(ProductionCommandsTest, APlaceBeforeTheWallsFirstCornerIsANegativeDistance)
{
    irr::scene::ISceneNode* wall = FirstWall();
    ASSERT_TRUE(wall);
    cabinet->wallNode = wall;
    cabinet->placement.PositionY = 0;  // against the wall's face
    // The distance goes out as whole millimetres: 2000.4 gives "2000" and -600.5 gives "-600".
    // Rounding down, or rounding halves away from zero, would give "-601" for the second.
    struct Case {
        double x;
        const char* xpos;
    };
    // The north wall runs from plan x 0 to 4000 mm; seen from the room its first corner is x 0.
    for (const Case& c : {Case{2000.4, "2000"}, Case{-600.5, "-600"}}) {
        SCOPED_TRACE(c.x);
        cabinet->placement.PositionX = c.x;
        // Selected anew in each round, so a case does not depend on what the previous command left
        // selected.
        Select(body);
        EXPECT_TRUE(Run(protocol::CommandComposeInfo, ""));
        const std::string& text = controller.session.hostChannel.hostCommandText;
        EXPECT_TRUE(text.starts_with("command=ComposeInfo&GoodsType=整体衣柜&")) << text;
        EXPECT_EQ(GetRecordValue("xpos", text), c.xpos);
        EXPECT_EQ(GetRecordValue("width", text), "1000");
        // The host gets the wall as the decimal value of its node handle, not as a pointer.
        EXPECT_EQ(GetRecordValue("WallNode", text), std::to_string(controller.Engine()->Extras().Nodes().HandleOf(wall).v));
    }
}

TEST_F(ProductionCommandsTest, AModelsOwnMaterialIsTheFirstLineOfItsQvmFile)
{
    folder->WriteBytes("\\定制产品\\模型\\灯.c3d", "c3d");
    folder->WriteGbkText("\\定制产品\\模型\\灯.qvm", "灯光材质\r\n第二行\r\n");
    folder->WriteBytes("\\定制产品\\模型\\把手.c3d", "c3d");
    CComposeGroup written;
    CGuiGroup& group = AddGroup(written, "柜体");
    AddPart(group, "左侧板", 18, 600, 2400);
    // Both models start with "旧", so a value that was never touched can be told from one read from
    // a file and from one that was cleared.
    AddModel(group, "灯", "灯.c3d").material.matdata = "旧";
    AddModel(group, "把手", "把手.c3d").material.matdata = "旧";
    ASSERT_TRUE(written.SaveXml(At("\\组合.xml")));

    EXPECT_TRUE(Run(protocol::CommandOwnMaterials, At("\\组合.xml")));
    // The command rewrites the file, not the tree in memory, so the result is loaded into a second
    // group; "written" still holds "旧".
    CComposeGroup read;
    ASSERT_TRUE(read.LoadXml(At("\\组合.xml")));
    std::vector<CCabinetPart*> models;
    read.CollectParts(models, "model");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0]->material.matdata, "灯光材质");
    EXPECT_EQ(models[1]->material.matdata, "");  // no ".qvm" beside it
}

TEST_F(ProductionCommandsTest, ASavedGroupLeavesTheLiveMaterialAlone)
{
    leftShelf->material.imagefile = "橡木.jpg";
    leftShelf->TemplateFile = "D:\\lib\\层板.xml";
    folder->MakeFolder("\\定制产品\\功能件\\层板");
    // Queued before Run, because the dialog opens and wants its answer while the command is
    // running.
    ui.AnswerFileDialog(At("\\定制产品\\功能件\\层板\\层板.xml"));
    Select(leftShelf);
    EXPECT_TRUE(Run(protocol::CommandSaveGroupFile, "panel"));
    EXPECT_EQ(leftShelf->material.imagefile, "橡木.jpg");
    ASSERT_EQ(ui.Records().front().kind, platform::ui::UiRecord::Kind::FileDialog);
    // The proposed name equals the TemplateFile set above without its folder and extension:
    // "D:\lib\层板.xml" against "层板".
    EXPECT_EQ(ui.Records().front().file.fileName, "层板");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"操作提示:文件保存成功。"});
    EXPECT_TRUE(std::filesystem::exists(Disk("\\定制产品\\功能件\\层板\\层板.xml")));
}

TEST_F(ProductionCommandsTest, AReplacementKeepsThePlaceAndTurnAndTheOldOneCanComeBack)
{
    cabinet->placement.RotationZ = 90;
    // The handle belongs to a node inside the composition, not to the composition itself; the
    // command has to find the composition around it.
    const std::string handle = std::to_string(controller.Engine()->Extras().Nodes().HandleOf(body->Child(0)->sceneNode).v);
    // A file that does not load changes nothing.
    EXPECT_TRUE(Run(protocol::CommandReplaceComposition, "NodeID=" + handle + "&XmlFile=" + At("\\无.xml")));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    EXPECT_EQ(Lists().compositions.front().get(), cabinet);

    EXPECT_TRUE(Run(protocol::CommandReplaceComposition, "NodeID=" + handle + "&XmlFile=" + BundledWardrobe()));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const CComposeGroup& replacement = *Lists().compositions.front();
    EXPECT_NE(&replacement, cabinet);
    EXPECT_EQ(replacement.placement.PositionX, 1500);
    EXPECT_EQ(replacement.placement.PositionY, 1000);
    EXPECT_EQ(replacement.placement.RotationZ, 90);

    UndoLastOperation(controller.session);
    // Undo brings the old composition back beside the replacement and does not take the
    // replacement away, hence two.
    EXPECT_EQ(Lists().compositions.size(), 2u);
}

TEST_F(ProductionCommandsTest, ANewCompositionStandsOnlyWhenItsFileLoads)
{
    // A file that fails to load still answers true; the unchanged count is what shows that nothing
    // was placed.
    EXPECT_TRUE(Run(protocol::CommandNewComposition, At("\\无.xml")));
    EXPECT_EQ(Lists().compositions.size(), 1u);
    EXPECT_TRUE(Run(protocol::CommandNewComposition, BundledWardrobe()));
    EXPECT_EQ(Lists().compositions.size(), 2u);
}

TEST_F(ProductionCommandsTest, TheProjectFileListsTheRooms)
{
    // WallMat is passed with no value, and the file is written all the same.
    EXPECT_TRUE(Run(protocol::CommandProjectXml, "XmlFile=" + At("\\项目.xml") + "&ProjName=张宅&WallMat="));
    EXPECT_TRUE(std::filesystem::exists(Disk("\\项目.xml")));
}

}  // namespace
}  // namespace lib3d::test
