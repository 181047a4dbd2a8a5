// The outline of a surface from the main program: scale, size, clip path, node and slot, and
// the design or map it names; broken files leave the scene as it was.
#include "tests/paving/BytesRead.h"
#include "tests/paving/CanvasFixture.h"

#include "platform/fs/CurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tests::paving {
namespace {

// Writes small outline files into a temporary folder and loads them into the fixture's canvas. The
// expected pixel values below rest on the scale set here, 2 mm to a pixel.
class SurfaceOutlineTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        // This override hides the base class's set-up from googletest, so it has to be called by
        // hand, and before the canvas is touched.
        CanvasFixture::SetUp();
        canvas->MmPerPixel = 2.0f;
    }

    // Returns the full path, ready to hand to LoadBoundaryXml. The name may include a subfolder,
    // which must exist already. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    std::string Write(const QString& name, const std::string& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path.toStdString();
    }

    // An outline file: the root's attributes and its figures, each figure a list of pos texts.
    std::string Outline(const std::string& attributes, const std::vector<std::vector<std::string>>& figures,
                        const QString& name = QStringLiteral("outerboundary.xml"))
    {
        // Attributes and pos texts go in as they are, without escaping, so callers supply the
        // quotes themselves. An empty figure list gives a root without shapes.
        std::string xml = "<outerboundary " + attributes + ">";
        for (const auto& figure : figures) {
            xml += "<shape type=\"0\">";
            for (const std::string& pos : figure)
                xml += "<vertex pos=\"" + pos + "\"/>";
            xml += "</shape>";
        }
        // Calls with the same name overwrite the earlier outline, so each file must be loaded
        // before the next one is written.
        return Write(name, xml + "</outerboundary>");
    }

    // The four corners in order round the rectangle, starting at (x0, y0), as "x,y,0". The first
    // corner is not repeated at the end.
    static std::vector<std::string> Rect(int x0, int y0, int x1, int y1)
    {
        const auto pos = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y) + ",0"; };
        return {pos(x0, y0), pos(x1, y0), pos(x1, y1), pos(x0, y1)};
    }

    QTemporaryDir folder;
};

TEST_F(SurfaceOutlineTest, SizeChoosesTheScaleAndTheCanvas)
{
    // The limit is 8000 mm on either side. At 8000 the scale stays 2 and the canvas is 8000/2 by
    // 3000/2; at 8001 it becomes 4, and 8001/4 = 2000.25 is cut to 2000 pixels.
    const struct {
        int width, height;
        float mmPerPixel;
        QSize canvasSize;
    } cases[] = {
        {8000, 3000, 2.0f, {4000, 1500}},
        {8001, 3000, 4.0f, {2000, 750}},
        {3000, 8001, 4.0f, {750, 2000}},
    };
    for (const auto& c : cases) {
        // The pass before may have left the scale at 4, so each case starts again from 2.
        canvas->MmPerPixel = 2.0f;
        const std::string attributes = "width=\"" + std::to_string(c.width) + "\" height=\"" +
                                       std::to_string(c.height) + "\" nodeid=\"7\" matindex=\"2\"";
        ASSERT_TRUE(canvas->LoadBoundaryXml(Outline(attributes, {Rect(0, 0, c.width, c.height)}))) << c.width;
        EXPECT_EQ(canvas->MmPerPixel, c.mmPerPixel) << c.width;
        EXPECT_EQ(canvas->CanvasBitmap.size(), c.canvasSize) << c.width;
        EXPECT_EQ(canvas->NodeId, 7);
        EXPECT_EQ(canvas->MatIndex, 2);
    }
}

TEST_F(SurfaceOutlineTest, VerticesAreWholeMmOverTheScaleAndInnerFiguresAreHoles)
{
    // In pixels the figures are a triangle (500,1000), (0,0), (1500,0), the wall 1500 by 1300, and
    // a door from (775,250) to (1225,1300). The triangle is there for its fractions: 1000.7 and
    // 2000.9 lose them and, halved, give 500 and 1000.
    ASSERT_TRUE(canvas->LoadBoundaryXml(Outline("width=\"3000\" height=\"2600\" nodeid=\"12\"",
                                                {{"1000.7,2000.9,0", "0,0,0", "3000,0,0"},
                                                 Rect(0, 0, 3000, 2600), Rect(1550, 500, 2450, 2600)})));
    // The outline has no matindex, which is read as slot 0.
    EXPECT_EQ(canvas->MatIndex, 0);
    EXPECT_EQ(canvas->ClipPath.elementAt(0).x, 500);
    EXPECT_EQ(canvas->ClipPath.elementAt(0).y, 1000);
    const QPainterPath& clip = canvas->ClipPath;
    // With the odd-even rule a point inside wall and door is crossed twice and falls outside the
    // clip. The three points below lie outside the triangle, so only wall and door count: at y =
    // 100 the triangle ends at x = 1400, short of 1450.
    EXPECT_EQ(clip.fillRule(), Qt::OddEvenFill);
    EXPECT_TRUE(clip.contains(QPointF(100, 1200)));    // wall beside the door
    EXPECT_FALSE(clip.contains(QPointF(1000, 1000)));  // the door opening
    EXPECT_TRUE(clip.contains(QPointF(1450, 100)));    // wall above the door
}

TEST_F(SurfaceOutlineTest, ADesignNamedIsReopenedElseTheMapIsTheBackground)
{
    AddRect(10, 10, 100, 100);
    const std::string design = folder.filePath(QStringLiteral("12.pa")).toStdString();
    ASSERT_TRUE(canvas->SaveDesignFile(design));
    const PictureBlock map = HalvesPicture(4, 4, Qt::red, Qt::blue);
    const std::string mapPath = Write(QStringLiteral("地砖.png"), map->toStdString());

    // Names both a map and a design that exists. The design wins: its one rectangle is loaded and
    // the map is not laid.
    const std::string both = "width=\"600\" height=\"400\" nodeid=\"12\" mapwidth=\"300\" mapheight=\"200\" "
                             "mapangle=\"-45.5\" mapfile=\"" + mapPath + "\" binfile=\"" + design + "\"";
    Scene(1000, 1000, 2.0f);
    ASSERT_TRUE(canvas->LoadBoundaryXml(Outline(both, {Rect(0, 0, 600, 400)})));
    EXPECT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(canvas->HasBackgroundMap, 0);

    // The design named here does not exist, so the map is used instead. That is no error, and the
    // load still succeeds.
    const std::string mapOnly = "width=\"600\" height=\"400\" nodeid=\"12\" mapwidth=\"300\" mapheight=\"200\" "
                                "mapangle=\"-45.5\" mapfile=\"" + mapPath + "\" binfile=\"" +
                                folder.filePath(QStringLiteral("none.pa")).toStdString() + "\"";
    ASSERT_TRUE(canvas->LoadBoundaryXml(Outline(mapOnly, {Rect(0, 0, 600, 400)})));
    // The rectangle from the load before must be gone; a new outline replaces the scene and does
    // not add to it.
    EXPECT_TRUE(canvas->Objects.empty());
    EXPECT_TRUE(host.lines.empty());
    EXPECT_EQ(canvas->HasBackgroundMap, 1);
    // The canvas keeps the file's own bytes, not a picture encoded again, so they can be compared
    // directly.
    EXPECT_EQ(*canvas->BackgroundBytes, *map);
    EXPECT_FALSE(canvas->BackgroundPicture.isNull());
    EXPECT_EQ(canvas->BackgroundMapWidth, 300);
    EXPECT_EQ(canvas->BackgroundMapHeight, 200);
    // The angle is a whole number, cut towards zero: -45.5 becomes -45.
    EXPECT_EQ(canvas->BackgroundAngle, -45);
}

// The map's bytes go into the next design file saved: only a picture within the cap is kept, a
// relative name is the outline's neighbour, and anything else leaves the plain background.
TEST_F(SurfaceOutlineTest, OnlyAPictureBecomesTheMap)
{
    // The outline will lie in "temp", so "maps/tile.png" means temp/maps/tile.png and "../up.png"
    // means the file one level up.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("temp/maps")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("started here")));
    const PictureBlock tile = HalvesPicture(4, 4, Qt::red, Qt::blue);
    // Differs from the tile in size and colours, so comparing bytes shows which of the two files
    // was read.
    const PictureBlock up = HalvesPicture(6, 2, Qt::green, Qt::yellow);
    Write(QStringLiteral("temp/maps/tile.png"), tile->toStdString());
    Write(QStringLiteral("up.png"), up->toStdString());
    // Lies only in what becomes the current folder; a name resolved against that folder instead of
    // the outline's would find it.
    Write(QStringLiteral("started here/only-here.png"), tile->toStdString());
    // The files that are no pictures all contain "secret", the word looked for later in the
    // design's bytes.
    Write(QStringLiteral("secret-outside.txt"), "secret: outside the outline's folder");
    Write(QStringLiteral("temp/fake.png"), "secret: a text named as a picture");
    QTemporaryDir elsewhere;
    const std::string absolute = elsewhere.filePath(QStringLiteral("shadow")).toStdString();
    {
        QFile file(QString::fromStdString(absolute));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret:$6$salt$hash:19000:0:99999:7:::\n");
    }
    // A picture followed by a hole: larger than the cap on disk, hardly any bytes written.
    const std::string big = Write(QStringLiteral("big.png"), tile->toStdString());
    // The start of the file is still a valid picture, so its size alone is the reason to refuse
    // it.
    ASSERT_TRUE(QFile(QString::fromStdString(big)).resize(qint64(MaxPictureBytes) + 1));

    // Made before the folder is changed, so the old one comes back when the test ends, also after
    // a failed ASSERT.
    const platform::fs::CurrentFolderRestorer restorer;
    ASSERT_TRUE(platform::fs::SetCurrentFolder(folder.filePath(QStringLiteral("started here")).toStdString()));
    const struct {
        const char* what;
        std::string mapfile;
        PictureBlock laid;  // none: refused
    } cases[] = {
        {"beside the outline", "maps/tile.png", tile},
        {"beside the outline, Windows separators", "maps\\tile.png", tile},
        {"above the outline", "../up.png", up},
        {"absolute", folder.filePath(QStringLiteral("up.png")).toStdString(), up},
        {"only beside the current folder", "only-here.png", nullptr},
        {"missing", "none.png", nullptr},
        {"no picture", "fake.png", nullptr},
        {"no picture above the outline", "../secret-outside.txt", nullptr},
        {"no picture elsewhere", absolute, nullptr},
        {"larger than a picture", big, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string outline = Outline("width=\"600\" height=\"400\" nodeid=\"3\" mapwidth=\"300\" "
                                            "mapheight=\"200\" mapfile=\"" + c.mapfile + "\"",
                                            {Rect(0, 0, 600, 400)}, QStringLiteral("temp/outerboundary.xml"));
        // Taken after the outline is written and just before the load, so the difference covers
        // the load and the design bytes made below.
        const long long readBefore = BytesReadSoFar();
        const BoundaryLoad load = canvas->LoadBoundaryXml(outline);
        // A refused map does not fail the load: the outline is still taken, and mapRefused reports
        // the rest.
        ASSERT_TRUE(load);
        EXPECT_EQ(load.mapRefused, c.laid == nullptr);
        EXPECT_EQ(canvas->HasBackgroundMap, c.laid ? 1 : 0);
        EXPECT_EQ(canvas->BackgroundPicture.isNull(), c.laid == nullptr);
        EXPECT_EQ(canvas->BackgroundBytes != nullptr, c.laid != nullptr);
        // The EXPECT above does not stop the test, so the pointer is tested again before it is
        // followed.
        if (c.laid && canvas->BackgroundBytes) {
            EXPECT_EQ(*canvas->BackgroundBytes, *c.laid);
        }
        EXPECT_EQ(canvas->DesignFileBytes().find("secret"), std::string::npos);
        EXPECT_LT(BytesReadSoFar() - readBefore, 1 << 20);
    }
}

TEST_F(SurfaceOutlineTest, BrokenFilesLeaveTheSceneAsItWas)
{
    // The first two cases break a vertex, which needs two commas and numbers. The others break the
    // root: nodeid is required, unlike matindex, and the size must give a canvas that is neither
    // empty nor too large.
    const struct {
        const char* what;
        std::string attributes;
        std::vector<std::vector<std::string>> figures;
    } cases[] = {
        {"one comma", "width=\"600\" height=\"400\" nodeid=\"1\"", {{"10,20"}}},
        {"no number", "width=\"600\" height=\"400\" nodeid=\"1\"", {{"a,20,0"}}},
        {"width text", "width=\"wide\" height=\"400\" nodeid=\"1\"", {}},
        {"no node", "width=\"600\" height=\"400\"", {}},
        {"canvas too large", "width=\"50000\" height=\"400\" nodeid=\"1\"", {}},
        {"no canvas", "width=\"0\" height=\"400\" nodeid=\"1\"", {}},
    };
    AddRect(10, 10, 100, 100);
    for (const auto& c : cases) {
        EXPECT_FALSE(canvas->LoadBoundaryXml(Outline(c.attributes, c.figures))) << c.what;
        // At 2 mm to a pixel, 600 by 400 mm would make a canvas of 300 by 200. A load that fails
        // on a vertex after resizing would therefore show here.
        EXPECT_EQ(canvas->CanvasBitmap.size(), QSize(600, 400)) << c.what;
        EXPECT_EQ(canvas->Objects.size(), 1u) << c.what;
    }
    // XML cut off in the first tag, then a file that does not exist: both are reported through the
    // result.
    EXPECT_FALSE(canvas->LoadBoundaryXml(Write(QStringLiteral("bad.xml"), "<outer")));
    EXPECT_FALSE(canvas->LoadBoundaryXml(folder.filePath(QStringLiteral("missing.xml")).toStdString()));
}

}  // namespace
}  // namespace tests::paving
