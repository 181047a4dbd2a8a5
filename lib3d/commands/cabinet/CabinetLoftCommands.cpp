// Cabinet commands on a swept moulding: a new section file and size from the host's text, and
// the section's sides and size from the loft settings dialog. Both rebuild the node from the
// description it keeps under "ObjData".
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/dialogs/CLoftSettingsDlg.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// The section file at its own path, else by its file name in the program folder's "\sects\";
// empty when neither is there.
std::string FindSectionFile(CabinetCommandContext& c, std::string_view path)
{
    if (platform::fs::Exists(path))
        return std::string(path);
    const std::string inSects = c.host.MakeBuild().moduleFolder + "\\sects\\" + GetFileNamePart(path);
    return platform::fs::Exists(inSects) ? inSects : std::string();
}

bool IsCabinetCasingKind(int kind)
{
    return kind == NodeKindDoorCasing || kind == NodeKindWindowCasing;
}

// 5219: `NodeID` (a listed node), `SectFile`, `SectWidth`, `SectHeight` (mm). A cabinet casing keeps its height, which
// follows its part.
bool LoftSectionCommand(CabinetCommandContext& c, const std::string& text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    irr::scene::ISceneNode* found = handle.empty() ? nullptr : c.FindListedNode(handle);
    if (!found)
        return false;
    irr::scene::ISceneNode& node = *found;
    const int kind = quvavr::GetNodeKind(&node);
    if (kind != NodeKindCrownLine && !IsCabinetCasingKind(kind))
        return true;
    const std::string description = quvavr::GetNodeText(&node, "ObjData");
    const std::string sectionText = GetRecordValue("SectFile", text);
    if (description.empty() || sectionText.empty())
        return true;
    const std::string section = FindSectionFile(c, sectionText);
    CLoftObject loft;
    if (section.empty() || !loft.FromText(description))
        return true;
    const std::string width = GetRecordValue("SectWidth", text);
    if (!width.empty())
        loft.SectWidth = static_cast<float>(protocol::MmToScene(platform::text::ParseDouble(width)));
    const std::string height = GetRecordValue("SectHeight", text);
    if (!height.empty() && !IsCabinetCasingKind(kind))
        loft.SectHeight = static_cast<float>(protocol::MmToScene(platform::text::ParseDouble(height)));
    (void)c.cabinet.Realiser().RebuildLoftObject(&node, loft, section);
    return true;
}

// 5223: the selected node, else the first multi-selected one; its own section file. The text is
// not read.
bool LoftSettingsCommand(CabinetCommandContext& c)
{
    irr::scene::ISceneNode* node = c.selection.node;
    if (!node && !c.selection.nodes.empty())
        node = c.selection.nodes.front();
    if (!node)
        return false;
    const std::string description = quvavr::GetNodeText(node, "ObjData");
    if (description.empty() || !Listed(c.session.document.nodeList, node))
        return false;
    const std::string sectionText = GetRecordValue("SectFile", description);
    if (sectionText.empty())
        return false;
    const std::string section = FindSectionFile(c, sectionText);
    CLoftObject loft;
    if (section.empty() || !loft.FromText(description))
        return false;

    CLoftSettingsDlg dialog;
    dialog.loftText = description;
    if (dialog.DoModal() != platform::ui::ModalResult::Ok)
        return true;
    loft.Xside = dialog.horizontalSide;
    loft.Yside = dialog.verticalSide;
    loft.SectWidth = static_cast<float>(protocol::MmToScene(dialog.sectionWidth));
    loft.SectHeight = static_cast<float>(protocol::MmToScene(dialog.sectionHeight));
    return c.cabinet.Realiser().RebuildLoftObject(node, loft, section);
}

}  // namespace

std::span<const CabinetCommandRow> LoftCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandLoftSection, MayRefuse<LoftSectionCommand>, CommandEnd::Frame},
        {protocol::CommandLoftSettings, MayRefuse<LoftSettingsCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
