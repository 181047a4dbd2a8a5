// The printed page's layout, worked out from the view's and the page's sizes alone, and the
// view's picture files: the encoder by exact MIME type, the type by the lower-cased extension,
// the whole picture or a thumbnail less a margin at each side; GIF and Targa, which Qt does not
// write, read back at their size and colours.
#include "lib3d/frame/viewer/ViewPictures.h"
#include "lib3d/frame/viewer/ViewPrinting.h"
#include "tests/support/TempProgramFolder.h"

#include <QImageReader>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lib3d;

// Checks the page layout as plain arithmetic and the picture files by writing small made-up images
// and reading them back, so no window or scene is needed. The layout goes by comparing page and
// view: 6600 / 4800 = 1.375 is above 0.75, so the width decides, 4800 - 236 = 4564, and the height
// is 4564 * 0.75 = 3423. With 4800 / 6600 = 0.727 the height decides, 4800 - 472 = 4328, and the
// width is 4328 / 0.75, cut to 5770. The file tests go from choosing a type and an encoder to the
// saved pixels.
TEST(ViewPicturesTest, PrintedViewFillsThePageWidthOrHeightByTheAspects)
{
    // 600 dpi: 2.36 pixels per tenth of a millimetre; the view 800 x 600 (a = 0.75).
    const struct {
        const char* what;
        int pageWidth;
        int pageHeight;
        QRect view;
    } cases[] = {
        {"page relatively taller than the view: as wide as the page less mx", 4800, 6600, {118, 542, 4564, 3423}},
        {"page relatively wider: as tall as the page less my", 6600, 4800, {118, 542, 5770, 4328}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The view's size goes in with 2 pixels more each way: 802 x 602 is laid out as 800 x 600.
        const PrintLayout layout = LayOutPrintedView(802, 602, 600, 600, c.pageWidth, c.pageHeight);
        EXPECT_EQ(layout.view, c.view);
        // The title box is as wide as the view and ends at 519, which leaves 23 pixels before the
        // view starts at 542.
        EXPECT_EQ(layout.titleBox, QRect(118, 236, c.view.width(), 519 - 236));
        // The logo is 472 wide and starts 520 before the view's right edge, so it ends 48 pixels
        // short of it, within the title box's height.
        EXPECT_EQ(layout.logo, QRect(118 + c.view.width() - 520, 259, 472, 236));
    }
}

// The lookup gives a negative index and leaves the format empty when there is no encoder. GIF and
// Targa have none here, yet the save functions below accept both types, so a failed lookup alone
// must not be taken to mean that a type cannot be saved.
TEST(ViewPicturesTest, EncodersAreFoundByTheirExactMimeType)
{
    const struct {
        const char* mime;
        const char* format;  // "" for none
    } cases[] = {
        {"image/png", "png"}, {"image/jpeg", "jpg"}, {"image/bmp", "bmp"},
        {"IMAGE/PNG", ""},    {"image/gif", ""},      {"image/tga", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mime);
        QByteArray format;
        const int index = GetEncoderClsid(c.mime, format);
        EXPECT_EQ(index >= 0, *c.format != '\0');
        EXPECT_EQ(format.toStdString(), c.format);
    }
}

// Only the extensions shown with a type of their own are matched; "jpeg" and a name with no
// extension both fall back to BMP.
TEST(ViewPicturesTest, PictureTypeFollowsTheLowerCasedExtension)
{
    const struct {
        const char* path;
        const char* mime;
    } cases[] = {
        {"D:\\a\\view.JPG", "image/jpeg"}, {"view.png", "image/png"}, {"view.Gif", "image/gif"},
        {"view.tga", "image/tga"},         {"view.jpeg", "image/bmp"}, {"view", "image/bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureMimeType(c.path), c.mime) << c.path;
}

TEST(ViewPicturesTest, ThumbnailLeavesTheMarginOutAtBothSides)
{
    tests::support::TempProgramFolder folder;
    QImage area(100, 40, QImage::Format_RGB32);
    area.fill(Qt::white);
    // A red strip exactly as wide as the margin of 10 used below: if the cut were a pixel short at
    // the left, red would remain in column 0.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 40; ++y)
            area.setPixel(x, y, qRgb(255, 0, 0));
    }
    const struct {
        const char* name;
        int margin;
        const char* mime;
        // A default QSize is -1 x -1 and not valid, so this one field gives both the expected size
        // and whether the save succeeds.
        QSize size;  // empty: nothing written
    } cases[] = {
        {"whole.png", 0, "image/png", {100, 40}},
        {"negative.png", -5, "image/png", {100, 40}},
        {"thumb.png", 10, "image/png", {80, 40}},
        {"thumb.bmp", 10, "image/bmp", {80, 40}},
        {"thumb.tga", 10, "image/tga", {80, 40}},
        {"thumb.gif", 10, "image/gif", {80, 40}},
        {"wide.png", 50, "image/png", {}},
    };
    // The margin comes off the width twice and never off the height: 100 - 2 * 10 = 80, still 40
    // high. A margin of 50 leaves no width, so the save fails and no file appears; a negative
    // margin counts as none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path goes in with a backslash, while the file is looked for under its path on disk,
        // so the save must translate the separator.
        const std::string path = folder.Path().string() + "\\" + c.name;
        EXPECT_EQ(SaveWindowThumbnail(area, path, c.mime, c.margin), c.size.isValid());
        const QImage written(QString::fromStdString((folder.Path() / c.name).string()));
        EXPECT_EQ(written.isNull() ? QSize() : written.size(), c.size);
        // Without a margin the red strip rightly stays, and with nothing written there is no pixel
        // to read.
        if (c.margin > 0 && c.size.isValid()) {
            EXPECT_EQ(written.pixel(0, 0), qRgb(255, 255, 255)) << "the red margin is cut off";
        }
    }
}

TEST(ViewPicturesTest, GifAndTargaPicturesReadBackAtTheirSizeAndColours)
{
    tests::support::TempProgramFolder folder;
    // Four colour bands, and a picture of more than 256 colours that the GIF must reduce.
    QImage bands(301, 225, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    // x * 4 / 301 runs from 0 to 3, so the index stays within the four colours; the first band
    // takes columns 0 to 75.
    for (int y = 0; y < bands.height(); ++y)
        for (int x = 0; x < bands.width(); ++x)
            bands.setPixel(x, y, colours[x * 4 / bands.width()]);
    QImage shades(64, 48, QImage::Format_RGB32);
    // Each of the 64 * 48 = 3072 pixels gets a colour of its own, and the largest components, 252,
    // 235 and 220, stay below 256.
    for (int y = 0; y < shades.height(); ++y)
        for (int x = 0; x < shades.width(); ++x)
            shades.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    const struct {
        const char* name;
        const char* mime;
        const QImage* picture;
        const char* format;  // as the reader names what it finds
    } cases[] = {
        {"bands.gif", "image/gif", &bands, "gif"},
        {"bands.tga", "image/tga", &bands, "tga"},
        {"shades.gif", "image/gif", &shades, "gif"},
        {"shades.tga", "image/tga", &shades, "tga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SaveWindowImage(*c.picture, folder.Path().string() + "\\" + c.name, c.mime));
        QImageReader reader(QString::fromStdString((folder.Path() / c.name).string()));
        EXPECT_EQ(reader.format().toStdString(), c.format);
        const QImage written = reader.read();
        ASSERT_FALSE(written.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(written.size(), c.picture->size());
        // Four colours fit a GIF's palette of 256 and must come back exact; the shades are reduced
        // there, so only their size is compared.
        if (c.picture == &bands) {
            // The samples at x = 30, 105, 180 and 255 each lie well inside their band, and the
            // mask leaves alpha out of the comparison.
            for (int band = 0; band < 4; ++band)
                EXPECT_EQ(written.pixel(band * 75 + 30, 100) & 0xFFFFFF, colours[band] & 0xFFFFFF) << band;
        }
    }
    // An empty picture is refused with false by both the GIF and the Targa path.
    EXPECT_FALSE(SaveWindowImage(QImage(), folder.Path().string() + "\\none.gif", "image/gif"));
    EXPECT_FALSE(SaveWindowImage(QImage(), folder.Path().string() + "\\none.tga", "image/tga"));
}

}  // namespace
