// Cabinet commands on the template variables of a group or of its composition, and the report
// of a group's variables and parameters to the host.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "protocol/NestedRecord.h"

namespace lib3d {

namespace {

// What 5213 and 5214 change: the group of the listed `NodeID`, or its composition when
// `ParamType` is "柜体". Null when the node is unlisted or no cabinet's.
CGuiGroup* VariableTarget(CabinetCommandContext& c, std::string_view text, CGuiGroup*& group)
{
    irr::scene::ISceneNode* node = c.FindListedNode(GetRecordValue("NodeID", text));
    group = node ? c.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
    if (!group)
        return nullptr;
    return GetRecordValue("ParamType", text) == "柜体" ? group->parent : group;
}

// A description whose name the list holds updates that variable; another adds one.
void TakeVariable(CGuiGroup& target, std::string_view description)
{
    if (target.FindVar(ReadCabinetParam(description).name) >= 0)
        (void)target.UpdateVarFromText(description);
    else
        target.AddVarFromText(description);
}

// "NickName,Min,Max" of each variable that has a bound, joined by ";": the host shows the
// bounds beside the values it lets the user change.
std::string VariableBoundsText(const CGuiGroup& group)
{
    std::string text;
    for (const TemplateVar& var : group.variables) {
        if (!var.Min.empty() || !var.Max.empty())
            text += (text.empty() ? "" : ";") + var.NickName + "," + var.Min + "," + var.Max;
    }
    return text;
}

// 5207: "command=RefGroup&NodeID=..&Params=..&GroupData=..&Bounds=.." with the group's record
// nested (protocol::NestRecord).
bool ReportGroupCommand(CabinetCommandContext& c)
{
    irr::scene::ISceneNode* node = c.SelectedGroupNode();
    CGuiGroup* group = node ? c.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
    if (!group || !group->parent)
        return false;
    // A door's leaf stands in its door: the variables shown are those of the whole cabinet.
    const CGuiGroup* composition = group->parent;
    while (composition->parent)
        composition = composition->parent;
    c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::RefGroup, "NodeID", c.HandleText(node)) + "&Params=" +
                           composition->GetVarsText("") + "&GroupData=" +
                           protocol::NestRecord(group->GetParamString()) + "&Bounds=" +
                           VariableBoundsText(*composition));
    return true;
}

// 5213: no evaluation, no frame; a body group takes what its composition takes.
bool AddGroupVariableCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = nullptr;
    CGuiGroup* target = VariableTarget(c, text, group);
    if (!target)
        return false;
    const std::string description = GetRecordValue("ParamData", text);
    TakeVariable(*target, description);
    if (target != group && group->GoodsType == "柜体")
        TakeVariable(*group, description);
    return true;
}

// 5214: only an existing variable; then the target is evaluated and drawn.
std::optional<CommandEnd> SetGroupVariableCommand(CabinetCommandContext& c, std::string_view text)
{
    CGuiGroup* group = nullptr;
    CGuiGroup* target = VariableTarget(c, text, group);
    if (!target)
        return CommandEnd::Refused;
    if (!target->UpdateVarFromText(GetRecordValue("ParamData", text)))
        return std::nullopt;
    target->EvaluateFormulas();
    c.cabinet.Realiser().UpdateGroupNodeTransforms(*target);
    return CommandEnd::Frame;
}

}  // namespace

std::span<const CabinetCommandRow> VariableCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandReportGroup, MayRefuse<ReportGroupCommand>, CommandEnd::Frame},
        {protocol::CommandAddGroupVariable, MayRefuse<AddGroupVariableCommand>, CommandEnd::NoFrame},
        {protocol::CommandSetGroupVariable, Answers<SetGroupVariableCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
