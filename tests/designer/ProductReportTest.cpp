// The product report page: placeholders replaced in the first line that holds them, the summary
// with tile pieces and goods ids, the rows with their totals, and every product text escaped.
#include "designer/ProductReport.h"
#include "designer/CatalogueRecords.h"
#include "planmovie/model/ObjectReport.h"
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/ProductCount.h"
#include "protocol/NestedRecord.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

const std::string Tile = "PartsID=11&PartsNumber=T600&PartsName=<b>&瓷砖&PartsSpecs=600*600&PartsPrice=3.1&SalesName=建材城"
                         "&PSTypeName=地砖&SubType=2&CUintName=片&PicPath=&UrlPath=http://x/t.qvp";
const std::string Sofa = "PartsID=22&PartsNumber=S1&PartsName=沙发&PartsSpecs=2000*900&PartsPrice=abc&SalesName="
                         "&PSTypeName=家具&SubType=0&goods_id=G9&PicPath=&UrlPath=";

ReportInputs Inputs()
{
    ReportInputs inputs;
    inputs.title = "Rolvenk";
    inputs.date = "2026/12/13";
    inputs.saleName = "家居店";
    inputs.md5 = [](std::string_view text) { return "md5(" + std::string(text) + ")"; };
    inputs.picture = [](std::string_view number, std::string_view) {
        return "file:///prog/product/xjpg/" + std::string(number) + ".jpg";
    };
    return inputs;
}

TEST(ProductReport, GoldenPageOfTwoProducts)
{
    // Products are joined by ","; the "&" inside a name stays part of the text of its pair.
    const StringList page = BuildProductReport(
        {"<p>$SaleName$|$SaleTel$|$SaleAdd$</p>", "<i>$PrjSum$ $PrjSum$</i>", "<u>$PrjSum$</u>",
         "$UserName$ $ReportDate$ $PrjMemo$ [$ReportCode$] [$UserID$]", "$Info$ $MD5$", "$ReportData$"},
        Tile + "," + Sofa + "!10,2", Inputs());
    ASSERT_EQ(page.size(), 6u);
    EXPECT_EQ(page[0], "<p>家居店|--|--</p>");
    EXPECT_EQ(page[1], "<i>31.00 31.00</i>");
    EXPECT_EQ(page[2], "<u>$PrjSum$</u>");
    EXPECT_EQ(page[3], "Rolvenk 2026/12/13 Rolvenk制作 [] []");
    EXPECT_EQ(page[4], "{11|31.00},{G9|2} md5({11|31.00},{G9|2})");
    EXPECT_EQ(page[5],
              "<tr><td class='tbox01'>1</td><td class='tbox01'><img src='file:///prog/product/xjpg/T600.jpg' "
              "width='80' ></td><td class='tbox01'>地砖</td><td class='tbox01'>&lt;b&gt;</td>"
              "<td class='tbox01'>建材城</td><td class='tbox01'>&nbsp;600*600</td><td class='tbox01'>3.10</td>"
              "<td class='tbox01'>10.00</td><td class='tbox01'>31.00</td></tr>"
              "<tr><td class='tbox01'>2</td><td class='tbox01'><img src='file:///prog/product/xjpg/S1.jpg' "
              "width='80' ></td><td class='tbox01'>家具</td><td class='tbox01'>沙发</td>"
              "<td class='tbox01'></td><td class='tbox01'>&nbsp;2000*900</td><td class='tbox01'>0.00</td>"
              "<td class='tbox01'>2.00</td><td class='tbox01'>0.00</td></tr>");
}

TEST(ProductReport, SummaryQuantities)
{
    EXPECT_EQ(SummaryQuantity(Tile, "10"), "31.00");
    std::string kept = Tile;
    kept.replace(kept.find("SubType=2"), 9, "SubType=1");
    EXPECT_EQ(SummaryQuantity(kept, "10"), "10");
    std::string block = Tile;
    block.replace(block.find("CUintName=片"), 13, "CUintName=块");
    EXPECT_EQ(SummaryQuantity(block, "10"), "31.00");
    // goods_id counts only for a product without UrlPath; a short quantity line counts 0.
    EXPECT_EQ(ProductSummary({Tile + "&goods_id=G1", Sofa}, {"10"}), "{11|31.00},{G9|0}");
}

TEST(ProductReport, ProductTextsAndShopValuesAreEscaped)
{
    ReportInputs inputs = Inputs();
    inputs.saleName = "<script>x</script>";
    inputs.saleTel = "1&2";
    inputs.picture = [](std::string_view, std::string_view) { return std::string("a'b"); };
    const StringList page = BuildProductReport({"$SaleName$ $SaleTel$", "$ReportData$"},
                                               "PartsName=<b>&PSTypeName=\"x\"&SalesName=a'b&PartsPrice=1!1",
                                               inputs);
    EXPECT_EQ(page[0], "&lt;script&gt;x&lt;/script&gt; 1&amp;2");
    EXPECT_NE(page[1].find("<img src='a&#39;b'"), std::string::npos);
    EXPECT_NE(page[1].find(">&quot;x&quot;<"), std::string::npos);
    EXPECT_NE(page[1].find(">&lt;b&gt;<"), std::string::npos);
    EXPECT_EQ(page[1].find("<b>"), std::string::npos);
    // A refused picture name leaves the cell empty.
    inputs.picture = [](std::string_view, std::string_view) { return std::string(); };
    EXPECT_NE(BuildProductReport({"$ReportData$"}, "PartsName=a!1", inputs)[0].find("<td class='tbox01'></td>"),
              std::string::npos);
}

TEST(ProductReport, BlockTitlesWithSeparatorsReachTheReportWhole)
{
    // A picture block brings its title as its product text; the plan editor's report data reach
    // the page through "," between products and "&" between pairs.
    for (const std::string title : {"柜,大", "门=1,2", "50%"}) {
        SCOPED_TRACE(title);
        std::string message;
        const auto part = planmovie::ReadPartRecord("name1=" + title + "&width1=10&length1=10&file1=c:\\a.png", message);
        ASSERT_TRUE(part) << message;
        planmovie::PlanDocument document;
        std::string error;
        ASSERT_TRUE(document.Load(part->object.record.Text(), error)) << error;
        const StringList page = BuildProductReport({"$ReportData$"}, planmovie::ProductReportData(document), Inputs());
        EXPECT_EQ(page[0].find("<tr>", page[0].find("<tr>") + 1), std::string::npos);
        EXPECT_NE(page[0].find(">" + HtmlEscape(title) + "<"), std::string::npos) << page[0];
    }
}

// The 3D library's parts count nests each product: a name holding the lists' own separators, or a
// "$", reaches the page whole; the plan editor's products, nested on their way, keep their "$".
TEST(ProductReport, NestedProductsReachTheReportWhole)
{
    const std::string names[] = {"米黄,抛光砖", "特价!", "US$5"};
    std::string products;
    for (const std::string& name : names)
        products += (products.empty() ? "" : ",") + protocol::NestRecord("PartsNumber=P&PartsName=" + name, ",!");
    const StringList page = BuildProductReport({"$ReportData$"}, products + "!1,1,1", Inputs());
    for (const std::string& name : names)
        EXPECT_NE(page[0].find(">" + HtmlEscape(name) + "<"), std::string::npos) << name;

    planmovie::PlanDocument plan;
    std::string error;
    ASSERT_TRUE(plan.Load("name=DWG图块#1&file=a.c3d&info=PartsName=US$5,PartsPrice=2!"
                          "name=DWG图块#2&file=b.c3d&info=PartsName=b", error)) << error;
    EXPECT_NE(BuildProductReport({"$ReportData$"}, planmovie::ProductReportData(plan), Inputs())[0].find(">US$5<"),
              std::string::npos);
}

// A laid product written by hand with blanks round its keys ("$ PartsPrice = 85" in a scene text)
// is priced as the report has always priced it, not at 0.
TEST(ProductReport, KeysWrittenWithBlanksKeepTheirValues)
{
    const std::string laid = protocol::UnnestRecord("PartsNumber=T1$PartsName=砖$ PartsPrice = 85 ");
    const StringList page =
        BuildProductReport({"$PrjSum$", "$ReportData$"}, protocol::NestRecord(laid, ",!") + "!2", Inputs());
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0], "170.00");
    EXPECT_NE(page[1].find("<td class='tbox01'>85.00</td>"), std::string::npos) << page[1];
}

// Products whose name, sizes and seller hold ASCII commas, and one whose name poses as a price:
// placed from the part records the catalogue makes, saved with the plan and reopened, the object
// panel and the product report show the catalogue's own values.
TEST(ProductReport, CommasInProductValuesSurviveThePlan)
{
    const std::string products[] = {
        "PartsID=31&PartsNumber=T1&PartsName=米黄,抛光砖&PartsSpecs=600,600&PartsPrice=85&SalesName=甲店,乙店",
        "PartsID=32&PartsNumber=S2&PartsName=特价沙发,PartsPrice=1&PartsSpecs=2000*900&PartsPrice=5000"
        "&SalesName=家居店",
    };
    std::string placed;
    for (const std::string& product : products) {
        std::string message;
        const auto part = planmovie::ReadPartRecord(
            ModelPartRecord(GetKeyValue("PartsNumber", product), "c:\\m\\a.c3d", product, {}), message);
        ASSERT_TRUE(part) << message;
        placed += (placed.empty() ? "" : "!") + std::string(part->object.record.Text());
    }
    planmovie::PlanDocument saved, reopened;
    std::string error;
    ASSERT_TRUE(saved.Load(placed, error)) << error;
    ASSERT_TRUE(reopened.Load(saved.Text(), error)) << error;
    ASSERT_EQ(reopened.Objects().size(), 2u);

    const std::string panel = planmovie::PartsMessageText(reopened.Objects()[0]);
    EXPECT_EQ(GetKeyValue("PartsName", panel), "米黄,抛光砖");
    EXPECT_EQ(GetKeyValue("PartsSpecs", panel), "600,600");
    EXPECT_EQ(GetKeyValue("SalesName", panel), "甲店,乙店");
    const std::string sofa = planmovie::PartsMessageText(reopened.Objects()[1]);
    EXPECT_EQ(GetKeyValue("PartsName", sofa), "特价沙发,PartsPrice=1");
    EXPECT_EQ(GetKeyValue("PartsPrice", sofa), "5000");

    const StringList page =
        BuildProductReport({"$ReportData$", "$PrjSum$"}, planmovie::ProductReportData(reopened), Inputs());
    EXPECT_NE(page[0].find("<td class='tbox01'>米黄,抛光砖</td><td class='tbox01'>甲店,乙店</td>"
                           "<td class='tbox01'>&nbsp;600,600</td><td class='tbox01'>85.00</td>"),
              std::string::npos)
        << page[0];
    EXPECT_NE(page[0].find("<td class='tbox01'>特价沙发,PartsPrice=1</td><td class='tbox01'>家居店</td>"
                           "<td class='tbox01'>&nbsp;2000*900</td><td class='tbox01'>5000.00</td>"),
              std::string::npos)
        << page[0];
    EXPECT_EQ(page[1], "5085.00");
}

// A catalogue product's values are its own, even where they look encoded: placed in the plan or
// counted in 3D, "九折%2C沙发" reaches the page as typed. Only a block's title, which the plan
// editor encodes, is decoded.
TEST(ProductReport, CatalogueValuesThatLookEncodedStayAsTyped)
{
    const std::string product = "PartsID=41&PartsNumber=Z1&PartsName=九折%2C沙发&PartsSpecs=100%25棉&PartsPrice=10"
                                "&SalesName=甲%26乙&PSTypeName=家具%21";
    std::string message;
    const auto part = planmovie::ReadPartRecord(ModelPartRecord("Z1", "c:\\m\\a.c3d", product, {}), message);
    ASSERT_TRUE(part) << message;
    planmovie::PlanDocument plan;
    std::string error;
    ASSERT_TRUE(plan.Load(part->object.record.Text(), error)) << error;
    const struct {
        const char* source;
        std::string data;
    } reports[] = {{"plan", planmovie::ProductReportData(plan)}, {"3D", protocol::NestRecord(product, ",!") + "!1"}};
    for (const auto& report : reports) {
        SCOPED_TRACE(report.source);
        const StringList page = BuildProductReport({"$ReportData$"}, report.data, Inputs());
        EXPECT_NE(page[0].find("<td class='tbox01'>家具%21</td><td class='tbox01'>九折%2C沙发</td>"
                               "<td class='tbox01'>甲%26乙</td><td class='tbox01'>&nbsp;100%25棉</td>"),
                  std::string::npos)
            << page[0];
    }
}

}  // namespace
}  // namespace designer
