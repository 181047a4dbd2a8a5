// Panelling and ceiling templates: their root, their children and their library files.
#include "lib3d/cabinet/compose/PanelLibrary.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

namespace lib3d {

// Turns file names found in panelling and ceiling templates into paths, and loads such a template
// into a group in two steps. OpenPanelTemplate parses the file and copies the root's descriptive
// texts; ReadPanelTemplateBody then takes that root for the variables and material and empties the
// group. The root points into the returned document, so the PanelTemplateRoot has to outlive every
// use of its nodes.
std::string PanelLibraryCandidate(std::string_view text, std::string_view folder)
{
    // Names come from templates; none may reach out of the library's folders.
    if (text.empty() || StepsOutOfFolder(text))
        return {};
    std::string path;
    if (IsWholePath(text))
        path = std::string(text);
    else if (text.front() == '\\')
        path = platform::fs::ProgramPath(text);
    else
        path = platform::fs::ProgramPath("\\" + std::string(text));
    if (platform::fs::Exists(path))
        return path;
    return platform::fs::ProgramPath(std::string(folder) + GetFileNamePart(text));
}

PanelTemplateRoot OpenPanelTemplate(std::string_view path, CGuiGroup& group)
{
    PanelTemplateRoot opened;
    opened.document = OpenTemplateDocument(path);
    if (!opened.document)
        return {};
    opened.root = platform::xml::SelectFirst(opened.document->dom, "//ComposeGroup").node;
    if (!opened.root) {
        platform::ui::MessageBox("没找到ComposeGroup", "提示");
        return {};
    }
    // The group is first written here, after both failure exits, so a template that fails to open
    // leaves it as it was.
    group.TemplateFile = std::string(path);
    group.placement.ObjectName = XmlText(opened.root, "Name");
    group.GoodsType = XmlText(opened.root, "GoodsType");
    group.TempleName = XmlText(opened.root, "TempleName");
    group.BaseMat = XmlText(opened.root, "BaseMat");
    return opened;
}

void ReadPanelTemplateBody(pugi::xml_node root, CGuiGroup& group)
{
    ReadVarList(root, group.variables);
    if (const pugi::xml_node material = XmlChild(root, "Material"))
        ReadMaterialElement(material, group.material);
    DestroyPanelChildren(group);
}

// Taking the last child keeps the remaining indexes unchanged. The loop ends only because
// DeleteChild lowers ChildCount; a child that stayed in the list would keep it running.
void DestroyPanelChildren(CGuiGroup& group)
{
    while (group.ChildCount() > 0)
        group.DeleteChild(group.Child(group.ChildCount() - 1));
}

}  // namespace lib3d
