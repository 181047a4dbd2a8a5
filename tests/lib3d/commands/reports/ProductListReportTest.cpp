// The product and material list: catalogue products (SubType "0") apart from older objects
// with catalogue materials; material ids slot by slot joined by ";", entries by "," only once a
// list holds something.
#include "lib3d/commands/reports/ProductListReport.h"

#include "tests/support/ControllerScene.h"

namespace lib3d::test {
namespace {

class ProductListReportTest : public ControllerScene {
protected:
    quvavr::MeshNode* AddListed(const char* name, const char* info, irr::u32 buffers = 1)
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, buffers);
        node->setName(name);
        quvavr::SetNodeText(node, "Info", info);
        controller.session.document.nodeList.push_back(node);
        return node;
    }
};

TEST_F(ProductListReportTest, EmptySceneGivesTheFourEmptyKeys)
{
    EXPECT_EQ(ReportYshInfo(controller.session), "command=AllYshInfo&Products=&Materials=&OldMats=&OldParts=");
}

TEST_F(ProductListReportTest, ProductsApartFromOlderObjects)
{
    AddListed("a.3ds", "PartsName=无编号&SubType=0");  // no PartsID, one slot without a record
    quvavr::MeshNode* cabinet = AddListed("b.3ds", "PartsID=P2&SubType=0", 3);
    quvavr::NodeMaterials(cabinet)[1].ProductRecord = "PartsID=M2&PartsNumber=N2";
    quvavr::MeshNode* old = AddListed("C:\\旧\\沙发.3ds", "PartsID=P3&SubType=2", 2);
    quvavr::NodeMaterials(old)[0].ProductRecord = "PartsID=M5&PartsNumber=N5";
    quvavr::NodeMaterials(old)[1].ProductRecord = "PartsID=M6";
    AddListed("c.3ds", "");  // neither
    EXPECT_EQ(ReportYshInfo(controller.session),
              "command=AllYshInfo&Products=P2&Materials=;M2;&OldMats=M5;M6&OldParts=沙发");
}

TEST_F(ProductListReportTest, CatalogueMaterialNeedsAPartsNumber)
{
    quvavr::MeshNode* node = AddListed("a.3ds", "", 2);
    EXPECT_FALSE(HasMaterialPartsNumber(node));
    quvavr::NodeMaterials(node)[0].ProductRecord = "PartsID=M1";
    EXPECT_FALSE(HasMaterialPartsNumber(node));
    quvavr::NodeMaterials(node)[1].ProductRecord = "PartsNumber=N1";
    EXPECT_TRUE(HasMaterialPartsNumber(node));
    EXPECT_FALSE(HasMaterialPartsNumber(nullptr));
}

}  // namespace
}  // namespace lib3d::test
