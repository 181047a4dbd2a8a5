/*
 * Saves a group record as an XML document and reads one back. Writing resolves the path, builds
 * the whole document in memory and saves it last, with one element per object. Reading checks that
 * the file loads and holds a group element before it touches the record, then fills it in. Both
 * directions rely on the same attribute names and the same vector text, so a change to one side
 * needs its match on the other.
 */
#include "lib3d/scene/models/GroupXml.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"


namespace lib3d {

namespace {

// A double as the DOM writes it: the shortest text that reads back as the same value.
std::string DoubleText(double value)
{
    return platform::text::FormatGeneral(value);
}

// The name is compared in lower case, so "Object" is accepted as well; the type test passes over
// the whitespace text that the writer puts between elements.
bool IsObjectElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element && LowerAscii(node.name()) == "object";
}

}  // namespace

void WriteGroupObjectElement(pugi::xml_node parent, const GroupObjectRecord& object)
{
    // The text node before the element puts each object on its own indented line.
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node element = parent.append_child("object");
    element.append_attribute("id").set_value(object.id.c_str());
    element.append_attribute("name").set_value(object.name.c_str());
    element.append_attribute("pid3D").set_value(object.pid3D.c_str());
    element.append_attribute("modelfile").set_value(object.modelfile.c_str());
    element.append_attribute("width").set_value(DoubleText(object.width).c_str());
    element.append_attribute("length").set_value(DoubleText(object.length).c_str());
    element.append_attribute("height").set_value(DoubleText(object.height).c_str());
    element.append_attribute("position").set_value(FormatVec3Text(object.position).c_str());
    element.append_attribute("rotation").set_value(FormatVec3Text(object.rotation).c_str());
}

bool WriteGroupXml(const GroupFileRecord& record, std::string_view path)
{
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    // No declaration: the file is UTF-8 without one. Line ends are written "\r\n".
    platform::xml::Document document;
    pugi::xml_node root = document.dom.append_child("group");
    root.append_attribute("groupname").set_value(record.groupname.c_str());
    root.append_attribute("mainobj").set_value(platform::text::FormatInt(record.mainobj).c_str());
    // The count is taken from the list itself, so it cannot disagree with the elements written;
    // ReadGroupXml ignores it and goes by the elements it finds.
    root.append_attribute("objcount").set_value(platform::text::FormatInt(static_cast<int>(record.objects.size())).c_str());
    root.append_attribute("info").set_value(record.info.c_str());
    root.append_attribute("position").set_value(FormatVec3Text(record.position).c_str());
    for (const GroupObjectRecord& object : record.objects)
        WriteGroupObjectElement(root, object);
    // Puts the closing tag on a line of its own after the last object.
    root.append_child(pugi::node_pcdata).set_value("\n");
    return platform::xml::SaveFile(document, *file).ok();
}

bool ReadGroupXml(GroupFileRecord& record, std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return false;
    const platform::xml::LoadResult loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok() || !loaded.document->Root())
        return false;
    // The search covers the whole document, so the group element need not be the root; when there
    // are several, the first one is used.
    const platform::xml::Selection group = platform::xml::SelectFirst(loaded.document->dom, "//group");
    if (!group.node)
        return false;
    record.groupname = platform::xml::AttrText(group.node, "groupname");
    record.info = platform::xml::AttrText(group.node, "info");
    record.mainobj = platform::text::ParseInt(platform::xml::AttrText(group.node, "mainobj"));
    for (pugi::xml_node child : group.node.children()) {
        if (!IsObjectElement(child))
            continue;
        GroupObjectRecord object;
        object.name = platform::xml::AttrText(child, "name");
        object.id = platform::xml::AttrText(child, "id");
        object.pid3D = platform::xml::AttrText(child, "pid3D");
        object.modelfile = platform::xml::AttrText(child, "modelfile");
        // The results are dropped on purpose: an object whose size cannot be read is still added
        // to the record.
        static_cast<void>(GetXmlAttribute(child, "width", object.width));
        static_cast<void>(GetXmlAttribute(child, "length", object.length));
        static_cast<void>(GetXmlAttribute(child, "height", object.height));
        object.position = ParseVec3Text(platform::xml::AttrText(child, "position"));
        object.rotation = ParseVec3Text(platform::xml::AttrText(child, "rotation"));
        // Objects are added behind those already in the record, so a caller who wants only this
        // file's objects must pass an empty one.
        record.objects.push_back(std::move(object));
    }
    return true;
}

}  // namespace lib3d
