// The 3D side of a design while the plan is in view. Leaving 三维, the library keeps what the
// scene held that the plan does not (laid products, materials, lights, cameras, the sky, merged
// pieces) for the next switch, and says so when asked; a save, the backup and 清单 in the plan
// view build that scene without showing it, as the switch would, so that what they write and
// count is what they write and count in 三维. A scene that no plan builds again stays in the
// library as it is while the plan is in view.
#include "designer/Umain.h"

#include "designer/PlanCommandRules.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/ui/MessageBox.h"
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
    return GetViewMode() == 2 && (Design.SceneWithoutPlan || (PlanHasStructure(plan) && SceneWorkKept()));
}

bool TFormMain::WithPlanScene(const std::string& plan, bool picturesToPlan, const std::function<bool()>& work)
{
    // Without a view the library builds nothing, and its kept records must stay as they are.
    Start3dView();
    if (!Quva3d.Loaded() || Exchange3d.D3dWindow == 0)
        return false;
    // A scene left standing is the one 三维 shows: `work` runs on it as it is.
    if (Design.SceneWithoutPlan)
        return work();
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

void TFormMain::LeaveSceneStanding(bool saved)
{
    // The scene's changes are not handed to the plan: no plan shows them, and the scene stays
    // whole as the design's 3D side.
    SetMovieVariable(protocol::movie::Saved, saved ? "1" : "0");
    backedUpKeptPlan.clear();
    SetPlanModeMenus();
    platform::ui::MessageBox("此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。", "操作提示：",
                             platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                             platform::win::WindowHandle(winId()));
}

void TFormMain::ShowStandingScene()
{
    Enter3dLayout();
    // The library's window takes the page's size again and draws the scene.
    Panel3DResize();
    if (GetMovieVariable(protocol::movie::Saved) != "0")
        RememberSavedScene();
    else
        SavedSceneRevision.clear();
    After3dSceneShown(1);
}

}  // namespace designer
