// The cabinet commands on the whole view, on a null-driver controller whose window pictures come
// from a capture put in by the test: the view picture takes its type from the lower-cased
// extension; the two thumbnails show the room shell alone or everything but it, without the
// selection's mark or the plan camera's overlay, and put back what they hid; the thumbnail frame
// is three quarters as high as wide, hung by its placement, empty for an unknown one; the
// brightness dialog's level reaches every cabinet board only on OK.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/frame/viewer/WindowPictureSource.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/text/Numbers.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <IGeometryCreator.h>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

class ViewCommandsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        counter = FrameCounterNode::AddTo(Scene());
        RedrawEnabled = 1;  // as after a scene load
        // Frames are drawn through a camera and for a scene of listed nodes only.
        Scene().setActiveCamera(Scene().addCameraSceneNode());
        // Left half red, right half blue: a thumbnail's margins show in its colours.
        source.emplace([this](int width, int height) {
            // Runs at the moment of capture, while the command's temporary hiding and switching
            // are still in force; a check after the command would find them undone.
            if (onCapture)
                onCapture();
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(qRgb(0, 0, 255));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width / 2; ++x)
                    picture.setPixel(x, y, qRgb(255, 0, 0));
            return picture;
        });
    }
    void TearDown() override
    {
        // The capture goes before the base fixture is torn down, since its lambda works on this
        // fixture.
        source.reset();
        CabinetTreeTest::TearDown();
    }

    // A listed cube mesh; `surface` puts it in the room shell.
    irr::scene::ISceneNode* ViewCube(bool surface)
    {
        irr::scene::IMesh* cube = Scene().getGeometryCreator()->createCubeMesh({2, 2, 2});
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), cube, nullptr, 1, {0, 0, 0}, {0, 0, 0});
        cube->drop();
        quvavr::SetNodeKind(node, surface ? NodeKindWall : NodeKindModel);
        controller.session.document.nodeList.push_back(node);
        if (surface)
            controller.session.document.structureList.push_back(node);
        return node;
    }

    std::string PicturePath(const std::string& name) const { return files.filePath(QString::fromStdString(name)).toStdString(); }

    // The frames the command drew, and its answer.
    std::pair<int, bool> RunView(int id, const std::string& text)
    {
        // The counter is not reset between commands, so a command's frames are the difference.
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    FrameCounterNode* counter = nullptr;
    std::function<void()> onCapture;
    std::optional<ScopedWindowPictureSource> source;  // stands in for the window's picture
};

TEST_F(ViewCommandsTest, ViewPictureTypeFollowsTheLowerCasedExtension)
{
    // view.JPG gives a JPEG, so the extension is lowered before it is compared, but view.jpeg
    // gives a BMP: the longer spelling is not taken for jpg.
    const struct {
        const char* name;
        const char* format;  // what a reader finds in the file
    } cases[] = {
        {"view.JPG", "jpeg"}, {"view.jpeg", "bmp"}, {"view.png", "png"}, {"view.gif", "gif"}, {"view.TGA", "tga"},
    };
    // Without a listed node no frame would be drawn, and the count below would be 0.
    ViewCube(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [frames, answer] = RunView(protocol::CommandViewPictureFile, PicturePath(c.name));
        EXPECT_TRUE(answer);
        EXPECT_EQ(frames, 1) << "one frame before the picture, none after";
        // Qt's reader can tell the format from the file's contents even where the extension says
        // otherwise, which is how BMP data under .jpeg is found.
        QImageReader reader(QString::fromStdString(PicturePath(c.name)));
        EXPECT_EQ(reader.format().toStdString(), c.format);
        const QImage written = reader.read();
        EXPECT_EQ(written.size(), QSize(controller.session.hostChannel.hostWidth, controller.session.hostChannel.hostHeight));
    }
}

TEST_F(ViewCommandsTest, ThumbnailsShowTheShellAloneOrAllButItAndPutBackWhatTheyHid)
{
    irr::scene::ISceneNode* surface = ViewCube(true);
    irr::scene::ISceneNode* product = ViewCube(false);
    irr::scene::ISceneNode* hiddenBefore = ViewCube(false);
    quvavr::NodeMaterials(hiddenBefore).front().Hidden = true;
    const auto shown = [](irr::scene::ISceneNode* node) { return !quvavr::NodeMaterials(node).front().Hidden; };
    controller.session.selection.node = product;
    quvavr::SetNodeSelected(product, 1);
    controller.session.viewOptions.mapMode = 1;
    // This takes 100 pixels off each side of the picture, so the shell thumbnail is hostWidth -
    // 200 wide at full height.
    controller.backdropOffsetX = 100;

    struct Seen {
        bool surface, product, hiddenBefore;
        int mapMode;
        std::uint8_t surfaceDisplay;
    } seen{};
    // Sampled during the capture, because by the time the command returns the product is shown and
    // the map mode is 1 again. Each capture overwrites seen, so the second command's checks read
    // its own values. The lambda holds locals by reference, so no picture may be captured after
    // the test body ends.
    onCapture = [&] {
        seen = {shown(surface), shown(product), shown(hiddenBefore), controller.session.viewOptions.mapMode,
                quvavr::GetNodeSimplified(surface)};
    };

    EXPECT_EQ(RunView(protocol::CommandRoomShellThumbnail, PicturePath("shell.png")), std::make_pair(2, true));
    EXPECT_TRUE(seen.surface);
    EXPECT_FALSE(seen.product);
    EXPECT_EQ(seen.mapMode, 0);
    EXPECT_EQ(seen.surfaceDisplay, 0);
    EXPECT_TRUE(shown(product));
    EXPECT_FALSE(shown(hiddenBefore)) << "only what the command hid is shown again";
    // The surface is drawn with 0 for the picture but left at 1 and unlit.
    EXPECT_EQ(quvavr::GetNodeSimplified(surface), 1);
    EXPECT_FALSE(quvavr::NodeMaterials(surface).front().Lighting);
    EXPECT_EQ(controller.session.viewOptions.mapMode, 1);
    // Unlike the map mode, the selection is not put back: both the session's pointer and the
    // node's own mark are cleared.
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(quvavr::GetNodeSelected(product), 0);
    const QImage shell(QString::fromStdString(PicturePath("shell.png")));
    EXPECT_EQ(shell.size(), QSize(controller.session.hostChannel.hostWidth - 200, controller.session.hostChannel.hostHeight))
        << "the picture offset is left out at both sides";

    // The same nodes serve again, which works only because the first command showed the product
    // once more.
    EXPECT_EQ(RunView(protocol::CommandThumbnailWithoutShell, PicturePath("rest.jpg")), std::make_pair(2, true));
    EXPECT_FALSE(seen.surface);
    EXPECT_TRUE(seen.product);
    EXPECT_FALSE(seen.hiddenBefore);
    EXPECT_TRUE(shown(surface));
    EXPECT_EQ(QImageReader(QString::fromStdString(PicturePath("rest.jpg"))).format(), "jpeg");
}

TEST_F(ViewCommandsTest, ThumbnailFrameIsThreeQuartersAsHighAndHangsByItsPlacement)
{
    const irr::core::recti port = controller.viewPort;
    const int right = port.LowerRightCorner.X;
    const int top = port.UpperLeftCorner.Y;
    // 301 * 3 / 4 = 225.75 is cut to 225, and 161abc is read as 161, whose 120.75 becomes 120. The
    // frame lies one pixel inside its box: placement 1 runs from 1 to 300 across and 1 to 224
    // down, while placement 0 is measured back from the port's right edge. Placements 2 and -1
    // give an empty rectangle, although the width and height are still stored.
    const struct {
        int placement;
        const char* text;
        int height;
        irr::core::recti frame;
    } cases[] = {
        {0, "301", 225, {right - 301 + 1, top + 1, right - 1, top + 225 - 1}},
        {1, "301", 225, {1, 1, 300, 224}},
        {1, "161abc", 120, {1, 1, 160, 119}},
        {2, "301", 225, {0, 0, 0, 0}},
        {-1, "301", 225, {0, 0, 0, 0}},
    };
    // MapCorner outlives the test, so its value is put back at the end. The EXPECT checks in the
    // loop do not leave the test on failure, so that line is still reached.
    const int placementBefore = MapCorner;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.placement) + " " + c.text);
        MapCorner = c.placement;
        // The command sets the box without drawing a frame, and answers true even for an unknown
        // placement.
        EXPECT_EQ(RunView(protocol::CommandThumbnailFrame, c.text), std::make_pair(0, true));
        EXPECT_EQ(controller.session.viewOptions.mapBoxWidth, platform::text::ParseInt(c.text));
        EXPECT_EQ(controller.session.viewOptions.mapBoxHeight, c.height);
        EXPECT_EQ(controller.session.viewOptions.mapBox, c.frame);
    }
    MapCorner = placementBefore;
}

TEST_F(ViewCommandsTest, BrightnessReachesEveryCabinetBoardOnlyOnOk)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    AddPart(AddGroup(composition, "柜体"), "左侧板", 18, 600, 2400);
    ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);
    std::vector<irr::scene::ISceneNode*> boards;
    // The boards are collected after RealiseComposition, which makes their scene nodes.
    composition.CollectNodeRefs(boards);
    ASSERT_FALSE(boards.empty());
    const auto ambient = [&] { return quvavr::NodeMaterials(boards.front()).front().AmbientColor.color; };
    const irr::u32 before = ambient();

    // The answer is set up before the command that opens the dialog. The 200 typed here is dropped
    // by Cancel: the boards keep their colour and the stored level stays 128.
    ui.AnswerModal([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>("1105")->text(), "128");
        shown.findChild<QLineEdit*>("1105")->setText("200");
        return platform::ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCabinetBrightness, ""));
    EXPECT_EQ(ambient(), before);
    EXPECT_EQ(controller.session.cabinetState.brightness, 128);

    ui.AnswerModal([](QDialog& shown) {
        shown.findChild<QLineEdit*>("1105")->setText("200");
        shown.findChild<QPushButton*>("1")->click();
        return platform::ui::ModalResult::Ok;
    });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCabinetBrightness, ""));
    // 200 is C8 in hexadecimal, set alike in red, green and blue with full alpha.
    EXPECT_EQ(ambient(), 0xFFC8C8C8u);
    EXPECT_EQ(controller.session.cabinetState.brightness, 200);

    // Nothing is typed this time, so the 200 found in the field comes from the level stored by OK.
    ui.AnswerModal([](QDialog& shown) {
        EXPECT_EQ(shown.findChild<QLineEdit*>("1105")->text(), "200") << "the level given last is offered";
        return platform::ui::ModalResult::Cancel;
    });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCabinetBrightness, ""));
}

}  // namespace
}  // namespace lib3d::test
