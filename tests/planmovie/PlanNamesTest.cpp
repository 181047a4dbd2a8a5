// An object is found by its plan name (its `qv2dname`, else its whole name) as the plan stands
// after every change: added, renamed, removed, undone and redone, the plan read anew. Of several
// objects of one plan name the first in the list is found. Finding costs the same however large
// the plan: the 3D changes of every object of a plan grow with the objects, not their square.
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanUpdates.h"
#include "planmovie/model/UndoStack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace planmovie;

std::string NameOf(const PlanDocument& document, std::string_view planName)
{
    const auto id = FindByPlanName(document, planName);
    return id ? std::string(document.Find(*id)->Name()) : std::string("(none)");
}

PlanObject Object(std::string_view text)
{
    PlanObject object;
    object.record = protocol::PlanRecord::Parse(text);
    std::string error;
    EXPECT_TRUE(object.Refresh(error)) << error;
    return object;
}

TEST(PlanNamesTest, FoundAsThePlanStandsAfterEveryChange)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load("wireState=0!name=方柱#1&qv2dname=柱A&xpos=0&ypos=0&width=5&length=5"
                              "!name=方柱#2&xpos=10&ypos=0&width=5&length=5"
                              "!qv2dname=无名&xpos=0&ypos=0!",
                              error))
        << error;
    EXPECT_EQ(NameOf(document, "柱A"), "方柱#1");
    EXPECT_EQ(NameOf(document, "方柱#2"), "方柱#2");  // no qv2dname: the whole name
    EXPECT_EQ(NameOf(document, "方柱#1"), "(none)");   // known by its qv2dname only
    EXPECT_EQ(NameOf(document, "无名"), "(none)");     // a record without a name is no object to find
    EXPECT_EQ(NameOf(document, ""), "(none)");

    UndoStack undo;
    {
        PlanEdit edit(document, undo);
        // Renamed: found by the new name only.
        PlanObject renamed = *document.Find(*FindByPlanName(document, "柱A"));
        renamed.record.Set("qv2dname", "柱B");
        edit.Replace(renamed);
        // A second object of the same plan name, inserted before it: the first in the list wins.
        (void)edit.Insert(Object("name=方柱#3&qv2dname=柱B&xpos=20&ypos=0&width=5&length=5"), 0);
        edit.Remove(*FindByPlanName(document, "方柱#2"));
        ASSERT_TRUE(edit.Commit());
    }
    EXPECT_EQ(NameOf(document, "柱A"), "(none)");
    EXPECT_EQ(NameOf(document, "柱B"), "方柱#3");
    EXPECT_EQ(NameOf(document, "方柱#2"), "(none)");
    {
        PlanEdit edit(document, undo);
        edit.Remove(*FindByPlanName(document, "柱B"));
        ASSERT_TRUE(edit.Commit());
    }
    EXPECT_EQ(NameOf(document, "柱B"), "方柱#1");  // the other one of that name

    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(NameOf(document, "柱B"), "方柱#3");
    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(NameOf(document, "柱A"), "方柱#1");
    EXPECT_EQ(NameOf(document, "方柱#2"), "方柱#2");
    EXPECT_EQ(NameOf(document, "柱B"), "(none)");
    ASSERT_TRUE(undo.Redo(document));
    EXPECT_EQ(NameOf(document, "柱B"), "方柱#3");

    ASSERT_TRUE(document.Load("name=方柱#9&xpos=0&ypos=0&width=5&length=5!", error)) << error;
    EXPECT_EQ(NameOf(document, "柱B"), "(none)");
    EXPECT_EQ(NameOf(document, "方柱#9"), "方柱#9");
    document.Clear();
    EXPECT_EQ(NameOf(document, "方柱#9"), "(none)");
}

// What 平面 hands over after 3D work: the materials of every wall and the placement of every
// piece, each found by its plan name.
TEST(PlanNamesCost, TheChangesOfEveryObjectGrowWithTheObjects)
{
    const auto lookups = [](int walls) {
        std::string plan;
        std::string materials;
        std::string placements;
        for (int i = 1; i <= walls; ++i) {
            const std::string n = std::to_string(i);
            const std::string x = std::to_string(i * 250);
            plan += "name=自由墙#" + n + "&qv2dname=墙" + n + "&pl1x=" + x + "&pl1y=-10&pr1x=" + x + "&pr1y=-10&pl2x=" + x +
                    "&pl2y=0&pr2x=" + x + "&pr2y=0&length=10&xpos=" + x + "&ypos=-5&rot=0&zheight=2800&zpos=0!";
            plan += "name=方柱#" + n + "&qv2dname=柱" + n + "&xpos=" + x + "&ypos=50&width=5&length=5&rot=0!";
            materials += "qv2dname=墙" + n + "&material3d=Vw==&side=1!";
            placements += "qv2dname=柱" + n + "&xpos=" + x + ".000000&ypos=60.000000&rot=0.000000!";
        }
        PlanDocument document;
        UndoStack undo;
        std::string error;
        EXPECT_TRUE(document.Load(plan, error)) << error;
        const std::size_t before = document.LookupWork();
        ApplyMaterials(document, undo, materials);
        std::string message;
        EXPECT_TRUE(ApplyObjectUpdates(document, undo, placements, message)) << message;
        EXPECT_EQ(document.Find(*FindByPlanName(document, "柱1"))->record.Value("ypos"), "60");
        return document.LookupWork() - before;
    };
    const std::size_t small = lookups(500);
    const std::size_t large = lookups(2000);
    std::printf("look-ups of the 3D changes: %zu for 500 walls and pieces, %zu for 2,000\n", small, large);
    EXPECT_LT(large, small * 5);  // four times the objects: four times the work, not sixteen
}

}  // namespace
