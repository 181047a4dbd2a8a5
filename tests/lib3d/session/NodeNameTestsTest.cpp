// The name tests read three texts of a node: its file title, its type name (ModelType over
// PSTypeMemo over PSTypeName) and its product name; contains and ends-with, byte for byte.
#include "lib3d/session/NodeNameTests.h"

#include "tests/support/ControllerScene.h"

namespace lib3d::test {
namespace {

using NodeNameTestsTest = ControllerScene;

TEST_F(NodeNameTestsTest, TitleTypeAndProductNames)
{
    struct Case {
        const char* name;
        const char* info;
        const char* word;
        bool contains;
        bool endsWith;
    };
    const Case cases[] = {
        {"C:\\models\\平开门.3ds", "", "平开门", true, true},     // the title, without folder and extension
        {"C:\\models\\平开门.3ds", "", "3ds", false, false},
        {"a.3ds", "PartsName=推拉门&PSTypeName=门窗", "门", true, true},
        {"a.3ds", "PSTypeName=木门&ModelType=窗", "门", false, false},  // ModelType wins
        {"a.3ds", "PSTypeName=木门&PSTypeMemo=橱柜", "门", false, false},
        {"a.3ds", "PSTypeMemo=橱柜&ModelType=防盗门", "门", true, true},
        {"门窗套12", "PartsName=门窗套&PSTypeName=门窗套", "门", true, false},  // a casing is no door
        {"a.3ds", "", "", true, true},                              // an empty word matches
        {"门", "", "大门", false, false},                            // a longer word never ends a text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " | " + c.info + " | " + c.word);
        quvavr::MeshNode* node = AddBox();
        node->setName(c.name);
        quvavr::SetNodeText(node, "Info", c.info);
        EXPECT_EQ(NodeNameContains(*node, c.word), c.contains);
        EXPECT_EQ(NodeNameEndsWith(*node, c.word), c.endsWith);
        EXPECT_EQ(IsDoorNode(*node), NodeNameEndsWith(*node, "门"));
    }
}

TEST_F(NodeNameTestsTest, LampsAndDecorations)
{
    const struct {
        const char* name;
        const char* info;
        bool lampOrDecoration;
    } cases[] = {
        {"C:\\m\\客厅吊灯.3ds", "", true},
        {"a.3ds", "PartsName=卧室壁灯", true},
        {"a.3ds", "PSTypeName=装饰画", true},
        {"a.3ds", "PartsName=饰品架", false},        // "饰品" counts only in the product class
        {"a.3ds", "PartsName=小饰品", true},
        {"a.3ds", "PMTypeName=家居饰品", true},
        {"a.3ds", "PMTypeName=灯具", true},
        {"a.3ds", "PSTypeName=台灯", false},         // a table lamp stands on the floor height
        {"a.3ds", "PSTypeName=筒灯&ModelType=柜", false},  // the type is its ModelType
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " | " + c.info);
        quvavr::MeshNode* node = AddBox();
        node->setName(c.name);
        quvavr::SetNodeText(node, "Info", c.info);
        EXPECT_EQ(IsLampOrDecorationNode(*node), c.lampOrDecoration);
    }
}

}  // namespace
}  // namespace lib3d::test
