// Edits are batches of object mementos: one edit, one undo step; an edit that changed nothing
// makes no step; undo and redo bring back texts exactly and mark the plan unsaved. A merge is one
// edit that keeps every plan name unique.
#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/PlanMerge.h"
#include "planmovie/model/WallEdits.h"
#include "planmovie/model/UndoStack.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

using namespace planmovie;

const std::string EditedPlan = "name=地面#1&array=0,0;100,0;100,100;0,100;A!name=方柱#1&xpos=10&ypos=10&width=5&length=5!"
                         "name=方柱#2&xpos=50&ypos=50&width=5&length=5!";

class PlanEditTest : public testing::Test {
public:
    ObjectId IdAt(std::size_t index) const { return document.Objects()[index].id; }

protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(document.Load(EditedPlan, error)) << error;
    }
    PlanDocument document;
    UndoStack undo;
};

TEST_F(PlanEditTest, UndoAndRedoRestoreEachEdit)
{
    struct Case {
        const char* what;
        std::function<void(PlanEdit&, PlanEditTest&)> edit;
        std::string after;
    };
    const Case cases[] = {
        {"move one", [](PlanEdit& e, PlanEditTest& t) { e.Move(t.IdAt(1), 5, -5); },
         "name=地面#1&array=0,0;100,0;100,100;0,100;A!name=方柱#1&xpos=15&ypos=5&width=5&length=5!"
         "name=方柱#2&xpos=50&ypos=50&width=5&length=5!"},
        {"move two", [](PlanEdit& e, PlanEditTest& t) { e.Move(t.IdAt(1), 1, 0); e.Move(t.IdAt(2), 1, 0); },
         "name=地面#1&array=0,0;100,0;100,100;0,100;A!name=方柱#1&xpos=11&ypos=10&width=5&length=5!"
         "name=方柱#2&xpos=51&ypos=50&width=5&length=5!"},
        {"remove middle and first", [](PlanEdit& e, PlanEditTest& t) { e.Remove(t.IdAt(1)); e.Remove(t.IdAt(0)); },
         "name=方柱#2&xpos=50&ypos=50&width=5&length=5!"},
        {"add", [](PlanEdit& e, PlanEditTest&) {
             PlanObject o;
             o.record = protocol::PlanRecord::Parse("name=方柱#3&xpos=1");
             std::string error;
             ASSERT_TRUE(o.Refresh(error));
             e.Add(o);
         },
         EditedPlan + "name=方柱#3&xpos=1!"},
        {"move then remove", [](PlanEdit& e, PlanEditTest& t) { e.Move(t.IdAt(2), 3, 3); e.Remove(t.IdAt(2)); },
         "name=地面#1&array=0,0;100,0;100,100;0,100;A!name=方柱#1&xpos=10&ypos=10&width=5&length=5!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(document.Load(EditedPlan, error));
        undo.Clear();
        document.SetSaved(true);
        PlanEdit edit(document, undo);
        c.edit(edit, *this);
        ASSERT_TRUE(edit.Commit());
        EXPECT_FALSE(document.Saved());
        EXPECT_EQ(document.Text(), c.after);

        document.SetSaved(true);
        ASSERT_TRUE(undo.Undo(document));
        EXPECT_EQ(document.Text(), EditedPlan);
        EXPECT_FALSE(document.Saved());
        EXPECT_FALSE(undo.Undo(document));
        ASSERT_TRUE(undo.Redo(document));
        EXPECT_EQ(document.Text(), c.after);
        EXPECT_FALSE(undo.Redo(document));
    }
}

TEST_F(PlanEditTest, EditThatChangesNothingMakesNoStep)
{
    PlanEdit moveByNothing(document, undo);
    moveByNothing.Move(IdAt(1), 0, 0);
    moveByNothing.Touch(IdAt(2));
    EXPECT_FALSE(moveByNothing.Commit());
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(document.Saved());

    // A new edit after an undo drops the redo step.
    PlanEdit first(document, undo);
    first.Move(IdAt(1), 1, 1);
    ASSERT_TRUE(first.Commit());
    ASSERT_TRUE(undo.Undo(document));
    PlanEdit second(document, undo);
    second.Move(IdAt(2), 1, 1);
    ASSERT_TRUE(second.Commit());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(PlanEditTest, MergeRenamesClashesAndIsOneStep)
{
    const std::string flat = lib3d::test::FlatDescription("C:\\d");
    std::string error;
    ASSERT_TRUE(document.Load(flat, error));
    ASSERT_TRUE(MergePlanText(document, undo, flat, error)) << error;

    std::set<std::string> names, planNames;
    std::size_t named = 0;
    for (const PlanObject& object : document.Objects()) {
        if (object.Name().empty())
            continue;
        ++named;
        names.insert(std::string(object.Name()));
        planNames.insert(std::string(object.PlanName()));
    }
    EXPECT_EQ(names.size(), named);
    EXPECT_EQ(planNames.size(), named);

    // The merged copy of the flat: renamed kinds, plan names and the wall's opening.
    const auto& objects = document.Objects();
    const std::size_t copy = objects.size() - 11;
    EXPECT_EQ(objects[copy].record.Text(), "GroupArray=沙发组&wireState=0");
    EXPECT_EQ(objects[copy + 1].Name(), "地面#3");
    EXPECT_EQ(objects[copy + 1].PlanName(), "客厅2");
    EXPECT_EQ(objects[copy + 5].PlanName(), "门洞2");
    EXPECT_NE(objects[copy + 3].record.Value("holedata").find("qv2dname=门洞2"), std::string_view::npos);
    EXPECT_EQ(objects[copy + 10].Name(), "尺寸标注#2");  // no plan name of its own: its name is

    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(document.Text(), flat);
    EXPECT_FALSE(undo.CanUndo());

    // A refused merge changes nothing.
    EXPECT_FALSE(MergePlanText(document, undo, "name=方柱#1&xpos=inf", error));
    EXPECT_EQ(document.Text(), flat);
}

TEST_F(PlanEditTest, MergedNameCountsPastTheLargestNumber)
{
    const std::string plan = "name=方柱#2147483647&xpos=10&ypos=10&width=5&length=5!";
    std::string error;
    ASSERT_TRUE(document.Load(plan, error));
    ASSERT_TRUE(MergePlanText(document, undo, plan, error)) << error;
    ASSERT_EQ(document.Objects().size(), 2u);
    EXPECT_EQ(document.Objects()[1].Name(), "方柱#2147483648");
}

TEST_F(PlanEditTest, MergedWallsStayJoinedToEachOther)
{
    document.Clear();
    PlanWall a, b;
    a.start = {0, 0};
    a.end = b.start = {100, 0};
    b.end = {100, 100};
    PlanEdit edit(document, undo);
    (void)AddJoinedWalls(document, edit, {a, b}, false);
    ASSERT_TRUE(edit.Commit());
    const std::string text = document.Text();
    std::string error;
    ASSERT_TRUE(MergePlanText(document, undo, text, error)) << error;
    ASSERT_EQ(document.Objects().size(), 4u);
    EXPECT_EQ(document.Objects()[2].record.Value("joinr"), "自由墙#4");
    EXPECT_EQ(document.Objects()[3].record.Value("joinl"), "自由墙#3");
    EXPECT_EQ(document.Objects()[0].record.Value("joinr"), "自由墙#2");
}

}  // namespace

// The cost of recording an edit grows with the objects it touches, not with their square: the
// look-ups of a "rotate all" are counted for two plan sizes.
TEST(PlanEditCost, RotatingAllGrowsLinearly)
{
    const auto lookupsToRotateAll = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "name=方柱#" + std::to_string(i) + "&xpos=" + std::to_string(i % 100 * 10) + "&ypos=" +
                    std::to_string(i / 100 * 10) + "&width=5&length=5&rot=0!";
        PlanDocument document;
        UndoStack undo;
        std::string error;
        EXPECT_TRUE(document.Load(text, error)) << error;
        std::vector<ObjectId> ids;
        for (const PlanObject& object : document.Objects())
            ids.push_back(object.id);
        const std::size_t before = document.LookupWork();
        RotateObjects(document, undo, ids, 90, true);
        EXPECT_TRUE(undo.CanUndo());
        return document.LookupWork() - before;
    };
    const std::size_t small = lookupsToRotateAll(1500);
    const std::size_t large = lookupsToRotateAll(6000);
    std::printf("look-ups to rotate all: %zu for 1,500 objects, %zu for 6,000\n", small, large);
    EXPECT_LT(large, small * 5);  // four times the objects: four times the work, not sixteen
}

// The history keeps differences and stays within its byte limit: moving one object stores less
// than the object's record once more, and many edits drop the oldest steps, never the newest.
TEST_F(PlanEditTest, HistoryKeepsDifferencesWithinItsLimit)
{
    std::string bundled;
    {
        std::ifstream file(std::string(PLANMOVIE_SOURCE_DIR) + "/bundle/samples/flat.txt", std::ios::binary);
        bundled.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string error;
    ASSERT_TRUE(document.Load(bundled, error)) << error;
    std::vector<ObjectId> all;
    for (const PlanObject& object : document.Objects())
        if (object.Movable())
            all.push_back(object.id);
    ASSERT_GT(all.size(), 5u);

    UndoStack history(256 * 1024);
    MoveObjects(document, history, all, 10, 0);
    const std::size_t oneMove = history.Bytes();
    EXPECT_LT(oneMove, 2 * bundled.size());  // the texts before, and only the changed bytes after

    for (int step = 0; step < 10000; ++step)
        MoveObjects(document, history, {all[static_cast<std::size_t>(step) % all.size()]}, step % 2 ? 10 : -10, 0);
    std::printf("history after 10,000 edits of the sample flat: %zu steps, %zu bytes (limit %d)\n", history.Steps(),
                history.Bytes(), 256 * 1024);
    EXPECT_LE(history.Bytes(), 256u * 1024);
    EXPECT_LT(history.Steps(), 10000u);
    EXPECT_GT(history.Steps(), 100u);

    // What is kept undoes and redoes to the very texts it recorded.
    const std::string last = document.Text();
    ASSERT_TRUE(history.Undo(document));
    const std::string previous = document.Text();
    EXPECT_NE(previous, last);
    while (history.Undo(document)) {
    }
    while (history.Redo(document)) {
    }
    EXPECT_EQ(document.Text(), last);
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(document.Text(), previous);
}
