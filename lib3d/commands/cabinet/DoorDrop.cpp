/*
 * Runs a door drop as a talk with the user around one DoorPlacement: Begin checks the drop, a
 * replacement is confirmed, the count dialog fills the answer and Finish lays the door. The calls
 * depend on that order, and each refusal leaves before Finish.
 */
#include "lib3d/commands/cabinet/DoorDrop.h"

#include "lib3d/cabinet/realise/DoorPlacement.h"
#include "lib3d/dialogs/CCountInputDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiTypes.h"

#include <optional>

namespace lib3d {

bool PlaceDoor(CabinetRealiser& realiser, CGuiGroup& picked, std::string_view templatePath,
               const irr::core::vector3df& point)
{
    DoorPlacement placement(realiser);
    if (!placement.Begin(picked, templatePath, point))
        return false;
    if (placement.AsksToReplace() &&
        platform::ui::MessageBox("是否替换现有物体？", "软件提示", platform::ui::Buttons::YesNo,
                                 platform::ui::Icon::Question) != platform::ui::Answer::Yes)
        return false;
    // Cancelling the dialog does not cancel the drop: the count keeps its default and Finish still
    // runs.
    LeafCountAnswer answer;
    if (const std::optional<LeafCountQuestion>& question = placement.Question()) {
        CCountInputDlg dialog;
        dialog.mode = question->mode;
        dialog.count = question->count;
        if (dialog.DoModal() == platform::ui::ModalResult::Ok)
            answer.count = dialog.count;
        // The cover last clicked holds whether the dialog ended with OK or not.
        answer.cover = dialog.cover;
    }
    return placement.Finish(answer);
}

}  // namespace lib3d
