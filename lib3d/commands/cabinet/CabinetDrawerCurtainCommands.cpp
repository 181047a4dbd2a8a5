// Cabinet commands that each serve one kind of group: a middle board group turned back into a
// board of its cabinet body, a drawer edited in its settings dialog, a curtain body rolled up.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/realise/BoardGroupDissolve.h"
#include "lib3d/commands/cabinet/DrawerCurtainEdits.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"
#include "lib3d/records/RecordText.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {

namespace {

// 5205: the selected group (first form), when it is a middle board's.
void DissolveBoardGroupCommand(CabinetCommandContext& c)
{
    CGuiGroup* group = c.SelectedGroup();
    if (!group || (group->GoodsType != "中竖板" && group->GoodsType != "中侧板")) {
        (void)platform::ui::MessageBox("请先选择竖板.", "提示");
        return;
    }
    DissolveBoardGroup(c.cabinet.Realiser(), *group);
}

// 5228: `NodeID` names a drawer's node.
bool DrawerSettingsCommand(CabinetCommandContext& c, const std::string& text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    CGuiGroup* group = handle.empty() ? nullptr : c.FindGroupOfNode(handle);
    auto* drawer = dynamic_cast<CDrawerUnit*>(group);
    if (!drawer || drawer->GoodsType != "抽屉")
        return false;

    CDrawerSettingsDlg dialog;
    dialog.editing = true;
    dialog.upperCover = drawer->CoverUp;
    dialog.lowerCover = drawer->CoverDown;
    dialog.leftCover = drawer->CoverLeft;
    dialog.rightCover = drawer->CoverRight;
    dialog.railType = drawer->Rail.type;
    dialog.railLength = drawer->Rail.length;
    dialog.adaptiveAllowed = !drawer->IsHeightFixed();
    if (dialog.DoModal() != platform::ui::ModalResult::Ok)
        return true;
    DrawerSettingsAnswer answer;
    answer.rail = dialog.rail.value_or(drawer->Rail);
    answer.coverUp = dialog.upperCover;
    answer.coverDown = dialog.lowerCover;
    answer.coverLeft = dialog.leftCover;
    answer.coverRight = dialog.rightCover;
    ApplyDrawerSettings(*drawer, answer);
    return true;
}

// 5241: the group of the first multi-selected node (second form).
bool RollUpCurtainCommand(CabinetCommandContext& c)
{
    CGuiGroup* body = c.SelectedGroupOfMultiSelection();
    return body && RollUpCurtainBody(*body, c.host.MakeBuild().moduleFolder);
}

}  // namespace

std::span<const CabinetCommandRow> DrawerCurtainCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandDissolveBoardGroup, Runs<DissolveBoardGroupCommand>, CommandEnd::Frame},
        {protocol::CommandDrawerSettings, MayRefuse<DrawerSettingsCommand>, CommandEnd::Frame},
        {protocol::CommandRollUpCurtain, MayRefuse<RollUpCurtainCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
