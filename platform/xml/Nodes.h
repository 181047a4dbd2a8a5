// What callers of a DOM need beyond pugixml itself: XPath selection that reports malformed
// queries as values (MSXML selectSingleNode/selectNodes), attribute texts, element children.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

struct Selection {
    pugi::xml_node node;            // the match; empty when nothing matched or the match is an attribute
    pugi::xml_attribute attribute;  // the match when the query selects attributes ("//Item/@name")
    std::string error;              // a malformed query or one that is not a node set; empty otherwise
    [[nodiscard]] bool ok() const { return error.empty(); }
    [[nodiscard]] bool found() const { return node || attribute; }
};

// The first match in document order, from `context` (a node or the document).
[[nodiscard]] Selection SelectFirst(pugi::xml_node context, std::string_view xpath);

struct SelectionList {
    std::vector<pugi::xpath_node> matches;  // in document order
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] SelectionList SelectAll(pugi::xml_node context, std::string_view xpath);

// The attribute's UTF-8 text, or `fallback` when the node has no such attribute.
[[nodiscard]] std::string AttrText(pugi::xml_node node, std::string_view name, std::string_view fallback = {});

// The element children, in order, skipping text, comments and the like; only those called
// `name` when it is given.
[[nodiscard]] std::vector<pugi::xml_node> ChildElements(pugi::xml_node node, std::string_view name = {});

}  // namespace platform::xml
