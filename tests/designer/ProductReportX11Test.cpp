// 清单 in 3D on a desktop without a browser, as a designer meets it: a wardrobe against a wall;
// the report is written, shown in the program's own window that says where the file is, and lists
// the wardrobe with its price, the picture of its template and a Chinese date.
#include "designer/ReportWindow.h"
#include "designer/Uformtoolbtn.h"

#include "platform/text/Encoding.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designer::test {
namespace {

// The file a picture cell shows ("" when the cell holds no picture).
std::string PictureFile(const std::string& cell)
{
    const std::string open = "<img src='";
    if (!cell.starts_with(open))
        return {};
    const std::size_t end = cell.find('\'', open.size());
    return QUrl(QString::fromStdString(cell.substr(open.size(), end - open.size()))).toLocalFile().toStdString();
}

class ProductReportX11 : public DesignerX11Fixture {};

TEST_F(ProductReportX11, WithoutABrowserTheReportShowsInTheProgramWithTheWardrobe)
{
    ShowFlatIn3d();
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    OrderOpenWardrobe(1800);

    ReportWithoutDesktopBrowser();

    ExpectNoMessages();
    ASSERT_TRUE(form->FormReport && form->FormReport->isVisible()) << "the report was not shown";
    const std::string written = std::string(PROGRAM_FOLDER) + "/report/report.htm";
    EXPECT_NE(form->FormReport->LabelPath->text().toStdString().find(written), std::string::npos)
        << form->FormReport->LabelPath->text().toStdString();
    tests::support::PumpEvents(300);
    EXPECT_TRUE(form->FormReport->screen()->grabWindow(form->FormReport->winId()).toImage().save(
        tests::support::Artifact("report-window.png")));

    const std::string page = platform::text::GbkToUtf8(ReadText(written)).text;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d{4}年\\d{1,2}月\\d{1,2}日")).match(QString::fromStdString(page)).hasMatch());
    bool wardrobe = false;
    for (const std::vector<std::string>& row : ReportRows(page)) {
        if (row.size() != 9u)
            continue;  // the template's own rows
        // type, name, seller, 规格 (size), price, quantity, total
        if (row[2] == "整体衣柜") {
            wardrobe = true;
            EXPECT_EQ(row[5], "&nbsp;1800*600*2400");
            EXPECT_GT(platform::text::ParseDouble(row[6]), 500.0) << row[6];
            EXPECT_EQ(row[7], "1.00");
            const std::string picture = PictureFile(row[1]);
            EXPECT_TRUE(!picture.empty() && std::filesystem::exists(picture)) << row[1];
        }
    }
    EXPECT_TRUE(wardrobe) << page;
}

}  // namespace
}  // namespace designer::test
