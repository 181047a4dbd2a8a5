// The design in hand as a document: the files it came from and goes to and those it owns, which
// scene it has and how that scene stands to its plan, what was noted of it at the last save and
// backup, and the last quote. The main window holds one and gives it the 3D library's commands,
// so that nothing here needs a window.
#pragma once

#include "designer/DesignDocumentSave.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace designer {

// The scene a design has: what every save, the backup and 清单 take with its plan.
enum class DesignScene {
    None,         // the plan view with nothing of 3D kept: the plan alone is the design (its walls
                  // and floors build a scene again at 三维)
    FromPlan,     // 三维 shows the scene, built from the plan (or opened with the plan that builds it)
    WithoutPlan,  // a scene no plan builds, standing in the library in either view: taken as it is
    KeptWork,     // the plan view with 3D work the library keeps: the scene the plan builds with that
                  // work, built without showing it where a save, the backup or 清单 needs it
};

// The file dialogs of a design: those that choose a design or plan to read, the save of a design
// (.cfd) and the local saves of the plan and the scene.
enum class DesignDialog { Open, SaveDesign, SaveData };

class DesignState {
public:
    DesignState() = default;
    // One per window, asking that window's library: a design starts anew by its own steps (新建,
    // an open), never by an assignment that would leave the library unasked.
    DesignState(const DesignState&) = delete;
    DesignState& operator=(const DesignState&) = delete;

    // The plan document of the design: the ".cfd", the ".qvd", or the ".qvd" beside an opened
    // ".qv3d"; "" for a new design.
    std::string Qv3dFilePath;
    // The ".cfd" the design was opened from or saved to offline last; "" once the plan is cleared.
    std::string LocalDesignPath;
    // The files on disk this design wrote or was opened from; forgotten with the path.
    OwnFiles LocalDesignFiles;
    // Where the user last opened, saved or merged a design: every dialog of a design starts there.
    // Kept when the plan is cleared, and in the settings for the next start.
    std::string LastDesignFolder;
    std::string Qv3dScenePath;
    std::string WebSampleQvp;
    std::string HouseId;
    std::string ProjectId;
    int CurrentSceneType = 0;
    std::string CurrentSceneText;
    // A render asked for in the plan view: sent once the 3D scene it needs is shown.
    std::string PendingRenderText;
    // The library's number of the 3D scene's content as it was last saved or opened; "" when not
    // known.
    std::string SavedSceneRevision;

    // The 3D library as the design asks it: a command with its text, true when the library did
    // it; and whether the library has made its view (one that has not keeps nothing, and is not
    // started only to be asked). Without them (none given) nothing is asked.
    std::function<bool(int id, std::string_view text)> LibraryCommand;
    std::function<bool()> LibraryViewMade;

    // ---- The scene file. The library asked to write the scene at `path` (5166), handed `plan`
    // (5019; "" none) for this save only, to write beside it as its ".qvd": a save the library
    // makes of its own must not write a plan that is no longer the design's.
    void SendSceneSave(const std::string& path, const std::string& plan) const;
    // As SendSceneSave, the library's own boxes left to the caller: the file that is not newly
    // there afterwards (the scene, else the plan handed); nothing when both are.
    [[nodiscard]] std::optional<std::string> SaveSceneFile(const std::string& path, const std::string& plan) const;

    // ---- Which scene the design has. `view` as the main window's GetViewMode (2 the plan, 3 the
    // 3D page), `plan` the plan as it stands; the library is asked whether it keeps 3D work only
    // in the plan view of a plan with walls or floors.
    [[nodiscard]] DesignScene SceneOf(int view, std::string_view plan) const;
    // Whether the library keeps 3D work of this design that the plan alone would lose (it answers
    // 5078; it keeps the work from leaving 三维 until the next build from the plan or a new design),
    // or the scene 清单 left standing holds it.
    [[nodiscard]] bool SceneWorkKept() const;
    // An opened design's scene is shown with `plan` beside it: where that plan does not build the
    // scene (PlanBuildsScene: none, another design's, part of it, one drawn beside the scene), the
    // scene stands without it, as it stood when it was saved.
    void SceneShown(std::string_view plan, std::string_view scene);
    // While the plan view holds the scene its plan builds for a piece of work (a save, the backup,
    // 清单), that scene stands: the work takes it as it is (FromPlan).
    void PlanSceneStands(bool stands) { planSceneStands = stands; }
    // The plan cleared or another imported: what the library kept of the 3D side of the design
    // before it (5088 empties it) and a scene left standing are forgotten, as they would dress the
    // next plan's walls and floors by their names; the backup of the kept scene is another's.
    void PlanReplaced();

    // ---- The design file. Opened from `path` (a ".cfd" with `plan` and `scene`): a design
    // shipped in the program folder (`shipped`) is saved like a new one; any other is saved again
    // in place, owning what it was opened from (OwnFiles::RememberOpened), once the scene files a
    // killed save left aside are back (PutBackKeptSceneFiles).
    void DesignOpened(const std::string& path, std::string_view plan, std::string_view scene, bool shipped);
    // Saved to `path`, writing `targets`, with `scene` (its text) as its 3D side.
    void DesignSaved(const std::string& path, const platform::ui::SaveTargets& targets, std::string_view scene);
    // The design is no longer the one in the file saved or opened last.
    void ForgetDesignFile();
    // The question a save in place asks before its `scene` replaces most of the scene the design
    // file held when it was opened or saved last (SceneShrinks), naming the file; nothing when it
    // does not.
    [[nodiscard]] std::optional<std::string> ShrinkQuestion(std::string_view scene) const;
    // Whether the program folder took a file at the start.
    bool ProgramFolderTakesFiles = true;
    // Where a dialog of a design starts: the folder where the user last opened, saved or merged
    // one, while it is there (a save never starts inside the program folder `appDir`); else the
    // program's "\qvd" (a local save only while the program folder takes files), else the user's
    // own folder.
    [[nodiscard]] std::string DialogFolder(DesignDialog dialog, const std::string& appDir) const;
    // The folder of `path` as the last design folder, kept in the settings for the next start.
    void RememberFolder(const std::string& path);

    // ---- The backup of the scene the plan view keeps (the kept work or the scene standing
    // without a plan): until the plan or that scene changes, the backup made with `plan` is the
    // one a new backup would write.
    [[nodiscard]] bool BackupHolds(std::string_view plan) const;
    // A backup written: `plan` with the scene the plan view keeps, "" for any other.
    void BackedUp(std::string plan) { backedUpPlan = std::move(plan); }
    // 三维 left or its scene changed: the next backup writes the scene again.
    void SceneLeft() { backedUpPlan.clear(); }
    // A failed backup is told to the user once, until a backup succeeds again.
    bool BackupFailureTold = false;

    // ---- The last quote the library gave (its report data), and what it holds for: the scene's
    // content number in 三维, then, once 平面 left that scene unchanged, the plan as the switch left
    // it (or the plan 清单 in 平面 built the scene of). 清单 in 平面 gives it again while the plan is
    // that plan: the scene the plan builds with the kept 3D work is the one counted.
    // The report data of the last quote event (PartsCount).
    std::string ArrivedQuote;
    // The quote for `plan` in the plan view; nothing when it does not hold for it.
    [[nodiscard]] std::optional<std::string> QuoteFor(std::string_view plan) const;
    // 清单 gave ArrivedQuote (nothing kept when empty) for the 3D scene at `revision`, or in the
    // plan view for the scene `plan` builds.
    void QuotedIn3d(std::string revision);
    void QuotedForPlan(std::string plan);
    // Leaving 三维 with the scene at `revision`: whether the quote of 三维 still holds; it then holds
    // for the plan the switch leaves (QuoteHoldsForPlan), else it is forgotten.
    [[nodiscard]] bool QuoteHoldsAt(std::string_view revision) const;
    void QuoteHoldsForPlan(std::string plan);
    void ForgetQuote() { quote.reset(); }

    // ---- The scene 清单 in the plan view built from the scene text `description` and left
    // standing, hidden, at content number `revision`, as 三维's build leaves it: with the 3D work
    // the library kept in it (`tookWork`), which the library keeps no more. 三维 shows that scene
    // rather than building the same one again while the plan view builds that text and nothing
    // changed the scene's content (PlanSceneHolds, then PlanSceneShown). Before any other build or
    // clear of the scene the library keeps that work again (PlanSceneReplaced); the plan's clear or
    // import, which forgets the work, clears the scene.
    void PlanSceneHeld(std::string description, std::string revision, bool tookWork);
    [[nodiscard]] bool PlanSceneHolds(std::string_view description, std::string_view revision) const;
    void PlanSceneShown() { heldScene.reset(); }
    void PlanSceneReplaced();

private:
    struct SceneQuote {
        std::string report;
        std::string revision;
        std::string plan;
    };
    // The library holds this design's scene, which its plan does not build: the plan view leaves
    // that scene standing, and its saves, the backup, 清单 and 三维 take it as it stands.
    bool standsWithoutPlan = false;
    bool planSceneStands = false;
    // The nodes of the scene in LocalDesignPath as it was opened or saved last.
    std::size_t fileSceneNodes = 0;
    std::string backedUpPlan;
    std::optional<SceneQuote> quote;
    struct HeldScene {
        std::string description;
        std::string revision;
        bool tookWork = false;
    };
    std::optional<HeldScene> heldScene;
};

}  // namespace designer
