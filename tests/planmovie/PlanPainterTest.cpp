// The painter draws every kind on any QPainter: into an image the rooms take their record colour
// (a Windows value), hidden faces leave the room white, dimensions and selections show, and
// nothing is drawn outside the objects.
#include "planmovie/model/UndoStack.h"
#include "planmovie/view/PlanPainter.h"
#include "planmovie/view/PlanShapeCache.h"
#include "planmovie/view/PlanViewport.h"
#include "planmovie/view/PictureCache.h"
#include "tests/support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace planmovie;

const std::string PaintedPlan = "name=地面#1&array=0,0;100,0;100,100;0,100;A&col=255!"  // red in Windows order
                         "name=方柱#1&xpos=150&ypos=50&width=20&length=20!"
                         "name=尺寸标注#1&array=0,120;100,120;A&dimoff=-10!"
                         "name=圆形吊顶#1&xpos=50&ypos=50&radius=20!"
                         "name=床#1&xpos=150&ypos=100&width=30&length=20&rot=45!"
                         "name=多义线#1&type=1&array=110,110;180,110;180,130;110,130;A&area=1400!";

QImage Draw(const PlanDocument& document, const PaintOptions& options, const Selection* selection = nullptr)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    PlanViewport viewport;
    viewport.Fit(400, 300);
    viewport.ShowRect({-10, -10, 190, 140});
    QPainter painter(&image);
    painter.setTransform(viewport.ToControl());
    PlanPainter(painter).Draw(document, selection, options);
    painter.end();
    return image;
}

// Whether the colour shows within two pixels of the point (lines are antialiased).
bool ShowsNear(const QImage& image, QPoint where, const QColor& colour, int tolerance = 100)
{
    for (int y = where.y() - 2; y <= where.y() + 2; ++y)
        for (int x = where.x() - 2; x <= where.x() + 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < tolerance)
                return true;
        }
    return false;
}

QPoint Pixel(double x, double y)
{
    PlanViewport viewport;
    viewport.Fit(400, 300);
    viewport.ShowRect({-10, -10, 190, 140});
    return viewport.ToControl().map(QPointF(x, y)).toPoint();
}

TEST(PlanPainterTest, KindsAreDrawnInTheirColours)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load(PaintedPlan, error)) << error;
    PaintOptions noLabels;
    noLabels.labels = false;

    const QImage image = Draw(document, noLabels);
    struct Case {
        const char* what;
        QPoint where;
        QColor colour;
        int tolerance = 100;
    };
    const Case cases[] = {
        {"room in its colour", Pixel(10, 90), QColor(255, 0, 0)},
        {"column", Pixel(150, 50), QColor(0x30, 0x30, 0x30)},
        {"outside", Pixel(150, 20), QColor(Qt::white)},
        {"slab's closing edge", Pixel(110, 120), QColor(0x20, 0x35, 0x6b), 300},
        {"dimension line", Pixel(80, 130), QColor(0x00, 0x80, 0x40), 300},  // half-covered pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ShowsNear(image, c.where, c.colour, c.tolerance));
    }

    PaintOptions hidden = noLabels;
    hidden.hideFaces = true;
    EXPECT_EQ(Draw(document, hidden).pixelColor(Pixel(10, 90)), QColor(Qt::white));

    Selection selection;
    selection.Set({document.Objects()[1].id});
    EXPECT_TRUE(ShowsNear(Draw(document, noLabels, &selection), Pixel(160, 50), QColor(0xe0, 0x20, 0x20)));
    EXPECT_FALSE(ShowsNear(image, Pixel(160, 50), QColor(0xe0, 0x20, 0x20)));
}

// A floor's picture lies as the 3D side lays it: tiles start at the floor's right and top edges
// and turn about that corner. A picture laid in 3D, reported at the floor's size, covers the
// floor once wherever it is kept (the laying folder or a saved design's side folder).
TEST(PlanPainterTest, AFloorsPictureLiesWhere3dLaysIt)
{
    const tests::support::TempProgramFolder folder;
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixelColor(0, 0, Qt::blue);
    halves.setPixelColor(1, 0, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(halves.save(&buffer, "PNG"));
    folder.WriteBytes("\\temp\\f1.jpg", bytes.toStdString());
    PictureCache pictures;
    pictures.SetProgramFolder(folder.Path().string());
    PaintOptions options;
    options.labels = false;
    options.pictures = &pictures;
    struct Case {
        const char* what;
        const char* picture;
        const char* tile;  // bmpw, bmpl and bmpa
        std::vector<std::pair<PlanPoint, QColor>> seen;
    };
    // The floor runs from x 20 to 100 (1600 mm) and y 0 to 100 (2000 mm).
    const Case cases[] = {
        {"laid, in the laying folder", "c:\\prog\\temp\\pavork\\f1.jpg", "&bmpw=1600&bmpl=2000&bmpa=0",
         {{{30, 50}, Qt::blue}, {{55, 50}, Qt::blue}, {{65, 50}, Qt::yellow}, {{91, 50}, Qt::yellow}}},
        {"laid, saved beside a design", "c:\\designs\\flat\\f1.jpg", "&bmpw=1600&bmpl=2000&bmpa=0",
         {{{30, 50}, Qt::blue}, {{55, 50}, Qt::blue}, {{65, 50}, Qt::yellow}, {{91, 50}, Qt::yellow}}},
        {"600 mm tiles from the right edge", "c:\\prog\\maps\\f1.jpg", "&bmpw=600&bmpl=600",
         {{{78, 50}, Qt::blue}, {{92, 50}, Qt::yellow}, {{48, 50}, Qt::blue}, {{62, 50}, Qt::yellow}}},
        {"a quarter turn lays the picture's width down y", "c:\\prog\\maps\\f1.jpg", "&bmpw=600&bmpl=600&bmpa=90",
         {{{50, 5}, Qt::blue}, {{50, 22}, Qt::yellow}, {{50, 35}, Qt::blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanDocument document;
        std::string error;
        ASSERT_TRUE(document.Load("name=地面#1&array=20,0;100,0;100,100;20,100;A" + std::string(c.tile) + "&bitmap="
                                      + c.picture,
                                  error))
            << error;
        const QImage image = Draw(document, options);
        for (const auto& [at, colour] : c.seen)
            EXPECT_TRUE(ShowsNear(image, Pixel(at.x, at.y), colour, 60)) << at.x << "," << at.y;
    }
}

// The material summary 3D reports for a floor, in Base64: one material of the diffuse colour
// and picture given, the other fields as the 3D side writes them.
std::string FloorMaterial(std::string_view diffuse, std::string_view picture)
{
    const std::string summary = "1,0;1.00,1.00," + std::string(diffuse) + ",4281545523,0," + std::string(picture)
        + ",1,0.00,0,0.00,0.00,4280295456,4294967295,0.00,0.00,0.00,0.00,0,0,0,,0,1,地板,1,0,0,0";
    return QByteArray::fromStdString(summary).toBase64().toStdString();
}

// A floor given a plain colour in 3D shows that colour over its own; a floor given a picture,
// or a summary that does not read, keeps its own.
TEST(PlanPainterTest, AFloorShowsThePlainColourItHasIn3d)
{
    const QColor green(0x20, 0xc0, 0x40), red(255, 0, 0);
    struct Case {
        const char* what;
        std::string material;
        QColor shown;
    };
    const Case cases[] = {
        {"plain colour", FloorMaterial("4280336448", ""), green},  // 0xff20c040
        {"signed colour", FloorMaterial("-14630848", ""), green},
        {"hexadecimal colour", FloorMaterial("0xff20c040", ""), green},
        {"picture", FloorMaterial("4294967295", "c:\\pictures\\oak.jpg"), red},
        {"not Base64", "#not-base64#", red},
        {"too short", QByteArray("1,0;1.00,1.00,4280336448").toBase64().toStdString(), red},
    };
    PaintOptions options;
    options.labels = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanDocument document;
        std::string error;
        ASSERT_TRUE(document.Load("name=地面#1&array=0,0;100,0;100,100;0,100;A&col=255&material3d=" + c.material, error))
            << error;
        EXPECT_TRUE(ShowsNear(Draw(document, options), Pixel(10, 90), c.shown, 60));
    }
}

}  // namespace

namespace {

using namespace planmovie;

// A ceiling with an opening and its modules, a pipe and a direction line: the modules show in
// their box colour unless hidden, the opening stays open, the line ends in an arrow head.
TEST(PlanPainterTest, CeilingsModulesAndLines)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load("name=实多义线#1&array=0,0;120,0;120,100;0,100;A&type=1&closed=1&area=12000"
                              "&holestr=80,60;110,60;110,90;80,90;A&col=16777215!"
                              "name=充填矩形#1&layer=9999&xpos=15&ypos=15&width=30&length=30&col=65280!"
                              "name=充填矩形#2&layer=9999&xpos=45&ypos=15&width=30&length=30&col=65280!"
                              "name=多义线管道#1&array=0,120;180,120;A&type=6&thick=1.6&col=16711680!"
                              "name=多义线#1&array=140,20;140,100;A&type=0&arrow=1&col=0",
                              error))
        << error;
    PaintOptions options;
    options.labels = false;
    const QImage shown = Draw(document, options);
    options.hideModules = true;
    const QImage hidden = Draw(document, options);
    QDir().mkpath("artifacts");
    (void)shown.save("artifacts/planmovie-ceiling-modules.png");
    EXPECT_TRUE(ShowsNear(shown, Pixel(30, 20), QColor(0, 255, 0), 60));  // a module, Windows 0x00ff00
    EXPECT_FALSE(ShowsNear(hidden, Pixel(30, 20), QColor(0, 255, 0), 60));
    EXPECT_TRUE(ShowsNear(hidden, Pixel(95, 75), QColor(Qt::white), 10));  // the opening
    // The arrow head: dark pixels beside the line's end, none beside its start.
    const auto darkBeside = [&](double y) {
        int dark = 0;
        for (int dx = 2; dx <= 5; ++dx)
            dark += qGray(shown.pixel(Pixel(140, y) + QPoint(dx, 0))) < 128;
        return dark;
    };
    EXPECT_GT(darkBeside(97), 0);
    EXPECT_EQ(darkBeside(25), 0);
}

}  // namespace

namespace {

using namespace planmovie;

// Pixels that differ clearly between two drawings of the same size.
int Differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            count += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 30;
        }
    return count;
}

// The view keeps what it read from each object between frames: after every edit (a move, a
// resize, a new colour, undo, redo, a removal) the kept drawing is the drawing read afresh.
TEST(PlanPainterTest, KeptShapesFollowEveryEdit)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load(PaintedPlan + "name=自由墙#1&pl1x=0&pl1y=-6&pr1x=100&pr1y=-6&pl2x=0&pl2y=0&pr2x=100"
                                            "&pr2y=0&length=6!",
                              error))
        << error;
    const ObjectId room = document.Objects()[0].id, column = document.Objects()[1].id;
    const ObjectId wall = document.Objects().back().id;
    UndoStack undo;
    PlanShapeCache shapes;
    PaintOptions kept;
    kept.shapes = &shapes;

    const QImage first = Draw(document, kept);
    EXPECT_EQ(Differing(first, Draw(document, {})), 0);
    const auto replaced = [&](ObjectId id, std::string_view key, std::string_view value) {
        PlanObject object = *document.Find(id);
        object.record.Set(key, value);
        std::string refused;
        EXPECT_TRUE(object.Refresh(refused)) << refused;
        return object;
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"move the room", [&] { PlanEdit edit(document, undo); edit.Move(room, 30, 10); (void)edit.Commit(); }},
        {"widen the column", [&] { PlanEdit edit(document, undo); edit.Replace(replaced(column, "width", "40")); (void)edit.Commit(); }},
        {"recolour the room", [&] { PlanEdit edit(document, undo); edit.Replace(replaced(room, "col", "65280")); (void)edit.Commit(); }},
        {"move the wall", [&] { PlanEdit edit(document, undo); edit.Move(wall, 0, 40); (void)edit.Commit(); }},
        {"undo", [&] { EXPECT_TRUE(undo.Undo(document)); }},
        {"undo again", [&] { EXPECT_TRUE(undo.Undo(document)); }},
        {"redo", [&] { EXPECT_TRUE(undo.Redo(document)); }},
        {"remove the column", [&] { PlanEdit edit(document, undo); edit.Remove(column); (void)edit.Commit(); }},
        {"undo the removal", [&] { EXPECT_TRUE(undo.Undo(document)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        EXPECT_EQ(Differing(Draw(document, kept), Draw(document, {})), 0);
    }
    EXPECT_GT(Differing(first, Draw(document, kept)), 100);  // the edits did change the drawing
}

// Keeps the texts drawn and where, in device pixels; draws nothing.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        texts.emplace_back(item.text(), QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    }
    [[nodiscard]] Type type() const override { return User; }

    std::vector<std::pair<QString, QRectF>> texts;
};

class TextDevice : public QPaintDevice {
public:
    [[nodiscard]] QPaintEngine* paintEngine() const override { return &recorder; }
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 400;
        case PdmHeight: return 300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }
    mutable TextRecorder recorder;
};

// The texts drawn for the plan in a 400 x 300 view of the rectangle, by text.
std::vector<std::pair<QString, QRectF>> DrawnTexts(const std::string& plan, const PlanRect& seen, PlanViewport& viewport)
{
    PlanDocument document;
    std::string error;
    EXPECT_TRUE(document.Load(plan, error)) << error;
    TextDevice device;
    viewport.Fit(400, 300);
    viewport.ShowRect(seen);
    QPainter painter(&device);
    painter.setTransform(viewport.ToControl());
    PlanPainter(painter).Draw(document);
    painter.end();
    return device.recorder.texts;
}

// A room's name and area stay in their place; the pieces' names keep clear of them and of each
// other, inside their pieces: a sofa in the middle of the living room, and a carpet, a table and a
// lamp all centred on the room's middle as in the sample living room.
TEST(PlanPainterTest, NoNameCoversAnother)
{
    struct Case {
        const char* what;
        std::string pieces;
        std::vector<QString> names;
    };
    const Case cases[] = {
        {"a sofa", "name=沙发#1&xpos=100&ypos=100&width=120&length=60!", {QStringLiteral("沙发")}},
        {"a carpet, a table and a lamp",
         "name=地毯1600x2300米#1&xpos=100&ypos=100&width=115&length=80!"
         "name=玻璃茶几1200#1&xpos=100&ypos=105&width=60&length=30!"
         "name=大吊灯#1&xpos=100&ypos=100&width=30&length=30&zpos=2000!",
         {QStringLiteral("地毯1600x2300米"), QStringLiteral("玻璃茶几1200"), QStringLiteral("大吊灯")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanViewport viewport;
        const auto texts = DrawnTexts("name=地面#1&array=0,0;200,0;200,200;0,200;A&area=40000&rname=客厅!" + c.pieces,
                                      {40, 40, 160, 160}, viewport);
        // A text comes in runs of one script each ("地毯", "1600", ...), one after the other.
        QString all;
        for (const auto& [text, place] : texts)
            all += text;
        for (const QString& name : c.names)
            EXPECT_TRUE(all.contains(name)) << name.toStdString() << " is not shown";
        const std::map<QString, QRectF> drawn(texts.begin(), texts.end());
        ASSERT_TRUE(drawn.contains(QStringLiteral("客厅")));
        EXPECT_NEAR(drawn.at(QStringLiteral("客厅")).center().x(), viewport.ToControl().map(QPointF(100, 100)).x(), 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.intersects(texts[j].second))
                    << texts[i].first.toStdString() << " and " << texts[j].first.toStdString() << " overlap "
                    << texts[i].second.y() << "+" << texts[i].second.height() << " " << texts[j].second.y() << "+"
                    << texts[j].second.height() << " x " << texts[i].second.x() << " " << texts[j].second.x();
    }
}

// A round piece's plan block: a circle of 48 sides in the block's own units.
std::string RoundBlock()
{
    std::string points;
    for (int i = 0; i <= 48; ++i) {
        const double angle = 2 * 3.14159265358979 * (i % 48) / 48;
        points += (i > 0 ? ";" : "") + std::to_string(50 + 50 * std::cos(angle)) + "," + std::to_string(50 + 50 * std::sin(angle));
    }
    return points;
}

// A piece whose model has a plan block is drawn by it, filled like a box: a round table shows the
// floor at its box's corners; a block without a model stays its bare lines.
TEST(PlanPainterTest, APieceWithAPlanBlockHasItsShape)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load("name=地面#1&array=0,0;200,0;200,140;0,140;A&col=255!"
                              "name=圆茶几900#1&xpos=50&ypos=50&width=45&length=45&file=C:\\p\\圆茶几900.c3d&data="
                                  + RoundBlock() + "!name=DWG图块#1&xpos=150&ypos=50&width=45&length=45"
                                  "&file=C:\\p\\a.qvw&data=" + RoundBlock() + "!",
                              error))
        << error;
    PaintOptions noLabels;
    noLabels.labels = false;
    const QImage image = Draw(document, noLabels);
    const QColor floor = image.pixelColor(Pixel(10, 120));
    EXPECT_EQ(image.pixelColor(Pixel(30, 30)), floor);  // the table's box corner
    EXPECT_NE(image.pixelColor(Pixel(50, 50)), floor);  // its top
    EXPECT_EQ(image.pixelColor(Pixel(150, 50)), floor);  // a bare block's middle
}

// A piece's name stays inside its piece: in a smaller type where it is wider than the piece, and
// not at all where even that does not fit.
TEST(PlanPainterTest, APiecesNameStaysInsideIt)
{
    const std::string plan = "name=圆茶几900#1&xpos=0&ypos=0&width=45&length=45&file=C:\\p\\圆茶几900.c3d!";
    const std::pair<double, bool> cases[] = {{60, true}, {240, true}, {320, false}};  // the view's size, shown
    for (const auto& [seen, shown] : cases) {
        SCOPED_TRACE(seen);
        PlanViewport viewport;
        const auto texts = DrawnTexts(plan, {-seen / 2, -seen / 2, seen / 2, seen / 2}, viewport);
        const QRectF box = viewport.ToControl().mapRect(QRectF(-22.5, -22.5, 45, 45));
        ASSERT_GE(box.width(), 30);  // big enough for a name to be tried
        EXPECT_EQ(!texts.empty(), shown);
        for (const auto& [text, place] : texts)
            EXPECT_TRUE(box.contains(place)) << text.toStdString() << " runs out of its piece";
    }
}

}  // namespace
