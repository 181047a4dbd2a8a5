// Hinged and sliding doors as groups, without a device: a hinged door opens only within the
// half turn its side and its half of the cabinet allow, a right-opening one about its far edge;
// the other hand's copy moves the handle across; a hinged door is made to any size while a
// sliding one keeps to its limits; a copy goes last into its parent, closed.
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "tests/support/FakeCabinetScene.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace lib3d {
namespace {

// Builds doors inside one cabinet 2000 wide, 600 deep and 2400 high, and checks what turning,
// mirroring, resizing and copying do to them. AddDoor makes the door, hands it to the cabinet,
// gives it a leaf as child 0 and a handle as child 1, and evaluates the formulas; the tests depend
// on those two indexes. The handle's place and the leaf's width follow from the door's variables,
// so a change of size or side shows up in the children. The scene's call log tells whether a
// change was passed on.
class DoorGroupTest : public tests::support::CabinetModelTest {
protected:
    DoorGroupTest()
    {
        cabinet.placement.ObjectName = "柜体";
        cabinet.placement.SizeX = 2000;
        cabinet.placement.SizeY = 600;
        cabinet.placement.SizeZ = 2400;
        cabinet.AddVar("W", "宽度", "", 2000);
        scene.Adopt(cabinet);
    }

    // A door of the class with W 450 (Min 200, Max 600), H 2000, D 18 and VW 40, a leaf and a
    // handle, in the cabinet at (x, y).
    template <class Door>
    Door& AddDoor(double x, double y, int openDir = 0)
    {
        auto door = std::make_unique<Door>();
        door->placement.ObjectName = "门";
        for (const auto& [nick, value] : {std::pair{"W", 450.0}, {"H", 2000.0}, {"D", 18.0}, {"VW", 40.0}})
            door->AddVar(nick, nick, "", value);
        // The limits are written onto the variable after AddVar, which is given only names and a
        // value here. They are formula texts, not numbers.
        for (TemplateVar& var : door->variables) {
            if (var.NickName == "W") {
                var.Min = "200";
                var.Max = "600";
            }
        }
        door->placement.PositionX = x;
        door->placement.PositionY = y;
        // The cabinet owns the door from here on, and the returned reference stays good only while
        // the door remains its child.
        Door& added = *cabinet.AddChild(std::move(door));
        CPanelPart& leaf = *added.AddChild(std::make_unique<CPanelPart>());
        leaf.placement.ObjectName = "门芯";
        leaf.fsx = "W";
        AssignDoorRole(added, leaf, "");
        auto handle = std::make_unique<CModelPart>();
        handle->placement.ObjectName = "拉手";
        handle->fx = "W-60";
        CModelPart& placed = *added.AddChild(std::move(handle));
        AssignDoorRole(added, placed, "");
        // The opening side is set on hinged doors only; for a sliding door the argument has no
        // effect.
        if constexpr (std::is_same_v<Door, CPivotDoor>)
            added.OpenDir = openDir;
        // Comes last, once variables, children and formulas are all in place: the leaf becomes 450
        // wide and the handle goes to 450 - 60 = 390.
        added.EvaluateFormulas();
        return added;
    }

    CGuiGroup cabinet;
};

TEST_F(DoorGroupTest, OpeningStaysWithinTheHalfTurnOfItsSideAndHalf)
{
    struct Case {
        const char* name;
        double y;  // the cabinet is 600 deep: 300 and more is its front half
        int openDir;
        double from;
        double step;
        bool accepted;
    };
    // The accepted angles are 0 to 180 for front left, -180 to 0 for front right, 180 to 360 for
    // back left and 0 to 180 for back right, ends included. So 170 + 10 passes while 170 + 11 is
    // refused, and -170 - 11 = -181 falls below its range. A y of exactly 300 counts as the front
    // half.
    const Case cases[] = {
        {"front left to the stop", 500, 0, 170, 10, true},   {"front left past the stop", 500, 0, 170, 11, false},
        {"front left shut", 300, 0, 0, -1, false},           {"front right open", 582, 1, 0, -90, true},
        {"front right past the stop", 582, 1, -170, -11, false}, {"front right backwards", 582, 1, 0, 1, false},
        {"back left open", 100, 0, 180, 90, true},           {"back left past the stop", 100, 0, 350, 11, false},
        {"back left below", 100, 0, 180, -1, false},         {"back right open", 0, 1, 0, 180, true},
        {"back right backwards", 0, 1, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPivotDoor& door = AddDoor<CPivotDoor>(100, c.y, c.openDir);
        door.placement.RotationZ = c.from;
        const double x = door.placement.PositionX;
        // Drops whatever building the door logged, so that the log compared below holds only what
        // SetOpenAngle caused: one refresh when it accepts, nothing when it refuses.
        scene.calls.clear();
        EXPECT_EQ(door.SetOpenAngle(c.step), c.accepted);
        EXPECT_EQ(door.placement.RotationZ, c.accepted ? c.from + c.step : c.from);
        EXPECT_EQ(scene.calls, c.accepted ? std::vector<std::string>{"refreshgroup 门"} : std::vector<std::string>{});
        // An accepted turn of a right-opening door shifts its origin, so the position is compared
        // only for refused turns and left-opening doors.
        if (!c.accepted || c.openDir == 0) {
            EXPECT_EQ(door.placement.PositionX, x);
            EXPECT_EQ(door.placement.PositionY, c.y);
        }
    }
}

TEST_F(DoorGroupTest, ARightOpeningDoorTurnsAboutItsFarEdge)
{
    CPivotDoor& door = AddDoor<CPivotDoor>(100, 582, 1);
    door.SetSizeVariables(600, 2000, 18);
    ASSERT_EQ(door.placement.SizeX, 600);
    ASSERT_TRUE(door.SetOpenAngle(-90));
    // The hinge edge lies at (100 + 600, 582). The origin is 600 to the left of it, and a turn of
    // -90 degrees carries that offset from (-600, 0) to (0, 600), which gives (700, 1182).
    EXPECT_NEAR(door.placement.PositionX, 700, 1e-9);
    EXPECT_NEAR(door.placement.PositionY, 1182, 1e-9);
    // Closing again brings it back where it stood.
    ASSERT_TRUE(door.SetOpenAngle(90));
    EXPECT_NEAR(door.placement.PositionX, 100, 1e-9);
    EXPECT_NEAR(door.placement.PositionY, 582, 1e-9);
}

TEST_F(DoorGroupTest, TheOtherHandMovesTheHandleAcross)
{
    CPivotDoor& door = AddDoor<CPivotDoor>(18, 582, 0);
    door.placement.RotationZ = 30;
    ASSERT_NE(door.Handle, nullptr);
    std::unique_ptr<CPivotDoor> mirrored = door.MirrorCopy();
    EXPECT_EQ(mirrored->OpenDir, 1);
    EXPECT_EQ(mirrored->placement.RotationZ, 30);
    ASSERT_NE(mirrored->Handle, nullptr);
    EXPECT_NE(mirrored->Handle, door.Handle);
    // The mirrored handle sits half of VW from the near edge, 40 / 2 = 20. The copy has its own
    // handle, so the source door keeps its formula and its child order.
    EXPECT_EQ(mirrored->Handle->fx, "VW/2");
    EXPECT_EQ(mirrored->Handle->placement.PositionX, 20);
    EXPECT_EQ(door.Handle->fx, "W-60");
    EXPECT_EQ(door.IndexOfChild(door.Handle), 1);

    CPivotDoor& second = *cabinet.AddChild(std::move(mirrored));
    std::unique_ptr<CPivotDoor> back = second.MirrorCopy();
    EXPECT_EQ(back->OpenDir, 0);
    // Mirroring twice does not bring back the first formula W-60: the handle is set half of VW
    // from the far edge, 450 - 20 = 430, where it first stood at 390.
    EXPECT_EQ(back->Handle->fx, "W-VW/2");
    EXPECT_EQ(back->Handle->placement.PositionX, 430);

    // Does to the door itself what MirrorCopy does to a copy: the side changes and the handle
    // moves to 20.
    door.FlipOpenSide();
    EXPECT_EQ(door.OpenDir, 1);
    EXPECT_EQ(door.Handle->fx, "VW/2");
    EXPECT_EQ(door.Handle->placement.PositionX, 20);
}

TEST_F(DoorGroupTest, AHingedDoorIsMadeToAnySizeASlidingOneKeepsItsLimits)
{
    struct Case {
        double width;
        double hinged;
        double sliding;
    };
    // The width limits are 200 and 600, so 1000 and 100 fall outside them on either side and 450
    // lies within.
    const Case cases[] = {{1000, 1000, 600}, {100, 100, 200}, {450, 450, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Both doors are held as CGuiGroup and get the same call, so the different result comes
        // from the door's own class.
        CGuiGroup& hinged = AddDoor<CPivotDoor>(0, 582);
        CGuiGroup& sliding = AddDoor<CSlidingDoor>(0, 582);
        hinged.SetSizeVariables(c.width, 2000, 18);
        sliding.SetSizeVariables(c.width, 2000, 18);
        EXPECT_EQ(hinged.placement.SizeX, c.hinged);
        EXPECT_EQ(sliding.placement.SizeX, c.sliding);
        // The leaf's width formula is W, so it has to follow the door even beyond the limits.
        double leaf = 0;
        ASSERT_TRUE(hinged.GetVarValue("W", leaf));
        EXPECT_EQ(hinged.Child(0)->placement.SizeX, leaf);
    }
}

TEST_F(DoorGroupTest, ACopyGoesLastIntoItsParentClosed)
{
    CPivotDoor& door = AddDoor<CPivotDoor>(18, 582, 1);
    (void)AddDoor<CSlidingDoor>(500, 582);
    door.placement.RotationZ = -45;
    CGuiGroup* copy = door.CloneIntoParent();
    // The two doors hold indexes 0 and 1, so the copy comes after the sliding door and not right
    // behind its source.
    ASSERT_EQ(cabinet.IndexOfChild(copy), 2);
    EXPECT_EQ(copy->placement.RotationZ, 0);
    EXPECT_EQ(door.placement.RotationZ, -45);
    auto* hinged = dynamic_cast<CPivotDoor*>(copy);
    ASSERT_NE(hinged, nullptr);
    EXPECT_EQ(hinged->OpenDir, 1);
    // The handle pointer has to lead to the copy's own child; one still pointing into the source
    // door would dangle once that door is deleted.
    EXPECT_EQ(hinged->Handle, hinged->Child(1));
}

TEST_F(DoorGroupTest, TheHandleIsTheFirstModelNamedSo)
{
    CPivotDoor& door = AddDoor<CPivotDoor>(18, 582);
    auto second = std::make_unique<CModelPart>();
    second->placement.ObjectName = "拉手2";
    CModelPart* later = door.AddChild(std::move(second));
    // Points the door at the later handle on purpose: FindHandle must search the children again
    // and correct the stored pointer, not just return it.
    door.Handle = later;
    EXPECT_EQ(door.FindHandle(), door.Child(1));
    EXPECT_EQ(door.Handle, door.Child(1));
    // With the first handle gone the search goes on to the next match, which shows that a longer
    // name such as 拉手2 counts too.
    door.DeleteChild(door.Child(1));
    EXPECT_EQ(door.FindHandle(), later);
}

}  // namespace
}  // namespace lib3d
