// mkpalette <elements folder>: draws the default palette of the program folder: plan symbols of
// doors, windows, openings and columns in "buildings", and the bundled furniture catalogue (its
// models, pictures and product records, see FurnitureFiles.h) beside it, with the sample rooms
// furnished from it (SampleRooms.h).
#include "FurnitureFiles.h"
#include "SampleRooms.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs the whole generation from one command-line argument. It first draws the plan symbols, each
// through a small drawing function that WritePicture calls on a fresh white picture, then builds
// the catalogue and passes it to the furniture and sample room writers. Failures are gathered in
// one flag, which decides the exit code at the end: 0 for success, 1 for a failed write, 2 for
// wrong usage.
constexpr int Width = 120;
constexpr int Height = 90;

using Drawing = std::function<void(QPainter&)>;

// Each call has its own painter, so a pen or brush changed by one drawing does not affect the
// next.
bool WritePicture(const QString& path, const Drawing& draw)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 3));
    draw(painter);
    // Painting must be finished before the image is saved.
    painter.end();
    return image.save(path, "JPG", 90);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpalette <elements folder>\n");
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when constructed.
    // With "offscreen" the tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir elements(QString::fromLocal8Bit(argv[1]));
    if (!elements.mkpath(QStringLiteral("buildings")) || !elements.mkpath(QStringLiteral("objects"))) {
        std::fprintf(stderr, "mkpalette: cannot make the folders under %s\n", argv[1]);
        return 1;
    }
    // A grey band across the full width, centred on y = 45, half the picture's height. The
    // drawings call it first and then paint their opening over it.
    const auto wall = [](QPainter& p) { p.fillRect(QRect(0, 38, Width, 14), QColor(0x88, 0x88, 0x88)); };
    struct Building {
        const char* name;
        Drawing draw;
    };
    const Building buildings[] = {
        {"单开门", [&](QPainter& p) { wall(p); p.fillRect(QRect(30, 38, 60, 14), Qt::white);
                                      // Qt measures arc angles in sixteenths of a degree,
                                      // counter-clockwise from three o'clock, so 90 * 16 is a
                                      // quarter circle. The rectangle is centred on the hinge at
                                      // (30, 45) with radius 60; the part above the picture is
                                      // clipped.
                                      p.drawLine(30, 45, 30, -15); p.drawArc(QRect(-30, -15, 120, 120), 0, 90 * 16); }},
        {"双开门", [&](QPainter& p) { wall(p); p.fillRect(QRect(20, 38, 80, 14), Qt::white);
                                      p.drawArc(QRect(-20, 5, 80, 80), 0, 90 * 16); p.drawArc(QRect(60, 5, 80, 80), 90 * 16, 90 * 16); }},
        {"推拉门", [&](QPainter& p) { wall(p); p.fillRect(QRect(15, 38, 90, 14), Qt::white);
                                      p.drawLine(15, 42, 65, 42); p.drawLine(55, 48, 105, 48); }},
        {"子母门", [&](QPainter& p) { wall(p); p.fillRect(QRect(15, 38, 90, 14), Qt::white);
                                      // Two unequal leaves: radius 60 about (15, 45) and radius 30
                                      // about (105, 45), which meet at x = 75.
                                      p.drawArc(QRect(-45, -15, 120, 120), 0, 90 * 16); p.drawArc(QRect(75, 15, 60, 60), 90 * 16, 90 * 16); }},
        {"平开窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(20, 38, 80, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(20, 38, 80, 14)); p.drawLine(20, 45, 100, 45); }},
        {"落地窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(5, 38, 110, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(5, 38, 110, 14)); p.drawLine(60, 38, 60, 52); }},
        {"推拉窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(15, 38, 90, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(15, 38, 90, 14)); p.drawLine(15, 43, 65, 43); p.drawLine(55, 47, 105, 47); }},
        {"上悬窗", [&](QPainter& p) { wall(p); p.fillRect(QRect(25, 38, 70, 14), QColor(0xbb, 0xdd, 0xf0));
                                      p.drawRect(QRect(25, 38, 70, 14)); p.drawLine(25, 38, 60, 26); p.drawLine(60, 26, 95, 38); }},
        {"开口", [&](QPainter& p) { wall(p); p.fillRect(QRect(30, 38, 60, 14), Qt::white);
                                    p.setPen(QPen(Qt::black, 2, Qt::DashLine)); p.drawLine(30, 38, 90, 52); }},
        {"方柱", [](QPainter& p) { p.fillRect(QRect(35, 20, 50, 50), QColor(0x77, 0x77, 0x77)); p.drawRect(QRect(35, 20, 50, 50)); }},
        {"圆柱", [](QPainter& p) { p.setBrush(QColor(0x77, 0x77, 0x77)); p.drawEllipse(QRect(35, 20, 50, 50)); }},
    };
    bool ok = true;
    // The call stands before "&& ok", so the remaining pictures are still attempted after one has
    // failed.
    for (const Building& building : buildings)
        ok = WritePicture(elements.filePath(QStringLiteral("buildings/%1.jpg").arg(QString::fromUtf8(building.name))),
                          building.draw) && ok;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<mkpalette::FurniturePiece> pieces = mkpalette::FurnitureCatalogue();
    // The argument should not end in a separator: parent_path of "program/elements/" is
    // "program/elements", not "program". The sample room writer appends "elements" itself, so the
    // folder is expected to have that name.
    const std::filesystem::path programFolder = std::filesystem::path(argv[1]).parent_path();
    // Here the order does short-circuit: the sample rooms are skipped when the furniture files
    // fail. A failure among the symbols, kept in ok, does not stop either step.
    ok = mkpalette::WriteFurnitureFiles(programFolder, pieces) && mkpalette::WriteSampleRooms(programFolder, pieces) && ok;
    // Printed even after a failure. The time covers the catalogue, its files and the sample rooms,
    // but not the symbols drawn before the clock started.
    std::printf("mkpalette: %zu pieces of furniture in %.2f s\n", pieces.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!ok) {
        std::fprintf(stderr, "mkpalette: cannot write the palette into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
