// The scene controller: the cabinet commands on the selected group's bay (its distances told to
// the host, a board set at a distance in it, the group fitted into it).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "lib3d/frame/SelectedCabinetGroup.h"

#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

namespace lib3d {

namespace {

// Cabinet command 5176: the selected group's distances to its bay go to the host; a member of
// a cabinet body has no bay of its own.
void BayPositionCommand(CSceneController& c)
{
    const CGuiGroup* group = SelectedCabinetGroup(c);
    if (!group || group->IsCabinetBodyMember())
        return;
    const std::string text = GroupBayPositionText(c.cabinet.Realiser(), *group);
    if (!text.empty())
        c.PostHostCommand(HostEventText(HostEvent::SendGuiPos) + "&" + text);
}

// Cabinet command 5177: `type` (1 bottom, 2 top, 3 left, 4 right) and `dis` in whole mm.
void BoardOffsetInBayCommand(CSceneController& c, const std::string& text)
{
    CGuiGroup* group = SelectedCabinetGroup(c);
    if (!group)
        return;
    const int side = platform::text::ParseInt(GetRecordValue("type", text));
    const int distance = platform::text::ParseInt(GetRecordValue("dis", text));
    if (SetBoardOffsetInBay(c.cabinet.Realiser(), *group, distance, side))
        c.RenderFrame();
}

// Cabinet command 5181: a cabinet body is never fitted into a bay of its own composition.
void FitToBayCommand(CSceneController& c)
{
    CGuiGroup* group = SelectedCabinetGroup(c);
    if (!group || !group->parent || group->GoodsType == "柜体")
        return;
    (void)FitGroupToBay(c.cabinet.Realiser(), *group);
    c.RenderFrame();
}

}  // namespace

std::span<const SceneCommandRow> BayCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {CommandBayPosition, Runs<BayPositionCommand>, CommandEnd::Frame},
        {CommandBoardOffsetInBay, Runs<BoardOffsetInBayCommand>, CommandEnd::Frame},
        {CommandFitToBay, Runs<FitToBayCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
