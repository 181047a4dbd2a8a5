// The 定制 menu's texts: the wardrobe's command names the kept selection's node as its wall and
// sends the dialog's answers in order; the templates offered are those of the library folder.
#include "designer/CabinetCommandRules.h"

#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(CabinetCommandRulesTest, TheWardrobeTextNamesTheSelectedNodeAsItsWall)
{
    WardrobeChoice choice;
    choice.templateFile = "\\定制产品\\整体衣柜\\两门衣柜.xml";
    choice.countX = 2;
    choice.countY = 3;
    choice.posType = 2;
    choice.distance = 150;
    const std::string answers = "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=2400&Height=2400&Depth=600"
                                "&CountX=2&CountY=3&StyleType=0&PosType=2&Distance=150";
    struct Case {
        const char* name;
        const char* selection;
        std::string text;
    };
    const Case cases[] = {
        {"a wall", "ObjName=墙&width=4000&nodetype=3&NodeID=42", "WallNodeID=42" + answers},
        {"a floor: the library refuses it", "ObjName=地面&nodetype=1&NodeID=7", "WallNodeID=7" + answers},
        {"nothing selected", "", "WallNodeID=" + answers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WardrobeCommandText(c.selection, WardrobeAnswers(choice)), c.text);
    }
    ASSERT_EQ(CabinetCommandRows().size(), 1u);
    EXPECT_EQ(CabinetCommandRows()[0].command, lib3d::CommandWardrobe);
    EXPECT_STREQ(CabinetCommandRows()[0].caption, "整体衣柜...");
}

TEST(CabinetCommandRulesTest, TheTemplatesAreTheLibraryFoldersXmlFilesSorted)
{
    tests::support::TempProgramFolder folder;
    EXPECT_TRUE(WardrobeTemplates().empty());
    folder.WriteBytes("\\定制产品\\整体衣柜\\四门衣柜.xml", "<ComposeGroup/>");
    folder.WriteBytes("\\定制产品\\整体衣柜\\两门衣柜.xml", "<ComposeGroup/>");
    folder.WriteBytes("\\定制产品\\整体衣柜\\两门衣柜.jpg", "picture");
    EXPECT_EQ(WardrobeTemplates(), (std::vector<std::string>{"\\定制产品\\整体衣柜\\两门衣柜.xml",
                                                              "\\定制产品\\整体衣柜\\四门衣柜.xml"}));
}

}  // namespace
}  // namespace designer
