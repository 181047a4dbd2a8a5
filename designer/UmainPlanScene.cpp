// The 3D side of a design while the plan is in view. Leaving 三维, the library keeps what the
// scene held that the plan does not (laid products, materials, lights, cameras, the sky, merged
// pieces) for the next switch, and says so when asked; a save, the backup and 清单 in the plan
// view build that scene without showing it, as the switch would, so that what they write and
// count is what they write and count in 三维.
#include "designer/Umain.h"

#include "designer/PlanCommandRules.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>

namespace designer {

bool TFormMain::SceneWorkKept()
{
    // A library that made no view yet keeps nothing, and is not started only to be asked.
    return Quva3d.Loaded() && Exchange3d.D3dWindow != 0 && Run3dCommand(protocol::CommandKeptSceneWork, "");
}

bool TFormMain::PlanKeepsScene(const std::string& plan)
{
    return GetViewMode() == 2 && PlanHasStructure(plan) && SceneWorkKept();
}

bool TFormMain::WithPlanScene(const std::string& plan, bool picturesToPlan, const std::function<bool()>& work)
{
    // Without a view the library builds nothing, and its kept records must stay as they are.
    Start3dView();
    if (!Quva3d.Loaded() || Exchange3d.D3dWindow == 0)
        return false;
    const platform::ui::WaitCursor wait;
    // Whatever `work` does, the plan's view stays the only one, the library keeps again what the
    // build took, and the status line says again what it said: the build's progress was passing.
    struct Ending {
        TFormMain& form;
        bool picturesToPlan;
        bool kept = form.SceneWorkKept();
        QString hint = form.HintText->text();
        QString hintStyle = form.HintText->styleSheet();
        ~Ending()
        {
            form.EndPlanScene(picturesToPlan, kept);
            form.HintText->setText(hint);
            form.HintText->setStyleSheet(hintStyle);
        }
    } ending{*this, picturesToPlan};
    // As the switch builds it, which forgets the design file first.
    Show3dSceneText(WithPackagePassword(PlanSceneDescription(plan, {}), 0), 0, 1);
    (void)platform::fs::SetCurrentFolder(AppDir);
    return work();
}

void TFormMain::EndPlanScene(bool picturesToPlan, bool kept)
{
    if (kept) {
        // The build took the records the library kept: they are kept again, from this scene.
        Exchange3d.FloorMapText.clear();
        Exchange3d.MaterialText.clear();
        Send3dCommand(protocol::CommandSceneChanges, "");
        if (picturesToPlan && !Exchange3d.FloorMapText.empty())
            SetMovieVariable(protocol::movie::UpdateMap, Exchange3d.FloorMapText);
        if (picturesToPlan && !Exchange3d.MaterialText.empty())
            SetMovieVariable(protocol::movie::UpdateMaterial, Exchange3d.MaterialText);
    } else {
        // Nothing was kept before: records of this scene would override later changes of the
        // plan at the next switch.
        Send3dCommand(protocol::CommandEmptyRecordCaches, "");
    }
    Send3dCommand(protocol::CommandClearScene, "");
}

}  // namespace designer
