// The texts of the cabinet size and parameter items: "柜体尺寸..." sends the selection's node with
// the sizes, for a whole cabinet only; the library's report of a group gives the panel a cabinet
// body's variables, each changed by the group command, or another group's size (its own command)
// before its composition's variables (the composition's command).
#include "designer/CabinetCommandRules.h"
#include "designer/CabinetParamPanel.h"
#include "designer/CabinetSizeDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace designer {
namespace {

TEST(CabinetParamRulesTest, TheSizeAndParameterItemsSendTheirTexts)
{
    const auto row = [](std::string_view name) {
        const auto rows = CabinetCommandRows();
        return std::find_if(rows.begin(), rows.end(), [name](const CabinetCommandRow& r) { return r.name == name; });
    };
    ASSERT_NE(row("NCabinetSize"), CabinetCommandRows().end());
    ASSERT_NE(row("NCabinetParams"), CabinetCommandRows().end());
    EXPECT_EQ(row("NCabinetSize")->command, protocol::CommandCompositionParams);
    EXPECT_EQ(row("NCabinetParams")->command, protocol::CommandReportGroup);
    const CabinetAnswers sizes{{"Width", "2400"}, {"Height", "2400"}, {"Depth", "600"}, {"ThickNess", "18"}};
    EXPECT_EQ(row("NCabinetSize")->text("ObjName=整体衣柜&width=1800&NodeID=31", sizes),
              "NodeID=31&Width=2400&Height=2400&Depth=600&ThickNess=18");
    EXPECT_EQ(row("NCabinetParams")->text("ObjName=整体衣柜&NodeID=31", {}), "");
    // Only a whole cabinet's selection gives the sizes to start from.
    EXPECT_TRUE(SelectsWholeCabinet("ObjName=整体衣柜&width=1800&NodeID=31&ClassName=ComposeGroup"));
    EXPECT_FALSE(SelectsWholeCabinet("ObjName=移门&width=920&NodeID=32&ClassName=guigroup"));
    EXPECT_FALSE(SelectsWholeCabinet("ObjName=整体衣柜&ClassName=ComposeGroup"));
}

TEST(CabinetParamRulesTest, AReportGivesTheRowsAndTheirCommands)
{
    const std::string params = "&Params=W,宽度,1800,,,;H,高度,2400,,,;TJ,踢脚高,80,,,";
    const int group = protocol::CommandSetGroupValue;
    const int composition = protocol::CommandCompositionValue;
    struct Case {
        const char* name;
        std::string report;
        std::vector<CabinetParamRow> rows;
    };
    const Case cases[] = {
        {"a body",
         "command=RefGroup&NodeID=12" + params + "&GroupData=GoodsType=柜体$objectname=柜体$size=1800,600,2400"
             + "&Bounds=W,1200,2400;TJ,,100",
         {{"W", "宽度", "1800", group, "1200 ~ 2400"}, {"H", "高度", "2400", group, ""}, {"TJ", "踢脚高", "80", group, "≤ 100"}}},
        {"a drawer",
         "command=RefGroup&NodeID=12" + params + "&GroupData=GoodsType=抽屉$objectname=抽屉$size=473,500,300",
         {{"W", "宽度", "473", group, ""},
          {"D", "深度", "500", group, ""},
          {"H", "高度", "300", group, ""},
          {"W", "宽度", "1800", composition, ""},
          {"H", "高度", "2400", composition, ""},
          {"TJ", "踢脚高", "80", composition, ""}}},
        {"nothing reported", "command=RefGroup&NodeID=12&Params=&GroupData=GoodsType=柜体", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CabinetParamRows(c.report), c.rows);
    }
    EXPECT_EQ(CabinetParamCommandText("12", {"W", "宽度", "1800", group, ""}, "2500"), "NodeID=12&Param=W,2500");
}

}  // namespace
}  // namespace designer
