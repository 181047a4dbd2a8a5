// The merchant login against a loopback login page: the credentials arrive percent-encoded as
// GBK, only an answer at the merchant page is read, and its check code decides whether the
// dialog closes (with OK or Cancel) or stays for another try.
#include "designer/online/Uauthorize.h"

#include "tests/support/LoopbackServer.h"

#include "platform/net/Http.h"
#include "platform/ui/ScriptedUi.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <mutex>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;

// Drives the login dialog without showing it, against a page whose answer each test chooses. SetUp
// registers the routes, starts the server and then builds the dialog, which writes the accepted id
// into the fixture's merchantId. LogIn fills in both fields and runs the OK handler; the outcome
// is then read from the dialog's result, merchantId, the posted bodies and the messages recorded
// by ScriptedUi. Results are read directly after the handler, so the login has to be complete when
// it returns.
constexpr int StaysOpen = 99;  // the dialog's result while it stays open

class MerchantLoginTest : public testing::Test {
protected:
    void SetUp() override
    {
        server.Routes().Post("/login/merchant.asp", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            bodies.push_back(request.body);
            // A marker for the route, not page text: it sends the dialog to another address.
            if (answer == "redirect") {
                response.set_redirect("/elsewhere.asp");
                return;
            }
            response.set_content("<html><body>" + answer + "</body></html>", "text/html");
        });
        // Holds an answer that would be accepted with id 666 if it were read, so the redirect case
        // fails as soon as the dialog trusts a page at another address.
        server.Routes().Get("/elsewhere.asp", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>CheckCode=0&amp;UserID=666</body></html>", "text/html");
        });
        ASSERT_TRUE(server.Start());
        // server.Url("") brings its own http scheme, which MerchantLoginUrl keeps; a bare host
        // would become https.
        dialog = std::make_unique<TFormAuthorize>(MerchantLoginUrl(server.Url("")), merchantId);
    }

    // Logs in as `user`; the dialog's result (StaysOpen while it stays).
    int LogIn(const QString& user, const QString& password)
    {
        // A new QDialog's result is 0, the same as Rejected, and an earlier login leaves its own.
        // Presetting 99 shows whether this login closed the dialog.
        dialog->setResult(StaysOpen);
        dialog->EditUserName->setText(user);
        dialog->EditPassWord->setText(password);
        dialog->BitBtnOkClick();
        return dialog->result();
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.text);
        return texts;
    }

    std::mutex guard;
    std::vector<std::string> bodies;
    std::string answer;
    int merchantId = -1;
    LoopbackServer server;  // after its routes' state: it stops first
    platform::ui::ScriptedUi ui;
    // Declared last and so destroyed first, while merchantId, the server and ui still exist.
    std::unique_ptr<TFormAuthorize> dialog;
};

TEST_F(MerchantLoginTest, TheCheckCodeDecides)
{
    struct Case {
        std::string answer;
        int result;
        int merchantId;
        const char* message;  // nullptr: none
    };
    // The test does not reset merchantId between cases, so those expecting -1 stand before the two
    // that set it. An accepted answer without a UserID gives 1.
    const Case cases[] = {
        {"CheckCode=2", StaysOpen, -1, "该用户已被锁定."},
        {"CheckCode=1", StaysOpen, -1, "你没有权限."},
        {"CheckCode=3", StaysOpen, -1, "用户名或密码不正确，请重新输入."},
        {"redirect", StaysOpen, -1, nullptr},
        {"CheckCode=9", QDialog::Rejected, -1, "验证失败."},
        {"CheckCode=x", QDialog::Rejected, -1, "认证失败."},
        {"nothing here", QDialog::Rejected, -1, nullptr},
        {"CheckCode=0", QDialog::Accepted, 1, nullptr},
        {"CheckCode=0&amp;UserID=205", QDialog::Accepted, 205, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Without this, messages of earlier cases would be compared as well.
        ui.ClearRecords();
        answer = c.answer;
        EXPECT_EQ(LogIn("m", "p"), c.result);
        EXPECT_EQ(merchantId, c.merchantId);
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(MerchantLoginTest, CredentialsArrivePercentEncodedAndEmptyOnesStayHome)
{
    answer = "CheckCode=3";
    (void)LogIn(QStringLiteral("a&b#密"), QStringLiteral("p w+"));
    (void)LogIn(QStringLiteral("a"), QString());
    // Taken after the logins, because the route needs the guard to answer them.
    const std::lock_guard lock(guard);
    // Two attempts but one body: the one with the empty password sent no request.
    ASSERT_EQ(bodies.size(), 1u);
    // The & would otherwise end the field and the + be read as a space. 密 is the two bytes C3 DC
    // in GBK, where UTF-8 would give three.
    EXPECT_EQ(bodies[0], "username=a%26b%23%C3%DC&password=p%20w%2B");
    // The last message, since the first login has already recorded one for its CheckCode=3.
    EXPECT_EQ(Messages().back(), "用户名和密码不能为空.");
}

TEST(MerchantLoginUrlTest, TheMemberSitesPageOverTlsUnlessTheHostNamesAScheme)
{
    EXPECT_EQ(MerchantLoginUrl("member.test"), "https://member.test/login/merchant.asp");
    EXPECT_EQ(MerchantLoginUrl("http://127.0.0.1:8"), "http://127.0.0.1:8/login/merchant.asp");
    // No host gives no address, rather than a scheme and path without a host.
    EXPECT_EQ(MerchantLoginUrl(""), "");
}

}  // namespace
}  // namespace designer::online
