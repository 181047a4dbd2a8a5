// The content number the host compares with the one it noted at the last save moves exactly when
// what a save writes changes: over every action a user can take on a furnished flat with a piece
// picked (each command of the tables, each context-menu entry, each key alone and with Ctrl or
// Shift, the mouse's gestures), with the dialogs cancelled and with them agreed to, the design
// saved before and after each action differs exactly when the number moved.
#include "FurnishedScene.h"


#include <algorithm>
#include <string>

namespace {

using namespace lib3d;
using namespace lib3d::test;

class SceneRevisionTableTest : public FurnishedScene {
protected:
    // Every action (with the wardrobe picked, all but the keys) run on the furnished flat, each
    // checked against the saves before and after it; how many changed the saved design.
    int RunEveryAction(Picked picked, DialogAnswers answers)
    {
        const std::vector<ViewAction> actions = ViewActions();
        SavedDesign saved;
        std::string noted;
        bool furnished = false;
        int changed = 0;
        for (const ViewAction& action : actions) {
            if (picked == Picked::Wardrobe && action.kind == ViewAction::Kind::Key)
                continue;
            SCOPED_TRACE(action.Name());
            // The piece picked again, as the action before may have picked another; the flat
            // furnished again when that action changed it.
            if (!PickFor(picked, !furnished, [&] {
                    saved = Save();
                    noted = Revision();
                }))
                return changed;
            Run(action, answers == DialogAnswers::Accept ? NamingThePickedPiece() : std::string(), answers);
            const std::string revision = Revision();
            const SavedDesign after = Save();
            const bool differs = after != saved;
            EXPECT_EQ(revision != noted, differs) << (differs ? FirstDifference(saved, after) : "the number moved");
            furnished = !differs && revision == noted;
            changed += differs ? 1 : 0;
        }
        return changed;
    }

    // The first record or side file that differs, for the failure's message.
    static std::string FirstDifference(const SavedDesign& before, const SavedDesign& after)
    {
        const auto [a, b] = std::mismatch(before.records.begin(), before.records.end(), after.records.begin(), after.records.end());
        if (a != before.records.end() || b != after.records.end())
            return "record\n  before: " + (a != before.records.end() ? a->substr(0, 400) : "(none)")
                   + "\n  after:  " + (b != after.records.end() ? b->substr(0, 400) : "(none)");
        for (const auto& [name, bytes] : after.sideFiles) {
            const auto found = before.sideFiles.find(name);
            if (found == before.sideFiles.end() || found->second != bytes)
                return "side file " + name;
        }
        for (const auto& [name, bytes] : before.sideFiles)
            if (!after.sideFiles.contains(name))
                return "side file gone: " + name;
        return "nothing";
    }
};

// The counts say that the actions reach the flat: with dialogs cancelled the keys and gestures
// that edit directly (L, B, Ctrl+M, a drag), with them agreed to many commands too.
TEST_F(SceneRevisionTableTest, TheSofaPickedAndEveryDialogCancelled)
{
    EXPECT_GE(RunEveryAction(Picked::Sofa, DialogAnswers::Cancel), 15);
}

TEST_F(SceneRevisionTableTest, TheSofaPickedAndEveryDialogAgreedTo)
{
    EXPECT_GE(RunEveryAction(Picked::Sofa, DialogAnswers::Accept), 30);
}

TEST_F(SceneRevisionTableTest, TheWardrobePickedAndEveryDialogCancelled)
{
    EXPECT_GE(RunEveryAction(Picked::Wardrobe, DialogAnswers::Cancel), 10);
}

TEST_F(SceneRevisionTableTest, TheWardrobePickedAndEveryDialogAgreedTo)
{
    EXPECT_GE(RunEveryAction(Picked::Wardrobe, DialogAnswers::Accept), 20);
}

}  // namespace
