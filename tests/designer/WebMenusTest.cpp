// The web links and account menus: the help menu as the form has it (hidden and disabled items
// kept), pages opened once per click in the default browser, the Base64 copy renamed in its file
// name only, the catalogue item toggling its window, the cloud render query behind its login,
// the data update post (nothing for a version that is no number) and a log-out that forgets
// every id and the remembered password.
#include "MainFormFixture.h"

#include "designer/online/Uformrcloud.h"
#include "designer/online/Uformwebpage.h"
#include "designer/Uformweb.h"
#include "designer/Upasswordnew.h"

#include "platform/web/WebView.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"

#include "platform/fs/Files.h"
#include "platform/registry/SealedValue.h"

#include <QAction>
#include <QLabel>
#include <QByteArray>
#include <QMenu>
#include <QMenuBar>

#include <mutex>

namespace designer::test {
namespace {

using platform::ui::ModalResult;

// A fixture that runs the main form against a private registry folder and a loopback host.
// Addresses the form would open land in opened, and bodies posted to the update page land in
// posts, so a test triggers an item and then compares these records.
class WebMenusTest : public MainFormFixture {
protected:
    // The order matters. The registry root is switched before the form is built, so what the form
    // reads or writes there goes to the temporary folder. The ini file needs the server's host, so
    // it comes after Start, and it has to be there before MakeForm.
    void SetUp() override
    {
        // Kept for TearDown, because the root is global and would otherwise leak into the tests
        // that follow.
        previousRoot = platform::registry::GetRoot();
        platform::registry::SetRoot(registry.Path().string());
        // The handler runs on a thread of the server, not on the test's, so the push has to take
        // the mutex.
        server.Routes().Post("/tavel3d/update.asp", [this](const httplib::Request& request, httplib::Response&) {
            const std::lock_guard lock(mutex);
            posts.push_back(request.body);
        });
        ASSERT_TRUE(server.Start());
        folder.WriteBytes("\\webconfig.ini", "HostName=" + server.Host() + "\nProductHost=" + server.Host() + "\n");
        MakeForm();
        // Records the target in place of starting a browser. The lambda holds this, so the fixture
        // has to outlive any click on the form.
        form->OpenDocument = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
    }
    // Runs before the members are destroyed, so the root is set back while the temporary registry
    // folder still exists.
    void TearDown() override { platform::registry::SetRoot(previousRoot); }

    // Finds the menu by object name and then the action below it; findChild searches the whole
    // subtree, so items of nested menus are found too. Both names must exist, since the menu is
    // dereferenced unchecked and callers use the action at once.
    [[nodiscard]] QAction* Item(const char* menu, const char* item) const
    {
        return form->findChild<QMenu*>(QString::fromLatin1(menu))->findChild<QAction*>(QString::fromLatin1(item));
    }
    // Returns a copy made under the lock, so a test can compare it while the server may still be
    // adding posts.
    [[nodiscard]] std::vector<std::string> Posts()
    {
        const std::lock_guard lock(mutex);
        return posts;
    }

    tests::support::TempFolder registry;
    std::vector<std::string> opened;
    std::mutex mutex;
    std::vector<std::string> posts;
    tests::support::LoopbackServer server;  // after its routes' state: it stops first

private:
    std::string previousRoot;
};

TEST_F(WebMenusTest, MenusAreAsTheFormHasThem)
{
    // Each action becomes one string of its text plus its states, so a single comparison covers
    // order, captions and states. A hidden and disabled item reads as "使用帮助/hidden/disabled", and
    // an action without text gives the empty entry.
    QStringList captions;
    for (QAction* action : form->findChild<QMenu*>(QStringLiteral("MenuItemHelp"))->actions()) {
        const bool visible = action->isVisible();
        // Qt reports every hidden action disabled; the item's own state shows while it is visible.
        action->setVisible(true);
        const bool enabled = action->isEnabled();
        // Put back right after the reading, so the loop leaves the menu as it found it.
        action->setVisible(visible);
        captions << action->text() + (visible ? "" : "/hidden") + (enabled ? "" : "/disabled");
    }
    EXPECT_EQ(captions, (QStringList{"关于软件", "使用帮助/hidden/disabled", "在线教学视频", "常见问题/disabled",
                                     "Rolvenk网/hidden", "", "快捷键列表"}));
    // A menu's place in its parent is shown or hidden through its menuAction, so that action is
    // asked and not the menu widget, which is invisible whenever it is not popped up.
    for (const char* menu : {"MenuItemWindow", "MenuItemManage", "N74", "N89"}) {
        SCOPED_TRACE(menu);
        EXPECT_FALSE(form->findChild<QMenu*>(QString::fromLatin1(menu))->menuAction()->isVisible());
    }
    EXPECT_FALSE(Item("MenuItemManage", "NManage")->isVisible());
    EXPECT_FALSE(Item("RightMenu", "RMenuItemWeb")->isVisible());
}

TEST_F(WebMenusTest, PagesOpenOncePerClickInTheDefaultBrowser)
{
    // The handlers are called through member pointers, which tests each page apart from the menu
    // wiring; the wiring is tested below the loop.
    const struct {
        void (TFormMain::*handler)();
        const char* page;
    } cases[] = {
        {&TFormMain::N48Click, "/softwarecourse.html"},
        {&TFormMain::MNHelpClick, "/start/usecommunication.html"},
        {&TFormMain::N76Click, "/login/login.asp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied for each case, so that comparing with a vector of one address proves a single
        // opening and no leftover from the case before.
        opened.clear();
        (form.get()->*c.handler)();
        EXPECT_EQ(opened, std::vector<std::string>{server.Url(c.page)});
    }
    opened.clear();
    // Two items in different menus lead to the same page. Two equal entries mean that each trigger
    // opened it once; a slot connected twice would give three or more.
    Item("MenuItemHelp", "N48")->trigger();
    Item("MenuItemWindow", "MenuItem51")->trigger();
    EXPECT_EQ(opened, std::vector<std::string>(2, server.Url("/softwarecourse.html")));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WebMenusTest, WebCopyRenamesTheFileNameOnly)
{
    // The first case has the extension twice in the file name, and both are replaced. The second
    // has it in the folder name too, where it must stay: only "plan.cfd" becomes "plan.b64".
    const struct {
        const char* design;
        const char* copy;
    } cases[] = {
        {"\\qvd\\a.cfd.cfd", "\\qvd\\a.b64.b64"},
        {"\\qvd\\x.cfd\\plan.cfd", "\\qvd\\x.cfd\\plan.b64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        folder.WriteBytes(c.design, "plan|||scene");
        // The answer is queued before the click, because the dialog is answered while the handler
        // runs.
        ui.AnswerFileDialog(folder.OnDisk(c.design).string());
        form->MNDownLoadClick();
        // The copy is the Base64 of the whole file, separators included, and not of one of its
        // parts.
        EXPECT_EQ(platform::fs::ReadFile(App(c.copy)), QByteArray("plan|||scene").toBase64().toStdString());
    }
    ui.CancelFileDialog();
    form->MNDownLoadClick();
    // The record of the cancelled dialog is the last one, and it still holds what the form asked
    // for.
    const auto& request = ui.Records().back().file;
    EXPECT_EQ(request.filter, "jpg文件 (*.cfd)|*.cfd");
    // It starts where the last design was chosen, as every dialog of a design does.
    EXPECT_EQ(request.initialDir, folder.OnDisk("\\qvd\\x.cfd").string());
}

TEST_F(WebMenusTest, CatalogueItemShowsThenHidesItsWindowKeepingThePage)
{
    const std::string home = server.Url("/newpartsbase/partsbaseall.html");
    QAction* item = Item("RightMenu", "RMenuItemWeb");
    // The first trigger checks the item and shows the window; the second undoes both.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(form->FormWeb->isVisible());
    // The page arrives asynchronously, so events are pumped until the address is the expected one.
    EXPECT_TRUE(tests::support::PumpUntil([&] { return form->FormWeb->CppWebBrowser1().LocationURL() == home; }));
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(form->FormWeb->isVisible());
    // Hiding must not navigate away or reset the browser, so the address is still the one loaded
    // above.
    EXPECT_EQ(form->FormWeb->CppWebBrowser1().LocationURL(), home);
}

TEST_F(WebMenusTest, CloudRenderQueryNeedsTheLogin)
{
    int purpose = 0;
    ui.AnswerModal([&purpose](QDialog& dialog) {
        // The cast is unchecked: it relies on the login being the first dialog this item opens.
        purpose = static_cast<TFormPassWordNew&>(dialog).LoginPurpose;
        return ModalResult::Cancel;
    });
    Item("N89", "N88")->trigger();
    // Proves that the login was shown at all, as purpose starts at 0, and that it was opened for
    // this query.
    EXPECT_EQ(purpose, 11);
    EXPECT_TRUE(Messages().empty());

    // Logged in: the cloud render window follows.
    std::vector<bool> cloudWindows;
    // One answer serves both dialogs. For the login it fills in the customer id as a successful
    // login would; for each dialog it notes whether it is the cloud window.
    const auto answer = [&cloudWindows](QDialog& dialog) {
        if (auto* login = dynamic_cast<TFormPassWordNew*>(&dialog))
            login->LoggedCustomerId = "42";
        cloudWindows.push_back(dynamic_cast<online::TFormRCloud*>(&dialog) != nullptr);
        return ModalResult::Ok;
    };
    // Queued twice, once for the login and once for the cloud window that follows it.
    ui.AnswerModal(answer);
    ui.AnswerModal(answer);
    Item("N89", "N88")->trigger();
    // The order counts: first a dialog that is not the cloud window, then the cloud window itself.
    EXPECT_EQ(cloudWindows, (std::vector<bool>{false, true}));
    // The id typed as the text "42" at the login reaches the window as a number.
    EXPECT_EQ(form->FormRCloud->CloudUserId, 42);
}

TEST_F(WebMenusTest, UploadPagesOpenForAMemberInAWindowOfTheirOwn)
{
    // No member yet: the login comes first, and a cancelled one opens nothing.
    ui.AnswerModal([](QDialog&) { return ModalResult::Cancel; });
    Item("N71", "NUploadWorks")->trigger();
    EXPECT_EQ(form->FormUploadPage, nullptr);

    // With a member id set no modal answer is needed: the page opens without the login.
    form->UserIdText = "u5";
    Item("N71", "NUploadWorks")->trigger();
    ASSERT_NE(form->FormUploadPage, nullptr);
    online::TFormWebPage* page = form->FormUploadPage.get();
    EXPECT_FALSE(page->isHidden());
    // This upload page gets the member in the post body and a plain address; the one below gets
    // the same pair in the query of its address and an empty body.
    EXPECT_EQ(page->PostData, "userId=u5&CheckCode=0");
    EXPECT_EQ(page->PageUrl, form->Paths.AddDesignWork);
    EXPECT_EQ(page->LabelTitle->text(), QStringLiteral("设计稿上传      "));

    // A leftover result is planted here to show that opening the next page clears it.
    page->ResultFile = "x.cfd";
    Item("N71", "NUploadHouse")->trigger();
    EXPECT_EQ(form->FormUploadPage.get(), page);  // reused
    EXPECT_EQ(page->PostData, "");
    EXPECT_EQ(page->PageUrl, form->Paths.UploadCustomerPlan + "?userId=u5&CheckCode=0");
    EXPECT_EQ(page->ResultFile, "");
    // The upload window is kept apart from the form's general web page window, so neither takes
    // over the other's page.
    EXPECT_NE(form->FormUploadPage.get(), form->FormWebPage.get());
}

TEST_F(WebMenusTest, DataUpdatePostsTheInstalledVersionOnly)
{
    using platform::registry::Hive;
    // "v2" does not parse as an integer, so the click ends in a message and no post.
    ASSERT_TRUE(platform::registry::WriteString(Hive::LocalMachine, ProgramRegistryKey, "UPDATE", "v2"));
    Item("MenuItemManage", "MenuItem54")->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("'v2' is not a valid integer value"), std::string::npos);

    // Posts leave in order: once the second has arrived, the first would have too.
    ASSERT_TRUE(platform::registry::WriteString(Hive::LocalMachine, ProgramRegistryKey, "UPDATE", "7"));
    Item("MenuItemManage", "MenuItem54")->trigger();
    ASSERT_TRUE(tests::support::PumpUntil([this] { return !Posts().empty(); }));
    // Exactly one body, the one with version 7, which also rules out a post from the click with
    // "v2".
    EXPECT_EQ(Posts(), std::vector<std::string>{"&Version=7&UpdateType=1"});
}

TEST_F(WebMenusTest, LogOutForgetsIdsAndTheRememberedPassword)
{
    using platform::registry::Hive;
    WriteRegValue(RegRoot::CurrentUser, ProgramRegistryKey, "UserName", "张三");
    // The password is stored sealed, which is why the log-out is checked for two things below: the
    // value and the key file next to it.
    ASSERT_TRUE(platform::registry::WriteSealedString(Hive::CurrentUser, ProgramRegistryKey, "UserWord", "secret"));
    CustomerId = "88";
    form->MerchantId = 205;
    form->UserIdText = "u7";

    Item("MenuItemManage", "NLogout")->trigger();
    EXPECT_EQ(Messages(), std::vector<std::string>{"所有登录信息已被清除!"});
    EXPECT_EQ(CustomerId, "");
    // For the merchant -1 stands for none, while the two textual ids become empty.
    EXPECT_EQ(form->MerchantId, -1);
    EXPECT_EQ(form->UserIdText, "");
    EXPECT_FALSE(platform::registry::ReadString(Hive::CurrentUser, ProgramRegistryKey, "UserWord").has_value());
    EXPECT_FALSE(std::filesystem::exists(registry.Path() / "sealing.key"));
    // The user name survives the log-out; only the password is forgotten.
    EXPECT_EQ(ReadRegValue(RegRoot::CurrentUser, ProgramRegistryKey, "UserName"), "张三");

    // A second item in another menu logs out as well, so the id is set again to see it cleared
    // from there.
    form->UserIdText = "u7";
    Item("N74", "N73")->trigger();
    EXPECT_EQ(form->UserIdText, "");
}

TEST_F(WebMenusTest, MissingProductManagerIsSaid)
{
    // The test installs no product manager, so the click has nothing to start and has to say so.
    form->NManageClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"产品管理程序没有安装。"});
}

}  // namespace
}  // namespace designer::test
