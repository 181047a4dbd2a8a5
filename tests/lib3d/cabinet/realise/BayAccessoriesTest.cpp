// Accessories in a wardrobe's bays on the null-driver room: the row a unit or a body section
// takes, the plan's entries used in turn, the nodes made and the undo texts that take them out
// again. The bays are given by the test, so that only the placing is under test here.
#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/realise/BayAccessories.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/records/PathText.h"
#include "quvavr/SceneExtras.h"

#include <map>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// Checks PlaceGroupAccessories, and one direct call of PlaceAccessoryInBay, by comparing the nodes
// made, their positions, the entries' use counts and the undo texts with values worked out by
// hand. Each test builds a composition, fills the shared accessory list and gives the bays here:
// by unit in a map, or as one bay for any point asked about. The placing code asks this class for
// limits, and the new nodes are then found as the tail of the document's node list. Nodes and list
// entries outlive a composition, so tests that loop over cases clear them between rounds.
class GivenBays final : public AccessoryBays {
public:
    // A unit missing from the map counts as having no bay: the result is false and `bay` keeps
    // what it held.
    bool GroupBay(CGuiGroup& group, std::vector<double>& bay) override
    {
        const auto found = groups.find(&group);
        if (found == groups.end())
            return false;
        bay = found->second;
        return true;
    }
    bool PointBay(CComposeGroup& /*composition*/, const vector3df& point, std::vector<double>& bay) override
    {
        // The point is recorded before the answer is known, so a probe that finds no bay is
        // counted too.
        probes.push_back(point);
        bay = pointBay;
        return !pointBay.empty();
    }

    // Keyed by the unit's address, so the entries hold only while that unit lives; a test that
    // rebuilds its composition must fill the map again. The first two numbers of a bay are its
    // upper and lower limits in mm.
    std::map<const CGuiGroup*, std::vector<double>> groups;
    // The same answer for every point; left empty, it means that no bay is found anywhere.
    std::vector<double> pointBay;
    std::vector<vector3df> probes;
};

struct ModelSize {
    double width = 0;
    double depth = 0;
    double height = 0;
    // Degrees, copied to the model's RotationZ. At 90 the model's depth, not its width, runs along
    // the unit.
    double turn = 0;
};

class BayAccessoriesTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        // The accessory list is reached through a free function and is not part of the fixture, so
        // entries left by another test would join the choice here. It is emptied before and after
        // each test.
        AccessoryList().clear();
        BuildPlan();
    }
    void TearDown() override
    {
        AccessoryList().clear();
        CabinetTreeTest::TearDown();
    }

    AccessoryEntry& AddEntry(std::string_view kind, std::string_view name, ModelSize size, std::string minZ = "",
                             std::string maxZ = "")
    {
        auto model = std::make_unique<CModelPart>();
        model->placement.ObjectName = std::string(name);
        model->placement.SizeX = size.width;
        model->placement.SizeY = size.depth;
        model->placement.SizeZ = size.height;
        model->placement.RotationZ = size.turn;
        model->modelfile = BoxModel(std::string(name) + ".3ds");
        // The use count starts at 0 for each entry, which the tests on turns and counts rely on.
        // The entry takes ownership of the model.
        AccessoryList().push_back({"整体衣柜", std::string(kind), std::move(minZ), std::move(maxZ), 0, std::move(model)});
        return AccessoryList().back();
    }

    // A unit of the kind standing at x in the composition, `width` wide, 500 deep, 400 high.
    CGuiGroup& AddUnit(CComposeGroup& composition, std::string_view kind, double x, double width, double z = 1000)
    {
        CGuiGroup& unit = AddGroup(composition, kind, kind);
        unit.placement.PositionX = x;
        unit.placement.PositionZ = z;
        unit.placement.SizeX = width;
        unit.placement.SizeY = 500;
        unit.placement.SizeZ = 400;
        return unit;
    }

    // The listed nodes after the first `before`.
    std::vector<irr::scene::ISceneNode*> NodesSince(std::size_t before) const
    {
        // Relies on new nodes being appended to the list. `before` must not exceed the present
        // size, or the range would start past the end.
        const auto& list = controller.session.document.nodeList;
        return {list.begin() + static_cast<std::ptrdiff_t>(before), list.end()};
    }

    // Joins the handles with commas in list order, the form the undo texts use after "handle=".
    // The nodes must still be alive, since each handle is looked up by its node.
    std::string Handles(const std::vector<irr::scene::ISceneNode*>& nodes)
    {
        std::string text;
        for (irr::scene::ISceneNode* node : nodes)
            text += (text.empty() ? "" : ",") +
                    std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
        return text;
    }

    static void ExpectAt(irr::scene::ISceneNode* node, const vector3df& at)
    {
        EXPECT_NEAR(node->getPosition().X, at.X, 1e-4);
        EXPECT_NEAR(node->getPosition().Y, at.Y, 1e-4);
        EXPECT_NEAR(node->getPosition().Z, at.Z, 1e-4);
    }

    GivenBays bays;
};

TEST_F(BayAccessoriesTest, AUnitTakesAWholeRowCentredOnItsWidth)
{
    struct Case {
        const char* what;
        double unitWidth;
        ModelSize model;
        // Centres of the expected nodes. For 1000 mm and a 450 mm model two fit, 100 mm stay over
        // and 50 go to each side: 50 + 225 = 275, then 275 + 450 = 725. Turned, the 300 mm depth
        // is the step: three fit, again with 50 at each side, giving 200, 500 and 800. With a step
        // of 0 no row can be counted, so one node goes in the middle.
        std::vector<double> xs;  // mm of the unit
        float turn;              // the nodes' turn about the vertical
    };
    const Case cases[] = {
        {"two with 50 mm to spare", 1000, {450, 300, 100, 0}, {275, 725}, 180},
        {"narrower than two: one centred", 800, {450, 300, 100, 0}, {400}, 180},
        {"turned: stepped by its depth", 1000, {450, 300, 100, 90}, {200, 500, 800}, 270},
        {"no width: one centred", 1000, {0, 300, 100, 0}, {500}, 180},
        {"turned without depth: one centred", 1000, {450, 0, 100, 90}, {500}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessoryList().clear();
        Lists().compositions.clear();
        CComposeGroup& composition = AddComposition();
        CGuiGroup& unit = AddUnit(composition, "收纳", 100, c.unitWidth);
        // Assigned anew in each case, because clearing the compositions made the former unit's
        // address useless as a key.
        bays.groups = {{&unit, {2400, 0, 0, 1200}}};
        AccessoryEntry& entry = AddEntry("收纳", "盒", c.model);
        const std::size_t before = controller.session.document.nodeList.size();

        EXPECT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), static_cast<int>(c.xs.size()));
        const std::vector<irr::scene::ISceneNode*> made = NodesSince(before);
        ASSERT_EQ(made.size(), c.xs.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            // The row stands on the unit's top (400) and in the middle of its depth (500 / 2 =
            // 250).
            ExpectAt(made[i], GroupPointToWorld(unit, {c.xs[i], 250, 400}));
            // The node's turn is the model's own plus 180 degrees: 0 becomes 180 and 90 becomes
            // 270.
            EXPECT_FLOAT_EQ(made[i]->getRotation().Y, c.turn);
        }
        // The count rises once per node made, not once per row, so the three nodes of the turned
        // case give 3.
        EXPECT_EQ(entry.useCount, static_cast<int>(c.xs.size()));
        // Placing must leave no node selected.
        EXPECT_EQ(controller.session.selection.node, nullptr);
        // Clearing the compositions does not stand in for this step: the nodes are taken off the
        // session here, before the next case builds its own.
        for (irr::scene::ISceneNode* node : made)
            controller.session.UnregisterNode(node);
    }
}

TEST_F(BayAccessoriesTest, EntriesThatFitAlikeAreUsedInTurnAndAHangingUnitMeasuresBelowItsTop)
{
    CComposeGroup& composition = AddComposition();
    CGuiGroup& first = AddUnit(composition, "收纳", 0, 400);
    CGuiGroup& second = AddUnit(composition, "收纳", 400, 400);
    // The rail's bay ends below the unit's top: only the space it hangs in counts.
    CGuiGroup& rail = AddUnit(composition, "衣通", 800, 400);
    AddUnit(composition, "收纳", 0, 400, 200);  // no bay: skipped
    bays.groups = {{&first, {2400, 0}}, {&second, {2400, 0}}, {&rail, {1200, 300}}};
    AddEntry("收纳", "甲", {300, 300, 100});
    AddEntry("收纳", "乙", {300, 300, 100});
    // The rail's top is at 1000 + 400 = 1400 and its bay's floor at 300, which leaves 1100,
    // exactly this model's height. The bay's own 1200 - 300 = 900 would be less than the model
    // needs.
    AddEntry("衣通", "杆", {300, 25, 1100});
    const std::size_t before = controller.session.document.nodeList.size();

    EXPECT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), 3);
    const std::vector<irr::scene::ISceneNode*> made = NodesSince(before);
    ASSERT_EQ(made.size(), 3u);
    // Both boxes fit a 400 mm unit once. The first unit raises the count of one entry to 1, so the
    // second unit gets the other, still at 0.
    EXPECT_EQ(GetFileBaseName(made[0]->getName()), "甲");
    EXPECT_EQ(GetFileBaseName(made[1]->getName()), "乙");
    EXPECT_EQ(GetFileBaseName(made[2]->getName()), "杆");
    for (const AccessoryEntry& entry : AccessoryList())
        EXPECT_EQ(entry.useCount, 1) << entry.model->placement.ObjectName;
}

TEST_F(BayAccessoriesTest, ABodyFurnishesEachSectionBetweenItsSideBoardsFromItsFloor)
{
    struct Case {
        const char* what;
        double lineDepth;  // 0: no skirting line
        // Skirting line: 100 + 20 = 120. Bottom board: 80 + 18 = 98. A line only 10 deep is passed
        // over in favour of the board.
        double floor;      // mm of the composition
    };
    const Case cases[] = {
        {"on the skirting line", 30, 120},
        {"a shallow line: on the bottom board", 10, 98},
        {"no line: on the bottom board", 0, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessoryList().clear();
        Lists().compositions.clear();
        // The probes pile up over the cases, and the check below expects exactly the two of this
        // round, one for each section.
        bays.probes.clear();
        CComposeGroup& composition = AddComposition();
        CGuiGroup& body = AddGroup(composition, "柜体", "柜体");
        body.placement.SizeX = 1200;
        // Three side boards make two sections. Each x is a board's left face, so a section starts
        // 18 mm further on, at 18 and at 518.
        for (const auto& [name, x] : {std::pair{"左侧板", 0.0}, {"中侧板", 500.0}, {"右侧板", 1182.0}}) {
            CPanelPart& side = AddPart(body, name, 18, 600, 2400);
            side.placement.PositionX = x;
        }
        CPanelPart& bottom = AddPart(body, "底板", 1164, 600, 18);
        bottom.placement.PositionZ = 80;
        if (c.lineDepth > 0) {
            CPanelPart& line = AddPart(body, "底线", 1164, c.lineDepth, 20);
            line.placement.PositionZ = 100;
        }
        bays.pointBay = {1600, c.floor, 0, 0};
        AddEntry("层板", "盒", {300, 300, 100}, "", "500");
        const std::size_t before = controller.session.document.nodeList.size();

        EXPECT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), 3);
        ASSERT_EQ(bays.probes.size(), 2u);
        const std::vector<irr::scene::ISceneNode*> made = NodesSince(before);
        ASSERT_EQ(made.size(), 3u);
        // Section 18..500 takes one (482 / 300), section 518..1182 two (664 / 300), 32 to spare.
        ExpectAt(made[0], GroupPointToWorld(composition, {259, 300, c.floor}));
        ExpectAt(made[1], GroupPointToWorld(composition, {518 + 32 + 150, 300, c.floor}));
        ExpectAt(made[2], GroupPointToWorld(composition, {518 + 32 + 450, 300, c.floor}));
        // The section is probed at its middle, 10 mm above the floor, so that the point lies clear
        // of the board below. Only X and the height Y are compared, not the depth.
        const vector3df firstProbe = GroupPointToWorld(composition, {259, 300, c.floor + 10});
        EXPECT_NEAR(bays.probes[0].X, firstProbe.X, 1e-4);
        EXPECT_NEAR(bays.probes[0].Y, firstProbe.Y, 1e-4);
        for (irr::scene::ISceneNode* node : made)
            controller.session.UnregisterNode(node);
    }
}

TEST_F(BayAccessoriesTest, TheUndoTextsNameWhatWasMadeAndWhatWasTakenOut)
{
    CComposeGroup& composition = AddComposition();
    CGuiGroup& unit = AddUnit(composition, "收纳", 100, 1000);
    bays.groups = {{&unit, {2400, 0}}};
    AddEntry("收纳", "盒", {450, 300, 100});
    // The later checks count from here, so texts recorded during set-up do not matter.
    const std::size_t texts = controller.session.undo.texts.size();
    const std::size_t before = controller.session.document.nodeList.size();

    // Nothing inside yet: no "DeleteObjs", only the nodes made.
    ASSERT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), 2);
    // Their handles are read now: the second placement frees these nodes.
    const std::string first = Handles(NodesSince(before));
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 1);
    EXPECT_EQ(controller.session.undo.texts.back(), "command=CreateObjs&handle=" + first);

    // Placed again: the first two leave with their descriptions, two new ones come.
    ASSERT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), 2);
    // The second placement adds two texts, the removal first and the creation after it. Undo works
    // from the last text back, so this order lets it clear the new nodes before the old ones
    // return.
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 3);
    EXPECT_TRUE(controller.session.undo.texts[texts + 1].starts_with("command=DeleteObjs&ObjDatas="));
    EXPECT_NE(controller.session.undo.texts[texts + 1].find('!'), std::string::npos);
    const std::vector<irr::scene::ISceneNode*> second = NodesSince(before);
    ASSERT_EQ(second.size(), 2u);
    // New nodes may take the old ones' memory; their handles tell them apart.
    EXPECT_NE(Handles(second), first);
    EXPECT_EQ(controller.session.undo.texts.back(), "command=CreateObjs&handle=" + Handles(second));

    // Undo takes the new ones out, then brings two back from the descriptions.
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList.size(), before);
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList.size(), before + 2);
    // Each undo used up one text, 3 - 2 = 1, and the one left is that of the first placement.
    EXPECT_EQ(controller.session.undo.texts.size(), texts + 1);
}

TEST_F(BayAccessoriesTest, NothingFitsNothingIsMadeAndNoUndoIsRecorded)
{
    CComposeGroup& composition = AddComposition();
    CGuiGroup& unit = AddUnit(composition, "收纳", 0, 400);
    CGuiGroup& door = AddUnit(composition, "掩门", 400, 400);
    bays.groups = {{&unit, {2400, 0}}, {&door, {2400, 0}}};
    AddEntry("收纳", "宽盒", {600, 300, 100});  // wider than the unit
    // Narrow enough for the 400 mm door, and the door has a bay, so only its kind can keep the
    // entry out.
    AddEntry("掩门", "门饰", {100, 100, 100});   // doors take none
    const std::size_t texts = controller.session.undo.texts.size();

    EXPECT_EQ(PlaceGroupAccessories(Realiser(), composition, bays), 0);
    EXPECT_EQ(controller.session.undo.texts.size(), texts);
    // The list holds no entry of this kind, so the direct call makes nothing either.
    EXPECT_EQ(PlaceAccessoryInBay(Realiser(), composition, "层板", 900, 1000, 0, 100), 0);
}

}  // namespace
}  // namespace lib3d::test
