// The node name tests: title, type name and product name of a scene node.
#include "lib3d/session/NodeNameTests.h"

#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"

#include <array>
#include <string>

namespace lib3d {
namespace {

// Gathers the three texts the name tests search. For the type the last non-empty value wins:
// PSTypeName "a", an empty PSTypeMemo and ModelType "b" give "b". The texts are built anew on each
// call, so a changed Info counts at once.
std::array<std::string, 3> NameTexts(const irr::scene::ISceneNode& node)
{
    const std::string info = quvavr::GetNodeText(&node, "Info");
    std::string type = GetRecordValue(protocol::keys::PartsTypeName, info);
    if (std::string memo = GetRecordValue("PSTypeMemo", info); !memo.empty())
        type = std::move(memo);
    if (std::string model = GetRecordValue("ModelType", info); !model.empty())
        type = std::move(model);
    return {GetFileBaseName(node.getName()), std::move(type), GetRecordValue(protocol::keys::PartsName, info)};
}

}  // namespace

bool NodeNameContains(const irr::scene::ISceneNode& node, std::string_view word)
{
    // UTF-8 never matches inside a character, as the code-page-aware search of GBK text does not.
    for (const std::string& text : NameTexts(node))
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

bool NodeNameEndsWith(const irr::scene::ISceneNode& node, std::string_view word)
{
    for (const std::string& text : NameTexts(node))
        if (std::string_view(text).ends_with(word))
            return true;
    return false;
}

// Only the end of a text counts: "推拉门" is a door, "门窗套" is not.
bool IsDoorNode(const irr::scene::ISceneNode& node) { return NodeNameEndsWith(node, "门"); }

bool IsLampOrDecorationNode(const irr::scene::ISceneNode& node)
{
    for (const std::string_view word : {"筒灯", "吊灯", "吸顶灯", "壁灯", "装饰画", "挂画", "小饰品"}) {
        if (NodeNameContains(node, word))
            return true;
    }
    // The product class is not among the three texts of NameTexts, so it is read apart, and only
    // after none of the words was found. Here a part of the class is enough.
    const std::string productClass = GetRecordValue("PMTypeName", quvavr::GetNodeText(&node, "Info"));
    return productClass.find("饰品") != std::string::npos || productClass.find("灯具") != std::string::npos;
}

}  // namespace lib3d
