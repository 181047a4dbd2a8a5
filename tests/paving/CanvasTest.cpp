// The laying canvas as its window drives it: names, picking order, selection and the list,
// menus, rescaling, material drops and the view geometry. The window is a fake; the picture
// control is the canvas's own size unless a test zooms it.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/TText.h"
#include "paving/view/PictureControl.h"

namespace tests::paving {
namespace {

// Drives TMyCanvas through the calls its window makes and checks the objects, the selection, the
// tool and what reached the fake host. A press picks an object and makes its tool current, and the
// release ends the pick and opens any menu, so many tests need both in that order. Objects and the
// host's list lines run in parallel, the last being the topmost. Later tests change the scene's
// size, drop materials and convert between view and canvas pixels, several building their own
// scene first.
TEST_F(CanvasFixture, UniqueNamesSkipTheNamesInTheList)
{
    // The lowest free number from 1 is taken, whatever the order of the lines: with only 2 present
    // the answer is 1, with 2 and 1 it is 3. A dimension's name is the bare number.
    const struct {
        std::vector<std::string> lines;
        const char* type;
        const char* expected;
    } cases[] = {
        {{}, "region", "矩形区域1"},
        {{"矩形区域1", "矩形区域2"}, "region", "矩形区域3"},
        {{"矩形区域2"}, "region", "矩形区域1"},
        {{"矩形区域2", "矩形区域1"}, "region", "矩形区域3"},
        {{"圆形区域1"}, "circleregion", "圆形区域2"},
        {{"1"}, "dimension", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The lines are set with no objects on the canvas, so the names can come only from the
        // list.
        host.lines = c.lines;
        EXPECT_EQ(canvas->MakeUniqueName(c.type), c.expected);
    }
}

TEST_F(CanvasFixture, TheTopmostOfOverlappingObjectsIsPickedUntilTheyAreSwapped)
{
    const auto lower = AddRect(10, 10, 100, 100);
    const auto upper = AddRect(50, 50, 150, 150);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"矩形区域1", "矩形区域2"}));

    // (70, 70) lies in both rectangles, which overlap from 50 to 100.
    canvas->MouseDown(ButtonLeft, 70, 70);
    EXPECT_EQ(upper->Selected, 1);
    EXPECT_EQ(lower->Selected, 0);
    EXPECT_EQ(host.selectedLine, 1);
    EXPECT_EQ(canvas->CurrentTool, tool);
    EXPECT_EQ(canvas->SelectedObjects, ObjectList{upper});

    canvas->SwapObjects(0, 1);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"矩形区域2", "矩形区域1"}));
    canvas->MouseDown(ButtonLeft, 70, 70);
    EXPECT_EQ(lower->Selected, 1);
    EXPECT_EQ(upper->Selected, 0);
    EXPECT_EQ(host.selectedLine, 1);
}

TEST_F(CanvasFixture, AnEmptyPressClearsAndARightReleaseThereOpensTheBackgroundMenu)
{
    const auto region = AddRect(10, 10, 100, 100);
    canvas->MouseDown(ButtonLeft, 50, 50);
    ASSERT_EQ(region->Selected, 1);
    canvas->MouseUp(ButtonLeft, 50, 50);  // the end of a pick releases the tool

    // The point is outside the region, so the press clears the flag, the selected list and the
    // current tool together.
    canvas->MouseDown(ButtonLeft, 300, 300);
    EXPECT_EQ(region->Selected, 0);
    EXPECT_TRUE(canvas->SelectedObjects.empty());
    EXPECT_EQ(canvas->CurrentTool, nullptr);

    canvas->MouseDown(ButtonRight, 300, 300);
    // The menu opens on the release, at the point passed with it.
    canvas->MouseUp(ButtonRight, 300, 300);
    EXPECT_EQ(host.backgroundMenus, std::vector<QPoint>{QPoint(300, 300)});
    EXPECT_TRUE(host.objectMenus.empty());
}

TEST_F(CanvasFixture, ObjectMenuDeletesAndCopiesInPlace)
{
    const auto region = AddRect(10, 10, 100, 100);
    // Offsets and material width are set to see them treated differently: a copy starts with
    // offsets 0 but keeps the width of 300.
    region->OffsetX = 10;
    region->OffsetY = 20;
    region->MaterialWidth = 300;
    canvas->MouseDown(ButtonRight, 50, 50);
    canvas->MouseUp(ButtonRight, 50, 50);
    ASSERT_EQ(host.objectMenus.size(), 1u);
    EXPECT_EQ(host.objectMenus[0].first, tool);
    EXPECT_EQ(std::vector<std::string>(TManagerWD::ObjectMenu.begin(), TManagerWD::ObjectMenu.end()),
              (std::vector<std::string>{"删除", "属性", "复制"}));

    tool->ObjectMenuClick("复制");
    ASSERT_EQ(canvas->Objects.size(), 2u);
    const auto& copy = static_cast<const TRegion&>(*canvas->Objects[1]);
    EXPECT_EQ(copy.Name, "矩形区域2");
    EXPECT_EQ(copy.TopLeft, region->TopLeft);
    EXPECT_EQ(copy.BottomRight, region->BottomRight);
    EXPECT_EQ(copy.OffsetX, 0);
    EXPECT_EQ(copy.OffsetY, 0);
    EXPECT_EQ(copy.MaterialWidth, 300);

    // The release's hit test left the object in SelectedObjects (its flag cleared): "删除" takes
    // it, and not the copy above it.
    const std::shared_ptr<TObjectWD> copied = canvas->Objects[1];
    ASSERT_EQ(canvas->SelectedObjects, ObjectList{region});
    tool->ObjectMenuClick("删除");
    EXPECT_EQ(canvas->Objects, ObjectList{copied});
    EXPECT_EQ(host.lines, std::vector<std::string>{"矩形区域2"});
}

TEST_F(CanvasFixture, AListClickForgetsAnEarlierPickSoDeleteTakesOnlyTheListedObject)
{
    const auto first = AddRect(10, 10, 100, 100);
    const auto second = AddRect(200, 10, 300, 100);
    canvas->MouseDown(ButtonLeft, 50, 50);
    ASSERT_EQ(canvas->SelectedObjects, ObjectList{first});

    // Choosing by name replaces the selection rather than adding to it; otherwise the delete below
    // would take both objects.
    canvas->SelectObjectByName("矩形区域2");
    EXPECT_EQ(canvas->SelectedObjects, ObjectList{second});
    canvas->DeleteSelected();
    EXPECT_EQ(canvas->Objects, ObjectList{first});
    EXPECT_EQ(host.lines, std::vector<std::string>{"矩形区域1"});
}

TEST_F(CanvasFixture, TheListAndTheCanvasShareOneSelectionThatTheMaterialGoesTo)
{
    // The material has to be set before it can be laid; each lay below uses these bytes.
    canvas->SetMaterialBytes(HalvesPicture(8, 8, Qt::red, Qt::blue));
    const auto first = AddRect(10, 10, 100, 100);
    const auto second = AddRect(200, 10, 300, 100);
    // A line of the list: "铺贴" lays on that object alone.
    canvas->SelectObjectByName("矩形区域2");
    canvas->ApplyMaterialToSelection();
    EXPECT_EQ(second->HasPicture, 1);
    EXPECT_EQ(first->HasPicture, 0);

    // A shape just drawn is the selection, its line the list's.
    ArmRectangle();
    // A rectangle takes two clicks, one for each corner, with a move between them.
    Click({400, 200});
    MoveTo({500, 300});
    Click({500, 300});
    ASSERT_EQ(canvas->Objects.size(), 3u);
    const std::shared_ptr<TObjectWD> drawn = canvas->Objects[2];
    EXPECT_EQ(canvas->SelectedObjects, ObjectList{drawn});
    EXPECT_EQ(drawn->Selected, 1);
    EXPECT_EQ(second->Selected, 0);
    EXPECT_EQ(host.selectedLine, 2);
    canvas->ApplyMaterialToSelection();
    EXPECT_EQ(drawn->HasPicture, 1);

    // A right press picks for the menu, and the list shows what it picked; an empty press
    // leaves nothing selected in either.
    canvas->ReleaseTool();
    canvas->MouseDown(ButtonRight, 50, 50);
    EXPECT_EQ(host.selectedLine, 0);
    canvas->MouseUp(ButtonRight, 50, 50);
    // Inside the 600 x 400 canvas but clear of all three rectangles.
    canvas->MouseDown(ButtonLeft, 590, 390);
    EXPECT_EQ(host.selectedLine, -1);
    EXPECT_TRUE(canvas->SelectedObjects.empty());
}

TEST_F(CanvasFixture, AStoppedToolDropsItsUnfinishedShape)
{
    const auto region = AddRect(10, 10, 100, 100);
    // Half a rectangle started over the region, then Escape: the arrow keys move the region
    // under the press, not the shape that was never finished.
    ArmRectangle();
    Click({50, 50});
    MoveTo({150, 150});
    // ReleaseTool drops the tool's unfinished shape and ClearTempObjects what the canvas was
    // previewing.
    canvas->ReleaseTool();
    canvas->ClearTempObjects();
    EXPECT_EQ(tool->Current, nullptr);
    // Moves what lies under (50, 50) by one pixel to the right, so the region's left edge goes
    // from 10 to 11.
    canvas->Drag(50, 50, 1, 0);
    EXPECT_EQ(region->TopLeft, QPoint(11, 10));

    // A shape tool left for the text tool stops too: a right press on a region then opens the
    // menu on that region rather than starting a shape.
    canvas->MouseUp(ButtonLeft, 50, 50);
    ArmRectangle();
    // Answers the text dialog as cancelled, so no text object gets in the way of the presses
    // below.
    host.textDialog = [](TText&) { return false; };
    canvas->ToolForTypeName("text");
    canvas->CurrentTool->Reset();
    // Switching to another tool has to put the one left behind back to selecting, or its next
    // right press would not reach the menu.
    EXPECT_EQ(tool->State, ToolSelect);
    canvas->MouseDown(ButtonRight, 50, 50);
    canvas->MouseUp(ButtonRight, 50, 50);
    ASSERT_EQ(host.objectMenus.size(), 1u);
    EXPECT_EQ(tool->Current, region);
    EXPECT_TRUE(canvas->TempObjects.empty());
}

TEST_F(CanvasFixture, ClearSelectionWithoutObjectsKeepsTheSelectedList)
{
    // The object is put into the selected list without being added to the canvas, so Objects is
    // empty when ClearSelection runs, and the entry stays.
    canvas->SelectedObjects.push_back(std::make_shared<TRegion>(*canvas));
    canvas->ClearSelection();
    EXPECT_EQ(canvas->SelectedObjects.size(), 1u);
}

TEST_F(CanvasFixture, RescalingStretchesObjectsWithTheScene)
{
    Scene(3000, 3000, 2.0f);
    const auto region = AddRect(100, 200, 300, 400);
    // The canvas goes from 1500 x 1500 to 3000 x 1500 pixels, so X doubles, 100 to 200 and 300 to
    // 600, while Y stays.
    ASSERT_TRUE(canvas->RescaleScene(6000, 3000, 2.0f));
    EXPECT_EQ(region->TopLeft, QPoint(200, 200));
    EXPECT_EQ(region->BottomRight, QPoint(600, 400));
    EXPECT_EQ(canvas->CanvasBitmap.size(), QSize(3000, 1500));
    EXPECT_EQ(host.view.size(), QSize(3000, 1500));
}

TEST_F(CanvasFixture, RescalingLargeScenesDoesNotWrap)
{
    // Millimetres times canvas pixels pass 32 bits long before a scene is too large to hold.
    const auto region = AddRect(50000, 50000, 59000, 59000);
    // 50000 x 120000 is 6,000,000,000, past the 2,147,483,647 a 32-bit int holds, so the product
    // needs a wider type before the division by 60000.
    region->Scale(120000, 60000, 60000, 60000);
    EXPECT_EQ(region->TopLeft, QPoint(100000, 50000));
    EXPECT_EQ(region->BottomRight, QPoint(118000, 59000));
    EXPECT_EQ(region->Bounds, QRect(100000, 50000, 18000, 9000));
}

TEST_F(CanvasFixture, ScalesAndSizesWithoutACanvasPixelAreRefused)
{
    // A scale of 0 or 0.5 is refused, as is a side of 0 or less, or one shorter than a pixel: 1 mm
    // at 2 mm per pixel.
    const struct {
        int width;
        int height;
        float mmPerPixel;
    } refused[] = {{1000, 1000, 0.0f}, {1000, 1000, 0.5f}, {1, 1000, 2.0f}, {1000, 0, 1.0f}, {-5, 100, 1.0f}};
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.mmPerPixel);
        EXPECT_FALSE(canvas->InitScene(500, 500, c.width, c.height, c.mmPerPixel));
        EXPECT_FALSE(canvas->RescaleScene(c.width, c.height, c.mmPerPixel));
        // A refusal leaves the fixture's scene whole, its bitmap and scale both as they were.
        EXPECT_EQ(canvas->CanvasBitmap.size(), QSize(600, 400));
        EXPECT_EQ(canvas->MmPerPixel, 1.0f);
    }
}

TEST_F(CanvasFixture, ARunningBondDropOnAnEmptyPlaceBecomesTheBackground)
{
    canvas->SetMaterialBytes(HalvesPicture(60, 30, Qt::red, Qt::blue));
    // The laid size is in millimetres and independent of the picture's 60 x 30 pixels; the
    // background takes both over unchanged.
    canvas->MaterialWidth = 600;
    canvas->MaterialHeight = 300;
    canvas->MaterialAngle = 15;
    canvas->CurrentFillMode = FillRunningBond;
    canvas->DropMaterial(300, 300);
    EXPECT_EQ(canvas->HasBackgroundMap, 1);
    EXPECT_EQ(canvas->BackgroundFillMode, FillRunningBond);
    EXPECT_EQ(canvas->BackgroundMapWidth, 600);
    EXPECT_EQ(canvas->BackgroundMapHeight, 300);
    EXPECT_EQ(canvas->BackgroundAngle, 15);
    EXPECT_EQ(canvas->BackgroundBytes, canvas->MaterialBytes);  // the same bytes, not a copy
    EXPECT_EQ(canvas->BackgroundPicture.size(), QSize(60, 30));
}

TEST_F(CanvasFixture, ADropGoesToTheObjectUnderItOrNowhereWhileAToolIsCurrent)
{
    const auto region = AddRect(10, 10, 100, 100);
    canvas->SetMaterialBytes(HalvesPicture(40, 40, Qt::red, Qt::blue, "JPG"));
    canvas->MaterialWidth = 400;
    canvas->MaterialHeight = 200;
    canvas->CurrentFillMode = FillWhole;

    ArmRectangle();
    // With no tool current this empty place would take the material as background; the armed tool
    // blocks the drop.
    canvas->DropMaterial(300, 300);
    EXPECT_EQ(canvas->HasBackgroundMap, 0);
    EXPECT_TRUE(canvas->BackgroundPicture.isNull());

    canvas->ReleaseTool();
    canvas->DropMaterial(50, 50);
    EXPECT_EQ(region->HasPicture, 1);
    EXPECT_EQ(region->PictureBytes, canvas->MaterialBytes);
    EXPECT_EQ(region->FillMode, FillWhole);
    EXPECT_EQ(region->MaterialWidth, 400);
    EXPECT_EQ(region->MaterialHeight, 200);
    // The fill picture is decoded from the JPEG bytes and keeps its own pixel size, not the 400 x
    // 200 to be laid.
    EXPECT_EQ(region->FillPicture.size(), QSize(40, 40));
    EXPECT_EQ(canvas->CurrentTool, nullptr);  // a fill releases the tool
    EXPECT_EQ(canvas->HasBackgroundMap, 0);
}

TEST_F(CanvasFixture, ViewPointsBecomeCanvasPixelsAtAnyZoom)
{
    Scene(1000, 800, 2.0f);  // 500 x 400 canvas pixels
    // The view is half the canvas, so 100 becomes 100 x 500 / 250 = 200 and 199 becomes 398.
    host.view = QRect(0, 0, 250, 200);
    EXPECT_EQ(canvas->ViewToCanvasX(100), 200);
    EXPECT_EQ(canvas->ViewToCanvasY(199), 398);
    EXPECT_EQ(canvas->CanvasToViewY(398), 199);

    const auto region = AddRect(190, 190, 260, 260);
    // View point 100 is canvas pixel 200, inside the region; taken unconverted it would miss, as
    // the region starts at 190.
    canvas->MouseDown(ButtonLeft, 100, 100);
    EXPECT_EQ(region->Selected, 1);
}

TEST_F(CanvasFixture, FittingFillsThePanelKeepingTheProportions)
{
    host.panel = QRect(0, 0, 800, 600);
    Scene(1000, 1000, 1.0f);
    canvas->FitToWindow();
    // The height limits a square: 600 x 600, centred with (800 - 600) / 2 = 100 at the left.
    EXPECT_EQ(host.view, QRect(100, 0, 600, 600));
    Scene(2000, 500, 1.0f);
    canvas->FitToWindow();
    // Here the width limits: 800 wide makes 200 high, with (600 - 200) / 2 = 200 above.
    EXPECT_EQ(host.view, QRect(0, 200, 800, 200));

    // Zoom 1 means one view pixel to each canvas pixel, whatever the panel's size.
    canvas->ZoomTo(1.0);
    EXPECT_EQ(host.view.size(), QSize(2000, 500));
}

TEST_F(CanvasFixture, TheWheelChangesTheViewByTwoPixelsANotchDownToAFloor)
{
    Scene(100, 40, 1.0f);
    const QRect start = host.view;
    canvas->WheelZoom(1);
    EXPECT_EQ(host.view, start.adjusted(-1, -1, 1, 1));
    canvas->WheelZoom(-2);
    // One notch up and two down end one notch below the start, with a pixel gone from each side
    // and the centre kept.
    EXPECT_EQ(host.view, start.adjusted(1, 1, -1, -1));
    EXPECT_EQ(canvas->CanvasBitmap.size(), QSize(100, 40));

    canvas->WheelZoom(-100);
    // The zoom stops here however many notches are left; one more would make the height 14.
    EXPECT_EQ(host.view.height(), 16);  // 40 - 2 * 12
    EXPECT_EQ(host.view.width(), 76);
    // The last row of the smallest view must still map to a canvas row.
    EXPECT_GE(canvas->ViewToCanvasY(15), 0);
}

TEST(PictureEdgeTest, PointsNearAnEdgeSnapOntoIt)
{
    // Fewer than 10 pixels from an edge snaps: 9 goes to 0 and 291 to 300, while 10 and 290,
    // exactly 10 away, stay.
    const struct {
        int coordinate;
        int expected;
    } cases[] = {{0, 0}, {9, 0}, {10, 10}, {290, 290}, {291, 300}, {300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coordinate);
        EXPECT_EQ(::paving::SnapToPictureEdge(c.coordinate, 300), c.expected);
    }
}

}  // namespace
}  // namespace tests::paving
