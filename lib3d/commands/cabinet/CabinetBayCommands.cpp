// Cabinet commands on the selected group's bay: its distances told to the host, a board set at a
// distance in it, the group fitted into it, and the accessories placed anew in the bays of its
// cabinet.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/BayAccessories.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {

namespace {

// 5176: the selected group's distances to its bay go to the host; a member of a cabinet body
// has no bay of its own.
void BayPositionCommand(CabinetCommandContext& c)
{
    const CGuiGroup* group = c.SelectedGroup();
    if (!group || group->IsCabinetBodyMember())
        return;
    const std::string text = GroupBayPositionText(c.cabinet.Realiser(), *group);
    if (!text.empty())
        c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendGuiPos) + "&" + text);
}

// 5177: `type` (1 bottom, 2 top, 3 left, 4 right) and `dis` in whole mm.
void BoardOffsetInBayCommand(CabinetCommandContext& c, const std::string& text)
{
    CGuiGroup* group = c.SelectedGroup();
    if (!group)
        return;
    const int side = platform::text::ParseInt(GetRecordValue("type", text));
    const int distance = platform::text::ParseInt(GetRecordValue("dis", text));
    (void)SetBoardOffsetInBay(c.cabinet.Realiser(), *group, distance, side);
}

// 5181: a cabinet body is never fitted into a bay of its own composition.
void FitToBayCommand(CabinetCommandContext& c)
{
    CGuiGroup* group = c.SelectedGroup();
    if (!group || !group->parent || group->GoodsType == "柜体")
        return;
    (void)FitGroupToBay(c.cabinet.Realiser(), *group);
}

// 5188: the accessories of the selected cabinet's composition; the frame follows in every case.
void PlaceAccessoriesCommand(CabinetCommandContext& c)
{
    CGuiGroup* group = c.SelectedGroup();
    if (!group) {
        (void)platform::ui::MessageBox("请先选择柜体。", "操作提示", platform::ui::Buttons::Ok);
        return;
    }
    auto* composition = dynamic_cast<CComposeGroup*>(group->parent);
    if (!composition)
        return;
    SceneAccessoryBays bays(c.cabinet.Realiser());
    (void)PlaceGroupAccessories(c.cabinet.Realiser(), *composition, bays);
}

}  // namespace

std::span<const CabinetCommandRow> BayCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandBayPosition, Runs<BayPositionCommand>, CommandEnd::Frame},
        {protocol::CommandBoardOffsetInBay, Runs<BoardOffsetInBayCommand>, CommandEnd::Frame},
        {protocol::CommandFitToBay, Runs<FitToBayCommand>, CommandEnd::Frame},
        {protocol::CommandPlaceAccessories, Runs<PlaceAccessoriesCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
