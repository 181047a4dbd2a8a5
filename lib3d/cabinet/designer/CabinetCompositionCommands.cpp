// Cabinet commands on whole compositions: deleting the selected one and choosing an option
// variable.
#include "lib3d/cabinet/designer/CabinetCommandTable.h"

#include "lib3d/records/RecordText.h"

namespace lib3d {

namespace {

// 5216: the selected composition goes with undo; the multi-selection named its nodes.
void DeleteCompositionCommand(CabinetCommandContext& c, CComposeGroup& composition, const std::string&)
{
    (void)c.cabinet.Realiser().DeleteComposition(composition, true);
    c.selection.nodes.clear();
}

// 5239: `NodeID` and `Param` are both needed; a node of no composition changes nothing.
bool SelectOptionCommand(CabinetCommandContext& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    const std::string name = GetRecordValue("Param", text);
    if (handle.empty() || name.empty())
        return false;
    if (CGuiGroup* group = c.FindGroupOfNode(handle)) {
        if (auto* composition = dynamic_cast<CComposeGroup*>(group->parent))
            composition->SelectOption(name);
    }
    return true;
}

}  // namespace

std::span<const CabinetCommandRow> CompositionCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {CommandDeleteComposition, OnSelectedComposition<DeleteCompositionCommand>, CommandEnd::Frame},
        {CommandSelectOption, MayRefuse<SelectOptionCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
