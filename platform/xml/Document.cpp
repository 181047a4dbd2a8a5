// Document basics shared by loading and saving.
#include "platform/xml/Document.h"

namespace platform::xml {

std::string Document::DeclaredEncoding() const
{
    for (pugi::xml_node node : dom.children())
        if (node.type() == pugi::node_declaration) return node.attribute("encoding").value();
    return {};
}

std::unique_ptr<Document> CreateDocument(std::string_view encoding)
{
    auto document = std::make_unique<Document>();
    pugi::xml_node declaration = document->dom.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    if (!encoding.empty()) declaration.append_attribute("encoding").set_value(std::string(encoding).c_str());
    return document;
}

}  // namespace platform::xml
