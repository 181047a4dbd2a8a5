// The member login against a loopback login service: only a 200 answer of the login page with a
// customer id other than "0" logs in (a colon cuts the id), the credentials arrive percent-encoded
// as GBK bytes in a POST body (a character outside GBK is named and not sent) and never in the
// address nor at another origin, the remembered password is sealed, an unreachable service ends
// the dialog, and the program ends with -1 when the start-up login is cancelled.
#include "designer/Upasswordnew.h"
#include "designer/WebConfig.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace designer {
namespace {

using tests::support::LoopbackServer;
using tests::support::TempFolder;

class MemberLoginTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousRoot = platform::registry::GetRoot();
        platform::registry::SetRoot(registry.Path().string());
        CustomerId.clear();
        server.Routes().Post("/BCBWS/Login.aspx", [this](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard lock(mutex);
                lastTarget = request.target;
                lastBody = request.body;
                lastPassword = request.get_param_value("password");
            }
            const std::string user = request.get_param_value("username");
            if (user == "moved")
                response.set_redirect("/elsewhere");
            else if (user == "away")
                response.set_redirect(stranger.Url("/collect"), 307);
            else if (user == "again" && !request.has_param("step"))
                response.set_redirect("/BCBWS/Login.aspx?step=2", 307);
            else if (user == "broken")
                response.status = 500;
            const std::string id = user == "zero" ? "0" : user == "colon" ? "12:30" : user == "none" ? "" : "88";
            response.set_content(id.empty() ? R"({"result":"ok"})"
                                            : R"(<html><body>{"result":"ok","customerId":")" + id + R"("}</body></html>)",
                                 "text/html");
        });
        stranger.Routes().Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            strangerBodies.push_back(request.body);
            response.set_content(R"({"customerId":"66"})", "text/html");
        });
        ASSERT_TRUE(stranger.Start());
        server.Routes().Get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"customerId":"77"})", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        config.HostName = server.Url("");
    }
    void TearDown() override { platform::registry::SetRoot(previousRoot); }

    // Logs in through a fresh dialog; true when it closed with OK.
    bool LogIn(const std::string& user, const std::string& password, bool remember = true)
    {
        TFormPassWordNew dialog(config);
        dialog.EditUserName->setText(QString::fromStdString(user));
        dialog.EditPassWord->setText(QString::fromStdString(password));
        dialog.CheckSaveWord->setChecked(remember);
        dialog.BitBtnOkClick();
        return dialog.result() == QDialog::Accepted;
    }

    [[nodiscard]] std::string RegistryFiles() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(registry.Path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    TempFolder registry;
    WebConfig config;
    platform::ui::ScriptedUi ui;
    std::mutex mutex;
    std::string lastTarget;
    std::string lastBody;
    std::string lastPassword;
    std::vector<std::string> strangerBodies;
    std::string previousRoot;
    // Last: they stop before the data their answers write.
    LoopbackServer stranger;  // another origin: another port of the same host
    LoopbackServer server;
};

TEST_F(MemberLoginTest, OnlyAnIdOtherThanZeroFromTheLoginPageLogsIn)
{
    struct Case {
        const char* user;
        bool loggedIn;
        const char* customer;
    };
    const Case cases[] = {
        {"zero", false, ""}, {"none", false, ""}, {"moved", false, ""},
        {"broken", false, ""}, {"colon", true, "12"}, {"member", true, "88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        CustomerId.clear();
        EXPECT_EQ(LogIn(c.user, "pw"), c.loggedIn);
        EXPECT_EQ(CustomerId, c.customer);
    }
    EXPECT_TRUE(ui.Records().empty());  // refusals stay silent: the member may try again
}

TEST_F(MemberLoginTest, CredentialsArrivePercentEncodedAndThePasswordIsSealed)
{
    const std::string password = "a&b#密";
    ASSERT_TRUE(LogIn("member", password));
    {
        const std::lock_guard lock(mutex);
        EXPECT_EQ(lastPassword, "a&b#\xC3\xDC");  // the GBK bytes, whole
        EXPECT_EQ(lastTarget, "/BCBWS/Login.aspx");  // nothing of the login in the address
        EXPECT_EQ(lastBody, "username=member&password=a%26b%23%C3%DC");
    }
    EXPECT_EQ(RegistryFiles().find("a&b#"), std::string::npos);

    TFormPassWordNew again(config);
    EXPECT_EQ(again.EditUserName->text(), QStringLiteral("member"));
    EXPECT_EQ(again.EditPassWord->text().toStdString(), password);

    // Without "记住密码" the password is forgotten and the name kept.
    ASSERT_TRUE(LogIn("other", "pw2", false));
    TFormPassWordNew third(config);
    EXPECT_EQ(third.EditUserName->text(), QStringLiteral("member"));
    EXPECT_EQ(third.EditPassWord->text(), QString());
}

// A login page's redirect takes the credentials along only within its own origin: a 307 to
// another port ends the login unanswered, and the other server hears nothing.
TEST_F(MemberLoginTest, CredentialsFollowNoRedirectToAnotherOrigin)
{
    EXPECT_FALSE(LogIn("away", "secret"));
    EXPECT_EQ(CustomerId, "");
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "认证失败.");
    {
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(strangerBodies.empty());
    }
    // Within the origin the body goes along.
    EXPECT_TRUE(LogIn("again", "secret"));
    EXPECT_EQ(CustomerId, "88");
    const std::lock_guard lock(mutex);
    EXPECT_EQ(lastTarget, "/BCBWS/Login.aspx?step=2");
    EXPECT_EQ(lastBody, "username=again&password=secret");
}

TEST_F(MemberLoginTest, EmptyFieldsAndAnUnreachableService)
{
    EXPECT_FALSE(LogIn("", "pw"));
    WebConfig off;
    TFormPassWordNew dialog(off);
    dialog.EditUserName->setText("member");
    dialog.EditPassWord->setText("pw");
    dialog.BitBtnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    std::vector<std::string> texts;
    for (const auto& record : ui.Records())
        texts.push_back(record.message.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"用户名和密码不能为空.", "认证失败."}));
    EXPECT_EQ(CustomerId, "");
}

// The service compares GBK bytes: a character outside GBK is named and nothing is sent; a
// password's is named by its place only.
TEST_F(MemberLoginTest, ACharacterOutsideGbkIsNamedAndNothingIsSent)
{
    EXPECT_FALSE(LogIn("设计师😀", "pw"));
    EXPECT_FALSE(LogIn("member", "密码한x"));
    std::vector<std::string> texts;
    for (const auto& record : ui.Records())
        texts.push_back(record.message.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"用户名中的“😀”不是GBK字符，无法发送给服务器。",
                                               "密码的第3个字符不是GBK字符，无法发送给服务器。"}));
    {
        const std::lock_guard lock(mutex);
        EXPECT_EQ(lastBody, "");
    }
    EXPECT_EQ(CustomerId, "");
}

TEST(StartUpLogin, CancellingTheLoginEndsTheProgramWithMinusOne)
{
    TempFolder programFolder;
    const std::filesystem::path program = programFolder.Path() / "rolvenk3d";
    std::filesystem::copy_file(ROLVENK3D_PATH, program);
    std::ofstream(programFolder.Path() / "webconfig.ini") << "HostName=\r\nOfflineCustomerId=\r\n";
    // The started program records its boxes: the login dialog is answered with Cancel.
    qputenv(platform::ui::RecordUiVariable, "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // With no display: offscreen under an X server makes the shared GL context through it, and
    // the driver, unloaded at exit, leaves a buffer that the leak check can name no library of.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    const platform::process::RunResult result =
        platform::process::RunAndWait(program.string(), {}, programFolder.Path().string(), std::chrono::seconds(60));
    qunsetenv(platform::ui::RecordUiVariable);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    EXPECT_EQ(result.status, platform::process::RunStatus::Exited);
    EXPECT_EQ(result.exitCode, 255);  // -1
}

}  // namespace
}  // namespace designer
