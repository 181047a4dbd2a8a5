// Cabinet groups own their children: copies are deep and independent, deletion goes through
// the scene, a refused node takes the part with it. Walks, materials, joins and the library's
// file look-up work over the tree.
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"
#include "platform/fs/ProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::CabinetModelTest;

// Builds small cabinet trees by hand and checks how groups copy, walk, pass materials down, test
// boxes for overlap, enter and leave the scene, find joins and resolve library files. MakeCabinet
// uses Board to fill a tree of top, body and drawer, which several tests then change step by step,
// so later expectations rest on earlier edits. Tests on GuiGroupSceneTest hand their top group to
// the fixture's scene before they add or fit anything. Child indexes follow the order of adding:
// in MakeCabinet's body the boards are 0 to 4 and the drawer is 5.
CPanelPart* Board(CGuiGroup& group, const char* name, double sx, double sy, double sz, double px, double py,
                  double pz)
{
    CPanelPart* board = group.AddPanel(sx, sy, sz, px, py, pz);
    board->placement.ObjectName = name;
    return board;
}

// A cabinet with one body of five boards and a drawer group holding a front and a handle.
struct Cabinet {
    // Owns the whole tree. The two raw pointers below point into it, so they end with top, or
    // earlier if a test deletes the group; moving a Cabinet leaves them valid because the groups
    // stay where they are on the heap.
    std::unique_ptr<CGuiGroup> top = std::make_unique<CGuiGroup>();
    CGuiGroup* body = nullptr;
    CGuiGroup* drawer = nullptr;
};

// The sizes close up to a box 800 wide and 720 high: the sides take x 0 to 18 and 782 to 800, and
// the 764 wide boards fill the gap between them. The top board spans z 702 to 720, and the back
// fills z 18 to 702. The join and neighbour checks depend on these faces meeting exactly.
Cabinet MakeCabinet()
{
    Cabinet c;
    c.top->placement.ObjectName = "衣柜";
    c.body = c.top->AddChild(std::make_unique<CGuiGroup>());
    c.body->placement.ObjectName = "柜体";
    c.body->GoodsType = "柜体";
    c.body->SetVarValue("W", 800);
    Board(*c.body, "左侧板", 18, 560, 720, 0, 0, 0);
    Board(*c.body, "右侧板", 18, 560, 720, 782, 0, 0);
    Board(*c.body, "顶板", 764, 560, 18, 18, 0, 702);
    Board(*c.body, "底板", 764, 560, 18, 18, 0, 0);
    Board(*c.body, "背板", 764, 9, 684, 18, 551, 18);
    c.drawer = c.body->AddChild(std::make_unique<CGuiGroup>());
    c.drawer->placement.ObjectName = "抽屉";
    c.drawer->GoodsType = "抽屉";
    c.drawer->SetVarValue("H", 200);
    Board(*c.drawer, "抽前板", 764, 18, 200, 0, 0, 0);
    // Child 1 of the drawer, after the front at 0. It is a model and not a panel, so the board
    // walks and the material tests treat it differently from its neighbour.
    CModelPart* handle = c.drawer->AddChild(std::make_unique<CModelPart>());
    handle->placement.ObjectName = "拉手";
    return c;
}

// Turns a result list into text that can be compared in one go. A null entry becomes "-", which
// keeps an empty join slot apart from a part whose name is empty.
std::vector<std::string> Names(const std::vector<CCabinetPart*>& parts)
{
    std::vector<std::string> names;
    for (const CCabinetPart* part : parts)
        names.push_back(part ? part->placement.ObjectName : "-");
    return names;
}

TEST(GuiGroupTest, ClonesAreDeepAndJoinTheParentOnlyWhenAsked)
{
    Cabinet c = MakeCabinet();
    // CloneGroup hands the copy to the caller and adds it to no list, unlike CloneIntoParent
    // further down, which returns a raw pointer because the parent owns the new group.
    const std::unique_ptr<CGuiGroup> copy = c.top->CloneGroup();
    ASSERT_EQ(copy->ChildCount(), 1u);
    auto* copiedBody = AsGroup(copy->Child(0));
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_NE(copiedBody, c.body);
    EXPECT_EQ(copiedBody->parent, copy.get());
    // Index 5 is the drawer, so reaching it in the copy also proves that the five boards before it
    // were copied in the same order.
    auto* copiedDrawer = AsGroup(copiedBody->Child(5));
    ASSERT_NE(copiedDrawer, nullptr);
    EXPECT_NE(copiedDrawer, c.drawer);
    EXPECT_EQ(copiedDrawer->ChildCount(), 2u);
    EXPECT_EQ(copiedDrawer->Child(0)->parent, copiedDrawer);
    EXPECT_EQ(copiedDrawer->GoodsType, "抽屉");
    EXPECT_EQ(copiedDrawer->variables, c.drawer->variables);
    EXPECT_EQ(c.drawer->ChildCount(), 2u);  // the source keeps its own

    // The clone of a group with a parent joins that parent; the source's children stay.
    CGuiGroup* joined = c.drawer->CloneIntoParent();
    // The body held children 0 to 5, so the clone is appended at 6, right behind its source.
    EXPECT_EQ(c.body->IndexOfChild(joined), 6);
    EXPECT_EQ(joined->parent, c.body);
    EXPECT_NE(joined->Child(0), c.drawer->Child(0));
    // Writes through the clone and reads the source: 764 must survive there, which fails if the
    // two groups share a child.
    joined->Child(0)->placement.SizeX = 1;
    EXPECT_EQ(c.drawer->Child(0)->placement.SizeX, 764);

    // Assign takes fields and variables, never the children.
    CGuiGroup other;
    other.Assign(*c.drawer);
    EXPECT_EQ(other.GoodsType, "抽屉");
    EXPECT_EQ(other.ChildCount(), 0u);
    EXPECT_EQ(other.variables, c.drawer->variables);

    // A group's part copy is the deep copy too.
    const std::unique_ptr<CCabinetPart> asPart = c.drawer->Clone();
    // Clone is called through the part interface, so AsGroup is needed to get at the children; a
    // copy made as a plain part would not pass.
    EXPECT_EQ(AsGroup(asPart.get())->ChildCount(), 2u);
}

TEST(GuiGroupTest, WalksCollectPartsDepthFirst)
{
    Cabinet c = MakeCabinet();
    std::vector<CCabinetPart*> panels;
    c.top->CollectParts(panels, "panel");
    // The drawer's front comes last because the drawer is the body's sixth child; the walk goes
    // down into it after the five boards.
    EXPECT_EQ(Names(panels), (std::vector<std::string>{"左侧板", "右侧板", "顶板", "底板", "背板", "抽前板"}));
    EXPECT_EQ(c.top->FindPartByName("拉手"), c.drawer->Child(1));
    // The drawer does exist under this name, but the look-up answers for parts inside groups and
    // not for the groups themselves.
    EXPECT_EQ(c.top->FindPartByName("抽屉"), nullptr);
    EXPECT_EQ(c.drawer->FindHandleChild(), 1);
    // The search covers a group's direct children: the handle sits one level down, in the drawer,
    // so the body reports -1.
    EXPECT_EQ(c.body->FindHandleChild(), -1);

    // Boards: panels, then bars drawn from an inline outline of three points or more.
    CVbarPart* inlineBar = c.body->AddChild(std::make_unique<CVbarPart>());
    inlineBar->placement.ObjectName = "内条";
    // Three points are the least that count as a board outline. The bar below has the same outline
    // but also a section file, and the last one has two points; both must stay out of the result.
    inlineBar->shapedata = Shape(3);
    CHbarPart* sectionBar = c.body->AddChild(std::make_unique<CHbarPart>());
    sectionBar->shapedata = inlineBar->shapedata;
    sectionBar->sectfile = "a.xml";
    c.body->AddChild(std::make_unique<CHbarPart>())->shapedata = Shape(2);
    std::vector<CCabinetPart*> boards;
    c.top->CollectBoards(boards);
    // Six panels, five in the body and one in the drawer, plus the inline bar make 7.
    EXPECT_EQ(boards.size(), 7u);
    EXPECT_EQ(boards.back(), inlineBar);

    // Deleting the children takes the variables with them.
    c.drawer->DeleteChildren();
    EXPECT_EQ(c.drawer->ChildCount(), 0u);
    EXPECT_TRUE(c.drawer->variables.empty());
}

TEST(GuiGroupTest, MaterialsSkipFixedAndSpecialChildren)
{
    Cabinet c = MakeCabinet();
    CPanelPart* rail = Board(*c.drawer, "左滑轨", 10, 400, 40, 0, 0, 0);
    CPanelPart* pattern = Board(*c.drawer, "花板", 10, 400, 40, 0, 0, 0);
    // This board has an ordinary name for a panel, so the sort name on its material is what
    // singles it out; the rail above is recognised with no such mark.
    pattern->material.sortname = "中花";
    CCabinetPart* front = c.drawer->Child(0);
    // Differs from the 45 of the material set below, so the check can tell whether a board keeps
    // its own grain turn or takes the new one.
    front->material.rotate = 90;
    PartMaterial oak;
    oak.name = "橡木";
    oak.rotate = 45;

    c.top->SetMaterial(oak, false);
    EXPECT_EQ(c.top->material.rotate, 45);  // a group takes the whole material
    EXPECT_EQ(front->material.name, "橡木");
    EXPECT_EQ(front->material.rotate, 90);
    EXPECT_EQ(c.drawer->Child(1)->material.name, "");  // the handle keeps its own
    EXPECT_EQ(rail->material.name, "");
    EXPECT_EQ(pattern->material.name, "");

    PartMaterial walnut;
    walnut.name = "胡桃";
    // The flag on a group shields what is inside it as well: the front has no flag of its own, yet
    // it stays with the first material.
    c.drawer->keepmat = 1;
    c.top->SetMaterial(walnut, false);
    EXPECT_EQ(front->material.name, "橡木");
    c.drawer->keepmat = 0;
    // With the flag cleared again, the kind alone must stop the walk. The drawer keeps this kind
    // for the rest of the test, so the base material below also passes it by.
    c.drawer->GoodsType = "支柱";
    c.top->SetMaterial(walnut, false);
    EXPECT_EQ(front->material.name, "橡木");

    // Base material: body members get the code without the name; other groups are left.
    front->BaseName = "旧";
    c.top->SetBaseMat("E1", "");
    EXPECT_EQ(c.body->BaseMat, "E1");
    EXPECT_EQ(c.body->Child(0)->BaseMat, "E1");
    EXPECT_EQ(front->BaseMat, "");
    c.top->SetBaseMat("E2", "颗粒板");
    // The second call gives a name as well: the top group takes it, while the board inside the
    // body still has none.
    EXPECT_EQ(c.body->Child(0)->BaseName, "");
    EXPECT_EQ(c.top->BaseName, "颗粒板");

    front->material.matdata = "x";
    c.drawer->Child(1)->material.matdata = "y";
    c.top->ClearChildMatData();
    // Clearing goes into the drawer even though its kind kept materials out; the model's data
    // stays.
    EXPECT_EQ(front->material.matdata, "");
    EXPECT_EQ(c.drawer->Child(1)->material.matdata, "y");
}

// Overlap queries compare boxes inside one composition; models and sweeps are no boards.
TEST(GuiGroupTest, OverlapQueriesFindBoardsThatCutIntoEachOther)
{
    // Starts with the side at x 0 to 18 and the shelf at 17 to 517. The neighbour's group stands
    // at 510, so the neighbour spans 510 to 528 and reaches 7 mm into the shelf.
    CGuiGroup composition;
    CGuiGroup* body = composition.AddChild(std::make_unique<CGuiGroup>());
    CPanelPart* side = Board(*body, "左侧板", 18, 560, 720, 0, 0, 0);
    CPanelPart* shelf = Board(*body, "层板", 500, 500, 18, 17, 0, 300);  // 1 mm into the side
    CModelPart* rail = body->AddChild(std::make_unique<CModelPart>());
    rail->placement.SizeX = 100;
    rail->placement.SizeY = 100;
    rail->placement.SizeZ = 100;  // inside the shelf's corner
    rail->placement.PositionX = 20;
    rail->placement.PositionZ = 250;
    CGuiGroup* next = composition.AddChild(std::make_unique<CGuiGroup>());
    next->placement.PositionX = 510;
    CPanelPart* neighbour = Board(*next, "右邻板", 18, 560, 720, 0, 0, 0);  // into the shelf

    // Filled beforehand to show that the query replaces the list's content. The neighbour does cut
    // into the shelf but belongs to another group, so it must not come back.
    std::vector<CCabinetPart*> found{neighbour};
    body->CollectOverlapping(*shelf, found);
    // The empty name is the model: this query reports it, while OverlapsOtherBoard leaves models
    // out on either side of the comparison.
    EXPECT_EQ(Names(found), (std::vector<std::string>{"左侧板", ""}));
    EXPECT_TRUE(body->OverlapsOtherBoard(*shelf));
    EXPECT_FALSE(body->OverlapsOtherBoard(*rail));
    EXPECT_TRUE(body->OverlapsOtherBoard(*side));
    // The shelf now starts at 18, exactly where the side ends. Faces that only touch are no
    // overlap.
    shelf->placement.PositionX = 18;
    rail->placement.PositionX = 10;  // now in the side: a model does not count
    rail->placement.PositionZ = 400;
    EXPECT_FALSE(body->OverlapsOtherBoard(*side));
    // The shelf now ends at 518, 8 mm past the neighbour's face at 510.
    EXPECT_TRUE(body->OverlapsBoardsOutside());
    // Puts the neighbour at 510 + 8 = 518, flush with the shelf's end, so contact across two
    // groups does not count either. The composition has no parent and so nothing outside it to
    // hit.
    neighbour->placement.PositionX = 8;
    EXPECT_FALSE(body->OverlapsBoardsOutside());
    EXPECT_FALSE(composition.OverlapsBoardsOutside());
}

// Rows vary the kind, the number of children or the child's class against the first row, which
// passes. The two bar rows differ in the section file alone: with one the bar is no board, without
// one it is.
TEST(GuiGroupTest, SingleBoardGroupsNeedOneBoardOfABoardKind)
{
    struct Case {
        const char* name;
        const char* kind;
        int children;
        const char* childClass;
        const char* sectfile;
        bool single;
    };
    const Case cases[] = {
        {"shelf", "层板", 1, "panel", "", true},
        {"body", "柜体", 1, "panel", "", false},
        {"no board word", "抽屉", 1, "panel", "", false},
        {"two boards", "层板", 2, "panel", "", false},
        {"bar with a section file", "层板", 1, "vbar", "a.xml", false},
        {"inline bar", "层板", 1, "vbar", "", true},
        {"loft", "层板", 1, "loft", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGuiGroup cabinet;
        CGuiGroup* group = cabinet.AddChild(std::make_unique<CGuiGroup>());
        group->GoodsType = c.kind;
        for (int i = 0; i < c.children; ++i) {
            if (std::string(c.childClass) == "vbar")
                group->AddChild(std::make_unique<CVbarPart>())->sectfile = c.sectfile;
            else if (std::string(c.childClass) == "loft")
                group->AddChild(std::make_unique<CLoftPart>());
            else
                group->AddPanel(600, 500, 18, 0, 0, 0);
        }
        EXPECT_EQ(group->IsSingleBoardGroup(), c.single);
    }
}

class GuiGroupSceneTest : public CabinetModelTest {};

// Covers both ways in: a part already in the list that is then sent to the scene, and a loose part
// handed over with its ownership. A refusal must leave the drawer with its front and handle in
// either case.
TEST_F(GuiGroupSceneTest, RefusedNodesTakeTheirPartAlong)
{
    Cabinet c = MakeCabinet();
    scene.Adopt(c.top);
    scene.refuseAdd = [](const CCabinetPart& part) { return part.placement.ObjectName == "坏板"; };

    CPanelPart* held = Board(*c.drawer, "坏板", 1, 1, 1, 0, 0, 0);
    // Read the id before the add: a refusal destroys the part, and held must not be used after
    // that.
    const NodeID id = PartNodeID(*held);
    EXPECT_FALSE(held->AddToScene());
    EXPECT_EQ(c.drawer->ChildCount(), 2u);
    EXPECT_EQ(scene.FindPart(id), nullptr);  // destroyed: its id names nothing

    auto loose = std::make_unique<CPanelPart>();
    loose->placement.ObjectName = "坏板";
    loose->parent = c.drawer;
    EXPECT_EQ(c.drawer->AddChildToScene(std::move(loose)), nullptr);
    EXPECT_EQ(c.drawer->ChildCount(), 2u);

    auto good = std::make_unique<CPanelPart>();
    good->placement.ObjectName = "好板";
    CCabinetPart* added = c.drawer->AddChildToScene(std::move(good));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(c.drawer->IndexOfChild(added), 2);
    EXPECT_EQ(scene.FindPart(PartNodeID(*added)), added);

    // Deleting a part and deleting a group are logged as different calls, and the group's children
    // get no entries of their own.
    c.drawer->DeleteChild(added);
    c.body->DeleteChild(c.drawer);
    EXPECT_TRUE(c.top->AddToScene());
    c.top->RebuildNodes();
    // Board puts parts in the tree without any scene call, so the log starts with the explicit
    // adds. Realising the whole tree is a single call on the top group.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"add 坏板", "add 坏板", "add 好板", "delete 好板",
                                                     "deletegroup 抽屉", "realise 衣柜", "refreshgroup 衣柜"}));
    EXPECT_EQ(c.body->ChildCount(), 5u);
    // With the drawer gone, the body's five boards are left, and groups are not counted here.
    EXPECT_EQ(scene.PartsWithNodes().size(), 5u);
}

TEST(GuiGroupSceneless, WithoutASceneAddsKeepThePartAndProbesFindNothing)
{
    Cabinet c = MakeCabinet();
    CPanelPart* board = Board(*c.body, "层板", 764, 500, 18, 18, 0, 300);
    EXPECT_TRUE(board->AddToScene());
    EXPECT_GE(c.body->IndexOfChild(board), 0);
    // A stale entry shows that the probe empties the list even when there is no scene to ask.
    std::vector<CCabinetPart*> found{nullptr};
    EXPECT_EQ(board->FindCornerJoins(found), 0);
    EXPECT_TRUE(found.empty());
    // No scene means no joins found, so the board counts as open.
    EXPECT_TRUE(c.body->HasUnjoinedSide(*board));
    std::vector<double> limits{1};
    EXPECT_EQ(board->ProbeSpace(limits), 0);
    EXPECT_EQ(board->GetNodeMaterialName(), "");
    c.body->DeleteChild(board);
    EXPECT_EQ(c.body->IndexOfChild(board), -1);
}

TEST_F(GuiGroupSceneTest, JoinsDecideWhetherABoardHasAnOpenSide)
{
    Cabinet c = MakeCabinet();
    scene.Adopt(c.top);
    CPanelPart* shelf = Board(*c.body, "层板", 764, 500, 18, 18, 0, 300);
    // Spans x 18 to 718, so it meets the left side but stops 64 mm short of the right one at 782.
    CPanelPart* shortShelf = Board(*c.body, "短层板", 700, 500, 18, 18, 0, 602);
    CPanelPart* divider = Board(*c.body, "中立板", 18, 500, 283.95, 300, 0, 318);  // ends 0.05 mm under 短层板
    CModelPart* handle = AsGroup(c.body->Child(5))->AddChild(std::make_unique<CModelPart>());
    ASSERT_TRUE(c.top->AddToScene());

    std::vector<CCabinetPart*> joins;
    EXPECT_EQ(shelf->FindCornerJoins(joins), 6);
    // The slots run above, below, left, right, front, back. The shelf ends at y 500 and the back
    // board starts at 551, so the last slot stays empty.
    EXPECT_EQ(Names(joins), (std::vector<std::string>{"中立板", "-", "左侧板", "右侧板", "-", "-"}));
    // Empty slots below, in front and behind do not make the shelf open; both its ends at left and
    // right are held.
    EXPECT_FALSE(c.body->HasUnjoinedSide(*shelf));
    EXPECT_TRUE(c.body->HasUnjoinedSide(*shortShelf));
    (void)divider->FindCornerJoins(joins);
    // The upright divider is held above and below instead, and its empty left and right slots do
    // not count. The gap of 0.05 mm still passes as a join.
    EXPECT_EQ(Names(joins), (std::vector<std::string>{"短层板", "层板", "-", "-", "-", "-"}));
    EXPECT_FALSE(c.body->HasUnjoinedSide(*divider));
    EXPECT_FALSE(c.body->HasUnjoinedSide(*handle));

    std::vector<CCabinetPart*> near;
    EXPECT_EQ(shortShelf->FindNeighbourBoards(near), 6);
    // Neighbours need no contact: the top board is 82 mm above, the right side 64 mm away and the
    // back 51 mm behind.
    EXPECT_EQ(Names(near), (std::vector<std::string>{"顶板", "层板", "左侧板", "右侧板", "-", "背板"}));
    const Vec3d mapped = shelf->MapPointToPart({0, 0, 0}, *shortShelf);
    // Both boards share x, y and turn, so the shelf's origin lies at 300 - 602 = -302 in the other
    // board's frame.
    EXPECT_NEAR(mapped.z, -302, 1e-3);
}

TEST_F(GuiGroupSceneTest, GroupsFitIntoTheirBayWhenTheirBoardAllows)
{
    CGuiGroup cabinet;
    scene.Adopt(cabinet);
    CGuiGroup* shelfGroup = cabinet.AddChild(std::make_unique<CGuiGroup>());
    shelfGroup->placement.ObjectName = "层板组";
    shelfGroup->GoodsType = "层板";
    CPanelPart* shelf = shelfGroup->AddPanel(764, 500, 18, 0, 0, 0);
    // This alignment blocks the fit; set back to 0, the same group is sent to the scene. The
    // turned group sends nothing, so one call is logged in all.
    shelf->AlignX = -1;
    shelfGroup->FitToSpace(0);
    shelf->AlignX = 0;
    shelfGroup->FitToSpace(0);
    CGuiGroup* turned = cabinet.AddChild(std::make_unique<CGuiGroup>());
    turned->placement.ObjectName = "转柜";
    turned->placement.RotationZ = 90;
    turned->FitToSpace(0);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"fit 层板组"}));
}

// Each case gets a fresh program folder with one library file and a template at \tpl\cabinet.xml,
// so the answer shows which place was reached. For the text x\c.c3d the folder part is dropped and
// c.c3d is found in the template's models folder.
TEST(GuiGroupFilesTest, LibraryFilesAreFoundInTheirOrder)
{
    struct Case {
        const char* name;
        const char* file;         // the text a template gives
        const char* onDisk;       // the one file laid out
        bool model;
        const char* found;        // the answer: a sub-path under the program folder, a whole path, "" none
    };
    const Case cases[] = {
        {"the text itself", "\\custom\\a.c3d", "\\custom\\a.c3d", true, "\\custom\\a.c3d"},
        // The file system finds another machine's path in this library; the text stays as given.
        {"another machine's library", "D:\\old\\定制产品\\模型\\b.c3d", "\\定制产品\\模型\\b.c3d", true,
         "D:\\old\\定制产品\\模型\\b.c3d"},
        {"beside the template", "x\\c.c3d", "\\tpl\\models\\c.c3d", true, "\\tpl\\models\\c.c3d"},
        {"section beside the template", "c.xml", "\\tpl\\sects\\c.xml", false, "\\tpl\\sects\\c.xml"},
        {"kind folder", "d.xml", "\\定制产品\\型材\\抽屉\\d.xml", false, "\\定制产品\\型材\\抽屉\\d.xml"},
        {"brand folder after the kind folder failed", "e.c3d", "\\定制产品\\模型\\e.c3d", true,
         "\\定制产品\\模型\\e.c3d"},
        {"sample folder, models only", "f.c3d", "\\定制产品\\模型\\示例坊\\f.c3d", true,
         "\\定制产品\\模型\\示例坊\\f.c3d"},
        {"no sample folder for sections", "f.xml", "\\定制产品\\型材\\示例坊\\f.xml", false, ""},
        {"nothing", "g.c3d", "\\elsewhere\\g.c3d", true, ""},
        {"empty text", "", "\\x.c3d", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tests::support::TempProgramFolder folder;
        folder.WriteBytes(c.onDisk, "x");
        folder.WriteBytes("\\tpl\\cabinet.xml", "<x/>");
        CGuiGroup group;
        // Names the kind folder that the section case d.xml is found in.
        group.GoodsType = "抽屉";
        group.TemplateFile = platform::fs::ProgramPath("\\tpl\\cabinet.xml");
        const std::string found = c.model ? group.GetModelPath(c.file) : group.GetSectionPath(c.file);
        // A leading backslash marks a path under the temporary folder, whose full name is known
        // only at run time. An empty expectation has a terminator at index 0, so it is compared as
        // it stands.
        EXPECT_EQ(found, c.found[0] == '\\' ? platform::fs::ProgramPath(c.found) : c.found);
    }
}

TEST(GuiGroupFilesTest, NewChildrenFromFilesNeedTheFile)
{
    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    folder.WriteBytes("\\定制产品\\模型\\h.c3d", "x");
    CGuiGroup group;
    group.material.name = "橡木";

    CModelPart* model = group.AddModel("\\定制产品\\模型\\h.c3d", 100, 20, 30, 1, 2, 3);
    ASSERT_NE(model, nullptr);
    // The part stores the full path the look-up found, not the text passed in.
    EXPECT_EQ(model->modelfile, platform::fs::ProgramPath("\\定制产品\\模型\\h.c3d"));
    EXPECT_EQ(model->placement.RotationZ, 180);
    EXPECT_EQ(model->keepmat, 1);
    EXPECT_EQ(model->parent, &group);
    // A missing model fails silently, while a missing loft section below also shows a message with
    // the full path.
    EXPECT_EQ(group.AddModel("\\none.c3d", 1, 1, 1, 0, 0, 0), nullptr);
    EXPECT_TRUE(ui.Records().empty());

    EXPECT_EQ(group.AddLoft("\\none.xml", 1, 1, 1), nullptr);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, folder.OnDisk("\\none.xml").string() + "文件未找到。");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");

    folder.WriteBytes("\\定制产品\\型材\\l.xml", "x");
    CLoftPart* loft = group.AddLoft("\\定制产品\\型材\\l.xml", 1000, 40, 60);
    ASSERT_NE(loft, nullptr);
    EXPECT_EQ(loft->material.name, "橡木");
    // The model and the loft; the two failed calls left nothing behind in the group.
    EXPECT_EQ(group.ChildCount(), 2u);
}

}  // namespace
}  // namespace lib3d
