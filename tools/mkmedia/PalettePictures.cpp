#include "PalettePictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <string>
#include <system_error>

namespace mkmedia {
// Its own namespace keeps these names apart from the door pictures' in a unity batch.
namespace palette {

constexpr int PictureWidth = 96;
constexpr int PictureHeight = 128;
// Fronts are pictured up to this many leaves.
constexpr int kMaxFrontLeaves = 8;

const QColor kBackground(0xf4, 0xf4, 0xf4);
const QColor kFrame(0x6e, 0x6e, 0x73);
const QColor kWood(0xc8, 0xa0, 0x78);
const QColor kLightWood(0xe6, 0xcf, 0xae);
const QColor kCloth(0xb4, 0x8c, 0xa0);
// The bundled wardrobes lay no picture on their boards, so the view draws them in the engine's
// plain white; their pictures show that finish, the inside in the shade the view gives it.
const QColor kBoardFinish(0xff, 0xff, 0xff);
const QColor kBoardShade(0xd2, 0xd2, 0xd2);

using Drawing = std::function<void(QPainter&)>;

void Board(QPainter& p, const QRectF& r, const QColor& colour = kWood)
{
    p.setPen(QPen(kFrame, 1.5));
    p.setBrush(colour);
    p.drawRect(r);
}

// A carcass from the front: its outline and the inner edge of its boards, the inside shaded.
void Carcass(QPainter& p, const QRectF& outer)
{
    Board(p, outer, kBoardFinish);
    p.setBrush(kBoardShade);
    p.drawRect(outer.adjusted(4, 4, -4, -8));
}

void Handle(QPainter& p, const QRectF& bar)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRoundedRect(bar, 2, 2);
}

// A section's outline, closed, filled like a board seen end on.
void Profile(QPainter& p, const QPolygonF& outline)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(kWood);
    p.drawPolygon(outline);
}

void TwoDoorWardrobe(QPainter& p)
{
    Carcass(p, {8, 8, 80, 112});
    Board(p, {12, 12, 38, 96}, kBoardFinish);
    Board(p, {46, 14, 38, 96}, kBoardFinish);
    Handle(p, {42, 52, 3, 20});
    Handle(p, {49, 52, 3, 20});
}

// A wardrobe's front of `count` leaves: hinged ones side by side, their handles at the joints
// where a pair opens away from each other; sliding ones overlapping, every second a track back.
void WardrobeFront(QPainter& p, int count, bool hinged)
{
    Carcass(p, {8, 8, 80, 112});
    constexpr double left = 12;
    constexpr double shared = 72;
    const double overlap = hinged ? -2.0 : 4.0;
    const double leaf = (shared + (count - 1) * overlap) / count;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * (leaf - overlap);
        Board(p, {x, i % 2 == 0 || hinged ? 12.0 : 14.0, leaf, 96}, kBoardFinish);
        if (hinged)
            Handle(p, {i % 2 == 0 ? x + leaf - 5 : x + 2, 52, 3, 20});
        else
            Handle(p, {x + 2, 52, 2, 20});
    }
}

// A doorless carcass: a hanging bay on the left, shelves on the right of the divider.
void OpenBays(QPainter& p, const QRectF& outer)
{
    Carcass(p, outer);
    const double middle = outer.center().x();
    p.setPen(QPen(kFrame, 3));
    p.drawLine(QPointF(middle, outer.top() + 4), QPointF(middle, outer.bottom() - 8));  // the divider
    for (const double y : {40.0, 70.0, 95.0})
        p.drawLine(QPointF(middle + 1, y), QPointF(outer.right() - 4, y));
    p.setPen(QPen(kFrame, 2));
    p.drawLine(QPointF(outer.left() + 6, 26), QPointF(middle - 4, 26));  // the hanging rail
}

void OpenWardrobe(QPainter& p)
{
    OpenBays(p, {8, 8, 80, 112});
}

// The open carcass between a flat column on each side.
void ColumnWardrobe(QPainter& p)
{
    OpenBays(p, {18, 8, 60, 112});
    for (const double x : {6.0, 78.0})
        Board(p, {x, 4, 12, 120}, kBoardFinish);
}

void Body(QPainter& p, double top, double height)
{
    Carcass(p, {14, top, 68, height});
    p.setPen(QPen(kFrame, 2));
    p.drawLine(QPointF(18, top + height / 2), QPointF(78, top + height / 2));
}

void ArcShelf(QPainter& p)
{
    QPainterPath path;
    path.moveTo(16, 112);
    path.lineTo(16, 16);
    path.arcTo(QRectF(-50, 16, 132, 192), 90, -90);
    path.closeSubpath();
    p.setPen(QPen(kFrame, 2));
    p.setBrush(kLightWood);
    p.drawPath(path);
    for (const double y : {44.0, 72.0, 100.0})
        p.drawLine(QPointF(16, y), QPointF(70, y));
}

void Shelf(QPainter& p)
{
    Board(p, {10, 56, 76, 10});
}

void Drawer(QPainter& p)
{
    Board(p, {10, 44, 76, 40});
    Handle(p, {36, 60, 24, 4});
}

void DrawerStack(QPainter& p)
{
    for (const double y : {16.0, 52.0, 88.0}) {
        Board(p, {12, y, 72, 32});
        Handle(p, {38, y + 14, 20, 4});
    }
}

void BarHandle(QPainter& p, double length)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(QColor(0xb0, 0xb0, 0xb6));
    const double left = (PictureWidth - length) / 2;
    p.drawRoundedRect(QRectF(left, 58, length, 8), 3, 3);
    p.drawRect(QRectF(left + 4, 66, 4, 6));
    p.drawRect(QRectF(left + length - 8, 66, 4, 6));
}

void HingedDoor(QPainter& p)
{
    Board(p, {20, 10, 56, 108});
    Handle(p, {64, 50, 5, 28});
}

void FrameBoard(QPainter& p)
{
    Board(p, {14, 12, 68, 104}, kFrame);
    Board(p, {22, 20, 52, 88}, kLightWood);
}

void WineRack(QPainter& p)
{
    Board(p, {12, 12, 72, 104}, kLightWood);
    p.setPen(QPen(kFrame, 3));
    for (int i = -4; i <= 4; ++i) {
        p.drawLine(QPointF(12 + i * 18, 12), QPointF(84 + i * 18, 116));
        p.drawLine(QPointF(84 - i * 18, 12), QPointF(12 - i * 18, 116));
    }
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, 72, 104));
}

void Panelling(QPainter& p)
{
    Board(p, {10, 10, 76, 108}, kLightWood);
    Board(p, {10, 70, 76, 6});  // the waist line
    p.setBrush(Qt::NoBrush);
    for (const double x : {14.0, 50.0}) {
        p.drawRect(QRectF(x, 16, 32, 48));
        p.drawRect(QRectF(x, 82, 32, 30));
    }
}

void Ceiling(QPainter& p)
{
    const QPolygonF tray{{8, 48}, {88, 48}, {76, 80}, {20, 80}};
    p.setPen(QPen(kFrame, 2));
    p.setBrush(kLightWood);
    p.drawPolygon(tray);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{{24, 54}, {72, 54}, {66, 72}, {30, 72}});
}

void Curtain(QPainter& p)
{
    p.setPen(QPen(kFrame, 3));
    p.drawLine(QPointF(6, 14), QPointF(90, 14));
    p.setPen(QPen(kFrame, 1));
    p.setBrush(kCloth);
    for (int fold = 0; fold < 6; ++fold)
        p.drawRect(QRectF(10 + fold * 13, 16, 12, 100));
}

void Cap(QPainter& p, bool upper)
{
    const double y = upper ? 30 : 74;
    Board(p, {36, upper ? y + 20 : 10, 24, 64}, kLightWood);
    Profile(p, QPolygonF{{24, y}, {72, y}, {66, y + 20}, {30, y + 20}});
}

void Section(QPainter& p, const QPolygonF& outline)
{
    Profile(p, outline);
}

struct Picture {
    const char* path;  // below the library, without ".jpg"
    Drawing draw;
};

bool Save(const Drawing& draw, const std::filesystem::path& file)
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    picture.fill(kBackground);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error && picture.save(QString::fromStdString(file.string()), "JPG", 90);
}

}  // namespace palette

bool WritePalettePictures(const std::filesystem::path& library)
{
    using namespace palette;
    const QPolygonF crown{{20, 40}, {76, 40}, {76, 52}, {60, 56}, {48, 72}, {36, 88}, {20, 88}};
    const QPolygonF skirting{{32, 20}, {48, 20}, {52, 28}, {52, 108}, {32, 108}};
    const QPolygonF angle{{24, 24}, {40, 24}, {40, 88}, {76, 88}, {76, 104}, {24, 104}};
    const QPolygonF bar{{28, 24}, {68, 24}, {68, 104}, {28, 104}};
    const QPolygonF wide{{20, 40}, {76, 40}, {76, 88}, {20, 88}};
    const QPolygonF thin{{36, 24}, {60, 24}, {60, 104}, {36, 104}};
    const QPolygonF waist{{20, 48}, {76, 48}, {70, 58}, {76, 68}, {20, 68}};
    const Picture pictures[] = {
        {"整体衣柜/两门衣柜", TwoDoorWardrobe},
        {"整体衣柜/无门衣柜", OpenWardrobe},
        {"整体衣柜/立柱衣柜", ColumnWardrobe},
        {"功能件/柜体/衣柜柜体", [](QPainter& p) { Body(p, 8, 112); }},
        {"功能件/柜体/地柜", [](QPainter& p) { Body(p, 56, 64); }},
        {"功能件/柜体/吊柜", [](QPainter& p) { Body(p, 8, 64); }},
        {"功能件/柜体/弧形开放架", ArcShelf},
        {"功能件/层板/层板", Shelf},
        {"功能件/抽屉/抽屉", Drawer},
        {"功能件/模组/抽屉组", DrawerStack},
        {"功能件/拉手/短拉手", [](QPainter& p) { BarHandle(p, 36); }},
        {"功能件/拉手/长拉手", [](QPainter& p) { BarHandle(p, 72); }},
        {"功能件/掩门/掩门", HingedDoor},
        {"功能件/框式板/框式板", FrameBoard},
        {"功能件/酒格架/酒格架", WineRack},
        {"护墙板/护墙板", Panelling},
        {"护墙板/sects/腰线", [waist](QPainter& p) { Section(p, waist); }},
        {"吊顶/平板吊顶", Ceiling},
        {"角线/顶角线", [crown](QPainter& p) { Section(p, crown); }},
        {"角线/踢脚线", [skirting](QPainter& p) { Section(p, skirting); }},
        {"包边/柱包边", [angle](QPainter& p) { Section(p, angle); }},
        {"柱头/上柱头", [](QPainter& p) { Cap(p, true); }},
        {"柱头/下柱头", [](QPainter& p) { Cap(p, false); }},
        {"窗帘/布艺窗帘", Curtain},
        {"型材/挂衣杆", [](QPainter& p) { Profile(p, QPolygonF{{30, 50}, {66, 50}, {66, 78}, {30, 78}}); }},
        {"型材/掩门边框", [angle](QPainter& p) { Section(p, angle); }},
        {"型材/掩门铝框", [angle](QPainter& p) { Section(p, angle); }},
        {"型材/矩形截面", [wide](QPainter& p) { Section(p, wide); }},
        {"型材/移门中横框", [wide](QPainter& p) { Section(p, wide); }},
        {"型材/移门横框", [wide](QPainter& p) { Section(p, wide); }},
        {"型材/移门竖框", [thin](QPainter& p) { Section(p, thin); }},
        {"型材/移门宽竖框", [bar](QPainter& p) { Section(p, bar); }},
    };
    for (const Picture& picture : pictures)
        if (!Save(picture.draw, library / std::filesystem::u8path(std::string(picture.path) + ".jpg")))
            return false;
    // The fronts a wardrobe's doors may be laid in, for the product list of a wardrobe whose
    // doors are no longer its template's.
    for (const bool hinged : {true, false})
        for (int count = 1; count <= kMaxFrontLeaves; ++count) {
            const std::string path = std::string("整体衣柜/门样/") + (hinged ? "掩门" : "移门") + std::to_string(count) + ".jpg";
            if (!Save([=](QPainter& p) { WardrobeFront(p, count, hinged); }, library / std::filesystem::u8path(path)))
                return false;
        }
    return true;
}

}  // namespace mkmedia
