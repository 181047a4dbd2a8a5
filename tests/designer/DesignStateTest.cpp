// The design's document state without a window: which scene a design has in each view, and how
// an opened scene stands to its plan; what the library is asked and told for it; the files a
// design owns once opened; the save's question before a scene shrinks; what the backup and the
// quote hold for; the scene 清单 in the plan view left standing; whether the scene is unsaved.
#include "designer/DesignState.h"

#include "designer/DesignDocument.h"
#include "protocol/HostProtocol.h"
#include "platform/fs/Files.h"
#include "tests/support/TempProgramFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace designer {
namespace {

// A library that keeps 3D work as asked, records what it is told and writes the files a save
// names: the scene, and with a plan handed the plan beside it.
struct FakeLibrary {
    bool viewMade = true;
    bool keepsWork = false;
    bool writes = true;
    std::string note;
    std::vector<std::string> calls;

    void Attach(DesignState& design)
    {
        design.LibraryViewMade = [this] { return viewMade; };
        design.LibraryCommand = [this](int id, std::string_view text) {
            calls.push_back(std::to_string(id) + " " + std::string(text));
            if (id == protocol::CommandKeptSceneWork)
                return keepsWork;
            if (id == protocol::CommandEmptyRecordCaches)
                keepsWork = false;
            if (id == protocol::CommandHostNote)
                note = text;
            if (id == protocol::CommandCabinetSaveSceneText && writes) {
                std::ofstream(std::string(text), std::ios::binary) << "saved scene";
                if (!note.empty())
                    std::ofstream(SiblingPlanPath(text), std::ios::binary) << note;
            }
            return true;
        };
    }
    [[nodiscard]] int Asked(int id) const
    {
        const std::string prefix = std::to_string(id) + " ";
        return static_cast<int>(std::ranges::count_if(calls, [&](const std::string& c) { return c.starts_with(prefix); }));
    }
};

// The flat as its plan holds it, and its scene as the library writes one built from that plan:
// floors and walls named by their plan objects, a ceiling and a wall's end that no plan object
// names, a piece, a light and the header.
const std::string FlatPlan = "wireState=0!name=地面#1&qv2dname=客厅&rname=客厅!name=地面#2&qv2dname=卧室!"
                             "name=自由墙#1&qv2dname=北墙!name=多义墙#1&qv2dname=东南墙!name=沙发#1&qv2dname=沙发&file=沙发.c3d!";
const std::string FlatScene = "Qv3dVersion=2&Camera=1!name=qv3dmesh&qv2dname=客厅&file=客厅&nodetype=1!"
                              "name=qv3dmesh&qv2dname=卧室&file=卧室&nodetype=1!name=qv3dmesh&file=顶面2&nodetype=2!"
                              "name=qv3dmesh&qv2dname=北墙&file=墙7&nodetype=3!name=qv3dmesh&file=墙30&nodetype=3!"
                              "name=meshobj&qv2dname=沙发&file=沙发.c3d&nodetype=7!name=light&type=3!";
// A room drawn with the wall tool beside a scene that stands without its plan.
const std::string DrawnRoom = "name=自由墙#1&pl1x=0!name=自由墙#2&pl1x=200!name=地面#1&rname=房间!";

TEST(DesignStateTest, APlanBuildsOnlyTheSceneWhoseShellItNames)
{
    const struct {
        const char* name;
        std::string plan;
        std::string scene;
        bool builds;
    } cases[] = {
        {"the scene's own plan", FlatPlan, FlatScene, true},
        {"its plan with a room drawn since", FlatPlan + DrawnRoom, FlatScene, true},
        {"floors and walls named by their objects' names", "name=地面#1&rname=客厅!name=自由墙#1!",
         "name=qv3dmesh&qv2dname=地面#1&nodetype=1!name=qv3dmesh&qv2dname=自由墙#1&nodetype=3!", true},
        {"a room drawn beside a scene saved without a plan", DrawnRoom, FlatScene, false},
        {"part of the scene's plan", "name=地面#1&qv2dname=客厅!name=自由墙#1&qv2dname=北墙!", FlatScene, false},
        {"no plan", "", FlatScene, false},
        {"a plan of pieces alone", "name=沙发#1&qv2dname=沙发&file=沙发.c3d!", FlatScene, false},
        {"a scene of pieces alone", FlatPlan, "name=meshobj&qv2dname=沙发&file=沙发.c3d&nodetype=7!name=light&type=3!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanBuildsScene(c.plan, c.scene), c.builds);
        // What the design makes of it once the scene is shown beside that plan.
        DesignState design;
        design.SceneShown(c.plan, c.scene);
        EXPECT_EQ(design.SceneOf(2, c.plan), c.builds ? DesignScene::None : DesignScene::WithoutPlan);
        EXPECT_EQ(design.SceneOf(3, c.plan), c.builds ? DesignScene::FromPlan : DesignScene::WithoutPlan);
    }
}

// The one question every save, the backup and 清单 ask, in each view; the library is asked about
// kept work only where the answer depends on it, and never before it made its view.
TEST(DesignStateTest, WhichSceneADesignHasInEachView)
{
    const struct {
        const char* name;
        int view;
        std::string plan;
        bool standing;      // an opened scene its plan does not build
        bool builtForWork;  // the plan view holds the scene its plan builds
        bool viewMade;
        bool keepsWork;
        DesignScene scene;
        int asked;  // 5078
    } cases[] = {
        {"三维", 3, FlatPlan, false, false, true, true, DesignScene::FromPlan, 0},
        {"三维 of a scene standing without its plan", 3, DrawnRoom, true, false, true, false, DesignScene::WithoutPlan, 0},
        {"平面 with 3D work kept", 2, FlatPlan, false, false, true, true, DesignScene::KeptWork, 1},
        {"平面 with nothing kept", 2, FlatPlan, false, false, true, false, DesignScene::None, 1},
        {"平面 before the library made its view", 2, FlatPlan, false, false, false, true, DesignScene::None, 0},
        {"平面 of a plan without walls or floors", 2, "name=沙发#1&file=沙发.c3d!", false, false, true, true,
         DesignScene::None, 0},
        {"平面 beside a scene standing without its plan", 2, DrawnRoom, true, false, true, true, DesignScene::WithoutPlan, 0},
        {"平面 while a save works on the plan's scene", 2, FlatPlan, false, true, true, true, DesignScene::FromPlan, 0},
        {"neither page", 0, FlatPlan, false, false, true, true, DesignScene::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState design;
        FakeLibrary library;
        library.viewMade = c.viewMade;
        library.keepsWork = c.keepsWork;
        library.Attach(design);
        if (c.standing)
            design.SceneShown(c.plan, FlatScene);
        design.PlanSceneStands(c.builtForWork);
        EXPECT_EQ(design.SceneOf(c.view, c.plan), c.scene);
        EXPECT_EQ(library.Asked(protocol::CommandKeptSceneWork), c.asked);
    }
}

// A plan cleared or another imported forgets the scene left standing and tells the library to
// forget the work it kept, once, and only where it keeps some.
TEST(DesignStateTest, AReplacedPlanForgetsWhatTheLibraryKeptAndTheSceneLeftStanding)
{
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "work kept" : "nothing kept");
        DesignState design;
        FakeLibrary library;
        library.keepsWork = kept;
        library.Attach(design);
        design.SceneShown(DrawnRoom, FlatScene);
        design.BackedUp(DrawnRoom);
        design.PlanReplaced();
        EXPECT_EQ(design.SceneOf(3, DrawnRoom), DesignScene::FromPlan);
        EXPECT_FALSE(design.BackupHolds(DrawnRoom));
        EXPECT_EQ(library.Asked(protocol::CommandEmptyRecordCaches), kept ? 1 : 0);
        EXPECT_EQ(design.SceneOf(2, FlatPlan), DesignScene::None);
    }
}

// The scene is written by the library with the design's plan handed for that save alone; a file
// that is not newly there afterwards is named.
TEST(DesignStateTest, TheSceneFileIsWrittenWithThePlanHandedForThatSaveAlone)
{
    tests::support::TempFolder folder;
    const std::string scene = (folder.Path() / "d.qv3d").string();
    const struct {
        const char* name;
        std::string plan;
        bool writes;
        std::optional<std::string> unwritten;
        std::vector<std::string> calls;
    } cases[] = {
        {"with its plan", FlatPlan, true, std::nullopt, {"5019 " + FlatPlan, "5166 " + scene, "5019 "}},
        {"without a plan", "", true, std::nullopt, {"5166 " + scene}},
        {"a library that writes nothing", FlatPlan, false, scene, {"5019 " + FlatPlan, "5166 " + scene, "5019 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(scene);
        DesignState design;
        FakeLibrary library;
        library.writes = c.writes;
        library.Attach(design);
        EXPECT_EQ(design.SaveSceneFile(scene, c.plan), c.unwritten);
        EXPECT_EQ(library.calls, c.calls);
    }
}

// Opened from its file, a design owns the scene and the plan beside it only where they hold its
// content: a plan file of the user's beside a design an older release saved without one is the
// user's, and a save in place names it.
TEST(DesignStateTest, AnOpenedDesignOwnsOnlyTheFilesThatHoldItsContent)
{
    tests::support::TempFolder folder;
    const auto at = [&folder](const char* name) { return (folder.Path() / name).string(); };
    const std::string design = at("flat.cfd");
    ASSERT_TRUE(WriteTextLines(design, {DesignLine(FlatPlan, FlatScene, false)}));
    ASSERT_TRUE(WriteTextLines(at("flat.qv3d"), {FlatScene}));
    std::filesystem::create_directory(folder.Path() / "flat");
    const platform::ui::SaveTargets targets = DesignSaveTargets(design, true);
    const struct {
        const char* name;
        std::string planFile;
        std::vector<std::string> unowned;
    } cases[] = {
        {"the plan it wrote beside its scene", FlatPlan, {}},
        {"the user's own plan of that name", "name=地面#1&qv2dname=书房!", {at("flat.qvd")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTextLines(at("flat.qvd"), {c.planFile}));
        DesignState state;
        state.DesignOpened(design, FlatPlan, FlatScene, false);
        EXPECT_EQ(state.LocalDesignPath, design);
        EXPECT_EQ(state.LocalDesignFiles.Unowned(targets).files, c.unowned);
        EXPECT_TRUE(state.LocalDesignFiles.Unowned(targets).folders.empty());
    }
    // A shipped design is saved like a new one, owning nothing.
    DesignState shipped;
    shipped.DesignOpened(design, FlatPlan, FlatScene, true);
    EXPECT_EQ(shipped.LocalDesignPath, "");
    EXPECT_EQ(shipped.LocalDesignFiles.Unowned(targets).files.size(), targets.files.size());
}

// A save killed between the library's scene and the design file leaves the old scene and plan
// files under second names: opening the design puts back those that hold its halves, but not one
// a save under way in another window keeps, nor another file of such a name.
TEST(DesignStateTest, ADesignOpenedAfterAKilledSaveGetsItsSceneFilesBack)
{
    tests::support::TempFolder folder;
    const auto at = [&folder](const std::string& name) { return (folder.Path() / name).string(); };
    const auto text = [](const std::string& path) { return platform::fs::ReadFile(path).value_or("<missing>"); };
    const std::string design = at("flat.cfd");
    ASSERT_TRUE(WriteTextLines(design, {DesignLine(FlatPlan, FlatScene, false)}));
    // As the killed save left them: the new files at the names, the old ones aside.
    ASSERT_TRUE(WriteTextLines(at("flat.qv3d"), {"name=qv3dmesh&qv2dname=房间&nodetype=1!"}));
    ASSERT_TRUE(WriteTextLines(at("flat.qvd"), {DrawnRoom}));
    const std::string ended = ".tmp2147483000-0-17";  // no process has that number
    ASSERT_TRUE(WriteTextLines(at("flat.qv3d" + ended), {FlatScene}));
    ASSERT_TRUE(WriteTextLines(at("flat.qvd" + ended), {FlatPlan}));
    const std::string running = ".tmp" + std::to_string(::getpid()) + "-0-18";
    ASSERT_TRUE(WriteTextLines(at("flat.qv3d" + running), {FlatScene}));
    ASSERT_TRUE(WriteTextLines(at("flat.qv3d.tmpx-0-19"), {FlatScene}));

    DesignState state;
    state.DesignOpened(design, FlatPlan, FlatScene, false);
    EXPECT_EQ(FirstOwnFileLine(at("flat.qv3d")), FlatScene);
    EXPECT_EQ(FirstDocumentLine(at("flat.qvd")), FlatPlan);
    EXPECT_FALSE(std::filesystem::exists(at("flat.qv3d" + ended)));
    EXPECT_FALSE(std::filesystem::exists(at("flat.qvd" + ended)));
    EXPECT_NE(text(at("flat.qv3d" + running)), "<missing>");
    EXPECT_NE(text(at("flat.qv3d.tmpx-0-19")), "<missing>");
    // Back, they are the design's own again: a save in place asks about none of them.
    EXPECT_TRUE(state.LocalDesignFiles.Unowned(DesignSaveTargets(design, true)).files.empty());
}

// A save in place asks before its scene keeps less than a third of the scene the design file
// held, naming the file; a design saved anew or without a file asks nothing.
TEST(DesignStateTest, ASaveInPlaceAsksBeforeItShrinksTheSceneToAFraction)
{
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += "name=meshobj&qv2dname=p" + std::to_string(i) + "!";
    DesignState design;
    design.DesignOpened("/home/u/flat.cfd", FlatPlan, twelve, false);
    ASSERT_EQ(SceneNodeCount(twelve), 12u);
    EXPECT_EQ(design.ShrinkQuestion("name=light!name=camera!name=camera!"),
              "这次保存会使设计的三维场景从 12 个物体减少到 3 个：\n/home/u/flat.cfd\n仍要保存到这个文件吗？选“否”另存为新的文件。");
    EXPECT_EQ(design.ShrinkQuestion("name=a!name=b!name=c!name=d!"), std::nullopt);
    // Saved so, the design file holds that smaller scene: the next save compares with it.
    design.DesignSaved("/home/u/flat.cfd", {{"/home/u/flat.cfd"}, {}}, "name=light!");
    EXPECT_EQ(design.ShrinkQuestion(""), std::nullopt);
    design.ForgetDesignFile();
    EXPECT_EQ(design.ShrinkQuestion(""), std::nullopt);
}

// The backup of the plan view's scene holds while the plan does and that scene was not left;
// the quote of 三维 holds for the plan 平面 left it with, and the quote of 平面 for its plan, but
// not for a scene standing without its plan.
TEST(DesignStateTest, TheBackupAndTheQuoteHoldForThePlanTheyWereMadeFor)
{
    DesignState design;
    EXPECT_FALSE(design.BackupHolds(""));
    design.BackedUp(FlatPlan);
    EXPECT_TRUE(design.BackupHolds(FlatPlan));
    EXPECT_FALSE(design.BackupHolds(FlatPlan + DrawnRoom));
    design.SceneLeft();
    EXPECT_FALSE(design.BackupHolds(FlatPlan));

    design.ArrivedQuote = "report of 三维";
    design.QuotedIn3d("7");
    EXPECT_EQ(design.QuoteFor(""), std::nullopt);
    EXPECT_FALSE(design.QuoteHoldsAt("8"));
    ASSERT_TRUE(design.QuoteHoldsAt("7"));
    design.QuoteHoldsForPlan(FlatPlan);
    EXPECT_EQ(design.QuoteFor(FlatPlan), "report of 三维");
    EXPECT_EQ(design.QuoteFor(FlatPlan + DrawnRoom), std::nullopt);
    EXPECT_FALSE(design.QuoteHoldsAt("7")) << "the quote holds for a plan now";

    design.ArrivedQuote = "report of 平面";
    design.QuotedForPlan(DrawnRoom);
    EXPECT_EQ(design.QuoteFor(DrawnRoom), "report of 平面");
    design.SceneShown(DrawnRoom, FlatScene);
    design.QuotedForPlan(DrawnRoom);
    EXPECT_EQ(design.QuoteFor(DrawnRoom), std::nullopt);
}

// The scene 清单 left standing in the plan view holds for the scene text it was built from at
// the content number it had. Replaced, it has the library keep again the work it took; the plan's
// clear or import clears it in the library, its work forgotten with the plan.
TEST(DesignStateTest, TheSceneTheQuoteLeftStandingHoldsForItsTextAndNumberAndGivesBackItsWork)
{
    DesignState design;
    FakeLibrary library;
    library.Attach(design);
    EXPECT_FALSE(design.PlanSceneHolds("scene", "3"));
    design.PlanSceneHeld("scene", "3", true);
    EXPECT_TRUE(design.PlanSceneHolds("scene", "3"));
    EXPECT_FALSE(design.PlanSceneHolds("scene of a moved bed", "3"));
    EXPECT_FALSE(design.PlanSceneHolds("scene", "4"));
    EXPECT_FALSE(design.PlanSceneHolds("scene", "")) << "no number, no proof that nothing changed";
    EXPECT_TRUE(design.SceneWorkKept()) << "the standing scene holds the work";
    design.PlanSceneShown();
    EXPECT_FALSE(design.PlanSceneHolds("scene", "3"));
    EXPECT_EQ(library.Asked(protocol::CommandSceneChanges), 0) << "三维 shows the work in the scene";

    const struct {
        const char* name;
        bool tookWork;
        int keptAgain;
    } cases[] = {{"with 3D work", true, 1}, {"without", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library.calls.clear();
        design.PlanSceneHeld("scene", "3", c.tookWork);
        design.PlanSceneReplaced();
        EXPECT_EQ(library.Asked(protocol::CommandSceneChanges), c.keptAgain);
        EXPECT_FALSE(design.PlanSceneHolds("scene", "3"));
        design.PlanSceneReplaced();
        EXPECT_EQ(library.Asked(protocol::CommandSceneChanges), c.keptAgain) << "once";

        design.PlanReplaced();
        EXPECT_EQ(library.Asked(protocol::CommandClearScene), 0) << "nothing stood";
        design.PlanSceneHeld("scene", "3", c.tookWork);
        design.PlanReplaced();
        EXPECT_EQ(library.Asked(protocol::CommandClearScene), 1);
        EXPECT_EQ(library.Asked(protocol::CommandSceneChanges), c.keptAgain) << "the work goes with the plan";
        EXPECT_FALSE(design.PlanSceneHolds("scene", "3"));
        EXPECT_FALSE(design.SceneWorkKept());
    }
}

TEST(DesignStateTest, TheSceneIsUnsavedWhenItsNumberMovedSinceTheSaveOrIsNotKnown)
{
    DesignState design;
    std::optional<std::string> answer = "17";
    design.LibraryAnswer = [&answer](int id, std::string_view) {
        EXPECT_EQ(id, protocol::CommandSceneRevision);
        return answer;
    };
    // Nothing noted yet: the scene may hold anything.
    EXPECT_TRUE(design.SceneUnsaved(3));
    design.SceneSaved(3);
    EXPECT_FALSE(design.SceneUnsaved(3));
    // The library's buffer comes back padded as it left it.
    answer = "17  ";
    EXPECT_FALSE(design.SceneUnsaved(3));
    answer = "18";
    EXPECT_TRUE(design.SceneUnsaved(3));
    answer = "17";
    EXPECT_FALSE(design.SceneUnsaved(3)) << "a change taken back gives the number of the save again";
    // Only 三维 shows a scene to compare; the plan view's work is the plan's own question.
    answer = "18";
    EXPECT_FALSE(design.SceneUnsaved(2));
    EXPECT_EQ(design.SceneRevisionIn(2), "");
    EXPECT_EQ(design.SceneRevision(), "18");
    // A library without an answer, or with no number in it, leaves the scene unknown, so unsaved.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("x1"),
                                                    std::optional<std::string>("")}) {
        answer = "17";
        design.SceneSaved(3);
        answer = none;
        EXPECT_TRUE(design.SceneUnsaved(3)) << none.value_or("(no answer)");
    }
    // Saved in the plan view, or forgotten: nothing is noted.
    answer = "17";
    design.SceneSaved(2);
    EXPECT_TRUE(design.SceneUnsaved(3));
    design.SceneSaved(3);
    design.SceneNotSaved();
    EXPECT_TRUE(design.SceneUnsaved(3));
}

}  // namespace
}  // namespace designer
