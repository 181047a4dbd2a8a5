// Array copies of the picked object: the preview the canvas builds (order, spacings in mm at the
// canvas's scale, the source's own cell left out) and what committing adds.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/TCircleRegion.h"
#include "paving/model/TDiamondRegion.h"

namespace tests::paving {
namespace {

// A hit test picks the source object, BuildArrayPreview fills TempObjects with unnamed copies of
// it, and CommitArrayPreview adds them to Objects with names and list lines. The calls have to
// come in that order, for without a pick there is nothing to copy. The preview can be rebuilt
// freely, each build replacing the one before.
class ArrayTest : public CanvasFixture {};

TEST_F(ArrayTest, CopiesFollowRowByRowAtTheSpacingsInMillimetres)
{
    Scene(2000, 2000, 2.0f);
    const auto source = AddRect(10, 20, 30, 40);
    ASSERT_EQ(canvas->HitTestTopmost(15, 25), source);
    // At 2 mm per pixel a spacing of 100 is 50 pixels and 61 comes out as 30. So 3 x 2 from (10,
    // 20) gives X 60 and 110 in the first row, then 10, 60 and 110 at Y 50.
    const struct {
        int columns, rows, columnSpacing, rowSpacing;
        std::vector<QPoint> corners;
    } cases[] = {
        {3, 2, 100, 61, {{60, 20}, {110, 20}, {10, 50}, {60, 50}, {110, 50}}},
        {1, 3, 100, 100, {{10, 70}, {10, 120}}},
        {2, 2, 0, 0, {{10, 20}, {10, 20}, {10, 20}}},  // spacing 0 piles them on the source
        {1, 1, 100, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        canvas->BuildArrayPreview(c.columns, c.rows, c.columnSpacing, c.rowSpacing);
        std::vector<QPoint> corners;
        for (const auto& copy : canvas->TempObjects) {
            corners.push_back(static_cast<const TRegion&>(*copy).TopLeft);
            EXPECT_TRUE(copy->Name.empty());
        }
        EXPECT_EQ(corners, c.corners);
    }
    EXPECT_EQ(canvas->CurrentTool->TypeName, "region");
}

TEST_F(ArrayTest, CommittedCopiesKeepTheMaterialAndGetNames)
{
    auto circle = std::make_shared<TCircleRegion>(*canvas);
    circle->Centre = {50, 50};
    circle->RimPoint = {60, 50};
    circle->BuildPath();
    circle->UpdateBounds();
    canvas->AddObject(circle);
    circle->TakeMaterial(HalvesPicture(8, 4, Qt::red, Qt::blue), 300, 200, 15, FillWhole);
    // Set so that the copy's offset of 0 below shows a reset, while the rest of the material is
    // kept.
    circle->OffsetX = 4;
    ASSERT_EQ(canvas->HitTestTopmost(50, 50), circle);
    canvas->BuildArrayPreview(2, 1, 40, 0);
    canvas->CommitArrayPreview();
    ASSERT_EQ(canvas->Objects.size(), 2u);
    const auto& copy = static_cast<const TCircleRegion&>(*canvas->Objects[1]);
    EXPECT_EQ(copy.Name, "圆形区域2");
    // At the fixture's 1 mm per pixel the 40 mm spacing moves the centre from 50 to 90.
    EXPECT_EQ(copy.Centre, QPoint(90, 50));
    // Compares the shared pointers, so the copy must hold the very same block of bytes.
    EXPECT_EQ(copy.PictureBytes, circle->PictureBytes);
    EXPECT_EQ(copy.FillMode, FillWhole);
    EXPECT_EQ(copy.MaterialAngle, 15);
    EXPECT_EQ(copy.MaterialWidth, 300);
    EXPECT_EQ(copy.OffsetX, 0);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"圆形区域1", "圆形区域2"}));
}

TEST_F(ArrayTest, CommittingReadsTheListOnceAndNamesPastTakenNumbers)
{
    const auto source = AddRect(10, 20, 30, 40);
    AddRect(100, 100, 120, 120)->Name = "矩形区域3";
    // Changing Name does not reach the window's list, so its line is altered by hand to match.
    host.lines[1] = "矩形区域3";
    ASSERT_EQ(canvas->HitTestTopmost(15, 25), source);
    canvas->BuildArrayPreview(2, 2, 10, 10);
    const int reads = host.listReads;
    canvas->CommitArrayPreview();
    EXPECT_EQ(host.listReads - reads, 1);
    // The three copies take 2, 4 and 5: 3 is in the list already, and names given during the
    // commit count as taken although the list is read just once.
    EXPECT_EQ(host.lines, (std::vector<std::string>{"矩形区域1", "矩形区域3", "矩形区域2", "矩形区域4", "矩形区域5"}));
}

TEST_F(ArrayTest, NoSelectionBuildsNoPreview)
{
    AddRect(10, 20, 30, 40);
    // Adding an object does not select it, so there is no source here.
    canvas->BuildArrayPreview(3, 3, 10, 10);
    EXPECT_TRUE(canvas->TempObjects.empty());
}

}  // namespace
}  // namespace tests::paving
