// The editor's outline file: the root's eleven attributes in the editor's order, then one
// `shape` element per boundary.
#include "lib3d/formats/SurfaceOutlineXml.h"

#include "lib3d/records/NumberText.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"

namespace lib3d {

// The path is resolved before anything is built, so a failure there ends the call early. The
// document is then completed in memory and saved once, and that save decides the result.
bool WriteSurfaceOutlineXml(const SurfaceOutlineRecord& record)
{
    const auto file = platform::fs::ResolveForCreate(record.path);
    if (!file)
        return false;
    platform::xml::Document document;
    pugi::xml_node root = document.dom.append_child("outerboundary");
    const auto setInt = [&root](const char* name, long long value) {
        // Attributes are appended, so the order of the calls below is their order in the file. The
        // cast narrows to int: larger values do not survive.
        root.append_attribute(name).set_value(IntToText(static_cast<int>(value)).c_str());
    };
    const auto setText = [&root](const char* name, const std::string& value) {
        root.append_attribute(name).set_value(value.c_str());
    };
    setInt("nodeid", record.nodeid);
    setInt("matindex", record.matindex);
    // The outer boundary counts too: two holes give 3, matching the calls that write shapes below.
    setInt("shapecount", static_cast<long long>(record.holes.size()) + 1);
    setInt("width", RoundHalfUp(record.width));
    setInt("height", RoundHalfUp(record.height));
    setText("mapfile", record.mapfile);
    setInt("maptype", record.maptype);
    setInt("mapwidth", RoundHalfUp(record.mapwidth));
    setInt("mapheight", RoundHalfUp(record.mapheight));
    setText("mapangle", platform::text::FormatGeneral(record.mapangle));
    setText("binfile", record.binfile);
    WriteShapeElement(root, record.outer);
    for (const OutlineShape& hole : record.holes)
        WriteShapeElement(root, hole);
    // A text child after the last shape puts a line break before the root's closing tag.
    root.append_child(pugi::node_pcdata).set_value("\n");
    return platform::xml::SaveFile(document, *file).ok();
}

}  // namespace lib3d
