// The image tool's picture operations pixel by pixel on small pictures whose pixels all differ,
// its size rules and its undo files on disk.
#include "designer/imagetools/PictureOps.h"
#include "designer/imagetools/UndoFiles.h"

#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace designer::imagetools {
namespace {

using tests::support::TempFolder;

// Every pixel names its own source position.
quint32 Code(int x, int y) { return 0xFF000000u | (quint32(x) << 8) | quint32(y); }

// The codes differ only while y stays below 256, because y fills the lowest byte and x the bits
// above it: (3, 1) becomes 0xFF000301. A higher y would run into x.
QImage Numbered(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, Code(x, y));
    return image;
}

// pixel() gives an ARGB value whatever the image's format, so results in another format can still
// be compared with the codes.
quint32 At(const QImage& image, int x, int y) { return image.pixel(x, y); }

// Each output pixel must be the source pixel that source(x, y) names.
void ExpectMapping(const QImage& out, QSize size, const std::function<QPoint(int, int)>& source)
{
    // The size is checked first, because the loops below take their limits from the output and a
    // picture that is too small would otherwise pass.
    ASSERT_EQ(out.size(), size);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QPoint s = source(x, y);
            // ASSERT leaves the helper at the first wrong pixel, so one shifted picture does not
            // report every pixel. It ends only this helper, not the calling test.
            ASSERT_EQ(At(out, x, y), Code(s.x(), s.y())) << "at " << x << "," << y;
        }
}

TEST(PictureOps, MirrorAndRepeatPlaceBothParts)
{
    // Width and height differ, so a mix-up of the two shows in the size.
    constexpr int W = 10, H = 7;
    using Map = std::function<QPoint(int, int)>;
    const Map same = [](int x, int y) { return QPoint(x, y); };
    const Map leftRight = [](int x, int y) { return QPoint(W - 1 - x, y); };
    const Map upsideDown = [](int x, int y) { return QPoint(x, H - 1 - y); };
    struct Case {
        Repeat kind;
        bool sideBySide;
        Map first;
        Map second;
    };
    // The first map describes the left or upper part, the second the right or lower one, each in
    // coordinates of its own part. Only the two Flipped and Mirrored kinds turn the copy across
    // the direction in which it is added.
    const Case cases[] = {
        {Repeat::MirrorLeft, true, leftRight, same},    {Repeat::MirrorRight, true, same, leftRight},
        {Repeat::MirrorUp, false, upsideDown, same},    {Repeat::MirrorDown, false, same, upsideDown},
        {Repeat::CopyRight, true, same, same},          {Repeat::CopyDown, false, same, same},
        {Repeat::FlippedRight, true, same, upsideDown}, {Repeat::MirroredDown, false, same, leftRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const QImage out = RepeatPicture(Numbered(W, H), c.kind);
        // Moves the second part back to its own origin. For MirrorRight, x 10 becomes column 0 of
        // the mirrored part and so source column 9, the same column as x 9: the edge column
        // appears twice at the seam.
        ExpectMapping(out, c.sideBySide ? QSize(2 * W, H) : QSize(W, 2 * H), [&](int x, int y) {
            if (c.sideBySide)
                return x < W ? c.first(x, y) : c.second(x - W, y);
            return y < H ? c.first(x, y) : c.second(x, y - H);
        });
    }
}

TEST(PictureOps, StaggeredTilingsOffsetByHalf)
{
    // Width 5: the lower row holds columns 3-4 at x 0-1, the picture at x 2-6, columns 0-2 at x 7-9.
    ExpectMapping(StaggerX(Numbered(5, 3)), {10, 6}, [](int x, int y) {
        if (y < 3)
            return QPoint(x % 5, y);
        const int row = y - 3;
        // The cut continues across the tile's border: x 9 shows column 2 and x 0 of the next tile
        // shows column 3.
        return x < 2 ? QPoint(x + 3, row) : x < 7 ? QPoint(x - 2, row) : QPoint(x - 7, row);
    });
    // Height 1: the first strip is empty; the right column holds the picture at y 0 and 1.
    ExpectMapping(StaggerY(Numbered(3, 1)), {6, 2}, [](int x, int) { return QPoint(x % 3, 0); });
    // Height 4 splits evenly: rows 2-3, then the picture, then rows 0-1.
    ExpectMapping(StaggerY(Numbered(2, 4)), {4, 8}, [](int x, int y) {
        if (x < 2)
            return QPoint(x, y % 4);
        const int col = x - 2;
        // Here too the strip runs on over the border: y 7 shows row 1 and y 0 of the next tile
        // shows row 2.
        return y < 2 ? QPoint(col, y + 2) : y < 6 ? QPoint(col, y - 2) : QPoint(col, y - 6);
    });
}

TEST(PictureOps, QuarterTurnPutsTheTopRightAtTheTopLeft)
{
    const QImage out = QuarterTurn(Numbered(3, 2));
    // The turn is anticlockwise: output rows walk the source columns from right to left, so source
    // (0, 0) ends at the bottom left, (0, 2).
    ExpectMapping(out, {2, 3}, [](int x, int y) { return QPoint(3 - 1 - y, x); });
    EXPECT_EQ(At(out, 0, 0), Code(2, 0));
}

TEST(PictureOps, FrameOfThicknessOneCoversTheOuterPixelRing)
{
    const QImage source = Numbered(6, 5);
    const QImage out = Frame(source, QColor(255, 0, 0), 1);
    // The frame is painted over the picture's edge and does not enlarge it.
    ASSERT_EQ(out.size(), source.size());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool border = x == 0 || y == 0 || x == 5 || y == 4;
            EXPECT_EQ(At(out, x, y), border ? 0xFFFF0000u : Code(x, y)) << x << "," << y;
        }
    // Thickness 3 draws 6 pixels wide: 3 inside.
    const QImage thick = Frame(Numbered(10, 10), QColor(0, 0, 255), 3);
    // Columns 2 and 3 lie on either side of the frame's inner edge.
    EXPECT_EQ(At(thick, 2, 5), 0xFF0000FFu);
    EXPECT_EQ(At(thick, 3, 5), Code(3, 5));
}

TEST(PictureOps, CropCopiesTheRectangleAndRefusesEmptyOnes)
{
    const auto out = Crop(Numbered(8, 6), QRect(2, 1, 3, 4));
    ASSERT_TRUE(out);
    ExpectMapping(*out, {3, 4}, [](int x, int y) { return QPoint(x + 2, y + 1); });
    // The three refusals differ: corners in the wrong order give a width of 2 - 5 + 1 = -2, the
    // second has no width, and the third lies wholly outside the 8 by 6 picture.
    for (const QRect rect : {QRect(QPoint(5, 5), QPoint(2, 2)), QRect(3, 3, 0, 2), QRect(20, 20, 4, 4)})
        EXPECT_FALSE(Crop(Numbered(8, 6), rect)) << rect.x() << "," << rect.width();
}

TEST(PictureOps, ResizeKeepsSizeRulesAndRefusesHugeSides)
{
    const QImage source = Numbered(4, 3);
    // Resize itself accepts a picture this small; the lower limit of 100 belongs to SizeProblem.
    const auto same = Resize(source, 4, 3);
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, source.convertToFormat(QImage::Format_ARGB32));
    const auto larger = Resize(source, 150, 50);
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->size(), QSize(150, 50));
    // The outermost pixels keep the exact source corners, with nothing blended in from their
    // neighbours.
    EXPECT_EQ(At(*larger, 0, 0), Code(0, 0));
    EXPECT_EQ(At(*larger, 149, 49), Code(3, 2));
    EXPECT_FALSE(Resize(source, 99999, 99999));
    EXPECT_FALSE(Resize(source, 0, 10));

    struct Case {
        int width;
        int height;
        bool accepted;
    };
    // One side of at least 100 is enough, as 100 by 1 shows, while 99 by 99 is refused. The upper
    // limit holds for a single side: 16384 passes and 16385 does not.
    const Case cases[] = {{150, 50, true},   {99, 99, false},    {100, 1, true},
                          {16384, 100, true}, {16385, 100, false}, {99999, 99999, false}};
    for (const Case& c : cases)
        EXPECT_EQ(!SizeProblem(c.width, c.height), c.accepted) << c.width << "x" << c.height;
    EXPECT_EQ(SizeProblem(50, 60).value_or(""), "场景图像不能小于100");
}

TEST(PictureOps, LinkedSideRoundsHalfUp)
{
    // The ratio is width over height. As a float, 4/3 lies slightly above its true value, so the
    // exact quotient is just under 150 and needs the rounding.
    EXPECT_EQ(LinkedHeight(200, 400.0f / 300.0f), 150);
    EXPECT_EQ(LinkedWidth(150, 400.0f / 300.0f), 200);
    EXPECT_EQ(LinkedHeight(3, 2.0f), 2);  // 1.5 rounds up
    EXPECT_EQ(LinkedHeight(5, 4.0f), 1);  // 1.25 rounds down
}

TEST(PictureOps, UndoFilesAreNumberedByDepth)
{
    const TempFolder temp;
    // The test does not create this folder, so the undo store has to.
    const std::filesystem::path folder = temp.Path() / "maptool";
    UndoFiles undo(folder.string());
    const QImage first = Numbered(3, 2);
    const QImage second = Numbered(4, 4);
    ASSERT_TRUE(undo.Push(first));
    ASSERT_TRUE(undo.Push(second));
    const auto back = undo.Pop();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->convertToFormat(QImage::Format_ARGB32), second);
    // After one Pop the depth is one again, so this push reuses number 2 and overwrites the file
    // of the popped picture. The 5 by 1 size read back below proves it.
    ASSERT_TRUE(undo.Push(Numbered(5, 1)));
    ASSERT_EQ(undo.Paths().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder / "1.bmp"));
    EXPECT_EQ(QImage(QString::fromStdString((folder / "2.bmp").string())).size(), QSize(5, 1));
    // A null picture must leave no entry behind, or the pops below would come out of step.
    EXPECT_FALSE(undo.Push(QImage()));

    // A file that has gone drops its entry; the older one still comes back.
    std::filesystem::remove(folder / "2.bmp");
    EXPECT_FALSE(undo.Pop());
    const auto oldest = undo.Pop();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->convertToFormat(QImage::Format_ARGB32), first);
    EXPECT_TRUE(undo.Empty());

    // Opening a picture empties the folder, also of files the tool did not write.
    ASSERT_TRUE(undo.Push(first));
    { std::ofstream(folder / "other.txt") << "x"; }
    // The stream above is a temporary and is closed at the end of its statement, so the foreign
    // file is complete before the folder is emptied.
    undo.Clear();
    EXPECT_TRUE(undo.Empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(PictureOps, SaveJpegWritesWhateverTheExtension)
{
    const TempFolder temp;
    const std::string path = (temp.Path() / "tile.png").string();
    ASSERT_TRUE(SaveJpeg(Numbered(12, 9), path));
    QImage back;
    // Naming the format makes the load depend on the bytes and not on the extension. Only the size
    // is compared, because JPEG changes pixel values.
    ASSERT_TRUE(back.load(QString::fromStdString(path), "JPG"));
    EXPECT_EQ(back.size(), QSize(12, 9));
    EXPECT_FALSE(SaveJpeg(QImage(), path));
}

}  // namespace
}  // namespace designer::imagetools
