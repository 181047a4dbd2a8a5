// The laying design file: its exact layout, every kind of object written and read back, and
// damaged files refused with the scene kept.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/LaidProducts.h"
#include "paving/model/TCircleRegion.h"
#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TDiamondRegion.h"
#include "paving/model/TPlineRegion.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/model/TText.h"

#include <QTemporaryDir>

#include <bit>
#include <cstring>
#include <limits>
#include <random>

namespace tests::paving {
namespace {

// Builds scenes on the fixture's canvas, turns them into bytes with DesignFileBytes and feeds
// bytes back through LoadDesignBytes. A good file is proved by writing the reloaded scene again
// and comparing bytes, so a field that is written but not restored shows up as a difference. A
// damaged file is proved by the load returning false while the scene still writes its earlier
// bytes. Expected layouts are put together from Ints, FloatBits and RecordWriter, and LayOneOfEach
// supplies the rich scene that the round trips, damage cases and fuzzing start from. Two tests go
// further, to the areas and product report of laid shapes and to design files on disk.
std::string Ints(std::initializer_list<std::int32_t> values)
{
    RecordWriter writer;
    for (std::int32_t value : values)
        writer.WriteInt(value);
    return writer.Bytes();
}

// Lets a float stand in a list of Ints: the bit pattern is kept, not the value, so 2.0f becomes
// 0x40000000 rather than 2.
std::int32_t FloatBits(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

class DesignFileTest : public CanvasFixture {
protected:
    // One object of every kind, in a scene with a background map.
    void LayOneOfEach()
    {
        ASSERT_TRUE(canvas->InitScene(500, 500, 3000, 2000, 2.0f));
        canvas->BackgroundBytes = HalvesPicture(4, 4, Qt::green, Qt::yellow);
        // The file carries this count ahead of the picture's bytes, so it has to match the bytes
        // set above.
        canvas->BackgroundByteCount = int(canvas->BackgroundBytes->size());
        canvas->BackgroundPicture = QImage::fromData(*canvas->BackgroundBytes);
        // The flag needs a picture that really decodes: a set flag over three junk bytes is one of
        // the refused cases below.
        canvas->HasBackgroundMap = 1;
        canvas->BackgroundMapWidth = 800;
        canvas->BackgroundAngle = 30;
        canvas->BackgroundOffsetX = 5;
        AddRect(10, 10, 200, 120);
        auto ring = std::make_shared<TRectRingRegion>(*canvas);
        ring->TopLeft = {0, 0};
        ring->BottomRight = {100, 60};
        // Lies outside the outer rectangle on purpose, so negative coordinates go through the file
        // as well.
        ring->InnerCorner = {-20, -20};
        auto polygon = std::make_shared<TPlineRegion>(*canvas);
        polygon->FirstVertex = {5, 6};
        // The outline is closed by repeating its first vertex at the end, and that vertex equals
        // FirstVertex.
        polygon->Vertices = {{5, 6}, {-50, 80}, {90, 70}, {5, 6}};
        auto circle = std::make_shared<TCircleRegion>(*canvas);
        circle->Centre = {100, 100};
        // The offset from the centre is (3, 4), which gives a radius of 5.
        circle->RimPoint = {103, 104};
        auto circleRing = std::make_shared<TCircleRingRegion>(*canvas);
        circleRing->Centre = {40, 40};
        circleRing->FirstRimPoint = {40, 44};
        circleRing->SecondRimPoint = {50, 40};
        auto diamond = std::make_shared<TDiamondRegion>(*canvas);
        diamond->Centre = {100, 100};
        diamond->Corner = {70, 80};
        ring->BuildPath();
        polygon->BuildPath();
        circle->BuildPath();
        circleRing->BuildPath();
        diamond->BuildPath();
        // The list's type is spelled out because the five pointers have different types and none
        // could be deduced. The order here is the order in the scene and in the file, which later
        // tests rely on when they index Objects.
        for (const std::shared_ptr<TObjectWD>& object : std::initializer_list<std::shared_ptr<TObjectWD>>{
                 ring, polygon, circle, circleRing, diamond}) {
            object->UpdateBounds();
            object->TakeMaterial(HalvesPicture(8, 4, Qt::red, Qt::blue), 600, 300, 45, FillRunningBond);
            canvas->AddObject(object);
        }
        auto text = std::make_shared<TText>(*canvas);
        // Text outside ASCII, where the byte length differs from the character count: five
        // characters are 13 bytes in UTF-8.
        text->Text = "客厅 地面";
        text->Position = {30, 40};
        text->TextAngle = 90;
        text->TextColor = qRgb(200, 10, 10);
        text->BuildPath();
        text->UpdateBounds();
        canvas->AddObject(text);
    }
};

TEST_F(DesignFileTest, EmptySceneIsTheFortyEightByteLayout)
{
    ASSERT_TRUE(canvas->InitScene(500, 500, 3000, 3000, 2.0f));
    // Twelve values of four bytes: width and height in millimetres and the scale, then eight
    // background values ending in fill mode, map flag and picture byte count, then the object
    // count.
    EXPECT_EQ(canvas->DesignFileBytes(), Ints({3000, 3000, FloatBits(2.0f), 100, 100, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(canvas->DesignFileBytes().size(), 48u);
}

TEST_F(DesignFileTest, EveryKindReadsBackInOrderWithItsNames)
{
    LayOneOfEach();
    const std::string written = canvas->DesignFileBytes();
    // Copied before the scene is replaced, since host.lines changes with the canvas. Each of the
    // seven objects has one line.
    const std::vector<std::string> names = host.lines;
    ASSERT_EQ(names.size(), 7u);

    // A scene of another size and scale with none of the objects, so what is compared below can
    // only come from the file.
    Scene(1000, 1000, 1.0f);
    ASSERT_TRUE(canvas->LoadDesignBytes(written));
    EXPECT_EQ(canvas->DesignFileBytes(), written);
    EXPECT_EQ(host.lines, names);
    // 3000 x 2000 mm at 2 mm a pixel.
    EXPECT_EQ(canvas->CanvasBitmap.size(), QSize(1500, 1000));
    EXPECT_EQ(canvas->MmPerPixel, 2.0f);
    EXPECT_FALSE(canvas->BackgroundPicture.isNull());
    const std::vector<std::string> types{"region",        "rectringregion", "plineregion", "circleregion",
                                         "circleringregion", "diamondregion", "text"};
    ASSERT_EQ(canvas->Objects.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(canvas->Objects[i]->TypeName, types[i]);
    EXPECT_EQ(std::static_pointer_cast<TText>(canvas->Objects.back())->Text, "客厅 地面");
    EXPECT_EQ(canvas->CurrentTool, nullptr);
}

TEST_F(DesignFileTest, ProductRecordsFollowTheObjectsAndOlderFilesOpenWithout)
{
    LayOneOfEach();
    // Taken while no object has a product. Such a file has no record section at all, so it serves
    // as the older format.
    const std::string older = canvas->DesignFileBytes();
    // Index 1 is the rectangular ring and index 4 the circle ring. The gap between them shows that
    // a record finds its own object and does not slide to a neighbour.
    canvas->Objects[1]->ProductRecord = "PartsNumber=PD1001&PartsName=米黄抛光砖&PartsPrice=85";
    canvas->Objects[4]->ProductRecord = "PartsNumber=PD2101";
    const std::string written = canvas->DesignFileBytes();
    // The objects keep their older bytes; the records come after them.
    EXPECT_EQ(written.substr(0, older.size()), older);

    Scene(1000, 1000, 1.0f);
    ASSERT_TRUE(canvas->LoadDesignBytes(written));
    EXPECT_EQ(canvas->DesignFileBytes(), written);
    EXPECT_EQ(canvas->Objects[1]->ProductRecord, "PartsNumber=PD1001&PartsName=米黄抛光砖&PartsPrice=85");
    EXPECT_EQ(canvas->Objects[4]->ProductRecord, "PartsNumber=PD2101");
    EXPECT_EQ(canvas->Objects[0]->ProductRecord, "");

    // Loaded over a scene that has records, so they must be cleared and not carried over. This
    // also makes the older bytes the scene that the refusals below have to keep.
    ASSERT_TRUE(canvas->LoadDesignBytes(older));
    for (const auto& object : canvas->Objects)
        EXPECT_EQ(object->ProductRecord, "");

    // Records cut short, or anything else after the objects, are refused with the scene kept.
    RecordWriter other;
    // A well-formed string that is not the start of a record section, so it is refused for what it
    // says and not for being cut short.
    other.WriteString("Other");
    for (const std::string& damaged : {written.substr(0, written.size() - 3), older + other.Bytes()}) {
        EXPECT_FALSE(canvas->LoadDesignBytes(damaged));
        EXPECT_EQ(canvas->DesignFileBytes(), older);
    }
}

TEST_F(DesignFileTest, LaidAreasOfTheShapes)
{
    ASSERT_TRUE(canvas->InitScene(500, 500, 3000, 2000, 2.0f));
    AddRect(10, 10, 110, 60);  // 100 x 50 px between its corners
    auto ring = std::make_shared<TRectRingRegion>(*canvas);
    ring->TopLeft = {0, 0};
    ring->BottomRight = {100, 60};
    // The hole is inset equally on both sides: 100 - 2 * 20 by 60 - 2 * 20.
    ring->InnerCorner = {20, 20};  // a 60 x 20 hole
    auto polygon = std::make_shared<TPlineRegion>(*canvas);
    polygon->FirstVertex = {0, 0};
    // A right triangle with legs of 40 and 30, so its area is 40 * 30 / 2 = 600.
    polygon->Vertices = {{0, 0}, {40, 0}, {0, 30}, {0, 0}};
    auto circleRing = std::make_shared<TCircleRingRegion>(*canvas);
    circleRing->Centre = {200, 200};
    // The rim points lie 50 and 30 from the centre, the outer one first here; the area is the
    // difference of the two discs.
    circleRing->FirstRimPoint = {200, 250};
    circleRing->SecondRimPoint = {230, 200};
    const struct {
        std::shared_ptr<Shape> shape;
        double area;  // square canvas pixels
    } cases[] = {
        {std::static_pointer_cast<Shape>(canvas->Objects[0]), 5000},
        {ring, 6000 - 1200},
        {polygon, 600},
        {circleRing, 3.14159265 * (2500 - 900)},
    };
    for (const auto& c : cases) {
        // The path is built first because the ring, polygon and circle ring have only had their
        // points set so far.
        c.shape->BuildPath();
        EXPECT_NEAR(c.shape->CoveredArea(), c.area, c.area * 0.01) << c.shape->TypeName;
    }

    // In the report each "&" of a record becomes "$", the area is added as a last field, and
    // products are joined by commas. The ring's 4800 px² at 4 mm² each are 19200 mm², or 0.0192
    // m².
    canvas->Objects[0]->ProductRecord = "PartsNumber=A!1&PartsName=砖";
    ring->ProductRecord = "PartsNumber=B2";
    canvas->AddObject(ring);
    canvas->AddObject(polygon);  // no product: not listed
    // 2 mm a pixel: 5000 px² are 0.02 m². The "!" that separates the report's lists is nested.
    EXPECT_EQ(LaidProductsText(*canvas), "PartsNumber=A$%211$PartsName=砖$area=0.02,PartsNumber=B2$area=0.0192");
}

TEST_F(DesignFileTest, SizeIsTheTruncatedProductAndPlainColourReopensWhite)
{
    // 3001 / 2 is 1500.5, cut to 1500 whole pixels, and 1500 * 2 writes 3000 instead of 3001.
    ASSERT_TRUE(canvas->InitScene(500, 500, 3001, 3000, 2.0f));
    canvas->BackgroundFillMode = -1;
    canvas->BackgroundColor = qRgb(10, 20, 30);
    const std::string written = canvas->DesignFileBytes();
    EXPECT_EQ(written.substr(0, 4), Ints({3000}));
    // Byte 32 is the ninth value: the fill mode, then map flag, picture byte count and object
    // count, all zero here.
    EXPECT_EQ(written.substr(32, 16), Ints({-1, 0, 0, 0}));
    ASSERT_TRUE(canvas->LoadDesignBytes(written));
    EXPECT_EQ(canvas->CanvasBitmap.width(), 1500);
    // The fill mode survives the file but the colour set above does not.
    EXPECT_EQ(canvas->BackgroundColor, qRgba(255, 255, 255, 255));
    EXPECT_EQ(canvas->BackgroundFillMode, -1);
}

TEST_F(DesignFileTest, DamagedFilesAreRefusedAndTheSceneKept)
{
    const std::string header = Ints({3000, 3000, FloatBits(2.0f)});
    // Ends with a zero picture byte count, so an object count can follow directly. Cases that
    // damage the picture fields spell out their own background instead.
    const std::string background = Ints({100, 100, 0, 0, 0, 0, 0, 0});
    RecordWriter unknown;
    unknown.WriteString("spiral");
    unknown.WriteString("x");
    // Type, name and then a vertex count of zero: the record is complete, and only the lack of
    // vertices makes it bad.
    RecordWriter emptyPolygon;
    emptyPolygon.WriteString("plineregion");
    emptyPolygon.WriteString("多边形区域1");
    emptyPolygon.WriteInt(0);
    // Each entry breaks one rule and is otherwise built from good parts. Huge counts must be
    // refused without trusting them for memory or loops. NaN has a case of its own because it
    // compares false with everything, so a test for "zero or less" would let it through. A width
    // of 1 mm at 2 mm a pixel truncates to no pixels.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", header},
        {"huge picture count", header + Ints({100, 100, 0, 0, 0, 0, 1, 0x7FFFFFFF})},
        {"negative picture count", header + Ints({100, 100, 0, 0, 0, 0, 0, -4})},
        {"map flag over no picture", header + Ints({100, 100, 0, 0, 0, 0, 1, 3}) + "abc" + Ints({0})},
        {"huge object count", header + background + Ints({0x7FFFFFFF})},
        {"negative object count", header + background + Ints({-1})},
        {"unknown type", header + background + Ints({1}) + unknown.Bytes()},
        {"empty polygon", header + background + Ints({1}) + emptyPolygon.Bytes()},
        {"trailing bytes", header + background + Ints({0}) + "x"},
        {"scale 0", Ints({3000, 3000, FloatBits(0.0f)}) + background + Ints({0})},
        {"scale NaN", Ints({3000, 3000, FloatBits(std::numeric_limits<float>::quiet_NaN())}) + background + Ints({0})},
        {"scale negative", Ints({3000, 3000, FloatBits(-2.0f)}) + background + Ints({0})},
        {"canvas too large", Ints({200000, 3000, FloatBits(2.0f)}) + background + Ints({0})},
        {"no canvas", Ints({1, 3000, FloatBits(2.0f)}) + background + Ints({0})},
    };
    LayOneOfEach();
    const std::string before = canvas->DesignFileBytes();
    // The scene is not laid again between cases, so a load that changed anything before refusing
    // would show at once.
    for (const auto& damaged : cases) {
        EXPECT_FALSE(canvas->LoadDesignBytes(damaged.bytes)) << damaged.what;
        EXPECT_EQ(canvas->DesignFileBytes(), before) << damaged.what;
        EXPECT_EQ(host.lines.size(), 7u) << damaged.what;
    }
    // Every cut of a whole file is refused too.
    for (std::size_t length = 0; length < before.size(); length += 7)
        EXPECT_FALSE(canvas->LoadDesignBytes(std::string_view(before).substr(0, length))) << length;
}

TEST_F(DesignFileTest, FuzzedFilesNeverBreakTheReader)
{
    LayOneOfEach();
    const std::string whole = canvas->DesignFileBytes();
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(84);
    for (int round = 0; round < 400; ++round) {
        // Starts from the whole file each round, so damage does not pile up.
        std::string bytes = whole;
        // One to four bytes are overwritten. A byte may get the value it already had, so the
        // result can still be a good file.
        for (int flips = 1 + int(random() % 4); flips > 0; --flips)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        // Both outcomes are allowed, since damage to a coordinate or colour can leave a readable
        // file.
        if (canvas->LoadDesignBytes(bytes)) {
            // Whatever was accepted is a scene that draws and writes.
            canvas->Render();
            // What an accepted scene writes must itself be accepted, or a user could save a design
            // that no longer opens.
            ASSERT_TRUE(canvas->LoadDesignBytes(canvas->DesignFileBytes()));
        }
        // Also shows that a good file still loads after whatever the damaged one left behind.
        ASSERT_TRUE(canvas->LoadDesignBytes(whole));
    }
}

TEST_F(DesignFileTest, SavedFileOpensAndAnUnwritablePathFails)
{
    LayOneOfEach();
    QTemporaryDir folder;
    // A file name outside ASCII, so the path conversion is covered in both directions.
    const std::string path = folder.filePath(QStringLiteral("地面.pa")).toStdString();
    ASSERT_TRUE(canvas->SaveDesignFile(path));
    const std::string written = canvas->DesignFileBytes();
    Scene(1000, 1000, 1.0f);
    ASSERT_TRUE(canvas->LoadDesignFile(path));
    EXPECT_EQ(canvas->DesignFileBytes(), written);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(canvas->SaveDesignFile(folder.filePath(QStringLiteral("missing/地面.pa")).toStdString()));
    EXPECT_FALSE(canvas->LoadDesignFile(folder.filePath(QStringLiteral("none.pa")).toStdString()));
}

}  // namespace
}  // namespace tests::paving
