// An object's distances to the walls on its four sides follow its turn; against a wall its left
// and right run along that wall to the next wall met; setting one moves the object along that
// side's probe as one edit, and a side without a wall moves nothing.
#include "planmovie/model/WallDistance.h"

#include <gtest/gtest.h>

namespace {

using namespace planmovie;

// A room 200 x 150 units (4 m x 3 m) walled on all four sides by 10-unit free walls and polyline
// walls, and a bed of 1000 x 600 mm.
std::string Room(double bedX, double bedY, double rot)
{
    return "name=自由墙#1&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0!"
           "name=自由墙#2&pl1x=0&pl1y=150&pr1x=200&pr1y=150&pl2x=0&pl2y=160&pr2x=200&pr2y=160!"
           "name=多义墙#1&Larray=0,0;0,150;A&Rarray=-10,0;-10,150;A!"
           "name=多义墙#2&Larray=200,0;200,150;A&Rarray=210,0;210,150;A!"
           "name=床#1&xpos="
           + std::to_string(bedX) + "&ypos=" + std::to_string(bedY) + "&rot=" + std::to_string(rot)
           + "&width=50&length=30&zheight=450";
}

TEST(WallDistanceTest, PositionTextFollowsTheObjectsTurn)
{
    struct Case {
        double x, y, rot;
        std::string text;
    };
    const Case cases[] = {
        // front faces down the plan at rot 0
        {100, 50, 0, "front=1700&back=700&left=1500&right=1500&width=1000&length=600&height=450"},
        {100, 50, 180, "front=700&back=1700&left=1500&right=1500&width=1000&length=600&height=450"},
        {100, 50, 90, "front=1700&back=1700&left=500&right=1500&width=1000&length=600&height=450"},
        {40.0125, 50, 0, "front=1700&back=700&left=300&right=2700&width=1000&length=600&height=450"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        PlanDocument document;
        std::string error;
        ASSERT_TRUE(document.Load(Room(c.x, c.y, c.rot), error)) << error;
        EXPECT_EQ(WallPositionText(document, document.Objects().back()), c.text);
    }
}

TEST(WallDistanceTest, SettingADistanceMovesAlongThatSide)
{
    PlanDocument document;
    UndoStack undo;
    std::string error;
    ASSERT_TRUE(document.Load(Room(100, 50, 0), error));
    const ObjectId bed = document.Objects().back().id;

    ASSERT_TRUE(SetWallDistance(document, undo, bed, WallSide::Back, 0));
    EXPECT_EQ(WallPositionText(document, *document.Find(bed)).substr(0, 16), "front=2400&back=");
    EXPECT_EQ(document.Find(bed)->record.Value("ypos"), "15");
    ASSERT_TRUE(SetWallDistance(document, undo, bed, WallSide::Right, 100));
    EXPECT_EQ(document.Find(bed)->record.Value("xpos"), "170");

    ASSERT_TRUE(undo.Undo(document));
    ASSERT_TRUE(undo.Undo(document));
    EXPECT_EQ(document.Text(), Room(100, 50, 0));

    // Without walls nothing is measured or moved.
    ASSERT_TRUE(document.Load("name=床#1&xpos=1&ypos=1&width=5&length=5", error));
    EXPECT_EQ(WallPositionText(document, document.Objects().back()), "");
    EXPECT_FALSE(SetWallDistance(document, undo, document.Objects().back().id, WallSide::Front, 10));
}

TEST(WallDistanceTest, AgainstAWallItsSidesRunAlongItToTheNextWall)
{
    // The room with a pier of 200 x 200 mm on the back wall from x 145 to 155: a side running along
    // the back wall ends at the pier, which a probe from the middle of a 600 mm deep bed misses.
    struct Case {
        const char* name;
        double x, y, rot;
        std::string text;
        WallSide side;  // then set to 200 mm
        double xAfter;
    };
    const Case cases[] = {
        {"its back to the wall", 100, 15, 0, "front=2400&back=0&left=1500&right=400", WallSide::Right, 110},
        {"facing the wall, its own left towards the pier", 100, 15, 180, "front=0&left=400&right=1500", WallSide::Left,
         110},
        {"free", 100, 60, 0, "front=1500&back=900&left=1500&right=1500", WallSide::Right, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanDocument document;
        UndoStack undo;
        std::string error;
        ASSERT_TRUE(document.Load("name=自由墙#3&pl1x=145&pl1y=0&pr1x=145&pr1y=10&pl2x=155&pl2y=0&pr2x=155&pr2y=10!"
                                      + Room(c.x, c.y, c.rot),
                                  error))
            << error;
        const PlanObject& bed = document.Objects().back();
        EXPECT_EQ(WallPositionText(document, bed), c.text + "&width=1000&length=600&height=450");
        ASSERT_TRUE(SetWallDistance(document, undo, bed.id, c.side, 200));
        EXPECT_DOUBLE_EQ(document.Find(bed.id)->record.Number("xpos"), c.xAfter);
    }
}

}  // namespace
