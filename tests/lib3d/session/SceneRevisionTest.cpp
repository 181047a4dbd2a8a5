// The scene's content number stays the one a save noted exactly while nothing a save writes
// changed since: every change gives a new number, and an undo gives the number before the change
// back only where it takes back that change alone.
#include "lib3d/session/SceneRevision.h"
#include "protocol/HostProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lib3d {
namespace {

// A step of a user's work as the library settles it: a change with or without an undo record,
// a drag noted before the next command, an undo of the newest record, the list emptied.
enum class Step { Recorded, Unrecorded, TwoRecords, Undo, Cleared, Look };

struct Case {
    const char* name;
    std::vector<Step> before;  // work done before the save
    std::vector<Step> after;   // work done after it
    bool unchanged;
};

void Do(SceneRevision& revision, std::size_t& depth, Step step)
{
    switch (step) {
    case Step::Recorded:
        revision.MayHaveChanged();
        revision.Settle(++depth, false);
        break;
    case Step::TwoRecords:
        revision.MayHaveChanged();
        depth += 2;
        revision.Settle(depth, false);
        break;
    case Step::Unrecorded:
        revision.MayHaveChanged();
        revision.Settle(depth, false);
        break;
    case Step::Undo:
        if (depth > 0)
            --depth;
        revision.Settle(depth, true);
        break;
    case Step::Cleared:
        depth = 0;
        revision.MayHaveChanged();
        revision.Settle(depth, false);
        break;
    case Step::Look:
        revision.Settle(depth, false);
        break;
    }
}

TEST(SceneRevision, StaysTheSavedNumberExactlyWhileNothingChangedSinceTheSave)
{
    using enum Step;
    const Case cases[] = {
        {"nothing done", {}, {}, true},
        {"only looked", {Recorded}, {Look, Look}, true},
        {"a change with an undo record", {}, {Recorded}, false},
        {"a change without one (a drag of several pieces)", {}, {Unrecorded}, false},
        {"a change taken back", {Recorded}, {Recorded, Undo}, true},
        {"two changes taken back", {}, {Recorded, Recorded, Undo, Undo}, true},
        {"a change taken back after another without a record", {}, {Recorded, Unrecorded, Undo}, false},
        {"an unrecorded change and then an undo of an older one", {Recorded}, {Unrecorded, Undo}, false},
        {"an undo past the save", {Recorded}, {Undo}, false},
        {"an undo past the save and the change made again", {Recorded}, {Undo, Recorded}, false},
        {"one of two records of one change taken back", {}, {TwoRecords, Undo}, false},
        {"both records of one change taken back", {}, {TwoRecords, Undo, Undo}, false},
        {"the undo list emptied", {Recorded}, {Cleared}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRevision revision;
        std::size_t depth = 0;
        for (const Step step : c.before)
            Do(revision, depth, step);
        const std::uint64_t saved = revision.Current();
        for (const Step step : c.after)
            Do(revision, depth, step);
        EXPECT_EQ(revision.Current() == saved, c.unchanged);
    }
}

TEST(SceneRevision, CommandsThatOnlyLookKeepTheContentAndEditsDoNot)
{
    for (const int id : std::initializer_list<int>{protocol::CommandTopView, protocol::CommandOrbitStep, protocol::CommandSceneChanges,
                         protocol::CommandCabinetSaveSceneText, protocol::CommandSelectByHandle,
                         protocol::CommandSceneRevision})
        EXPECT_TRUE(CommandKeepsSceneContent(id)) << id;
    for (const int id : std::initializer_list<int>{protocol::CommandDeleteSelection, protocol::CommandMoveNodeOnAxes, protocol::CommandDropMaterial,
                         protocol::CommandWardrobe, protocol::CommandEditPart, protocol::CommandSetGroupValue, protocol::CommandLampLight,
                         protocol::CommandClearScene, protocol::CommandUndo, 4000})
        EXPECT_FALSE(CommandKeepsSceneContent(id)) << id;
}

}  // namespace
}  // namespace lib3d
