// The 3D side of a design while the plan is in view. Leaving 三维, the library keeps what the
// scene held that the plan does not (laid products, materials, lights, cameras, the sky, merged
// pieces) for the next switch, and says so when asked; a save, the backup and 清单 in the plan
// view build that scene without showing it, as the switch would, so that what they write and
// count is what they write and count in 三维. 清单 leaves the scene it built standing: 三维 with
// the plan unchanged shows it instead of building it again, so that 清单 costs no more than the
// switch it saves.
#include "designer/Umain.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>

namespace designer {

namespace {

// The scene a plan builds, standing in the library for a piece of work while the plan stays in
// view. However the work ends, the library keeps again what the build took and the scene is
// cleared (or left standing, hidden), the status line says again what it said (the build's
// progress was passing), and the current folder the build moved is given back.
class PlanScene {
public:
    PlanScene(TFormMain& form, bool picturesToPlan, bool held)
        : form(form), picturesToPlan(picturesToPlan), held(held), kept(form.Design.SceneWorkKept()), hint(form.HintText->text()),
          hintStyle(form.HintText->styleSheet())
    {
        form.Design.PlanSceneStands(true);
    }
    ~PlanScene()
    {
        EndPlanScene();
        form.Design.PlanSceneStands(false);
        form.HintText->setText(hint);
        form.HintText->setStyleSheet(hintStyle);
    }
    PlanScene(const PlanScene&) = delete;
    PlanScene& operator=(const PlanScene&) = delete;

private:
    void EndPlanScene()
    {
        // Held, the scene stays as 三维's build leaves it, with the work it took.
        if (held)
            return;
        Exchange3dState& exchange = form.Exchange3d;
        if (kept) {
            // The build took the records the library kept: they are kept again, from this scene.
            exchange.FloorMapText.clear();
            exchange.MaterialText.clear();
            form.Send3dCommand(protocol::CommandSceneChanges, "");
            if (picturesToPlan && !exchange.FloorMapText.empty())
                form.SetMovieVariable(protocol::movie::UpdateMap, exchange.FloorMapText);
            if (picturesToPlan && !exchange.MaterialText.empty())
                form.SetMovieVariable(protocol::movie::UpdateMaterial, exchange.MaterialText);
        } else {
            // Nothing was kept before: records of this scene would override later changes of the
            // plan at the next switch.
            form.Send3dCommand(protocol::CommandEmptyRecordCaches, "");
        }
        form.Send3dCommand(protocol::CommandClearScene, "");
    }

    // First, so that the folder is given back after the scene is cleared.
    const platform::fs::CurrentFolderRestorer folder;
    const platform::ui::WaitCursor wait;
    TFormMain& form;
    const bool picturesToPlan;
    // Left standing for 三维 rather than cleared.
    const bool held;
    // Whether the library kept work before the build took it.
    const bool kept;
    const QString hint;
    const QString hintStyle;
};

}  // namespace

bool TFormMain::WithPlanScene(DesignScene designScene, const std::string& plan, PlanSceneEnd end,
                              const std::function<bool()>& work)
{
    // Without a view the library builds nothing, and its kept records must stay as they are.
    Start3dView();
    if (!Quva3d.Loaded() || Exchange3d.D3dWindow == 0)
        return false;
    // A scene that stands is the one 三维 shows, one left standing without its plan, or the one
    // being worked on: `work` runs on it as it is, and a build would replace it.
    if (designScene == DesignScene::FromPlan || designScene == DesignScene::WithoutPlan)
        return work();
    // As the switch builds it, which forgets the design file first.
    const std::string description = WithPackagePassword(PlanSceneDescription(plan, {}), 0);
    const PlanScene scene(*this, end == PlanSceneEnd::PicturesToPlan, end == PlanSceneEnd::Held);
    // Asked before the build, which takes the work the library kept (or the standing scene holds).
    const bool tookWork = Design.SceneWorkKept();
    Show3dSceneText(description, 0, 1);
    if (!work())
        return false;
    if (end == PlanSceneEnd::Held)
        Design.PlanSceneHeld(description, LibrarySceneRevision(), tookWork);
    return true;
}

bool TFormMain::ShowHeldPlanScene(const std::string& description)
{
    if (!Design.PlanSceneHolds(description, LibrarySceneRevision()))
        return false;
    // The work the library kept is in this scene, as the switch's build would have put it.
    Design.PlanSceneShown();
    Enter3dLayout();
    Design.CurrentSceneText = description;
    // The library's window takes the page's size and draws the scene.
    Panel3DResize();
    After3dSceneShown(0);
    return true;
}

}  // namespace designer
