// The web windows' browser engine ends the whole program when it starts where it cannot: the
// main window must not make one then, must say why at 产品 and keep the bundled catalogue. Where
// it can start, it is made when a web window first shows, not with the main window.
#include "tests/designer/MainFormFixture.h"

#include "designer/Uformweb.h"
#include "tests/support/PumpEvents.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace designer::test {

namespace {

class BrowserEngine : public MainFormFixture {
protected:
    void MakeFormWithEngine(bool canStart)
    {
        tests::support::InstallFakeQuva3d(folder.Path(), FakeQuva3dVariant::Complete);
        form = std::make_unique<TFormMain>(StringList{}, RecordingMovie::Factory());
        form->UseBrowserEngine(
            [this](QWidget* parent) {
                ++enginesMade;
                return platform::web::CreateHeadlessWebView(parent);
            },
            canStart);
        // With a product site, so that every web window is made.
        form->Config.ProductHost = "shop.test";
        form->CreateForms();
    }

    int enginesMade = 0;
};

TEST_F(BrowserEngine, ThatCannotStartIsNeverMadeAndProductsOpenTheBundledCatalogue)
{
    MakeFormWithEngine(false);
    form->SButtonProduct->click();

    EXPECT_EQ(enginesMade, 0);
    EXPECT_FALSE(form->FormWeb->isVisible());
    EXPECT_EQ(form->NotebookFunc->currentWidget()->objectName(), "PageObject");
    // The message names the way out, and never switched the sandbox off itself.
    ASSERT_EQ(Messages(), std::vector<std::string>{form->BrowserProblem});
    EXPECT_NE(form->BrowserProblem.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos);
    EXPECT_NE(form->BrowserProblem.find("sudo"), std::string::npos);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));

    // A web window opened another way shows the same text where its page would be.
    form->FormWeb->show();
    const auto* page = form->FormWeb->findChild<QLabel*>(QStringLiteral("CppWebBrowser1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text().toStdString(), form->BrowserProblem);
    form->FormWeb->hide();
}

TEST_F(BrowserEngine, ThatCanStartShowsTheCatalogueWindow)
{
    MakeFormWithEngine(true);
    // The first browser starts the engine: none is made before a web window shows.
    form->show();
    tests::support::PumpEvents(100);
    EXPECT_EQ(enginesMade, 0);
    form->SButtonProduct->click();

    EXPECT_TRUE(form->BrowserProblem.empty());
    EXPECT_TRUE(form->FormWeb->isVisible());
    EXPECT_GT(enginesMade, 0);
    EXPECT_TRUE(Messages().empty());
    form->FormWeb->hide();
}

// Started as root the program says so once, with what it leaves: empty web windows and the report
// in the program's own window. Where the engine can start, the start says nothing of it.
TEST_F(BrowserEngine, TheStartTellsOnceThatTheEngineCannotStart)
{
    for (const bool canStart : {false, true}) {
        SCOPED_TRACE(canStart);
        ui.ClearRecords();
        MakeFormWithEngine(canStart);
        form->Launch.StartCode = 0;  // the plan, without the new-design wizard
        form->TimerStartTimer();
        const std::vector<std::string> told = Messages();
        if (canStart) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        for (const char* named : {"root", "网页窗口将保持空白", "产品清单显示在本程序自己的窗口中"})
            EXPECT_NE(told[0].find(named), std::string::npos) << named;
    }
}

}  // namespace

}  // namespace designer::test
