// The plan data report with a wardrobe: its parts are no plan objects and its node groups no
// user groups, while the wardrobe itself is one record naming the composition file just written,
// which loads back as the same composition.
#include "CabinetHostFixture.h"

#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/realise/CompositionReport.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/commands/reports/ProductListReport.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneBuild.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"
#include "tests/support/TempProgramFolder.h"

#include <pugixml.hpp>

namespace lib3d::test {
namespace {

using CompositionReportTest = CabinetHostTest;

// The records of a report after its head, without their closing "!".
std::vector<std::string> Records(const std::string& report)
{
    std::vector<std::string> records;
    std::size_t at = report.find('!') + 1;
    for (std::size_t end = report.find('!', at); end != std::string::npos; end = report.find('!', at)) {
        records.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    return records;
}

std::vector<std::string> Keys(const std::string& record)
{
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < record.size();) {
        const std::size_t end = std::min(record.find('&', at), record.size());
        keys.push_back(record.substr(at, record.find('=', at) - at));
        at = end + 1;
    }
    return keys;
}

TEST_F(CompositionReportTest, AWardrobeIsOneRecordWithItsFileAndNoneOfItsParts)
{
    BuildWardrobe();
    const std::string report = ReportAllQv2Data(controller.session, ModuleFolder);
    std::vector<std::string> compositions;
    for (const std::string& record : Records(report)) {
        if (record.starts_with("NodeType=ComposeGroup"))
            compositions.push_back(record);
        else
            EXPECT_TRUE(record.starts_with("GroupArray=") || record.starts_with("qv2dname=")) << record;
    }
    EXPECT_EQ(report.find("左侧板"), std::string::npos);
    ASSERT_EQ(compositions.size(), 1u);
    const std::string& record = compositions.front();
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"NodeType", "NodeID", "qv2dname", "guiname", "TempleName", "width",
                                                      "length", "height", "xpos", "ypos", "zpos", "rot", "WallNodeID",
                                                      "XmlFile"}));
    EXPECT_EQ(GetRecordValue("qv2dname", record), "衣柜1");
    EXPECT_EQ(GetRecordValue("width", record), "90");  // 1800 mm in 20 mm units
    EXPECT_EQ(GetRecordValue("height", record), "2400");
    EXPECT_EQ(GetRecordValue("xpos", record), "50");
    EXPECT_NE(GetRecordValue("WallNodeID", record), "0");
    const std::string file = GetRecordValue("XmlFile", record);
    EXPECT_EQ(file, std::string(PROGRAM_FOLDER) + "/tempxml/衣柜1.xml");  // as the host opens it

    CComposeGroup reread;
    ASSERT_TRUE(reread.LoadXml(file));
    std::vector<CCabinetPart*> before, after;
    Wardrobe().CollectParts(before, "");
    reread.CollectParts(after, "");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(reread.TempleName, "两门衣柜");
}

TEST_F(CompositionReportTest, CabinetNodeGroupsKeepTheirPlaceButNotTheirName)
{
    BuildWardrobe();
    const NodeGroupList& groups = controller.session.document.nodeGroupList;
    ASSERT_FALSE(groups.empty());
    ASSERT_GE(Lists().FindGroupIndexByNodeGroup(&*groups.front()), 0);
    // only cabinet groups
    EXPECT_NE(ReportAllQv2Data(controller.session, ModuleFolder).find("!GroupArray=!"), std::string::npos);

    // A user group after the cabinet groups: its name at its own list position.
    irr::scene::ISceneNode* wall = controller.session.document.nodeList.front();
    const std::vector<irr::scene::ISceneNode*> members{wall};
    GroupNodes(controller.session.document, members, "我的组");
    const std::string commas(groups.size() - 1, ',');
    EXPECT_NE(ReportAllQv2Data(controller.session, ModuleFolder).find("!GroupArray=" + commas + "我的组!"),
              std::string::npos);
}

TEST_F(CompositionReportTest, UnnamedCompositionsGetANewFileEachReport)
{
    BuildWardrobe();
    Wardrobe().Qv2dName.clear();
    const std::string first =
        GetRecordValue("XmlFile", Records(ReportAllQv2Data(controller.session, ModuleFolder)).back());
    const std::string second =
        GetRecordValue("XmlFile", Records(ReportAllQv2Data(controller.session, ModuleFolder)).back());
    EXPECT_NE(first, second);
    EXPECT_TRUE(platform::fs::Exists(first) && platform::fs::Exists(second));
    EXPECT_TRUE(first.starts_with(std::string(PROGRAM_FOLDER) + "/tempxml/" + PartNodeIDText(Wardrobe()) + "-"))
        << first;
    const std::string stem = std::string(PROGRAM_FOLDER) + "\\tempxml\\" + PartNodeIDText(Wardrobe()) + "-";
    // A plan name that is no plain file name does not lead the file out of the folder.
    Wardrobe().Qv2dName = "..\\..\\evil";
    EXPECT_TRUE(PlanCompositionFile(Wardrobe(), PROGRAM_FOLDER).starts_with(stem));
}

TEST_F(CompositionReportTest, ACompositionThatCannotBeWrittenIsToldAndStays)
{
    BuildWardrobe();
    tests::support::TempFolder folder;
    // A file where the folder should be: nothing can be written under it.
    ASSERT_TRUE(platform::fs::WriteFile(folder.Path().string() + "/tempxml", "x"));
    EXPECT_EQ(PlanCompositionRecords(Realiser(), folder.Path().string()), "");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages().front().find("两门衣柜"), std::string::npos);
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

// The host's product report has a line for the wardrobe at what its bill of materials
// adds up to, with the library's picture of its template, also in a room without any other
// product.
TEST_F(CompositionReportTest, TheProductReportListsTheWardrobeAtItsBillOfMaterialsPrice)
{
    BuildWardrobe();
    const std::string report =
        ReportPartsCountByRoom(controller.session.document, "", true, CompositionReportLines(controller.session));
    const std::string key = "ComposeGroup" + PartNodeIDText(Wardrobe());
    EXPECT_EQ(GetRecordValue("gmxh", report), key);
    EXPECT_EQ(GetRecordValue("gmsl", report), "1");
    EXPECT_EQ(GetRecordValue("gmmc", report), "两门衣柜");
    EXPECT_EQ(GetRecordValue("sizeinfo", report), "1800*600*2400");
    std::string info = GetRecordValue("gminfo", report);
    std::ranges::replace(info, '$', '&');
    EXPECT_EQ(GetRecordValue("PSTypeName", info), "整体衣柜");
    EXPECT_EQ(GetRecordValue("PartsSpecs", info), "1800*600*2400");
    EXPECT_EQ(GetRecordValue("PicPath", info), "定制产品\\整体衣柜\\两门衣柜.jpg");

    pugi::xml_document bom;
    WriteBomElement(Wardrobe(), bom);
    double sum = 0.0;
    for (const pugi::xpath_node priced : bom.select_nodes("//*[@Price]"))
        sum += priced.node().attribute("Price").as_double() * priced.node().attribute("Count").as_double();
    ASSERT_GT(sum, 1000.0);
    EXPECT_EQ(GetRecordValue("PartsPrice", info), platform::text::FormatFixed(sum, 2));
}

// The library's pictures show a wardrobe in its template's finish: one whose front is painted in
// another colour or shows another picture is listed without a picture rather than with its
// template's.
TEST_F(CompositionReportTest, AWardrobeInAnotherFinishIsListedWithoutItsTemplatesPicture)
{
    BuildWardrobe();
    const auto picture = [this] {
        const std::vector<ReportLine> lines = CompositionReportLines(controller.session);
        return lines.size() == 1u ? GetRecordValue("PicPath", lines.front().info) : "no single line";
    };
    const std::string templatePicture = "定制产品\\整体衣柜\\两门衣柜.jpg";
    ASSERT_EQ(picture(), templatePicture);

    const CSlidingDoor* door = FindDoor(Wardrobe());
    ASSERT_NE(door, nullptr);
    irr::scene::ISceneNode* leaf = door->PanelParts.front()->sceneNode;
    quvavr::SMaterial& front = quvavr::NodeMaterials(leaf).front();
    const irr::video::SColor unpainted = front.DiffuseColor;
    front.DiffuseColor = irr::video::SColor(0xFF444448);  // as the material dialog paints it
    EXPECT_EQ(picture(), "");
    front.DiffuseColor = unpainted;
    EXPECT_EQ(picture(), templatePicture);

    ASSERT_TRUE(controller.SceneCommand(protocol::CommandDoorPanelMaterial,
                                        "NodeID=" + std::to_string(IdOf(leaf)) + "&MatFile="
                                            + Picture("深灰.png", QColor(0x44, 0x44, 0x48))
                                            + "&PanelID=0&MatWidth=600&MatHeight=600&PSTypeName=&PartsName=深灰"));
    EXPECT_EQ(picture(), "");
}

}  // namespace
}  // namespace lib3d::test
