// The picture and scene-state commands on a null-driver scene: the map inset's corner, the
// baked-scene state, face and vertex counts, the VemoNum count, wall brightness, day and night
// lights, clearing the scene, the key help, and the print set-up and print on a PDF printer.
#include "tests/lib3d/commands/CommandScene.h"
#include "lib3d/records/GlobalState.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// Runs numbered commands through FramesOf or Run and then reads what they left behind: the session
// state, the text for the host and the dialogs recorded in scripted. MapCorner and
// MoveObjectsEnabled are globals that commands 5135 and 5134 write, so the fixture saves and
// restores them; otherwise one test's corner or move switch would reach the next.
class PictureCommandsTest : public CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        savedCorner = MapCorner;
        savedMove = MoveObjectsEnabled;
    }
    void TearDown() override
    {
        MapCorner = savedCorner;
        MoveObjectsEnabled = savedMove;
        CommandScene::TearDown();
    }

    // A later command replaces this text instead of adding to it, as the two bake states show, so
    // tests can compare it whole.
    std::string HostText() const { return controller.session.hostChannel.hostCommandText; }

    int savedCorner = 0;
    std::uint8_t savedMove = 1;
};

TEST_F(PictureCommandsTest, MapCornerPlacesTheUnshrunkInsetWithoutAFrame)
{
    // The view port starts at y = 10 to tell its own top from zero: corner 0 hangs from the view
    // port's top right, at x = 800 - 162 = 638 and y = 10, while corner 1 sits at 0, 0 and corner
    // 2 leaves an empty box.
    controller.viewPort = irr::core::recti(0, 10, 800, 610);
    controller.session.viewOptions.mapMode = 1;
    const struct {
        const char* text;
        irr::core::recti box;
    } cases[] = {
        {"0", {800 - 162, 10, 800, 10 + 122}},
        {"1", {0, 0, 162, 122}},
        {"2", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts true, so the false expected below must come from the command.
        bool result = true;
        EXPECT_EQ(FramesOf(5135, c.text, &result), 0);
        EXPECT_FALSE(result);
        EXPECT_EQ(controller.session.viewOptions.mapBox, c.box);
        EXPECT_EQ(MapCorner, std::atoi(c.text));
        EXPECT_EQ(controller.session.viewOptions.mapMode, 1) << "the map switch stays";
    }
}

TEST_F(PictureCommandsTest, BakeStateFollowsTheSwitchedMaterials)
{
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {1, 1, 1});
    // Neither of the expected modes 1 and 8, so both results show a change.
    controller.session.document.sceneMode = 3;
    EXPECT_EQ(FramesOf(5134), 1);
    EXPECT_EQ(controller.session.document.sceneMode, 1);
    EXPECT_EQ(HostText(), "command=SendBakeState&BakedScene=0");
    EXPECT_EQ(MoveObjectsEnabled, 1);

    // A reference into the node's own materials: the assignments below change the model itself.
    // The light map type together with a second texture makes the scene count as baked, which
    // gives mode 8 and switches moving off.
    quvavr::SMaterial& material = quvavr::NodeMaterials(model)[0];
    material.MaterialType = quvavr::EMT_LIGHTMAP_M2;
    material.Texture2 = controller.Engine()->Driver().addTexture(irr::core::dimension2du(2, 2), "light map");
    EXPECT_TRUE(Run(5134));
    EXPECT_EQ(controller.session.document.sceneMode, 8);
    EXPECT_EQ(HostText(), "command=SendBakeState&BakedScene=1");
    EXPECT_EQ(MoveObjectsEnabled, 0);
}

TEST_F(PictureCommandsTest, CountsOfTheSceneAndTheListedSelection)
{
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {1, 1, 1});
    // AddBox does not list its node, so this one is pushed by hand. The model's 12 faces and the
    // 24 of this box make the total of 36.
    controller.session.document.nodeList.push_back(AddBox({2, 0, 0}, {3, 1, 1}, 2));
    const struct {
        const char* text;
        irr::scene::ISceneNode* selection;
        const char* message;  // "" for none
    } cases[] = {
        {"", nullptr, "场景总面数=36"},
        {"1", model, "物体面数=12"},
        {"2", model, "物体顶点数=12"},
        {"1", nullptr, ""},
        {"2", AddBox(), ""},  // not listed
        {"3", model, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Without this, a case that expects no message would read the one left by an earlier case.
        scripted.ClearRecords();
        controller.session.selection.node = c.selection;
        EXPECT_EQ(FramesOf(5012, c.text), 1);
        EXPECT_EQ(LastMessage(), c.message);
        if (*c.message != '\0') {
            EXPECT_EQ(scripted.Records().back().message.caption, "软件提示");
        }
    }
}

TEST_F(PictureCommandsTest, VemoCountSumsNamedNodesWithoutAFrame)
{
    const struct {
        const char* name;
        const char* number;
    } nodes[] = {{"a.3ds", "3"}, {"b.3ds", "4x"}, {"", "100"}, {"c.3ds", ""}};
    // The sum takes leading digits and skips the node without a name: 3, then 4 from "4x", then 0
    // from the empty text make 7, with the 100 left out.
    for (const auto& n : nodes) {
        quvavr::MeshNode* node = AddModel({0, 0, 0}, {1, 1, 1}, n.name);
        quvavr::SetNodeText(node, "VemoNum", n.number);
    }
    EXPECT_EQ(FramesOf(5022), 0);
    EXPECT_EQ(HostText(), "command=VemoNum&count=7");
}

TEST_F(PictureCommandsTest, WallBrightnessColoursOnlyWallsOnOk)
{
    quvavr::MeshNode* wall = AddWall(5.0f);
    quvavr::MeshNode* floor = AddBox({-2, 0, -2}, {2, 0.1f, 2});
    quvavr::SetNodeKind(floor, NodeKindFloor);
    // The floor is listed as a structure like the wall, so it is its kind, not a missing entry,
    // that keeps its colour.
    controller.session.document.structureList.push_back(floor);
    for (quvavr::MeshNode* node : {wall, floor})
        quvavr::NodeMaterials(node)[0].EmissiveColor = irr::video::SColor(77, 1, 2, 3);

    scripted.CancelColorDialog();
    EXPECT_TRUE(Run(5029));
    ASSERT_EQ(scripted.Records().size(), 1u);
    // The dialog opens on 128, not on the wall's own red of 1.
    EXPECT_EQ(scripted.Records()[0].color.color.r, 128);
    EXPECT_EQ(quvavr::NodeMaterials(wall)[0].EmissiveColor, irr::video::SColor(77, 1, 2, 3));

    scripted.AnswerColorDialog({200, 150, 100});
    EXPECT_TRUE(Run(5029));
    EXPECT_EQ(quvavr::NodeMaterials(wall)[0].EmissiveColor, irr::video::SColor(77, 200, 150, 100)) << "alpha kept";
    EXPECT_EQ(quvavr::NodeMaterials(floor)[0].EmissiveColor, irr::video::SColor(77, 1, 2, 3));
}

TEST_F(PictureCommandsTest, DayAndNightLightTheOneRoomsWindow)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Nodes and lights of the first mode would otherwise be counted again in the second.
        controller.ClearScene();
        quvavr::MeshNode* floor = AddBox({-10, 0, -10}, {10, 0.1f, 10});
        quvavr::SetNodeKind(floor, NodeKindFloor);
        controller.session.document.nodeList.push_back(floor);
        controller.session.document.structureList.push_back(floor);
        quvavr::MeshNode* window = AddBox({-7.5f, 0, -0.25f}, {7.5f, 3, 0.25f});
        // The outdoor light is named after this node with the folder and the extension cut off, so
        // 平开窗 follows the prefix 户外光-.
        window->setName("\\objects\\平开窗.3ds");
        window->setPosition({0, 9, 10});
        quvavr::SetNodeKind(window, NodeKindOpening);
        controller.session.document.nodeList.push_back(window);

        EXPECT_TRUE(Run(5094, std::to_string(mode)));
        // One main light and one for the window. The assertion ends the test before the indexing
        // below could run past the end.
        ASSERT_EQ(controller.session.document.lights.size(), 2u);
        EXPECT_EQ(controller.session.document.lights[0].name, "主光源");
        EXPECT_EQ(controller.session.document.lights[1].name, "户外光-平开窗");
        EXPECT_FLOAT_EQ(controller.session.document.lights[1].record.Radius, mode == 1 ? 2.25f : 1.125f) << "halved at night";
    }
}

TEST_F(PictureCommandsTest, ClearingTheWholeSceneKeepsNamedMeshes)
{
    AddModel({0, 0, 0}, {1, 1, 1});
    AddWall(5.0f);
    controller.session.document.skyBox = Scene().addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    controller.session.undo.Record(protocol::UndoKind::Create, "handle=1");
    // Held here as well as grabbed for the cache, so the pointer compared at the end stays valid
    // whatever the command releases.
    auto mesh = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    controller.session.document.meshCache.push_back({"\\product\\models\\chair.3ds", quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh.get())});

    EXPECT_TRUE(Run(5040));
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.document.structureList.empty());
    // The nodes behind these pointers are removed with the scene, so the document must hold null
    // or the pointers would dangle.
    EXPECT_EQ(controller.session.document.skyBox, nullptr);
    EXPECT_EQ(controller.session.document.mainCamera, nullptr);
    EXPECT_TRUE(controller.session.undo.texts.empty());
    ASSERT_EQ(controller.session.document.meshCache.size(), 1u);
    EXPECT_EQ(controller.session.document.meshCache[0].mesh, mesh.get());
}

TEST_F(PictureCommandsTest, KeyHelpListsTheKeysInOneBox)
{
    EXPECT_EQ(FramesOf(4104), 1);
    ASSERT_EQ(scripted.Records().size(), 1u);
    const ui::MessageBoxRequest& box = scripted.Records()[0].message;
    EXPECT_EQ(box.caption, "软件提示");
    EXPECT_EQ(box.icon, ui::Icon::Information);
    EXPECT_TRUE(box.text.starts_with("方 向 键-移动视图\n鼠标左键-移动视图\n"));
    EXPECT_TRUE(box.text.ends_with("\nt键     -顶视图选择相机目标"));
    // Nine breaks make ten lines. With the start and the end fixed above, a line added or lost in
    // the middle shows here.
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 9);
}

TEST_F(PictureCommandsTest, QuittingClosesTheDeviceWithoutAFrame)
{
    bool result = false;
    EXPECT_EQ(FramesOf(4105, "", &result), 0);
    EXPECT_TRUE(result);
    EXPECT_FALSE(controller.Engine()->Device().run()) << "its run loop ends";
}

TEST_F(PictureCommandsTest, PrinterSetUpKeepsThePrinterTheDialogStandsOnForEveryPrint)
{
    const QString pdf = QString::fromStdString(Folder() + "/view.pdf");
    // The user picks nothing: no printer.
    scripted.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    EXPECT_TRUE(Run(4102));
    EXPECT_EQ(controller.printerDC, nullptr);
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].kind, ui::UiRecord::Kind::Modal);

    // A printer chosen (a PDF file here), even when the dialog is then cancelled.
    scripted.AnswerModal([&pdf](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog comes up, where a pointer would
        // only be null.
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        EXPECT_FALSE(print.testOption(QAbstractPrintDialog::PrintToFile));
        // The file name set on the dialog's printer is what counts as a choice: the run above,
        // also cancelled but without one, kept no printer.
        print.printer()->setOutputFileName(pdf);
        return ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(Run(4102));
    ASSERT_NE(controller.printerDC, nullptr);
    const QPrinter* chosen = controller.printerDC.get();

    // Switched on so that the check after each print can tell that the map is still on afterwards.
    controller.session.viewOptions.mapMode = 1;
    for (int print = 0; print < 2; ++print) {
        // The old file goes first, so each pass has to write its own.
        QFile::remove(pdf);
        scripted.ClearRecords();
        EXPECT_TRUE(Run(4103, "客厅"));
        EXPECT_EQ(controller.printerDC.get(), chosen) << "the same printer, not asked again";
        EXPECT_TRUE(scripted.Records().empty());
        EXPECT_EQ(controller.session.viewOptions.mapMode, 1) << "the map comes back";
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        // FE FF is the byte order mark that opens a UTF-16 text string in a PDF, the form a title
        // with Chinese characters takes.
        EXPECT_TRUE(bytes.contains("/Title (\xfe\xff")) << "named";
    }
}

}  // namespace
}  // namespace lib3d::test
