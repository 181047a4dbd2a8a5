// A picked cabinet part tells the host's object panel about the cabinet the editor opens for:
// a body member about its whole composition, placed along its wall with a sign; doors about
// their frames, leaves and handle. Left Shift picks for the cabinet editor and posts nothing.
#include "CabinetHostFixture.h"

#include "lib3d/cabinet/realise/CabinetSelectionText.h"
#include "lib3d/commands/reports/SelectionInfo.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "quvavr/KeyState.h"

namespace lib3d::test {
namespace {

using CabinetSelectionTextTest = CabinetHostTest;

// Looks each key up by itself, so the order of the fields is not checked here. EXPECT rather than
// ASSERT lets one run report every wrong key, each named in its failure.
void ExpectValues(const std::string& text, std::initializer_list<std::pair<const char*, std::string>> values)
{
    for (const auto& [key, value] : values)
        EXPECT_EQ(GetRecordValue(key, text), value) << key;
}

TEST_F(CabinetSelectionTextTest, ABodyMemberReportsItsComposition)
{
    BuildWardrobe();
    CCabinetPart* side = FindPart(Wardrobe(), "左侧板");
    ASSERT_NE(side, nullptr);
    const std::string text = SelectionInfoText(controller.session, side->sceneNode);
    // The prefix pins the order of the leading fields, which the lookups by key below cannot see.
    // It stops at xpos, whose value depends on where the wardrobe stands and has its own test.
    EXPECT_TRUE(text.starts_with("ObjName=整体衣柜&PartsName=两门衣柜&width=1800&length=600&height=2400&xpos="))
        << text;
    ExpectValues(text, {{"nodetype", "18"},
                        {"NodeID", std::to_string(IdOf(side->sceneNode))},
                        {"GoodsType", "整体衣柜"},
                        {"ClassName", "ComposeGroup"},
                        {"StyleType", "1"},
                        {"ThickNess", "18"},
                        {"TempleName", "两门衣柜"}});
    // The part's and the group's parameter texts travel with "$" for "&".
    const std::string part = GetRecordValue("ObjData", text);
    // Fields of the outer record are parted by "&", so a nested "&" would cut ObjData off at its
    // first field. Finding both the name and a "$" in the value shows that the nested text arrived
    // joined.
    EXPECT_TRUE(part.find("objectname=左侧板") != std::string::npos && part.find('$') != std::string::npos) << part;
    EXPECT_FALSE(GetRecordValue("GuiParam", text).empty());
    EXPECT_NE(GetRecordValue("xmlfile", text).find("两门衣柜.xml"), std::string::npos);
}

TEST_F(CabinetSelectionTextTest, AWallBoundCompositionIsPlacedAlongItsWallWithASign)
{
    BuildWardrobe();
    CCabinetPart* side = FindPart(Wardrobe(), "左侧板");
    ASSERT_NE(side, nullptr);
    ASSERT_NE(Wardrobe().wallNode, nullptr);
    // Read once before the loop: the loop changes only the placement and does not realise again,
    // so the scene node stays put and the wall's direction holds for both cases.
    const irr::core::vector3df reference = side->sceneNode->getPosition();
    const auto [c0, c1] = GetNodeFloorDiagonal(Wardrobe().wallNode, reference.X, reference.Z);
    irr::core::vector3df along = c1 - c0;
    // The height is dropped before normalising, so that the unit vector lies in the floor plane
    // and a step is one full scene unit along the wall.
    along.Y = 0;
    along.normalize();
    // A scene unit is 100 mm: 3 units from c0 towards c1 read 300, and 2 units the other way read
    // -200, so the sign must survive.
    for (const auto& [steps, xpos] : {std::pair{3.0f, 300}, {-2.0f, -200}}) {
        SCOPED_TRACE(steps);
        const Vec3d plan = SceneToPlan(c0 + along * steps);
        Wardrobe().placement.PositionX = plan.x;
        Wardrobe().placement.PositionY = plan.y;
        const std::string text = CabinetSelectionText(Realiser(), side->sceneNode, 7);
        // The position passes through float scene coordinates and is read as a whole number, so it
        // may land one off.
        EXPECT_NEAR(platform::text::ParseInt(GetRecordValue("xpos", text)), xpos, 1);
        EXPECT_EQ(GetRecordValue("ypos", text), std::to_string(static_cast<int>(std::lround(plan.y))));
    }
}

TEST_F(CabinetSelectionTextTest, ASlidingDoorReportsItsFramesAndLeaves)
{
    BuildWardrobe();
    CSlidingDoor* door = FindDoor(Wardrobe());
    ASSERT_NE(door, nullptr);
    // Set after the wardrobe is built and without realising again: the text has to come from the
    // door's present data. The half millimetre shows that a leaf's width keeps its fraction.
    door->PanelParts.front()->material.imagefile = "\\定制产品\\材质\\橡木.jpg";
    door->PanelParts.front()->material.width = 600.5;
    const std::string text = SelectionInfoText(controller.session, door->PanelParts.front()->sceneNode);
    ExpectValues(text, {{"ObjName", "移门"}, {"FrameGroup", door->FrameGroup}, {"DoorType", "1"}, {"TrackType", "1"}});
    const std::string leaves = GetRecordValue("PanelMaterials", text);
    EXPECT_EQ(leaves, door->GetInfoText());
    EXPECT_TRUE(leaves.starts_with(door->PanelParts.front()->placement.ObjectName + ",600.5,")) << leaves;
    EXPECT_NE(leaves.find(",\\定制产品\\材质\\橡木.jpg"), std::string::npos);
    // The semicolon stands between leaves and not after the last, so two leaves give one.
    EXPECT_EQ(std::ranges::count(leaves, ';'), static_cast<long>(door->PanelParts.size()) - 1);
}

TEST_F(CabinetSelectionTextTest, AHingedDoorReportsItsHandle)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    auto made = std::make_unique<CPivotDoor>();
    made->placement.ObjectName = "左掩门";
    made->placement.SizeX = 450;
    made->placement.SizeY = 20;
    made->placement.SizeZ = 2000;
    // The composition takes ownership here; the reference stays good because the door remains its
    // child.
    CPivotDoor& door = *composition.AddChild(std::move(made));
    CCabinetPart& leaf = AddPart(door, "门板", 450, 20, 2000);
    AssignDoorRole(door, leaf, "");
    CModelPart& handle = AddModel(door, "拉手", BoxModel("handle.3ds"));
    // The fractions tell cutting from rounding: 30.7 must read 30 and 1000.9 must read 1000, where
    // rounding would give 31 and 1001.
    handle.placement.PositionX = 30.7;
    handle.placement.PositionZ = 1000.9;
    // Realising comes before the texts are asked for, since the parts are looked up by their scene
    // nodes.
    ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);

    const std::string text = SelectionInfoText(controller.session, leaf.sceneNode);
    ExpectValues(text, {{"ObjName", "掩门"}, {"LashouX", "30"}, {"LashouZ", "1000"}, {"PanelMaterials", door.GetInfoText()}});
    EXPECT_EQ(GetRecordValue("DoorType", text), "");  // sliding doors only

    // The handle is a part of the door: its own parameter text travels along.
    const std::string handleText = SelectionInfoText(controller.session, handle.sceneNode);
    EXPECT_NE(handleText.find("&ObjData=classname=model$"), std::string::npos) << handleText;
}

TEST_F(CabinetSelectionTextTest, APartOfANestedGroupWritesItsPartKeyEmpty)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& cabinet = AddGroup(composition, "地柜", "地柜");
    // The panel sits two groups deep, in a drawer inside the cabinet, and the text must name the
    // cabinet, not the drawer.
    CGuiGroup& drawer = AddGroup(cabinet, "抽屉", "抽屉");
    CCabinetPart& front = AddPart(drawer, "面板", 600, 18, 200);
    ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);
    ASSERT_NE(front.sceneNode, nullptr);
    ASSERT_EQ(Realiser().FindPartOfNode(front.sceneNode), nullptr);  // not a direct child of its cabinet

    const std::string text = SelectionInfoText(controller.session, front.sceneNode);
    EXPECT_TRUE(text.starts_with("ObjName=地柜&PartsName=地柜&")) << text;
    // Searched in the raw text, because an empty value read by key would not show that the key
    // itself was written.
    EXPECT_NE(text.find("&ObjData=&GuiParam="), std::string::npos) << text;
    EXPECT_NE(GetRecordValue("GroupData", text).find("objectname=地柜"), std::string::npos) << text;
}

TEST_F(CabinetSelectionTextTest, LeftShiftPostsNothingAndKeepsTheUndoDescription)
{
    BuildWardrobe();
    CCabinetPart* side = FindPart(Wardrobe(), "左侧板");
    ASSERT_NE(side, nullptr);
    // Marker values, so that any write to either text by the selection shows up below.
    controller.session.hostChannel.hostCommandText = "before";
    controller.drag.dragStartText = "kept";
    irr::SEvent shift{};
    shift.EventType = irr::EET_KEY_INPUT_EVENT;
    shift.KeyInput.Key = irr::KEY_LSHIFT;
    shift.KeyInput.PressedDown = true;
    // Feeds the shared key state directly, without going through the controller's events.
    quvavr::GetKeyState().Feed(shift);
    controller.session.selectionInfo(side->sceneNode);
    // The key state is global: left as it is, Shift would still count as held in the second
    // selection below and in later tests.
    quvavr::GetKeyState().Reset();
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "before");
    EXPECT_EQ(controller.drag.dragStartText, "kept");

    // The same selection without Shift does post, which shows that the silence above came from the
    // key and not from the part.
    controller.session.selectionInfo(side->sceneNode);
    EXPECT_TRUE(controller.session.hostChannel.hostCommandText.starts_with("ObjName=整体衣柜&"));
}

}  // namespace
}  // namespace lib3d::test
