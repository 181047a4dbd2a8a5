// The scene commands that report to the host: 5023 signals its four texts in order, also for an
// empty scene; 5035 the product record of the selection (product text, plain model, or surface
// tiles); 5038 the goods per seller; 5069 the products of a selected floor.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/commands/reports/SurfaceReports.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/reports/DeletedNodesReport.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/commands/reports/ReportsScene.h"

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using SceneReportCommandsTest = ReportsScene;

// Command 5023 is run on an empty scene and then on a furnished one. The empty run fixes the bare
// text of the four reports, and shows that a report with nothing to tell is still sent, so the
// host can count on four texts.
TEST_F(SceneReportCommandsTest, LeavingThe3dViewSendsFourTextsInOrder)
{
    EXPECT_TRUE(controller.SceneCommand(5023, ""));
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"command=AllQv2Data&!", "command=AllDelData&namelist=",
                                                   "command=AllFloorMap&!", "command=AllMatData&"}));

    // The recorder only appends, so the first four texts must go before the second run is
    // compared.
    hostTexts.clear();
    BuildRoom();
    AddProducts();
    // The deleted names come from the undo texts: the qv2dname value is taken out and followed by
    // a comma, even when it is the only one.
    controller.session.undo.texts = {"command=Delete&qv2dname=椅1&NodeID=4"};
    EXPECT_TRUE(controller.SceneCommand(5023, "ignored"));
    // Three expected texts come from calling the report functions again after the command, so this
    // holds only while a repeated report on an unchanged scene gives the same text. The searches
    // below make sure that those texts really describe the room.
    EXPECT_EQ(hostTexts, (std::vector<std::string>{ReportAllQv2Data(controller.session, ModuleFolder),
                                                   "command=AllDelData&namelist=椅1,", ReportFloorMaps(controller.session),
                                                   ReportMaterialData(controller.session)}));
    EXPECT_NE(hostTexts[0].find("qv2dname=门1&"), std::string::npos);
    EXPECT_NE(hostTexts[2].find("qv2dname=客厅&bitmap="), std::string::npos);
    EXPECT_NE(hostTexts[3].find("!qv2dname=墙1&"), std::string::npos);
}

TEST_F(SceneReportCommandsTest, ProductRecordOfTheSelection)
{
    // Models of 1 x 2 x 3 scene units (x, y, z): width 100, depth 300, height 200 mm.
    quvavr::MeshNode* plain = AddListed({0, 0, 0}, {1, 2, 3}, 0, "C:\\models\\沙发.3ds");
    quvavr::MeshNode* product = AddListed({0, 0, 0}, {1, 2, 3}, 0, "C:\\models\\柜.3ds", "",
                                          "PartsName=衣柜&PartsNumber=G1");
    // The name decides here: a surrounding ceiling is recorded like a plain model, from its file
    // name and size, and its PartsName in Info is ignored.
    quvavr::MeshNode* ring = AddListed({0, 0, 0}, {1, 2, 3}, 2, "C:\\m\\环绕吊顶.3ds", "", "PartsName=吊顶");
    // A wall face 3000 x 2700 mm and a ceiling face 3000 x 1500 mm, textures of 600 x 600 mm.
    quvavr::MeshNode* wallFace = AddStructure({0, 0, 0}, {30, 27, 0}, 3, "墙面1");
    quvavr::MeshNode* ceilingFace = AddStructure({0, 3, 0}, {30, 3, 15}, 2, "顶面1");
    // Surfaces are recorded by their texture, so the file and both names come from the picture's
    // path and not from the face's node name.
    for (quvavr::MeshNode* face : {wallFace, ceilingFace}) {
        quvavr::SMaterial& material = quvavr::NodeMaterials(face)[0];
        material.Texture1 = Texture("C:\\maps\\乳胶漆.jpg");
        material.TextureScaleU = 600.0f;
        material.TextureScaleV = 600.0f;
    }
    struct Case {
        irr::scene::ISceneNode* node;
        std::string text;
    };
    const Case cases[] = {
        {plain, "command=SaveParts&PartsName=沙发&PartsNumber=沙发&PartsSpecs=100*300*200&SubType=0"
                "&file=C:\\models\\沙发.3ds"},
        {product, "command=SaveParts&PartsName=衣柜&PartsNumber=G1&file=C:\\models\\柜.3ds"},
        {ring, "command=SaveParts&PartsName=环绕吊顶&PartsNumber=环绕吊顶&PartsSpecs=100*300*200&SubType=0"
               "&file=C:\\m\\环绕吊顶.3ds"},
        // 3000 / 600 and 2700 / 600 = 4.5, cut to 4; a ceiling takes its depth, 1500 / 600.
        {wallFace, "command=SaveParts&PartsName=乳胶漆&PartsNumber=乳胶漆&PartsSpecs=5*4*1&SubType=2"
                   "&file=C:\\maps\\乳胶漆.jpg"},
        {ceilingFace, "command=SaveParts&PartsName=乳胶漆&PartsNumber=乳胶漆&PartsSpecs=5*2*1&SubType=2"
                      "&file=C:\\maps\\乳胶漆.jpg"},
    };
    // The texts are cleared for each case, so the comparison also proves that one selection sends
    // exactly one text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->getName());
        hostTexts.clear();
        controller.session.selection.node = c.node;
        EXPECT_TRUE(controller.SceneCommand(5035, ""));
        EXPECT_EQ(hostTexts, std::vector<std::string>{c.text});
    }
}

// Two kinds of refusal: without a listed node selected the command succeeds silently, while a
// listed surface without a texture makes it return false and show a message. Neither sends
// anything to the host.
TEST_F(SceneReportCommandsTest, ProductRecordRefusals)
{
    // Must exist before the commands run, so that a message they show is recorded here.
    platform::ui::ScriptedUi scripted;
    EXPECT_TRUE(controller.SceneCommand(5035, ""));  // nothing selected
    controller.session.selection.node = AddBox();                  // not listed
    EXPECT_TRUE(controller.SceneCommand(5035, ""));
    EXPECT_TRUE(hostTexts.empty());
    EXPECT_TRUE(scripted.Records().empty());

    controller.session.selection.node = AddStructure({0, 0, 0}, {30, 27, 0}, 3, "墙面1");  // a surface without texture
    EXPECT_FALSE(controller.SceneCommand(5035, ""));
    EXPECT_TRUE(hostTexts.empty());
    // ASSERT stops the test here if the message is missing, since the next lines index the first
    // record.
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "请先选择模型或材料。");
    EXPECT_EQ(scripted.Records()[0].message.caption, "软件提示");
}

TEST_F(SceneReportCommandsTest, GoodsPerSellerAndRoomSubParts)
{
    EXPECT_TRUE(controller.SceneCommand(5038, "甲家具"));  // an empty scene sends nothing
    EXPECT_TRUE(controller.SceneCommand(5069, ""));        // nothing selected: the bare name
    BuildRoom();
    AddProducts();
    EXPECT_TRUE(controller.SceneCommand(5038, "丙家具"));  // no goods of that seller
    // Sellers are separated by "!" and get one record each. The two chairs add up to gmsl=2 under
    // jisuanfa=0. The table, under jisuanfa=112, gives 0.002, which matches its 0.5 by 0.4 units
    // at 100 mm each: 0.05 m x 0.04 m.
    EXPECT_TRUE(controller.SceneCommand(5038, "甲家具!乙家具"));
    // A wall is no floor, so the answer is the bare command name, as with no selection.
    controller.session.selection.node = wall;
    EXPECT_TRUE(controller.SceneCommand(5069, ""));
    controller.session.selection.node = floor;
    EXPECT_TRUE(controller.SceneCommand(5069, ""));
    EXPECT_EQ(hostTexts,
              (std::vector<std::string>{
                  "command=RoomSubParts",
                  "command=StatParts&!sales=甲家具&gmxh=C01&gmsl=2&gmmc=椅子"
                  "!sales=乙家具&gmxh=T01&gmsl=0.002&gmmc=餐桌",
                  "command=RoomSubParts", ReportRoomSubParts(SessionSceneHost(controller.session).Scene(), floor, "")}));
    // The area of 25 is the one in the floor's Info; the box itself is 10 x 10 units, only 1
    // square metre. The chairs' number is listed once although there are two of them.
    EXPECT_TRUE(hostTexts.back().starts_with("command=RoomSubParts&floorarea=25&gmxh=C01,T01&"));
}

}  // namespace
}  // namespace lib3d::test
