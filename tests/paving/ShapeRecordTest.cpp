// The records of the ring, polygon, circle, circle ring and diamond: written and read back by
// the tool's own CreateObject as the design file does, item by item, and refused when broken.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TCircleRegion.h"
#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TDiamondRegion.h"
#include "paving/model/TPlineRegion.h"
#include "paving/model/TRectRingRegion.h"

namespace tests::paving {
namespace {

class ShapeRecordTest : public CanvasFixture {
protected:
    static std::string Written(const TObjectWD& object)
    {
        RecordWriter record;
        object.Save(record);
        return record.Bytes();
    }

    // As the design file reads a record: the type name chooses the tool, whose object loads it.
    std::shared_ptr<TObjectWD> Read(std::string_view bytes)
    {
        RecordReader record(bytes);
        const std::optional<std::string> type = record.ReadString();
        if (!type)
            return nullptr;
        canvas->ToolForTypeName(*type);
        if (!canvas->CurrentTool || canvas->CurrentTool->TypeName != *type)
            return nullptr;
        std::shared_ptr<TObjectWD> object = canvas->CurrentTool->CreateObject(*canvas);
        if (!object->Load(record) || !record.AtEnd())
            return nullptr;
        return object;
    }

    // One of each kind, laid with a picture and offsets, named by the canvas.
    std::vector<std::shared_ptr<TObjectWD>> OneOfEach()
    {
        auto ring = std::make_shared<TRectRingRegion>(*canvas);
        ring->TopLeft = {0, 0};
        ring->BottomRight = {100, 60};
        ring->InnerCorner = {-20, -20};
        auto polygon = std::make_shared<TPlineRegion>(*canvas);
        polygon->FirstVertex = {5, 6};
        polygon->Vertices = {{5, 6}, {-50, 80}, {90, 70}, {5, 6}};
        auto circle = std::make_shared<TCircleRegion>(*canvas);
        circle->Centre = {100, 100};
        circle->RimPoint = {103, 104};
        auto circleRing = std::make_shared<TCircleRingRegion>(*canvas);
        circleRing->Centre = {0, 0};
        circleRing->FirstRimPoint = {0, 4};
        circleRing->SecondRimPoint = {10, 0};
        auto diamond = std::make_shared<TDiamondRegion>(*canvas);
        diamond->Centre = {100, 100};
        diamond->Corner = {70, 80};
        ring->BuildPath();
        polygon->BuildPath();
        circle->BuildPath();
        circleRing->BuildPath();
        diamond->BuildPath();
        std::vector<std::shared_ptr<TObjectWD>> objects{ring, polygon, circle, circleRing, diamond};
        for (const auto& object : objects) {
            object->UpdateBounds();
            object->TakeMaterial(HalvesPicture(8, 4, Qt::red, Qt::blue), 600, 300, 45, FillRunningBond);
            object->OffsetX = 7;
            object->OffsetY = -3;
            object->FillColor = qRgb(0, 128, 255);
            canvas->AddObject(object);
        }
        return objects;
    }
};

TEST_F(ShapeRecordTest, EveryKindReadsBackAsItWasWritten)
{
    for (const auto& object : OneOfEach()) {
        SCOPED_TRACE(object->TypeName);
        const std::string bytes = Written(*object);
        const std::shared_ptr<TObjectWD> back = Read(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Name, object->Name);
        EXPECT_EQ(back->Bounds, object->Bounds);
        EXPECT_EQ(back->OffsetX, 7);
        EXPECT_EQ(back->OffsetY, -3);
        EXPECT_EQ(back->MaterialAngle, 45);
        EXPECT_EQ(back->FillMode, FillRunningBond);
        EXPECT_EQ(back->HasPicture, 1);
        EXPECT_EQ(*back->PictureBytes, *object->PictureBytes);
        EXPECT_EQ(back->FillColor, qRgba(0, 128, 255, 255));
        EXPECT_EQ(Written(*back), bytes);
        for (const QPoint p : {QPoint(-15, 30), QPoint(50, 30), QPoint(100, 100), QPoint(0, 7), QPoint(10, 60)})
            EXPECT_EQ(back->HitTest(p.x(), p.y()), object->HitTest(p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST_F(ShapeRecordTest, GeometryItemsAreThePointTexts)
{
    const auto objects = OneOfEach();
    // After the type name and the name: the geometry, as the design file holds it.
    const auto geometry = [](const TObjectWD& object, int items) {
        const std::string bytes = Written(object);
        RecordReader record(bytes);
        std::vector<std::string> texts;
        (void)record.ReadString();
        (void)record.ReadString();
        for (int i = 0; i < items; ++i)
            texts.push_back(record.ReadString().value_or("?"));
        return texts;
    };
    EXPECT_EQ(geometry(*objects[0], 3), (std::vector<std::string>{"0,0", "100,60", "-20,-20"}));
    EXPECT_EQ(geometry(*objects[2], 2), (std::vector<std::string>{"100,100", "103,104"}));
    EXPECT_EQ(geometry(*objects[3], 3), (std::vector<std::string>{"0,0", "0,4", "10,0"}));
    EXPECT_EQ(geometry(*objects[4], 2), (std::vector<std::string>{"100,100", "70,80"}));
    // The polygon: a vertex count, then the vertices; its first vertex is not stored.
    const std::string bytes = Written(*objects[1]);
    RecordReader record(bytes);
    (void)record.ReadString();
    (void)record.ReadString();
    EXPECT_EQ(record.ReadInt(), 4);
    EXPECT_EQ(record.ReadString(), "5,6");
    const auto polygon = std::static_pointer_cast<TPlineRegion>(Read(Written(*objects[1])));
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->Vertices, static_cast<const TPlineRegion&>(*objects[1]).Vertices);
    EXPECT_EQ(polygon->FirstVertex, QPoint(0, 0));
}

TEST_F(ShapeRecordTest, BrokenRecordsAreRefused)
{
    const auto objects = OneOfEach();
    // Every kind cut short anywhere is refused, never read past its end.
    for (const auto& object : objects) {
        const std::string bytes = Written(*object);
        for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
            EXPECT_FALSE(Read(bytes.substr(0, cut))) << object->TypeName << " cut at " << cut;
    }
    // A polygon without vertices.
    RecordWriter empty;
    empty.WriteString("plineregion");
    empty.WriteString("多边形区域9");
    empty.WriteInt(0);
    EXPECT_FALSE(Read(empty.Bytes()));
    // A point text of the wrong form.
    std::string bytes = Written(*objects[2]);
    const std::size_t at = bytes.find("103,104");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 7, "103;104");
    EXPECT_FALSE(Read(bytes));
}

}  // namespace
}  // namespace tests::paving
