// Texts through the canvas: the new text's defaults, its turned outline, placing it with the
// text tool (or not, when the dialog is not ended with OK), dragging, copies, its record, and
// that rescaling the scene leaves it alone.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TText.h"

#include <QFontInfo>

namespace tests::paving {
namespace {

class TextTest : public CanvasFixture {
protected:
    // The "插入文字" button.
    void InsertText()
    {
        canvas->ToolForTypeName("text");
        canvas->CurrentTool->Reset();
        if (canvas->CurrentTool) {
            canvas->ArmTool();
            canvas->DrawingMode = 1;
        }
    }
};

TEST_F(TextTest, ANewTextHasTheDefaults)
{
    const TText text(*canvas);
    EXPECT_EQ(text.Text, "默认文本");
    EXPECT_EQ(text.FontName, "黑体");
    EXPECT_EQ(text.FontSize, 10);
    EXPECT_EQ(text.TextFont.pointSize(), 10);
    EXPECT_EQ(text.TextColor, qRgba(0, 0, 0, 255));
    EXPECT_EQ(text.TextAngle, 0);
    EXPECT_TRUE(text.FillPicture.isNull());
}

TEST_F(TextTest, AFamilyTheSystemLacksFallsBackToTheMappedOne)
{
    const QFontInfo mapped(MakeTextFont("黑体", 12));
    const QFontInfo missing(MakeTextFont("没有这种字体", 12));
    EXPECT_EQ(missing.family(), mapped.family());
    EXPECT_EQ(missing.pointSize(), 12);
    // A stored size of 0 or less keeps the default size rather than a font of no size.
    EXPECT_EQ(MakeTextFont("黑体", 0).pointSize(), QFont().pointSize());
}

TEST_F(TextTest, OutlineIsTheLayoutBoxTurnedAboutItsCorner)
{
    TText text(*canvas);
    const struct {
        int angle;
        std::vector<QPointF> corners;
    } cases[] = {
        {0, {{100, 100}, {180, 100}, {180, 120}, {100, 120}}},
        {90, {{100, 100}, {100, 180}, {80, 180}, {80, 100}}},
        {180, {{100, 100}, {20, 100}, {20, 80}, {100, 80}}},
    };
    for (const auto& c : cases) {
        text.TextAngle = c.angle;
        text.Bounds = QRect(100, 100, 80, 20);
        text.BuildPath();
        const QPolygonF outline = text.Path.toFillPolygon();
        ASSERT_GE(outline.size(), 4) << c.angle;
        EXPECT_EQ(std::vector<QPointF>(outline.begin(), outline.begin() + 4), c.corners) << c.angle;
    }
    // Turned half round: the box lies left of and above its origin.
    EXPECT_TRUE(text.HitTest(60, 90));
    EXPECT_FALSE(text.HitTest(60, 110));
}

TEST_F(TextTest, TheToolPlacesOneTextAndReleasesItself)
{
    host.textDialog = [](TText& text) {
        text.Text = "客厅";
        return true;
    };
    InsertText();
    ASSERT_NE(canvas->CurrentTool, nullptr);
    EXPECT_EQ(canvas->CurrentTool->State, ToolReady);
    ASSERT_EQ(canvas->TempObjects.size(), 1u);
    const auto text = std::static_pointer_cast<TText>(canvas->TempObjects[0]);
    MoveTo({50, 60});
    EXPECT_EQ(text->Position, QPoint(50, 60));
    // Over a rectangle: the text is placed there, the rectangle is not picked instead.
    AddRect(100, 100, 300, 200);
    Click({150, 150});
    ASSERT_EQ(canvas->Objects.size(), 2u);
    EXPECT_EQ(canvas->Objects[1], text);
    EXPECT_EQ(text->Name, "文字1");
    EXPECT_EQ(text->Position, QPoint(150, 150));
    EXPECT_EQ(text->Bounds.topLeft(), QPoint(150, 150));
    EXPECT_GT(text->Bounds.width(), 10);
    EXPECT_TRUE(canvas->TempObjects.empty());
    EXPECT_EQ(canvas->CurrentTool, nullptr);
    EXPECT_EQ(canvas->DrawingMode, 0);

    // Picked and dragged by the text tool; a dropped product changes nothing.
    Click(text->Bounds.center());
    EXPECT_EQ(canvas->CurrentTool->TypeName, "text");
    MoveTo(text->Bounds.center() + QPoint(10, 5), ssLeft);
    EXPECT_EQ(text->Position, QPoint(160, 155));
    EXPECT_EQ(text->Bounds.topLeft(), QPoint(160, 155));
    canvas->SetMaterialBytes(HalvesPicture(8, 4, Qt::red, Qt::blue));
    canvas->CurrentTool->DropMaterial(text->Bounds.center().x(), text->Bounds.center().y());
    EXPECT_EQ(text->HasPicture, 0);
    // "属性" shows the text dialog again; "复制" lays an unnamed copy over it, then names it.
    canvas->CurrentTool->ObjectMenuClick("属性");
    EXPECT_EQ(host.textDialogs, 2);
    canvas->CurrentTool->ObjectMenuClick("复制");
    const auto copy = std::static_pointer_cast<TText>(canvas->Objects.back());
    EXPECT_EQ(copy->Name, "文字2");
    EXPECT_EQ(copy->Text, "客厅");
    EXPECT_EQ(copy->Path.boundingRect(), text->Path.boundingRect());
    EXPECT_EQ(copy->Selected, 0);
}

TEST_F(TextTest, ADialogNotEndedWithOkDropsTheText)
{
    host.textDialog = [](TText&) { return false; };
    InsertText();
    EXPECT_EQ(canvas->CurrentTool, nullptr);
    EXPECT_TRUE(canvas->TempObjects.empty());
    Click({50, 50});
    EXPECT_TRUE(canvas->Objects.empty());
}

TEST_F(TextTest, RecordHoldsNoMaterialAndEndsWithTheColour)
{
    TText text(*canvas);
    text.Position = {-5, 40};
    text.TextAngle = 30;
    text.Text = "主卧 2😀한";  // characters GBK lacks are kept as GB18030
    text.SetFont("宋体", 14);
    text.TextColor = qRgba(10, 20, 30, 255);
    RecordWriter written;
    text.Save(written);
    RecordWriter expected;
    expected.WriteString("text");
    expected.WriteString("");
    expected.WriteString("-5,40");
    expected.WriteInt(30);
    expected.WriteString("主卧 2😀한");
    expected.WriteString("宋体");
    expected.WriteInt(14);
    expected.WriteString("10,20,30");
    EXPECT_EQ(written.Bytes(), expected.Bytes());
    static constexpr char kCounted[] = "\x0E\0\0\0\xD6\xF7\xCE\xD4 2\x94\x39\xFC\x36\x83\x36\x84\x33";
    EXPECT_NE(written.Bytes().find(std::string_view(kCounted, sizeof kCounted - 1)), std::string::npos);

    RecordReader record(written.Bytes());
    (void)record.ReadString();
    TText back(*canvas);
    ASSERT_TRUE(back.Load(record));
    EXPECT_TRUE(record.AtEnd());
    EXPECT_EQ(back.Position, QPoint(-5, 40));
    EXPECT_EQ(back.TextAngle, 30);
    EXPECT_EQ(back.Text, "主卧 2😀한");
    EXPECT_EQ(back.FontName, "宋体");
    EXPECT_EQ(back.TextFont.pointSize(), 14);
    EXPECT_EQ(back.TextColor, qRgba(10, 20, 30, 255));
    EXPECT_FALSE(back.Path.isEmpty());
    const std::string bytes = written.Bytes();
    for (std::size_t cut = 0; cut < bytes.size(); cut += 5) {
        RecordReader shortRecord(std::string_view(bytes).substr(0, cut));
        (void)shortRecord.ReadString();
        TText refused(*canvas);
        EXPECT_FALSE(refused.Load(shortRecord)) << "cut at " << cut;
    }
}

TEST_F(TextTest, RescalingTheSceneMovesRegionsButNotTexts)
{
    const auto region = AddRect(100, 100, 200, 200);
    auto text = std::make_shared<TText>(*canvas);
    text->Position = {100, 100};
    text->UpdateBounds();
    text->BuildPath();
    canvas->AddObject(text);
    const QRect textBounds = text->Bounds;
    ASSERT_TRUE(canvas->RescaleScene(1200, 800, 1.0f));
    EXPECT_EQ(region->Bounds, QRect(200, 200, 200, 200));
    EXPECT_EQ(text->Position, QPoint(100, 100));
    EXPECT_EQ(text->Bounds, textBounds);
}

}  // namespace
}  // namespace tests::paving
