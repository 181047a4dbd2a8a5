// mkpalette <elements folder>: draws the small default palette of the program folder: plan
// symbols of doors, windows, openings and columns in "buildings", and pictures of furniture with
// their box models (".c3d" mesh text) in "objects".
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int Width = 120;
constexpr int Height = 90;

using Drawing = std::function<void(QPainter&)>;

bool WritePicture(const QString& path, const Drawing& draw)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
    draw(painter);
    painter.end();
    return image.save(path, "JPG", 90);
}

// A box of w x d x h scene units standing on the floor, as mesh text with one coloured material.
bool WriteBoxModel(const std::string& path, double w, double d, double h, int r, int g, int b)
{
    std::ofstream out(path, std::ios::binary);
    // The third field is the diffuse colour as one ARGB number.
    const unsigned long diffuse = 0xFF000000ul | (static_cast<unsigned long>(r) << 16) |
                                  (static_cast<unsigned long>(g) << 8) | static_cast<unsigned long>(b);
    out << "#smaterial=1,1," << diffuse << ",0,0,,1,0,0,0,0,0,0\r\n";
    const double x = w / 2;
    const double z = d / 2;
    const double corners[8][3] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z},
                                  {-x, h, -z}, {x, h, -z}, {x, h, z}, {-x, h, z}};
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    out << "PointsPolygons [";
    for (int i = 0; i < 12; ++i)
        out << " 3";
    out << " ] [";
    for (const auto& face : faces)
        out << ' ' << face[0] << ' ' << face[1] << ' ' << face[2];
    out << " ] \"P\" [";
    for (const auto& corner : corners)
        out << ' ' << corner[0] << ' ' << corner[1] << ' ' << corner[2];
    // The library's mesh-text reader takes a polygon line only with its texture coordinates.
    out << " ] \"st\" [";
    for (int i = 0; i < 8; ++i)
        out << ' ' << (i % 4 == 1 || i % 4 == 2 ? 1 : 0) << ' ' << (i % 4 >= 2 ? 1 : 0);
    out << " ]\r\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpalette <elements folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir elements(QString::fromLocal8Bit(argv[1]));
    if (!elements.mkpath(QStringLiteral("buildings")) || !elements.mkpath(QStringLiteral("objects"))) {
        std::fprintf(stderr, "mkpalette: cannot make the folders under %s\n", argv[1]);
        return 1;
    }
    const auto wall = [](QPainter& p) { p.fillRect(QRect(0, 38, Width, 14), QColor(0x88, 0x88, 0x88)); };
    struct Building {
        const char* name;
        Drawing draw;
    };
    const Building buildings[] = {
        {"单开门", [&](QPainter& p) { wall(p); p.fillRect(QRect(30, 38, 60, 14), Qt::white);
                                      p.drawLine(30, 45, 30, -15); p.drawArc(QRect(-30, -15, 120, 120), 0, 90 * 16); }},
        {"双开门", [&](QPainter& p) { wall(p); p.fillRect(QRect(20, 38, 80, 14), Qt::white);
                                      p.drawArc(QRect(-20, 5, 80, 80), 0, 90 * 16); p.drawArc(QRect(60, 5, 80, 80), 90 * 16, 90 * 16); }},
        {"推拉门", [&](QPainter& p) { wall(p); p.fillRect(QRect(15, 38, 90, 14), Qt::white);
                                      p.drawLine(15, 42, 65, 42); p.drawLine(55, 48, 105, 48); }},
        {"平开窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(20, 38, 80, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(20, 38, 80, 14)); p.drawLine(20, 45, 100, 45); }},
        {"落地窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(5, 38, 110, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(5, 38, 110, 14)); p.drawLine(60, 38, 60, 52); }},
        {"开口", [&](QPainter& p) { wall(p); p.fillRect(QRect(30, 38, 60, 14), Qt::white);
                                    p.setPen(QPen(Qt::black, 2, Qt::DashLine)); p.drawLine(30, 38, 90, 52); }},
        {"方柱", [](QPainter& p) { p.fillRect(QRect(35, 20, 50, 50), QColor(0x77, 0x77, 0x77)); p.drawRect(QRect(35, 20, 50, 50)); }},
        {"圆柱", [](QPainter& p) { p.setBrush(QColor(0x77, 0x77, 0x77)); p.drawEllipse(QRect(35, 20, 50, 50)); }},
    };
    struct Furniture {
        const char* name;
        QColor colour;
        double w, d, h;  // mm
    };
    const Furniture furniture[] = {
        {"沙发", QColor(0x8a, 0x5a, 0x3c), 2000, 850, 800},
        {"茶几", QColor(0xc8, 0xa0, 0x6e), 1200, 600, 450},
        {"餐桌", QColor(0xa0, 0x78, 0x50), 1400, 800, 750},
        {"双人床", QColor(0xe6, 0xe0, 0xd2), 1800, 2000, 500},
        {"衣柜", QColor(0xf0, 0xeb, 0xe1), 1600, 600, 2200},
    };
    bool ok = true;
    for (const Building& building : buildings)
        ok = WritePicture(elements.filePath(QStringLiteral("buildings/%1.jpg").arg(QString::fromUtf8(building.name))),
                          building.draw) && ok;
    for (const Furniture& item : furniture) {
        const QString base = elements.filePath(QStringLiteral("objects/%1").arg(QString::fromUtf8(item.name)));
        ok = WritePicture(base + ".jpg", [&item](QPainter& p) {
                 const double scale = 100.0 / std::max(item.w, item.d);
                 const QRectF top(60 - item.w * scale / 2, 45 - item.d * scale * 0.4, item.w * scale, item.d * scale * 0.8);
                 p.setBrush(item.colour);
                 p.drawRoundedRect(top, 6, 6);
             }) && ok;
        // The scene takes 0.01 units per millimetre.
        ok = WriteBoxModel((base + ".c3d").toStdString(), item.w / 100, item.d / 100, item.h / 100, item.colour.red(),
                           item.colour.green(), item.colour.blue()) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "mkpalette: cannot write the palette into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
