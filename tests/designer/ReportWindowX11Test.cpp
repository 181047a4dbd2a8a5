// 清单 on a desktop without a browser, with the browser engine the design program loads from its
// folder: the report window shows the page, its close button closes it, and the 3D view under it
// draws new frames afterwards, though the engine made OpenGL contexts of its own current. As root,
// where the engine cannot start, the window shows the page as rich text, says that root is why,
// and behaves the same.
#include "designer/ReportWindow.h"

#include "platform/text/Encoding.h"
#include "platform/web/WebEngineModule.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace designer::test {
namespace {

using tests::support::DifferingCells;
using tests::support::PumpUntil;

class ReportWindowX11 : public DesignerX11Fixture {
protected:
    void SetUp() override
    {
        UseProgramFolder();
        if (!IsSkipped())
            MakeForm({}, platform::web::WebEngineModuleFactory(PROGRAM_FOLDER "/libquvaweb.so"));
    }

    // 左绕 held for a few ticks of its timer, then let go: the view as it shows before and after.
    std::pair<QImage, QImage> TurnLeft()
    {
        const QImage before = GrabView();
        form->ToolButtonViewRot1->click();
        for (int tick = 0; tick < 10; ++tick)
            form->TimerViewTimer();
        form->ToolButtonViewRot1->click();
        return {before, GrabView()};
    }

    // The report window closed with its close button, nothing told: the view under it draws a new
    // frame as it turns (saved as `artifact`).
    void CloseReportAndTurnAgain(tests::support::X11Gestures& gestures, const char* artifact)
    {
        gestures.CloseButton(form->FormReport->winId());
        EXPECT_TRUE(PumpUntil([this] { return !form->FormReport->isVisible(); })) << "the close button left the window";
        ExpectNoMessages();

        const auto [closed, turnedAgain] = TurnLeft();
        EXPECT_TRUE(turnedAgain.save(tests::support::Artifact(artifact)));
        EXPECT_GT(DifferingCells(closed, turnedAgain), 0) << "the view was not drawn again after the report window";
    }

    // Whether the report window's page has loaded: its body holds the report's table.
    bool ReportPageLoaded()
    {
        return PumpUntil([this] {
            const auto body = std::make_shared<std::optional<std::optional<std::string>>>();
            form->FormReport->Browser()->GetBodyHtml([body](std::optional<std::string> html) { *body = std::move(html); });
            PumpUntil([&body] { return body->has_value(); });
            return body->has_value() && (*body)->value_or("").find("<table") != std::string::npos;
        });
    }
};

// The program started as root: the engine is never made.
class ReportWindowAsRootX11 : public ReportWindowX11 {
protected:
    void SetUp() override
    {
        UseProgramFolder();
        if (!IsSkipped())
            MakeForm(
                {},
                [this](QWidget* parent) {
                    ++enginesMade;
                    return platform::web::CreateHeadlessWebView(parent);
                },
                false);
    }

    // The total of the page the program wrote.
    static std::string WrittenTotal()
    {
        const std::string page = platform::text::GbkToUtf8(ReadText(PROGRAM_FOLDER "/report/report.htm")).text;
        const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("合计</td><td class='tbox01'>([^<]+)</td>"))
                                                  .match(QString::fromStdString(page));
        return total.hasMatch() ? total.captured(1).toStdString() : std::string();
    }

    int enginesMade = 0;
};

TEST_F(ReportWindowX11, ClosedWithItsCloseButtonTheViewUnderItDrawsAgain)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    const auto [first, turned] = TurnLeft();
    ASSERT_GT(DifferingCells(first, turned), 0) << "左绕 does not turn the view";

    ReportWithoutDesktopBrowser();
    ASSERT_TRUE(form->FormReport && form->FormReport->isVisible()) << "the report was not shown";
    ASSERT_TRUE(form->FormReport->Browser()->Widget()->inherits("QWebEngineView")) << "the browser engine did not start";
    EXPECT_TRUE(form->FormReport->LabelPath->text().startsWith(QStringLiteral("没有找到能打开网页的浏览器，")))
        << form->FormReport->LabelPath->text().toStdString();
    ASSERT_TRUE(ReportPageLoaded());
    EXPECT_EQ(gestures.TransientFor(form->FormReport->winId()), form->winId())
        << "the report window does not stay above the main window";

    CloseReportAndTurnAgain(gestures, "view-after-report.png");
}

TEST_F(ReportWindowAsRootX11, TheQuoteShowsAsRichTextAndClosedTheViewUnderItDrawsAgain)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    const auto [first, turned] = TurnLeft();
    ASSERT_GT(DifferingCells(first, turned), 0) << "左绕 does not turn the view";
    // The start said it once.
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_NE(ui.Records()[0].message.text.find("root"), std::string::npos) << ui.Records()[0].message.text;
    ui.ClearRecords();

    ReportWithoutDesktopBrowser();
    ASSERT_TRUE(form->FormReport && form->FormReport->isVisible()) << "the report was not shown";
    const auto* text = form->FormReport->findChild<QTextBrowser*>();
    ASSERT_TRUE(text && text->isVisible()) << "no rich-text view";
    EXPECT_EQ(enginesMade, 0);
    // Its first line gives the true reason: no browser engine as root, whatever the desktop has.
    const QString line = form->FormReport->LabelPath->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("本程序正以 root 身份运行，"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("浏览器"))) << line.toStdString();
    const std::string total = WrittenTotal();
    ASSERT_FALSE(total.empty()) << "the written report has no total";
    // The total in the last row of the quote's table, beside its caption.
    const QTextCursor caption = text->document()->find(QStringLiteral("合计"));
    const QTextTable* table = caption.currentTable();
    ASSERT_NE(table, nullptr) << text->toPlainText().toStdString();
    EXPECT_GT(table->rows(), 2);
    EXPECT_EQ(table->cellAt(caption).row(), table->rows() - 1);
    EXPECT_EQ(table->cellAt(table->rows() - 1, table->columns() - 1).firstCursorPosition().block().text().toStdString(),
              total);
    EXPECT_EQ(gestures.TransientFor(form->FormReport->winId()), form->winId())
        << "the report window does not stay above the main window";
    tests::support::PumpEvents(300);
    EXPECT_TRUE(form->FormReport->screen()->grabWindow(form->FormReport->winId()).toImage().save(
        tests::support::Artifact("report-rich-text.png")));

    CloseReportAndTurnAgain(gestures, "view-after-rich-text-report.png");
}

}  // namespace
}  // namespace designer::test
