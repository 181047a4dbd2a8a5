// Cabinet commands on whole compositions: deleting the selected one, choosing an option
// variable, its closing boards and the automatic correction.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/MessageBox.h"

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

// 5225: the closing boards ("收口板") on every side (0, also for an empty text) or one side.
void ClosingBoardsCommand(CabinetCommandContext&, CComposeGroup& composition, const std::string& text)
{
    composition.AddClosingBoards(platform::text::ParseInt(text));
}

// 5226: after the question, "1" corrects the selected composition, any other text every
// composition and says how many.
std::optional<CommandEnd> AutoCorrectCommand(CabinetCommandContext& c, std::string_view text)
{
    if (platform::ui::MessageBox("可能会使清空部件表达式，是否继续？", "软件提示", platform::ui::Buttons::YesNo,
                                 platform::ui::Icon::Question) != platform::ui::Answer::Yes)
        return CommandEnd::Refused;
    if (text == "1") {
        CComposeGroup* composition = c.SelectedComposition();
        if (!composition)
            return CommandEnd::Refused;
        composition->RefitBoards(0);
        return std::nullopt;
    }
    auto& compositions = c.cabinet.Lists().compositions;
    for (const std::unique_ptr<CComposeGroup>& composition : compositions)
        composition->RefitBoards(0);
    // The corrected cabinets are shown behind the count.
    c.session.window->RenderFrame();
    (void)platform::ui::MessageBox(IntToText(static_cast<int>(compositions.size())) + "个柜体完成自动纠错。",
                                   "软件提示");
    return CommandEnd::NoFrame;
}

}  // namespace

std::span<const CabinetCommandRow> CompositionCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandDeleteComposition, OnSelectedComposition<DeleteCompositionCommand>, CommandEnd::Frame},
        {protocol::CommandSelectOption, MayRefuse<SelectOptionCommand>, CommandEnd::NoFrame},
        {protocol::CommandClosingBoards, OnSelectedComposition<ClosingBoardsCommand>, CommandEnd::Frame},
        {protocol::CommandAutoCorrect, Answers<AutoCorrectCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
