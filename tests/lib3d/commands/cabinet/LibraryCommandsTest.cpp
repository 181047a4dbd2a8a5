// Saving into the cabinet library and the cabinet exports on the bay cabinet: a plain model is
// saved as a cabinet of fixed size; a picture beside a saved cabinet is replaced silently for a
// given path and from the dialog only after a Yes to the one question naming it, No writing
// nothing and bringing the dialog back; a module needs a function part in a bay; a
// group is saved into its kind's folder, which is made when missing, and a kind that names no
// plain folder fails; the cabinets of a wall are written in the wall's frame and put back.
#include "tests/lib3d/commands/cabinet/CabinetFilesFixture.h"

#include "lib3d/commands/cabinet/CabinetXmlExport.h"
#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/records/NodeSize.h"
#include "platform/fs/Files.h"
#include "platform/xml/Document.h"

namespace lib3d::test {
namespace {

class LibraryCommandsTest : public CabinetFilesTest {
protected:
    // The file dialogs shown, by their initial folders.
    std::vector<std::string> DialogFolders() const
    {
        std::vector<std::string> folders;
        for (const platform::ui::UiRecord& record : ui.Records())
            if (record.kind == platform::ui::UiRecord::Kind::FileDialog)
                folders.push_back(record.file.initialDir);
        return folders;
    }

    // The root of an XML file; empty when it does not load.
    static pugi::xml_node RootOf(const platform::xml::LoadResult& loaded)
    {
        return loaded.ok() ? loaded.document->Root() : pugi::xml_node();
    }
};

TEST_F(LibraryCommandsTest, APlainModelIsSavedAsACabinetOfItsOwnFixedSize)
{
    irr::scene::ISceneNode* model = Scene().addCubeSceneNode(1.0f);
    model->setName("D:\\models\\书柜.c3d");
    model->setScale({12, 20, 6});  // 1200 wide, 600 deep, 2000 high
    controller.session.document.nodeList.push_back(model);
    controller.session.selection.node = model;
    controller.session.selection.nodes.clear();

    ASSERT_TRUE(Run(protocol::CommandSaveWholeCabinet, At("\\书柜.xml")));

    CComposeGroup saved;
    ASSERT_TRUE(saved.LoadXml(At("\\书柜.xml")));
    EXPECT_EQ(saved.GoodsType, "模型");
    for (const auto& [nick, size] : {std::pair{"W", "1200"}, std::pair{"D", "600"}, std::pair{"H", "2000"}}) {
        const int index = saved.FindVar(nick);
        ASSERT_GE(index, 0) << nick;
        EXPECT_EQ(saved.variables[static_cast<std::size_t>(index)].Min, size) << nick;
        EXPECT_EQ(saved.variables[static_cast<std::size_t>(index)].Max, size) << nick;
    }
    EXPECT_EQ(PictureSize("\\书柜.jpg"), QSize(800, 600));
    // The model stays in the scene, unchanged.
    EXPECT_EQ(controller.session.document.nodeList.back(), model);
    EXPECT_EQ(GetNodeSize(*model).X, 1200);
}

TEST_F(LibraryCommandsTest, AnExistingPictureIsReplacedForAPathButAskedForFromTheDialog)
{
    struct Case {
        const char* what;
        bool fromDialog;
        platform::ui::Answer answer;
        bool written;
    };
    const Case cases[] = {
        {"given path", false, platform::ui::Answer::No, true},
        {"dialog, No", true, platform::ui::Answer::No, false},
        {"dialog, Yes", true, platform::ui::Answer::Yes, true},
    };
    Select(body);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        (void)std::filesystem::remove(Disk("\\柜.xml"));
        folder->WriteBytes("\\柜.jpg", "old");
        if (c.fromDialog) {
            ui.AnswerFileDialog(At("\\柜.xml"));
            ui.AnswerMessageBox(c.answer);
        }
        ASSERT_TRUE(Run(protocol::CommandSaveWholeCabinet, c.fromDialog ? "" : At("\\柜.xml")));
        EXPECT_EQ(std::filesystem::exists(Disk("\\柜.xml")), c.written);
        EXPECT_EQ(PictureSize("\\柜.jpg").isValid(), c.written);
        EXPECT_EQ(Boxes(), c.fromDialog ? std::vector<std::string>{"操作提示：:文件已存在，是否覆盖原文件？\n"
                                                                   + Disk("\\柜.jpg").string()}
                                           : std::vector<std::string>{});
        // A No brings the dialog back (cancelled here).
        EXPECT_EQ(DialogFolders().size(), !c.fromDialog ? 0u : c.written ? 1u : 2u);
    }
    // The dialog opens in the folder of the composition's kind.
    EXPECT_EQ(DialogFolders(), std::vector<std::string>{At("\\定制产品\\整体衣柜")});
}

TEST_F(LibraryCommandsTest, AModuleIsAFunctionPartsBayAndNeverTheBody)
{
    Select(body);
    EXPECT_FALSE(Run(protocol::CommandSaveModule, ""));
    Select(nullptr);
    EXPECT_FALSE(Run(protocol::CommandSaveModule, ""));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"软件提示:请选择功能件,而不是柜体或移门。",
                                                    "软件提示:请先选择开间内功能件。"}));

    ui.ClearRecords();
    folder->MakeFolder("\\定制产品\\功能件\\模组");
    ui.AnswerFileDialog(At("\\定制产品\\功能件\\模组\\左格.xml"));
    Select(leftShelf);
    EXPECT_TRUE(Run(protocol::CommandSaveModule, ""));
    EXPECT_EQ(DialogFolders(), std::vector<std::string>{At("\\定制产品\\功能件\\模组")});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"软件提示:模组文件保存成功。"});
    const platform::xml::LoadResult module =
        platform::xml::LoadFile(Disk("\\定制产品\\功能件\\模组\\左格.xml").string());
    EXPECT_STREQ(RootOf(module).name(), "ManyGroup");
    EXPECT_TRUE(PictureSize("\\定制产品\\功能件\\模组\\左格.jpg").isValid());
}

TEST_F(LibraryCommandsTest, AGroupGoesIntoItsKindsFolderMadeWhenMissing)
{
    ui.AnswerFileDialog(At("\\定制产品\\柜门\\掩门\\门.xml"));
    Select(door);
    EXPECT_TRUE(Run(protocol::CommandSaveCabinetGroup, ""));
    EXPECT_EQ(DialogFolders(), std::vector<std::string>{At("\\定制产品\\柜门\\掩门")});
    EXPECT_TRUE(std::filesystem::exists(Disk("\\定制产品\\柜门\\掩门\\门.xml")));
    EXPECT_TRUE(PictureSize("\\定制产品\\柜门\\掩门\\门.jpg").isValid());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"操作提示:文件保存成功。"});

    // A kind from a template that would name another folder is no folder at all.
    for (const char* kind : {"..", "a\\..\\..", "C:"}) {
        SCOPED_TRACE(kind);
        ui.ClearRecords();
        leftShelf->GoodsType = kind;
        Select(leftShelf);
        EXPECT_TRUE(Run(protocol::CommandSaveCabinetGroup, ""));
        EXPECT_TRUE(DialogFolders().empty());
        EXPECT_EQ(Boxes(), std::vector<std::string>{"操作提示:文件保存失败。"});
    }
}

TEST_F(LibraryCommandsTest, TheWallsCabinetsAreWrittenInItsFrameAndPutBack)
{
    irr::scene::ISceneNode* wall = FirstWall();
    ASSERT_TRUE(wall);

    // No cabinet at the wall yet: told, nothing written.
    SessionCabinetHost host(controller.session);
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false};
    EXPECT_FALSE(ExportWallCabinetsXml(c, wall, At("\\墙.xml")));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"软件提示:墙面没有柜体。"});
    EXPECT_FALSE(std::filesystem::exists(Disk("\\墙.xml")));

    cabinet->wallNode = wall;
    cabinet->placement.PositionX = 1200;
    cabinet->placement.PositionY = 300;
    cabinet->placement.PositionZ = 0;
    const float along = GroupOffsetAlongWall(Scene(), *cabinet);
    ASSERT_NE(along, 0.0f);
    // A given path is used as it is, also over an existing file, without a dialog.
    folder->WriteBytes("\\墙.xml", "old");
    controller.session.selection.node = wall;
    EXPECT_TRUE(Run(protocol::CommandCabinetsXml, At("\\墙.xml")));
    EXPECT_TRUE(DialogFolders().empty());

    const platform::xml::LoadResult written = platform::xml::LoadFile(Disk("\\墙.xml").string());
    const pugi::xml_node group = RootOf(written).child("ComposeGroup");
    EXPECT_STREQ(RootOf(written).name(), "WallCompose");
    EXPECT_DOUBLE_EQ(group.attribute("xpos").as_double(), along);
    EXPECT_DOUBLE_EQ(group.attribute("ypos").as_double(), 0);
    EXPECT_EQ(cabinet->placement.PositionX, 1200);
    EXPECT_EQ(cabinet->placement.PositionY, 300);
}

TEST_F(LibraryCommandsTest, ARoomWithoutCabinetsIsStillWritten)
{
    irr::scene::ISceneNode* floor = controller.session.document.nodeList.front();
    SessionCabinetHost host(controller.session);
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false};
    EXPECT_EQ(CollectCabinetsInRoom(c, floor, {}), std::vector<CComposeGroup*>{cabinet});
    EXPECT_TRUE(CollectCabinetsInRoom(c, floor, "吊顶").empty());

    EXPECT_TRUE(ExportRoomCabinetsXml(c, floor, At("\\房间.xml"), "吊顶"));
    const platform::xml::LoadResult written = platform::xml::LoadFile(Disk("\\房间.xml").string());
    EXPECT_STREQ(RootOf(written).name(), "RoomCompose");
    EXPECT_FALSE(RootOf(written).child("ComposeGroup"));
}

TEST_F(LibraryCommandsTest, TheSalesFileTakesABarePathOrTheRecordsPath)
{
    for (const std::string& text : {At("\\sales1.xml"), "XmlFile=" + At("\\sales2.xml") + "&SalesName=甲"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Run(protocol::CommandSalesCompose, text));
    }
    EXPECT_TRUE(std::filesystem::exists(Disk("\\sales1.xml")));
    EXPECT_TRUE(std::filesystem::exists(Disk("\\sales2.xml")));
    // The room list numbered the cabinet by its floor.
    EXPECT_EQ(cabinet->RoomNumber, "1");
}

}  // namespace
}  // namespace lib3d::test
