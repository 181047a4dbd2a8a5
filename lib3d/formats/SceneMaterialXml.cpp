// Writing and reading the scene material file.
#include "lib3d/formats/SceneMaterialXml.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <utility>

namespace lib3d {
namespace {

void TellMaterialFileFailure(std::string_view text)
{
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information));
}

bool IsElementCalled(pugi::xml_node node, std::string_view lowerName)
{
    // The type test skips the text nodes between elements. Only the node's name is lowered, so
    // `lowerName` must already be lower case: "Object" matches "object", but passing "Object"
    // would match nothing.
    return node.type() == pugi::node_element && LowerAscii(node.name()) == lowerName;
}

// Line breaks and tabs are added as text nodes by hand: one tab before an object, two before its
// children.
void AppendObject(pugi::xml_node root, const SceneModelRecord& record)
{
    root.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node object = root.append_child("object");
    object.append_attribute("name").set_value(record.placement.ObjectName.c_str());
    object.append_attribute("id").set_value(record.placement.Id.c_str());
    object.append_attribute("matcount").set_value(IntToText(record.materialCount).c_str());
    object.append_child(pugi::node_pcdata).set_value("\n\t\t");
    pugi::xml_node matdata = object.append_child("matdata");
    // An empty summary still gets its `matdata` element, because ReadCvrSceneXml skips an object
    // that has none.
    if (!record.materialSummary.empty())
        matdata.append_child(pugi::node_pcdata).set_value(Base64EncodeString(record.materialSummary).c_str());
    for (const SceneModelTexture& texture : record.textures) {
        object.append_child(pugi::node_pcdata).set_value("\n\t\t");
        pugi::xml_node material = object.append_child("material");
        material.append_attribute("index").set_value(IntToText(texture.materialIndex).c_str());
        material.append_attribute("mapfile").set_value(texture.textureFile.c_str());
        material.append_attribute("PartsID").set_value(texture.PartsID.c_str());
        material.append_attribute("MD5").set_value(texture.MD5.c_str());
    }
    // An empty text last keeps the indenting writer from breaking the line before "</object>":
    // the file has no whitespace after an object's last child.
    object.append_child(pugi::node_pcdata);
}

// The lookup's result is dropped, so an attribute that cannot be read does not make the whole file
// fail.
std::string TextOf(pugi::xml_node element, std::string_view name)
{
    std::string text;
    static_cast<void>(GetXmlAttr(element, name, text));
    return text;
}

}  // namespace

// The path is resolved first and the document is built in memory, so the file is touched only by
// the final save. Unlike the reader, it shows no message on failure.
bool WriteCvrSceneXml(const SceneModelRecordList& records, std::string_view path)
{
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    platform::xml::Document document;
    pugi::xml_node root = document.dom.append_child("cvrscene");
    // The reader does not use this number; it walks the object elements themselves.
    root.append_attribute("objcount").set_value(IntToText(static_cast<int>(records.size())).c_str());
    for (const SceneModelRecord& record : records)
        AppendObject(root, record);
    root.append_child(pugi::node_pcdata).set_value("\n");
    return platform::xml::SaveFile(document, *file).ok();
}

bool ReadCvrSceneXml(SceneModelRecordList& records, std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    // The order matters: `document` is dereferenced only once ok() has held.
    if (!loaded.ok() || !loaded.document->Root()) {
        TellMaterialFileFailure("文件加载失败:" + platform::fs::DisplayPath(path));
        return false;
    }
    // The "//" finds the element at any depth, so it need not be the top one. Its name must match
    // in case, unlike "object" and "material" below.
    const pugi::xml_node root = platform::xml::SelectFirst(loaded.document->dom, "//cvrscene").node;
    if (!root) {
        TellMaterialFileFailure("没找到cvrscene");
        return false;
    }
    // For "room.xml" this is the folder "room" beside it.
    const std::string textureFolder = GetFolderPart(path) + "\\" + GetFileBaseName(path);
    SceneModelRecordList read;
    for (pugi::xml_node object : root.children()) {
        if (!IsElementCalled(object, "object"))
            continue;
        const pugi::xml_node matdata = object.child("matdata");
        // An object without `matdata` is left out, so the list can be shorter than the file's
        // number of objects.
        if (!matdata)
            continue;
        SceneModelRecord record;
        record.placement.ObjectName = TextOf(object, "name");
        record.placement.Id = TextOf(object, "id");
        // Given a value first because the result of the attempt is dropped: without a usable
        // attribute the count is still defined.
        record.materialCount = 0;
        static_cast<void>(TryGetXmlAttr(object, "matcount", record.materialCount));
        // text().get() gives an empty string for a `matdata` without text, the form the writer
        // uses for an empty summary.
        record.materialSummary = Base64DecodeString(TrimBlanks(matdata.text().get()));
        for (pugi::xml_node material : object.children()) {
            if (!IsElementCalled(material, "material"))
                continue;
            SceneModelTexture texture;
            static_cast<void>(TryGetXmlAttr(material, "index", texture.materialIndex));
            texture.textureFile = TextOf(material, "mapfile");
            // Only the file name of the stored path counts here: "D:\old\wood.jpg" is looked for
            // as "wood.jpg" in the companion folder. If it is not there, the stored path stays,
            // even if it points nowhere on this machine.
            const std::string beside = textureFolder + "\\" + GetFileNamePart(texture.textureFile);
            // Without the empty test, a material with no `mapfile` would look up the folder itself
            // and could take its path as a texture.
            if (!texture.textureFile.empty() && platform::fs::Exists(beside))
                texture.textureFile = beside;
            texture.PartsID = TextOf(material, "PartsID");
            record.textures.push_back(std::move(texture));
        }
        read.push_back(std::move(record));
    }
    // Replaces the caller's list rather than adding to it; a file with no usable objects gives an
    // empty list and still returns true.
    records = std::move(read);
    return true;
}

}  // namespace lib3d
