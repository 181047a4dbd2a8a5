// 清单 on a desktop without a browser, with the browser engine the design program loads from its
// folder: the report window shows the page, its close button closes it, and the 3D view under it
// draws new frames afterwards, though the engine made OpenGL contexts of its own current.
#include "designer/ReportWindow.h"

#include "platform/web/WebEngineModule.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QImage>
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

    // Whether the report window's page has loaded: its body holds the report's table.
    bool ReportPageLoaded()
    {
        return PumpUntil([this] {
            const auto body = std::make_shared<std::optional<std::optional<std::string>>>();
            form->FormReport->Browser().GetBodyHtml([body](std::optional<std::string> html) { *body = std::move(html); });
            PumpUntil([&body] { return body->has_value(); });
            return body->has_value() && (*body)->value_or("").find("<table") != std::string::npos;
        });
    }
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
    ASSERT_TRUE(form->FormReport->Browser().Widget()->inherits("QWebEngineView")) << "the browser engine did not start";
    ASSERT_TRUE(ReportPageLoaded());
    EXPECT_EQ(gestures.TransientFor(form->FormReport->winId()), form->winId())
        << "the report window does not stay above the main window";

    gestures.CloseButton(form->FormReport->winId());
    EXPECT_TRUE(PumpUntil([this] { return !form->FormReport->isVisible(); })) << "the close button left the window";
    ExpectNoMessages();

    const auto [closed, turnedAgain] = TurnLeft();
    EXPECT_TRUE(turnedAgain.save(tests::support::Artifact("view-after-report.png")));
    EXPECT_GT(DifferingCells(closed, turnedAgain), 0) << "the view was not drawn again after the report window";
}

}  // namespace
}  // namespace designer::test
