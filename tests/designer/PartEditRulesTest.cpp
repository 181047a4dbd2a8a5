// The 定制 menu's part items send the picked part's node in the text of their command, and the
// 型材 palette folder gives the door board under the cursor a section.
#include "designer/CabinetCommandRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace designer {
namespace {

TEST(PartEditRulesTest, ThePartItemsSendThePickedNode)
{
    const struct {
        const char* name;
        int command;
        const char* text;
    } cases[] = {
        {"NCabinetRemoveBoard", protocol::CommandRemoveBoard, "12"},
        {"NCabinetCopyBoard", protocol::CommandCopyPart, "12"},
        {"NCabinetAddBackBoard", protocol::CommandAddPart, "NodeID=12&Class=panel&PanelType=0"},
        {"NCabinetAddSideBoard", protocol::CommandAddPart, "NodeID=12&Class=panel&PanelType=1"},
        {"NCabinetAddShelf", protocol::CommandAddPart, "NodeID=12&Class=panel&PanelType=2"},
        {"NCabinetFitSpace", protocol::CommandFitPartToSpace, "NodeID=12&AlignX=&AlignY=&AlignZ="},
        {"NCabinetRelativePosition", protocol::CommandRelativePosition, "NodeID=12"},
        {"NCabinetLoftWrapping", protocol::CommandLoftWrapping, "NodeID=12"},
    };
    const auto rows = CabinetCommandRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&c](const CabinetCommandRow& r) { return std::string_view(r.name) == c.name; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->command, c.command);
        EXPECT_EQ(row->ask, CabinetAsk::Nothing);
        EXPECT_EQ(row->text("ObjName=整体衣柜&NodeID=12&GoodsType=整体衣柜", {}), c.text);
    }
    EXPECT_EQ(CabinetDropCommand("型材"), protocol::CommandDoorBoardSection);
}

}  // namespace
}  // namespace designer
