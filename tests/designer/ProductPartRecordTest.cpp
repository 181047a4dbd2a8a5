/*
 * Checks how a catalogue product's "&"-joined record becomes the record of a piece in the plan.
 * ProductSizes settles the measures from the specification and the per-type settings, and
 * ProductElementRecord writes them out with the model path, the product's own pairs and, where a
 * drawing lies beside the model, its outline.
 */
#include "designer/CatalogueRecords.h"
#include "designer/ProductPartRecord.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace designer {
namespace {

TEST(ProductPartRecord, SizesComeFromTheTypesSettingThenTheRecordsSpecification)
{
    // A missing or unreadable measure falls back to 1000; a missing fourth value takes the
    // setting's fourth part, else 0. A fourth part in the record wins, so 吊柜 gets 1500 there, not
    // 800.
    const StringList settings = {"吊柜=1*1*1*800", "沙发=2000*900"};
    struct Case {
        const char* product;
        std::array<double, 4> sizes;
    } const cases[] = {
        {"PSTypeName=桌&PartsSpecs=1200*600*750", {1200, 600, 750, 0}},
        {"PSTypeName=吊柜&PartsSpecs=", {1000, 1000, 1000, 800}},
        {"PSTypeName=吊柜&PartsSpecs=600*350*700*1500", {600, 350, 700, 1500}},
        {"PSTypeName=沙发&PartsSpecs=abc*600", {1000, 600, 1000, 0}},  // only the fourth part of the setting counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(ProductSizes(c.product, settings), c.sizes);
    }
}

TEST(ProductPartRecord, ElementRecordCarriesTheModelAndTheProductRecord)
{
    const std::string product = "PartsID=10003&PartsNumber=SF-003&PartsName=三人沙发&PartsSpecs=2250*900*850"
                                "&PartsPrice=3880&PSTypeName=沙发&SubType=0";
    // Width and length are written at a twentieth of the specification, 2250 to 112.5 and 900 to
    // 45, while the height 850 stays unscaled. The product's "&" become "," so that its pairs stay
    // inside info1.
    EXPECT_EQ(ProductElementRecord("三人沙发", "C:\\p\\elements\\objects\\沙发\\三人沙发.c3d", product, {}),
              "name1=三人沙发&width1=112.5&length1=45&file1=C:\\p\\elements\\objects\\沙发\\三人沙发.c3d&zheight1=850"
              "&xpos1=0&ypos1=0&rot1=0&zpos1=0&info1=PartsID=10003,PartsNumber=SF-003,PartsName=三人沙发,"
              "PartsSpecs=2250*900*850,PartsPrice=3880,PSTypeName=沙发,SubType=0");
}

TEST(ProductPartRecord, APlanBlockBesideTheModelGivesThePiecesShape)
{
    // A round table's ".qvw" beside its model: its drawing goes with the model as "data1".
    const tests::support::TempProgramFolder folder;
    (void)folder.WriteBytes("\\elements\\objects\\茶几\\圆茶几900.qvw", "DwgData=0,50;50,0;100,50;50,100;0,50\r\n");
    const std::string model = folder.Path().string() + "\\elements\\objects\\茶几\\圆茶几900.c3d";
    const std::string record = ProductElementRecord("圆茶几900", model, "PartsName=圆茶几900&PartsSpecs=900*900*400", {});
    // The closing "&" in the searched text proves that the drawing's line break is not carried
    // into the record.
    EXPECT_NE(record.find("&file1=" + model + "&data1=0,50;50,0;100,50;50,100;0,50&"), std::string::npos) << record;

    // No ".qvw" is written for this model, so the data1 key must be absent altogether, not empty.
    const std::string square = folder.Path().string() + "\\elements\\objects\\茶几\\茶几1000.c3d";
    EXPECT_EQ(ProductElementRecord("茶几1000", square, "PartsSpecs=1000*550*420", {}).find("data1"), std::string::npos);
}

}  // namespace
}  // namespace designer
