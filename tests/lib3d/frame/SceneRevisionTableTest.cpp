// The content number the host compares with the one it noted at the last save moves exactly when
// what a save writes changes: over every action a user can take on a furnished flat with a piece
// picked (each command of the tables, each context-menu entry, each key alone and with Ctrl or
// Shift, the mouse's gestures), with the dialogs cancelled and with them agreed to, the design
// saved before and after each action differs exactly when the number moved.
#include "FurnishedScene.h"

#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"

#include <algorithm>
#include <string>

namespace {

using namespace lib3d;
using namespace lib3d::test;

class SceneRevisionTableTest : public FurnishedScene {
protected:
    enum class Picked { Sofa, Wardrobe };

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
            // furnished again when that action changed it or the pick no longer finds it.
            for (int attempt = 0; attempt < 2; ++attempt) {
                if (!furnished) {
                    Furnish();
                    if (HasFatalFailure())
                        return changed;
                    saved = Save();
                    noted = Revision();
                }
                furnished = picked == Picked::Wardrobe ? PickWardrobe() : Pick(Sofa());
                if (furnished)
                    break;
            }
            if (!furnished) {
                ADD_FAILURE() << "the piece is not picked";
                return changed;
            }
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

    // A record naming the picked piece with keys that many commands read.
    std::string NamingThePickedPiece() const
    {
        const SceneSession& s = Controller().session;
        irr::scene::ISceneNode* picked = !s.selection.nodes.empty() ? s.selection.nodes.front() : s.selection.node;
        return "NodeID=" + std::to_string(Controller().Engine()->Extras().Nodes().HandleOf(picked).v)
               + "&qv2dname=沙发&PartsNumber=S1&ColorValue=255&width=1200&length=600&height=900&xpos=10&ypos=20&zpos=0"
                 "&rot=90&Param=1&Value=1";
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
