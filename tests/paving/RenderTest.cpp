// The canvas's redraw, sampled away from edges: the background map in its three laying patterns,
// an object's tiles, the drag preview, the outline clip of the view picture and the pictures
// written from the canvas bitmap. Maps are half red, half blue, so a sample tells which half of
// which copy lies under it.
#include "tests/paving/CanvasFixture.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace tests::paving {
namespace {

// What a sampled pixel shows, told apart coarsely enough that slight colour changes from scaling
// or JPEG do not matter.
enum class Seen { Red, Blue, White, Grey, Green, Other };

// The ranges do not overlap, so the order of the tests does not affect the answer. Colours between
// them, such as a blend of red and blue at a joint, fall through to Other and fail a sample
// instead of passing as the nearest colour.
Seen Classify(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (r > 200 && g < 60 && b < 60)
        return Seen::Red;
    if (b > 200 && r < 60 && g < 60)
        return Seen::Blue;
    if (g > 100 && r < 60 && b < 60)
        return Seen::Green;
    if (r > 225 && g > 225 && b > 225)
        return Seen::White;
    // Grey is 175 in each channel with a tolerance of 7 either way; ColorToText's "175,175,175" is
    // the same shade, and the clipped view shows it outside the outline.
    if (std::abs(r - 175) < 8 && std::abs(g - 175) < 8 && std::abs(b - 175) < 8)
        return Seen::Grey;
    return Seen::Other;
}

struct Sample {
    int x;
    int y;
    Seen seen;
};

// Each sample must lie inside the picture. A wrong one is reported with its position and the rest
// are still checked, so one run shows the whole pattern of failures.
void ExpectSamples(const QImage& picture, std::initializer_list<Sample> samples)
{
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "at " << s.x << "," << s.y);
        EXPECT_EQ(Classify(picture.pixel(s.x, s.y)), s.seen);
    }
}

// Each test sets up a scene, lays a map or object, and samples the bitmap that Render leaves
// behind. Expected colours follow from the position inside a copy: the left half of a map is red,
// the right half blue.
class RenderTest : public CanvasFixture {
protected:
    // The map dropped on the empty canvas as its background.
    void DropBackground(int widthMm, int heightMm, int mode, int w = 60, int h = 60)
    {
        canvas->SetMaterialBytes(HalvesPicture(w, h, Qt::red, Qt::blue));
        canvas->MaterialWidth = widthMm;
        canvas->MaterialHeight = heightMm;
        canvas->CurrentFillMode = mode;
        // The drop lands on the last pixel of the canvas, where no object lies, so the map becomes
        // the background. A failed ASSERT leaves only this helper; the calling test goes on.
        canvas->DropMaterial(canvas->CanvasBitmap.width() - 1, canvas->CanvasBitmap.height() - 1);
        ASSERT_EQ(canvas->HasBackgroundMap, 1);
    }
};

TEST_F(RenderTest, ATiledMapRepeatsByItsSizeInMillimetresAndShiftsByItsOffsets)
{
    Scene(1200, 400, 2.0f);  // 600 x 200 pixels; a 600 mm map repeats every 300 of them
    // Each copy is 300 pixels wide with its joint at 150. So 75 is red and 225 blue, and 375 and
    // 525 repeat them one copy further on.
    DropBackground(600, 600, FillTile);
    ExpectSamples(canvas->CanvasBitmap,
                  {{75, 100, Seen::Red}, {225, 100, Seen::Blue}, {375, 100, Seen::Red}, {525, 100, Seen::Blue}});

    // A positive offset moves the pattern to the right. The joint that was at 150 now lies between
    // 150 and 175, and x = 2 shows the blue end of a copy that begins left of the canvas.
    canvas->BackgroundOffsetX = 10;
    canvas->Render();
    ExpectSamples(canvas->CanvasBitmap, {{2, 100, Seen::Blue},
                                         {150, 100, Seen::Red},
                                         {175, 100, Seen::Blue},
                                         {300, 100, Seen::Blue},
                                         {320, 100, Seen::Red}});
}

TEST_F(RenderTest, AWholeMapIsStretchedOverTheCanvas)
{
    Scene(1200, 400, 2.0f);
    // The map's 100 mm would be 50 pixels, but this mode ignores its size: one copy covers all 600
    // x 200 pixels, with the joint at x = 300.
    DropBackground(100, 100, FillWhole, 60, 30);
    ExpectSamples(canvas->CanvasBitmap, {{100, 5, Seen::Red},
                                         {100, 195, Seen::Red},
                                         {280, 100, Seen::Red},
                                         {320, 100, Seen::Blue},
                                         {595, 195, Seen::Blue}});
}

TEST_F(RenderTest, RunningBondShiftsEverySecondCourseByHalfAPicture)
{
    Scene(1200, 800, 2.0f);  // a 600 x 300 mm map: courses 150 pixels high, tiles 300 wide
    DropBackground(600, 300, FillRunningBond, 60, 30);
    // The second course, y 150 to 299, is shifted by 150 pixels: x = 75 there falls on the blue
    // half and x = 225 on the red one. The third course starts at y = 300 and is laid like the
    // first, so (375, 375) is 75 into its second copy and red.
    ExpectSamples(canvas->CanvasBitmap, {{75, 75, Seen::Red},
                                         {225, 75, Seen::Blue},
                                         {75, 225, Seen::Blue},
                                         {225, 225, Seen::Red},
                                         {150, 225, Seen::White},  // the joint between shifted halves
                                         {375, 75, Seen::Red},
                                         {375, 375, Seen::Red}});
}

TEST_F(RenderTest, AModeWithoutMapDrawingShowsThePlainCanvasNotTheLastFrame)
{
    Scene(1200, 400, 2.0f);
    DropBackground(600, 600, FillTile);
    // The map has to be on the bitmap first; otherwise white pixels afterwards would not prove
    // that the old frame was cleared.
    ASSERT_EQ(Classify(canvas->CanvasBitmap.pixel(75, 100)), Seen::Red);
    canvas->BackgroundFillMode = -1;
    canvas->Render();
    ExpectSamples(canvas->CanvasBitmap, {{75, 100, Seen::White}, {225, 100, Seen::White}});
}

TEST_F(RenderTest, AnObjectLaysItsTilesFromItsCorner)
{
    Scene(1400, 800, 2.0f);
    const auto region = AddRect(20, 20, 620, 320);
    canvas->SetMaterialBytes(HalvesPicture(100, 50, Qt::red, Qt::blue));
    region->TakeMaterial(canvas->MaterialBytes, 500, 250, 0, FillTile);  // a picture per 250 x 125 px
    canvas->Render();
    // Positions count from the corner (20, 20), not from the canvas origin. At x = 330 it is 310 -
    // 250 = 60 into the second copy, hence red; at x = 460 it is 190 into it, hence blue. The last
    // two samples lie outside the rectangle and show no tile.
    ExpectSamples(canvas->CanvasBitmap, {{80, 80, Seen::Red},
                                         {210, 80, Seen::Blue},
                                         {330, 80, Seen::Red},
                                         {460, 205, Seen::Blue},
                                         {580, 205, Seen::Red},
                                         {10, 10, Seen::White},
                                         {640, 200, Seen::White}});
}

TEST_F(RenderTest, TheOutlineOfASelectedObjectIsRed)
{
    const auto region = AddRect(50, 50, 150, 150);
    canvas->Render();
    EXPECT_NE(Classify(canvas->CanvasBitmap.pixel(50, 100)), Seen::Red);
    region->Selected = 1;
    canvas->Render();
    const QRgb edge = canvas->CanvasBitmap.pixel(50, 100);
    // A margin between red and green is enough here, as an outline pixel may be blended with what
    // lies beside it and would then miss Classify's strict red.
    EXPECT_GT(qRed(edge), qGreen(edge) + 40);
}

TEST_F(RenderTest, TheDragPreviewSquareGrowsWithTheScale)
{
    const struct {
        float mmPerPixel;
        int side;
    } cases[] = {{2.0f, 20}, {4.0f, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmPerPixel);
        // The scene's size in millimetres grows with the scale, so the bitmap stays 500 x 500
        // pixels and only the preview changes: 20 pixels at 2 mm, 40 at 4 mm.
        Scene(int(500 * c.mmPerPixel), int(500 * c.mmPerPixel), c.mmPerPixel);
        canvas->SetMaterialBytes(HalvesPicture(50, 50, QColor(0, 160, 0), QColor(0, 160, 0)));
        canvas->DraggingMaterial = true;
        canvas->DragPoint = QPoint(200, 200);
        canvas->Render();
        // The empty rectangle grows with each green pixel to the smallest one that holds them all,
        // which is then compared with a square centred on the drag point, from 190 to 209 for a
        // side of 20.
        QRect green;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x)
                if (Classify(canvas->CanvasBitmap.pixel(x, y)) == Seen::Green)
                    green |= QRect(x, y, 1, 1);
        EXPECT_EQ(green, QRect(200 - c.side / 2, 200 - c.side / 2, c.side, c.side));
    }
}

TEST_F(RenderTest, TheViewShowsOnlyWhatLiesInsideTheOutline)
{
    canvas->ClipPath.addRect(100, 50, 400, 300);
    canvas->ClipPath.addRect(200, 100, 100, 100);  // an inner outline cuts a hole
    canvas->Render();
    // The outline alone changes nothing: until clipping is switched on, the points in the hole and
    // outside are as white as the one inside.
    ExpectSamples(*host.shown, {{150, 75, Seen::White}, {250, 150, Seen::White}, {50, 25, Seen::White}});
    canvas->ClipEnabled = true;
    canvas->Render();
    ExpectSamples(*host.shown, {{150, 75, Seen::White}, {250, 150, Seen::Grey}, {50, 25, Seen::Grey}});
    // The canvas bitmap itself is never clipped.
    ExpectSamples(canvas->CanvasBitmap, {{50, 25, Seen::White}});
}

TEST_F(RenderTest, PicturesAreWrittenByTheEncoderOfTheirMimeType)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AddRect(50, 50, 150, 150)->FillColor = qRgb(0, 0, 255);
    // The fill picture is built from the colour, so it has to be made again after FillColor
    // changes, before the canvas is drawn.
    canvas->Objects[0]->RestorePicture();
    canvas->Render();
    // The second file is named .jpg but written as BMP, and the third has no suffix at all: only
    // the MIME type decides the format.
    const struct {
        const char* name;
        const char* mime;
        const char* format;
    } cases[] = {{"a.jpg", "image/jpeg", "jpeg"}, {"b.jpg", "image/bmp", "bmp"}, {"c", "image/bmp", "bmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(canvas->SaveCanvasPicture(path.toStdString(), c.mime));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage written = reader.read();
        EXPECT_EQ(written.size(), QSize(600, 400));
        ExpectSamples(written, {{100, 100, Seen::Blue}, {300, 300, Seen::White}});
    }
    // An unknown type must fail without leaving an empty or partial file behind.
    EXPECT_FALSE(canvas->SaveCanvasPicture(folder.filePath("d.png").toStdString(), "image/x-none"));
    EXPECT_FALSE(QFile::exists(folder.filePath("d.png")));
}

}  // namespace
}  // namespace tests::paving
