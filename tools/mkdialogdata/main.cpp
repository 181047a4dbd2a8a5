// mkdialogdata <program folder>: draws what the plan dialogs list on a fresh machine: texture
// pictures in "maps", moulding and door-frame section profiles (XML outline plus a picture of
// it) in "sects" and "sects/wdframe", and the pictures of the room templates whose plans are
// committed under bundle/elements/temples.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Draws on white and saves as JPEG, which has no transparency, hence RGB32. A new QImage holds
// undefined pixels, so the fill must come before the drawing. The result is false when the file
// cannot be saved, for instance because its folder does not exist.
bool WritePicture(const QString& path, int w, int h, const Drawing& draw)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Ended by hand so that no painter is active on the image while it is saved.
    painter.end();
    return image.save(path, "JPG", 90);
}

// Opened without QIODevice::Text, so the "\r\n" in the text reaches the file unchanged on each
// platform. A short write counts as a failure.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

struct Texture {
    const char* name;
    Drawing draw;
};

// A section outline in mm, x across, y up, drawn from the wall or frame edge at x = 0.
struct Profile {
    const char* name;
    std::vector<QPointF> outline;
};

QRectF Bounds(const std::vector<QPointF>& points)
{
    return QPolygonF(QList<QPointF>(points.begin(), points.end())).boundingRect();
}

// Vertices are written as they stand, not shifted to the box, so an outline should start at x = 0
// and y = 0 for width and height to match it. 平角线 gives width 60, height 60, lightx 60, lighty 30
// and six vertices.
QByteArray ProfileXml(const Profile& profile)
{
    const QRectF box = Bounds(profile.outline);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    xml += QStringLiteral("<qvshapes width=\"%1\" height=\"%2\" lightx=\"%3\" lighty=\"%4\" PosType=\"0\" DirType=\"0\">\r\n")
               .arg(box.width()).arg(box.height()).arg(box.width()).arg(box.height() / 2).toUtf8();
    xml += QStringLiteral("  <shape type=\"pline\" vertcount=\"%1\">\r\n").arg(profile.outline.size()).toUtf8();
    for (const QPointF& p : profile.outline)
        xml += QStringLiteral("    <vertex pos=\"%1,%2,0\"/>\r\n").arg(p.x()).arg(p.y()).toUtf8();
    xml += "  </shape>\r\n</qvshapes>\r\n";
    return xml;
}

// Writes the picture first and the XML only if that worked. The outline needs some width or
// height, because the scale divides by the larger of the two.
bool WriteProfile(const QDir& folder, const Profile& profile)
{
    const QString base = folder.filePath(QString::fromUtf8(profile.name));
    const QRectF box = Bounds(profile.outline);
    const bool picture = WritePicture(base + ".jpg", 180, 135, [&](QPainter& p) {
        // One scale for both axes keeps the proportions. The longer side becomes 110 pixels, which
        // fits the 180 by 135 picture from x = 35 and y = 122.
        const double scale = 110.0 / std::max(box.width(), box.height());
        QPolygonF shape;
        // The outline has y going up and the picture has it going down, hence the subtraction. In
        // 阶梯角线, 55 by 80, the scale is 1.375 and the corner (55,80) lands at about (110.6, 12).
        for (const QPointF& point : profile.outline)
            shape << QPointF(35 + (point.x() - box.left()) * scale, 122 - (point.y() - box.top()) * scale);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
        p.setBrush(QColor(0xd8, 0xc8, 0xa8));
        p.drawPolygon(shape);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        // The dashed line marks the wall or frame edge, two pixels left of the shape.
        p.drawLine(33, 8, 33, 127);
    });
    return picture && WriteText(base + ".xml", ProfileXml(profile));
}

// A cove: a quarter circle from the foot step up to the ceiling edge.
std::vector<QPointF> Cove(double size, int steps)
{
    // The size must exceed this step, or the radius is not positive, and steps must be at least 1,
    // as the angle divides by it.
    constexpr double Step = 10;
    const double radius = size - Step;
    std::vector<QPointF> points{{0, 0}, {Step, 0}};
    for (int i = 0; i <= steps; ++i) {
        // The angle falls from pi to pi / 2 round the centre (size, Step). Cove(90, 8) has radius
        // 80: i = 0 gives (10,10), i = 4 about (33.4, 66.6) and i = 8 gives (90,90).
        const double a = 3.14159265358979 * (1.0 - 0.5 * i / steps);
        points.emplace_back(size + radius * std::cos(a), Step + radius * std::sin(a));
    }
    points.emplace_back(0, size);
    return points;
}

}  // namespace

// Exit codes: 0 when all was written, 1 when a folder or file failed, 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdialogdata <program folder>\n");
        return 2;
    }
    // Set before the application object, which picks its platform plugin when constructed; no
    // display is needed then. The object itself is needed for the fonts of the room names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir program(QString::fromLocal8Bit(argv[1]));
    // mkpath makes missing parents, so "sects/wdframe" covers "sects" as well, and it succeeds on
    // folders that already exist.
    for (const char* sub : {"maps", "sects/wdframe", "elements/temples"}) {
        if (!program.mkpath(QString::fromLatin1(sub))) {
            std::fprintf(stderr, "mkdialogdata: cannot make %s under %s\n", sub, argv[1]);
            return 1;
        }
    }
    const Texture textures[] = {
        {"木地板", [](QPainter& p) {
             // Eight rows of 32 pixels fill the 256. The upright seam moves by 97 pixels a row,
             // modulo 256: 0, 97, 194, 35 and so on, so neighbouring seams do not line up.
             for (int i = 0; i < 8; ++i) {
                 p.fillRect(QRect(0, i * 32, 256, 32), QColor(0xa0 + (i % 3) * 12, 0x6c + (i % 2) * 10, 0x3c));
                 p.setPen(QColor(0x5a, 0x3a, 0x20));
                 p.drawLine(0, i * 32, 256, i * 32);
                 p.drawLine((i * 97) % 256, i * 32, (i * 97) % 256, i * 32 + 32);
             }
         }},
        {"米色瓷砖", [](QPainter& p) {
             p.fillRect(QRect(0, 0, 256, 256), QColor(0xee, 0xe4, 0xcc));
             p.setPen(QPen(QColor(0xb0, 0xa8, 0x98), 3));
             // Lines at 0, 128 and 256: half of each edge line falls outside the picture, so two
             // copies side by side make one full joint.
             for (int i = 0; i <= 256; i += 128) {
                 p.drawLine(i, 0, i, 256);
                 p.drawLine(0, i, 256, i);
             }
         }},
        {"浅灰乳胶漆", [](QPainter& p) {
             p.fillRect(QRect(0, 0, 256, 256), QColor(0xdd, 0xdd, 0xd8));
             // The specks are placed by multiples modulo 256, not by random numbers, so each run
             // draws the same picture: i = 4 lands at (36, 92).
             for (int i = 0; i < 400; ++i)
                 p.fillRect(QRect((i * 73) % 256, (i * 151) % 256, 2, 2), QColor(0xcc, 0xcc, 0xc6));
         }},
        {"文化石", [](QPainter& p) {
             p.fillRect(QRect(0, 0, 256, 256), QColor(0x90, 0x88, 0x80));
             p.setPen(QPen(QColor(0x60, 0x58, 0x50), 4));
             for (int row = 0; row < 8; ++row) {
                 p.drawLine(0, row * 32, 256, row * 32);
                 // Odd rows start half a stone later: joints at 0, 80, 160, 240, then at 40, 120,
                 // 200.
                 for (int x = (row % 2) * 40; x < 256; x += 80)
                     p.drawLine(x, row * 32, x, row * 32 + 32);
             }
         }},
    };
    const Profile mouldings[] = {
        {"平角线", {{0, 0}, {20, 0}, {20, 10}, {60, 10}, {60, 60}, {0, 60}}},
        {"阶梯角线", {{0, 0}, {15, 0}, {15, 15}, {35, 15}, {35, 35}, {55, 35}, {55, 80}, {0, 80}}},
        {"弧形角线", Cove(90, 8)},
    };
    const Profile frames[] = {
        {"平板门套", {{0, 0}, {60, 0}, {60, 15}, {0, 15}}},
        {"线条门套", {{0, 0}, {80, 0}, {80, 12}, {60, 20}, {20, 20}, {0, 12}}},
    };
    bool ok = true;
    // The write stands before "&& ok" so that it still runs after an earlier failure; the other
    // way round, the first failure would skip all later pictures.
    for (const Texture& texture : textures)
        ok = WritePicture(program.filePath(QStringLiteral("maps/%1.jpg").arg(QString::fromUtf8(texture.name))), 256, 256,
                          texture.draw) && ok;
    for (const Profile& profile : mouldings)
        ok = WriteProfile(QDir(program.filePath(QStringLiteral("sects"))), profile) && ok;
    for (const Profile& profile : frames)
        ok = WriteProfile(QDir(program.filePath(QStringLiteral("sects/wdframe"))), profile) && ok;

    // Templates: plans drawn as the plan editor shows them, rooms in grey outlines.
    const auto plan = [](std::vector<QRect> rooms, std::vector<const char*> names) {
        // Captured by copy, because the two vectors are parameters that end with this call while
        // the returned drawing runs later. Each room needs a name at the same index.
        return [rooms, names](QPainter& p) {
            p.fillRect(QRect(0, 0, 180, 135), QColor(0xf4, 0xf4, 0xf0));
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                p.setPen(QPen(QColor(0x55, 0x55, 0x55), 5));
                p.setBrush(QColor(0xe6, 0xd2, 0xb0));
                p.drawRect(rooms[i]);
                p.setPen(Qt::black);
                p.drawText(rooms[i], Qt::AlignCenter, QString::fromUtf8(names[i]));
            }
        };
    };
    // The slash at the end matters: the file names below are appended directly.
    const QString temples = program.filePath(QStringLiteral("elements/temples/"));
    ok = WritePicture(temples + QStringLiteral("单间.jpg"), 180, 135, plan({QRect(30, 20, 120, 95)}, {"客厅"})) && ok;
    ok = WritePicture(temples + QStringLiteral("三室.jpg"), 180, 135,
                      plan({QRect(10, 10, 90, 65), QRect(104, 10, 66, 65), QRect(10, 80, 160, 45)}, {"客厅", "卧室", "餐厅"}))
         && ok;
    if (!ok) {
        std::fprintf(stderr, "mkdialogdata: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
