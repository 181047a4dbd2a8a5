// The cabinet commands' text conventions and look-ups.
#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/SceneExtras.h"

namespace lib3d {

// Turns command texts into values, and node handles or the current selection into nodes, cabinet
// groups and compositions. Handles go through the scene's node registry first, and the realiser
// then maps the node found to its group or part. Failed look-ups give null, which callers must
// check.
CabinetParam ReadCabinetParam(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return {std::string(text), {}};
    // Only the first two fields count: "12,5,7" gives "12" and "5".
    const std::string_view rest = text.substr(comma + 1);
    return {std::string(text.substr(0, comma)), std::string(rest.substr(0, rest.find(',')))};
}

// A name without a variable passes. Both bounds are inclusive and an empty one sets no limit; a
// refusal has already been shown to the user when false comes back.
bool WithinVariableBounds(const CGuiGroup& group, std::string_view name, double value)
{
    const int index = group.FindVar(name);
    if (index < 0)
        return true;
    const TemplateVar& var = group.variables[static_cast<std::size_t>(index)];
    if (!var.Min.empty() && platform::text::ParseDouble(var.Min) > value) {
        (void)platform::ui::MessageBox("值超出最小值" + var.Min, "提示");
        return false;
    }
    if (!var.Max.empty() && platform::text::ParseDouble(var.Max) < value) {
        (void)platform::ui::MessageBox("值超出最大值" + var.Max, "提示");
        return false;
    }
    return true;
}

PictureSwitches GetPictureSwitches(const SceneSession& s)
{
    // Filled by position, so the order must match the fields of PictureSwitches.
    return {s.viewOptions.mapMode, s.options.modelMirrorsEnabled};
}

void SetPictureSwitches(SceneSession& s, const PictureSwitches& switches)
{
    s.viewOptions.mapMode = switches.planCameraMode;
    s.options.modelMirrorsEnabled = switches.mirrors;
}

CabinetPick PickAtCursor(SceneWindow& window)
{
    window.FocusEngineWindow();
    CabinetPick pick;
    irr::u32 buffer = 0;
    pick.node = window.PickNodeAtCursor(window.CursorInView(), &buffer, &pick.hit, &pick.normal);
    // The buffer index is taken over only on a hit; a miss leaves the pick's initial value.
    if (pick.node)
        pick.buffer = static_cast<int>(buffer);
    return pick;
}

double ReadCommandNumber(std::string_view text)
{
    return ParseRecordNumber(text);
}

std::string CabinetCommandContext::HandleText(irr::scene::ISceneNode* node) const
{
    // Without extras the text is "0", which FindNode resolves to null.
    return std::to_string(extras ? extras->Nodes().HandleOf(node).v : 0u);
}

irr::scene::ISceneNode* CabinetCommandContext::FindNode(std::string_view handle) const
{
    // A handle is a registry id: a text that reads as no positive number names nothing.
    const int id = platform::text::ParseInt(handle);
    if (!extras || id <= 0)
        return nullptr;
    return extras->Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)});
}

irr::scene::ISceneNode* CabinetCommandContext::FindListedNode(std::string_view handle) const
{
    irr::scene::ISceneNode* node = FindNode(handle);
    // A node can be in the registry yet not in the document's node list; such a node gives null
    // here.
    return Listed(session.document.nodeList, node) ? node : nullptr;
}

CGuiGroup* CabinetCommandContext::FindGroupOfNode(std::string_view handle) const
{
    irr::scene::ISceneNode* node = FindNode(handle);
    return node ? cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
}

CCabinetPart* CabinetCommandContext::FindPartOfNode(std::string_view handle) const
{
    irr::scene::ISceneNode* node = FindNode(handle);
    return node ? cabinet.Realiser().FindPartOfNode(node) : nullptr;
}

// The single selection wins if it belongs to a group; otherwise only the first node of the
// multiple selection is tried, never later ones.
irr::scene::ISceneNode* CabinetCommandContext::SelectedGroupNode() const
{
    const CabinetRealiser& realiser = cabinet.Realiser();
    if (selection.node && realiser.FindCabinetGroupOfNode(selection.node))
        return selection.node;
    if (!selection.nodes.empty() && realiser.FindCabinetGroupOfNode(selection.nodes.front()))
        return selection.nodes.front();
    return nullptr;
}

CGuiGroup* CabinetCommandContext::SelectedGroup() const
{
    irr::scene::ISceneNode* node = SelectedGroupNode();
    return node ? cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
}

// Ignores the single selection, so its answer can differ from that of SelectedGroup.
CGuiGroup* CabinetCommandContext::SelectedGroupOfMultiSelection() const
{
    if (selection.nodes.empty())
        return nullptr;
    return cabinet.Realiser().FindCabinetGroupOfNode(selection.nodes.front());
}

CComposeGroup* CabinetCommandContext::SelectedComposition() const
{
    CGuiGroup* group = SelectedGroupOfMultiSelection();
    // A drawer or shelf stands in a body: its composition is the root of its tree.
    while (group && group->parent && group->parent->parent)
        group = group->parent;
    // For a drawer in a body in a composition, the loop stops at the body, whose parent is the
    // root. A group without a parent, or a root of another type, gives null.
    return group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
}

}  // namespace lib3d
