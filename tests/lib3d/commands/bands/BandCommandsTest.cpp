// Scene commands 5084, 5090, 5091 and 5137: a light band goes once onto a shaped ceiling with the
// width and colour asked for, a band at the cursor faces away from the face hit, the edge
// strips and ceiling products follow a new strip height, and a cornice flipped twice is the
// cornice it was.
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "platform/text/Encoding.h"
#include "tests/lib3d/commands/CommandScene.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// A 2 m x 2 m outline in plan units.
constexpr const char* kSquareOutline = "0,0;100,0;100,100;0,100";

// Puts ceilings, boxes and cornices into the controller's session, runs a command by its id, and
// reads the outcome from the document's node list, the selection, the materials and the "Info" and
// "ObjData" texts of the nodes. Command texts give lengths in millimetres while the scene uses
// units of 100 mm, so 2700 becomes 27. Most commands act on the selected node, so a test sets the
// selection before it runs one.
class BandCommands : public test::CommandScene {
protected:
    // A listed ceiling (kind 2) slab at y 26 with the texts given.
    quvavr::MeshNode* AddCeiling(const char* name, const std::string& info, const std::string& objData = {})
    {
        quvavr::MeshNode* ceiling = AddBox({-2, 26, -2}, {2, 26.1f, 2});
        ceiling->setName(name);
        quvavr::SetNodeKind(ceiling, NodeKindCeiling);
        quvavr::SetNodeText(ceiling, "Info", info);
        // Without a text the node gets no "ObjData" at all, which differs from having an empty
        // one.
        if (!objData.empty())
            quvavr::SetNodeText(ceiling, "ObjData", objData);
        // Bands() and the first test read nodeList directly, so the ceiling has to be entered
        // here.
        controller.session.document.nodeList.push_back(ceiling);
        controller.session.document.structureList.push_back(ceiling);
        return ceiling;
    }

    // Keeps the order of the node list, so back() gives the band listed last.
    std::vector<irr::scene::ISceneNode*> Bands() const
    {
        std::vector<irr::scene::ISceneNode*> bands;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindLightBand)
                bands.push_back(node);
        return bands;
    }

    // A cornice of the 100 x 50 section along the plan outline, with its Info as a section
    // ceiling's, selected.
    irr::scene::ISceneNode* AddCornice(const std::string& outline, const std::string& extraInfo)
    {
        const std::string section = Folder() + "/sects/edge.xml";
        std::filesystem::create_directories(Folder() + "/sects");
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the cornice is built from it.
        std::ofstream(section, std::ios::binary) << platform::text::Utf8ToGbk(test::RectangleSectionXml()).text;
        SessionSceneHost services(controller.session);
        SceneBuild build = MakeSceneBuild(controller.session, services);
        irr::scene::ISceneNode* cornice =
            BuildCeilingCornice(build, ParsePlanPoints(outline, 0.0f), 0.0f, 0.5f, 0.3f, section, false, 1, false);
        EXPECT_NE(cornice, nullptr);
        if (!cornice)
            return nullptr;
        // A position away from the origin lets the flip test see that the new cornice stays in
        // place.
        cornice->setPosition({1, 25, 2});
        // The extra text is appended directly after the outline, so it must be empty or begin with
        // "&".
        quvavr::SetNodeText(cornice, "Info",
                            "sectfile=" + section + "&sectw=50&secth=30&closed=0&pline=" + outline + extraInfo);
        controller.session.SetSelectedNode(cornice);
        return cornice;
    }
};

TEST_F(BandCommands, CeilingBandNeedsAShapedCeilingWithoutOne)
{
    // The loop below takes this ceiling as nodeList[0], so nothing may be listed ahead of it. Its
    // Info has no outline, unlike that of the shaped ceiling further down.
    AddCeiling("顶面1", "PartsName=顶面");
    for (irr::scene::ISceneNode* selected : {static_cast<irr::scene::ISceneNode*>(nullptr), controller.session.document.nodeList[0]}) {
        controller.session.selection.node = selected;
        // A refusal still draws its frame, whether nothing or the wrong ceiling is selected.
        EXPECT_EQ(FramesOf(protocol::CommandCeilingLightBand), 1);
        EXPECT_EQ(LastMessage(), "请先选中造型吊顶。");
    }
    EXPECT_TRUE(Bands().empty());

    irr::scene::ISceneNode* shaped = AddCeiling("造型吊顶1", std::string("pline=") + kSquareOutline);
    controller.session.selection.node = shaped;
    EXPECT_EQ(FramesOf(protocol::CommandCeilingLightBand), 1);
    ASSERT_EQ(Bands().size(), 1u);
    // The band records the id of the ceiling it was made for.
    EXPECT_EQ(GetRecordValue("parent", quvavr::GetNodeText(Bands()[0], "Info")), IdOf(shaped));

    // Clears the earlier refusals, so the message read below can only come from the second run.
    scripted.ClearRecords();
    bool done = false;
    // The repeat draws no frame yet returns true: the command counts as handled although no band
    // is added.
    EXPECT_EQ(FramesOf(protocol::CommandCeilingLightBand, "", &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(LastMessage(), "灯带已经存在。");
    EXPECT_EQ(Bands().size(), 1u);
}

TEST_F(BandCommands, CeilingBandTakesItsWidthAndColourFromTheCeilingOrTheText)
{
    const std::string surround = std::string("PlineData=0,0,0;-2000,0,0;-2000,0,2000;0,0,2000&thdepth=-600");
    // With no text the width depends on the ceiling: 1.5 for the first surround, 1.0 for the
    // outline. A text overrides it, so daiwidth=120 gives 120 / 100 = 1.2. The colour number holds
    // red in its low byte while the material holds blue there, so 255 becomes 0x00FF0000 and
    // 16711680, which is 0xFF0000, becomes 0x000000FF.
    const struct {
        const char* name;
        std::string info;
        std::string objData;
        const char* text;
        const char* width;
        irr::u32 colour;
    } cases[] = {
        {"环绕吊顶1", "depth=600", surround, "", "1.500000", LightBandColour},
        {"环绕吊顶2", "depth=600", surround, "daiwidth=120&daicolor=255", "1.200000", 0x00FF0000u},
        {"造型吊顶3", std::string("pline=") + kSquareOutline, "", "", "1.000000", LightBandColour},
        {"圆形吊顶4", "cx=0&cy=0&radius=1000", "", "daiwidth=120&daicolor=16711680", "1.200000", 0x000000FFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller.session.selection.node = AddCeiling(c.name, c.info, c.objData);
        // Bands from earlier rows stay in the scene, so each row checks for one more than before
        // instead of a fixed count.
        const std::size_t before = Bands().size();
        Run(protocol::CommandCeilingLightBand, c.text);
        ASSERT_EQ(Bands().size(), before + 1);
        irr::scene::ISceneNode* band = Bands().back();
        const std::string info = quvavr::GetNodeText(band, "Info");
        EXPECT_EQ(GetRecordValue("width", info), c.width);
        EXPECT_EQ(GetRecordValue("closed", info), "1");
        EXPECT_EQ(quvavr::NodeMaterials(band)[0].EmissiveColor.color, c.colour);
        EXPECT_GT(band->getBoundingBox().getExtent().X, 1.0f) << "the band follows the outline";
    }
}

TEST_F(BandCommands, BandAtTheCursorFacesAwayFromTheFaceHit)
{
    // The camera looks along -x at a box whose +x face stands at x = 0.
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    camera->setPosition({10, 1, 0});
    camera->setTarget({0, 1, 0});
    // The camera has just been moved, so it is refreshed before the command looks for what lies
    // under the cursor.
    RefreshCamera();
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {0, 2, 1});

    // The view's centre line runs along y = 1, z = 0 and meets the box at (0, 1, 0), which is
    // where the band must sit.
    Run(protocol::CommandLightBandAtCursor, "width=300&height=20&xrot=10&yrot=20&zrot=30");
    ASSERT_EQ(Bands().size(), 1u);
    irr::scene::ISceneNode* band = Bands()[0];
    // The face points along +x, so the angle is atan2(1, 0), a quarter turn. Dividing by 3.14159,
    // a little less than pi, gives about 90.00008, which is why the next check can ask for more
    // than 90.
    EXPECT_FLOAT_EQ(band->getRotation().Y, std::atan2(1.0f, 0.0f) * 180.0f / 3.14159f);
    EXPECT_GT(band->getRotation().Y, 90.0f);
    EXPECT_FLOAT_EQ(band->getRotation().X, 10.0f);
    // The plan's y and z are swapped in the scene, so yrot=20 turns the band about Z. The zrot of
    // 30 is not used here, as the face hit decides the turn about Y.
    EXPECT_FLOAT_EQ(band->getRotation().Z, 20.0f);
    EXPECT_NEAR(band->getPosition().X, 0.0f, 1e-4f);
    EXPECT_NEAR(band->getPosition().Y, 1.0f, 1e-4f);
    // The width of 300 becomes 3.0 along X and the height of 20 becomes 0.2 along Z.
    EXPECT_FLOAT_EQ(band->getBoundingBox().getExtent().X, 3.0f);
    EXPECT_FLOAT_EQ(band->getBoundingBox().getExtent().Z, 0.2f);

    // Nothing under the cursor: at the origin, turned as the text says (the plan's z about y).
    controller.session.UnregisterNode(box);
    // The first band is removed along with the box, so the count of one below can only be the new
    // band.
    controller.session.UnregisterNode(band);
    Run(protocol::CommandLightBandAtCursor, "width=300&height=20&xrot=10&yrot=20&zrot=30");
    ASSERT_EQ(Bands().size(), 1u);
    EXPECT_EQ(Bands()[0]->getPosition(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(Bands()[0]->getRotation(), irr::core::vector3df(10, 30, 20));
}

TEST_F(BandCommands, EdgeStripsAndCeilingProductsFollowTheStripHeight)
{
    // The nodes share the same box and differ only in name, id and kind, so a difference in
    // movement comes from those three alone.
    const auto add = [&](const char* name, int id, int kind) {
        quvavr::MeshNode* node = AddModel({-1, 26, -1}, {1, 27, 1}, name);
        node->setID(id);
        quvavr::SetNodeKind(node, kind);
        return node;
    };
    // A strip moves with id -1 but stays put with id 3, while a ceiling module moves with either
    // kind of id. The plain model never moves.
    irr::scene::ISceneNode* strip = add("收边条1", -1, NodeKindModel);
    irr::scene::ISceneNode* product = add("吊顶模块.c3d", -1, NodeKindCeilingModule);
    irr::scene::ISceneNode* hanging = add("灯.c3d", 7, NodeKindCeilingModule);
    irr::scene::ISceneNode* selectable = add("收边条2", 3, NodeKindModel);
    irr::scene::ISceneNode* model = add("桌子.3ds", -1, NodeKindModel);
    const std::vector<std::pair<irr::scene::ISceneNode*, float>> moves = {
        {strip, -3}, {product, -3}, {hanging, -3}, {selectable, 0}, {model, 0}};

    // The move is the new height less the stored one, so this starting value matters: 2700 gives
    // 27 - 27 = 0, and the command still draws its frame.
    ASSERT_FLOAT_EQ(controller.session.document.ceilingEdgeHeight, 27.0f);
    EXPECT_EQ(FramesOf(protocol::CommandEdgeStripHeight, "2700"), 1);
    for (const auto& [node, move] : moves)
        EXPECT_FLOAT_EQ(node->getPosition().Y, 0.0f);

    EXPECT_EQ(FramesOf(protocol::CommandEdgeStripHeight, "2400"), 1);
    EXPECT_FLOAT_EQ(controller.session.document.ceilingEdgeHeight, 24.0f);
    for (const auto& [node, move] : moves) {
        SCOPED_TRACE(node->getName());
        // The box's height lies in its mesh and the node starts at y 0, so its position is the
        // move itself: 24 - 27 = -3 for those that follow.
        EXPECT_FLOAT_EQ(node->getPosition().Y, move);
    }
}

TEST_F(BandCommands, CorniceFlippedTwiceIsTheCorniceItWas)
{
    irr::scene::ISceneNode* original = AddCornice("0,0;100,0", "");
    ASSERT_NE(original, nullptr);
    // Copied as text before the flip, because the flip takes this node out of the scene's list and
    // puts another in its place.
    const std::string shape = quvavr::GetNodeText(original, "ObjData");
    // An unusual colour shows whether the material is carried over to the new cornice.
    quvavr::NodeMaterials(original)[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);

    Run(protocol::CommandFlipCornice);
    // The flip leaves the new cornice selected, so the second flip below needs no selection of its
    // own.
    irr::scene::ISceneNode* flipped = controller.session.selection.node;
    ASSERT_NE(flipped, nullptr);
    ASSERT_NE(flipped, original);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, original));
    EXPECT_EQ(quvavr::GetNodeKind(flipped), NodeKindCrownLine);
    EXPECT_EQ(flipped->getPosition(), irr::core::vector3df(1, 25, 2));
    EXPECT_EQ(quvavr::NodeMaterials(flipped)[0].DiffuseColor, irr::video::SColor(255, 10, 20, 30));
    // A straight piece turns round and keeps side +1; its Info says the other side.
    const std::string turned = quvavr::GetNodeText(flipped, "ObjData");
    EXPECT_EQ(GetRecordValue("Xside", turned), "1");
    EXPECT_NE(GetRecordValue("PlineData", turned), GetRecordValue("PlineData", shape));
    EXPECT_EQ(GetRecordValue("xside", quvavr::GetNodeText(flipped, "Info")), "-1");

    Run(protocol::CommandFlipCornice);
    irr::scene::ISceneNode* back = controller.session.selection.node;
    // The whole text is compared, so the path, side and every other value must return exactly
    // after two flips.
    EXPECT_EQ(quvavr::GetNodeText(back, "ObjData"), shape);
    const std::string info = quvavr::GetNodeText(back, "Info");
    EXPECT_EQ(GetRecordValue("xside", info), "1");
    // Reading one value by key might not reveal a leftover second entry, so the raw text is
    // searched for the old side.
    EXPECT_EQ(info.find("&xside=-1"), std::string::npos) << "the side is replaced, not added again";
}

TEST_F(BandCommands, CorniceOfALongerPathChangesItsSide)
{
    // With three points the path has a corner, and here the flip shows in the side: 1 becomes -1
    // in both texts. The two-point cornice above kept its side in "ObjData" and reversed its path
    // instead.
    AddCornice("0,0;100,0;100,100", "&xside=1");
    Run(protocol::CommandFlipCornice);
    irr::scene::ISceneNode* flipped = controller.session.selection.node;
    EXPECT_EQ(GetRecordValue("Xside", quvavr::GetNodeText(flipped, "ObjData")), "-1");
    EXPECT_EQ(GetRecordValue("xside", quvavr::GetNodeText(flipped, "Info")), "-1");

    // Anything else selected: nothing happens.
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(model);
    // Counted after the model is added, so any change below comes from the command.
    const std::size_t count = controller.session.document.nodeList.size();
    Run(protocol::CommandFlipCornice);
    EXPECT_EQ(controller.session.document.nodeList.size(), count);
    // The selection must survive too, not only the number of nodes.
    EXPECT_EQ(controller.session.selection.node, model);
}

}  // namespace
}  // namespace lib3d
