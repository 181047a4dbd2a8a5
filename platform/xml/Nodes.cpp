// XPath selection with pugixml's exceptions caught, and small node helpers.
#include "platform/xml/Nodes.h"

namespace platform::xml {
namespace {

// Compiles `xpath` and runs `use` on the query; pugixml throws on malformed queries and on
// node-set evaluation of other types, which become the error text.
template <typename Use>
std::string RunQuery(std::string_view xpath, Use&& use)
{
    try {
        const pugi::xpath_query query(std::string(xpath).c_str());
        if (query.return_type() != pugi::xpath_type_node_set)
            return "XPath \"" + std::string(xpath) + "\" does not select nodes";
        use(query);
        return {};
    } catch (const pugi::xpath_exception& e) {
        return "XPath \"" + std::string(xpath) + "\": " + e.what() + " at " + std::to_string(e.result().offset);
    }
}

}  // namespace

Selection SelectFirst(pugi::xml_node context, std::string_view xpath)
{
    Selection first;
    first.error = RunQuery(xpath, [&](const pugi::xpath_query& query) {
        const pugi::xpath_node match = query.evaluate_node(context);  // the first in document order
        first.node = match.node();
        first.attribute = match.attribute();
    });
    return first;
}

SelectionList SelectAll(pugi::xml_node context, std::string_view xpath)
{
    SelectionList all;
    all.error = RunQuery(xpath, [&](const pugi::xpath_query& query) {
        pugi::xpath_node_set set = query.evaluate_node_set(context);
        set.sort();
        all.matches.assign(set.begin(), set.end());
    });
    return all;
}

std::string AttrText(pugi::xml_node node, std::string_view name, std::string_view fallback)
{
    for (pugi::xml_attribute a : node.attributes())
        if (name == a.name()) return a.value();
    return std::string(fallback);
}

std::vector<pugi::xml_node> ChildElements(pugi::xml_node node, std::string_view name)
{
    std::vector<pugi::xml_node> list;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && (name.empty() || name == child.name())) list.push_back(child);
    return list;
}

}  // namespace platform::xml
