// The report window without a browser engine: the rich-text view reads the page in GBK, as the
// program writes it, draws its table, its total and its pictures (named beside the page or by
// file address), and a page it cannot read is told instead of an empty window.
#include "designer/ReportWindow.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designer::test {
namespace {

// Checks the report window's rich-text fallback on real files in a temporary program folder. Each
// test writes its page there, opens it with ShowReport and then reads what the window holds, while
// the scripted ui records the messages told. The page test also draws the document into an image
// and counts coloured pixels, because the text alone cannot show that a picture was loaded.
class ReportWindowRichText : public testing::Test {
protected:
    // A picture of one colour in the program folder; its path on disk.
    std::string Picture(std::string_view subPath, QColor colour)
    {
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(colour);
        // The empty file is written first to get the disk path of the backslash name; the save
        // then overwrites it.
        const std::string path = folder.WriteBytes(subPath, "").string();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return void and this helper
        // returns a string.
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // How many pixels of the drawn page are mostly the colour's one channel.
    static int Pixels(const QImage& page, int channel)
    {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                const int values[3] = {qRed(p), qGreen(p), qBlue(p)};
                // The modulo picks the other two channels: for blue (2) they are 0 and 1. White
                // paper fails here because its other channels are 255 too.
                if (values[channel] > 200 && values[(channel + 1) % 3] < 60 && values[(channel + 2) % 3] < 60)
                    ++count;
            }
        return count;
    }

    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

TEST_F(ReportWindowRichText, ShowsTheGbkPageWithItsTableTotalAndPictures)
{
    Picture("\\report\\pic\\red.png", Qt::red);
    const std::string blue = Picture("\\product\\xjpg\\blue.png", Qt::blue);
    const std::string blueUrl = QUrl::fromLocalFile(QString::fromStdString(blue)).toString(QUrl::FullyEncoded).toStdString();
    // One picture is named relative to the page, the other by its full file address. The amounts
    // add up, 120.00 + 880.50 = 1000.50, and the caption spans two columns, so the total sits in
    // column 2.
    const std::string rows = "<tr><td class='tbox01'><img src='pic/red.png' width='80' ></td>"
                             "<td class='tbox01'>床头柜</td><td class='tbox01'>120.00</td></tr>"
                             "<tr><td class='tbox01'><img src='" + blueUrl + "' width='80' ></td>"
                             "<td class='tbox01'>整体衣柜</td><td class='tbox01'>880.50</td></tr>"
                             "<tr><td class='tbox01' colspan='2'>合计</td><td class='tbox01'>1000.50</td></tr>";
    const std::string page = folder.WriteGbkText("\\report\\report.htm",
                                                 "<html><head><meta http-equiv=\"Content-Type\" "
                                                 "content=\"text/html; charset=gbk\"></head>"
                                                 "<body><h1>产品清单</h1><table>" + rows + "</table></body></html>")
                                 .string();

    ReportWindow window({}, nullptr);
    ASSERT_NE(window.TextReport, nullptr);
    EXPECT_TRUE(window.ShowReport(page, "没有找到能打开网页的浏览器"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_NE(window.LabelPath->text().toStdString().find(page), std::string::npos);

    QTextDocument& document = *window.TextReport->document();
    const std::string text = document.toPlainText().toStdString();
    for (const char* shown : {"产品清单", "床头柜", "整体衣柜", "合计", "1000.50"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    // The total in the table's last row, beside its caption.
    const QTextCursor total = document.find(QStringLiteral("合计"));
    // A caption that is not found gives a null cursor and so no table, which the next check
    // catches.
    const QTextTable* table = total.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->cellAt(total).row(), 2);
    EXPECT_EQ(table->cellAt(2, 2).firstCursorPosition().block().text().toStdString(), "1000.50");

    // The width must be set before the height is read, as the layout depends on it. The cast cuts
    // off a fraction, hence the one extra row.
    document.setTextWidth(600);
    QImage drawn(600, static_cast<int>(document.size().height()) + 1, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, which could be counted as colour.
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        document.drawContents(&painter);
    }
    // Each picture drawn 80 pixels wide.
    EXPECT_GT(Pixels(drawn, 0), 80 * 30) << "the picture beside the page";
    // At 80 wide, a 12x8 picture is about 53 high, some 4200 pixels. The bound of 2400 leaves room
    // for edges, yet fails a picture left at its own 96 pixels.
    EXPECT_GT(Pixels(drawn, 2), 80 * 30) << "the picture by its file address";
    window.hide();
}

TEST_F(ReportWindowRichText, APageItCannotReadIsToldAndNotShown)
{
    struct Case {
        const char* name;
        bool write;
        std::string bytes;
    };
    // 0xFF is no valid GBK lead byte, so the second page exists but cannot be decoded.
    const std::vector<Case> cases = {
        {"missing", false, {}},
        {"no GBK", true, "<p>\xFF\xFF</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ui is shared by both cases; without this the second would count the first one's
        // message as well.
        ui.ClearRecords();
        // The missing case only asks for a path and writes nothing there.
        const std::string page = c.write ? folder.WriteBytes("\\report\\report.htm", c.bytes).string()
                                         : folder.OnDisk("\\report\\gone.htm").string();
        ReportWindow window({}, nullptr);
        EXPECT_FALSE(window.ShowReport(page, "没有找到能打开网页的浏览器"));
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0], "无法读取产品清单“" + page + "”。");
    }
}

}  // namespace
}  // namespace designer::test
