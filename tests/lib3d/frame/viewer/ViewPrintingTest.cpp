// Picture files printed onto a rectangle of the page: a bitmap fills exactly the rectangle
// (moved by the painter's origin), a missing file draws nothing and says nothing, a file that
// is no bitmap draws nothing and tells the user.
#include "lib3d/frame/viewer/ViewPrinting.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes.toStdString();
}

TEST(ViewPrintingTest, PictureFilesArePrintedOnlyWhenTheyAreBitmaps)
{
    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    folder.WriteBytes("\\media\\ui\\logo.bmp", Encoded(red, "BMP"));
    folder.WriteBytes("\\media\\ui\\photo.jpg", Encoded(red, "JPG"));

    struct Case {
        const char* what;
        const char* file;
        QPoint origin;  // the painter's logical origin on the page
        bool drawn;
        bool message;
    };
    const Case cases[] = {
        {"a bitmap", "\\media\\ui\\logo.bmp", {0, 0}, true, false},
        {"a bitmap, page origin moved", "\\media\\ui\\logo.bmp", {15, 5}, true, false},
        {"no such file", "\\media\\ui\\none.bmp", {0, 0}, false, false},
        {"a JPEG", "\\media\\ui\\photo.jpg", {0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        QImage page(200, 150, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter printer(&page);
            printer.setWindow(-c.origin.x(), -c.origin.y(), 200, 150);
            lib3d::PrintBitmapFile(printer, 20, 30, 80, 60, platform::fs::ProgramPath(c.file));
        }
        // Device to logical and back: the rectangle lands where the device says.
        const QRect target(20, 30, 80, 60);
        EXPECT_EQ(page.pixel(target.center()), c.drawn ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(target.topLeft()), c.drawn ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(target.bottomRight()), c.drawn ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(target.right() + 2, target.bottom() + 2), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(target.left() - 2, target.top() - 2), qRgb(255, 255, 255));
        ASSERT_EQ(ui.Records().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(ui.Records()[0].message.text, "无法加载位图！");
            EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
            EXPECT_EQ(ui.Records()[0].message.icon, platform::ui::Icon::Information);
        }
    }
}

}  // namespace
