// The configuration page of the member site: its answers replace the download base and the
// package password (a missing or unreadable answer empties the base with a message, an empty
// one changes nothing), only the page at exactly its address counts, an offline program asks
// nothing, and a fresh program posts the page once at start-up.
#include "designer/ServerConfig.h"
#include "designer/Uformweb.h"

#include "tests/designer/MainFormFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"

#include "platform/web/PageFetch.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace designer::test {
namespace {

using tests::support::LoopbackServer;

// The page's scrambling: each character's code as two hex digits, the whole reversed.
std::string Scramble(const std::string& plain)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : plain) {
        hex += Hex[static_cast<unsigned char>(c) >> 4];
        hex += Hex[static_cast<unsigned char>(c) & 0x0F];
    }
    return std::string(hex.rbegin(), hex.rend());
}

TEST(ServerConfiguration, AnswersReplaceTheSettings)
{
    struct Case {
        const char* name;
        std::optional<std::string> ftp;
        std::optional<std::string> host;
        bool read;
        ServerSettings after;
    };
    const ServerSettings before{"http://member/ftp/webbase", "", "member"};
    const Case cases[] = {
        {"two fields", Scramble("http://files.example/base!pw9876"), Scramble(" files.example "), true,
         {"http://files.example/base", "pw9876", "files.example"}},
        {"base only", Scramble("http://files.example/base"), std::nullopt, true, {"http://files.example/base", "", "member"}},
        {"empty answer", "", std::nullopt, true, before},
        {"no function", std::nullopt, std::nullopt, false, {"", "", "member"}},
        {"no hex text", "zz41", Scramble("h"), false, {"", "", "h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings settings = before;
        EXPECT_EQ(ApplyServerConfiguration(c.ftp, c.host, settings), c.read);
        EXPECT_EQ(settings.DownloadBaseUrl, c.after.DownloadBaseUrl);
        EXPECT_EQ(settings.PackagePassword, c.after.PackagePassword);
        EXPECT_EQ(settings.ServiceHostName, c.after.ServiceHostName);
    }
}

class ServerConfigPageTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        server.Routes().Post("/webbase/httpconn.asp", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            posts.push_back(request.body);
            if (redirect) {
                response.set_redirect("/webbase/httpconn.asp?", 303);
                return;
            }
            response.set_content(page, "text/html");
        });
        server.Routes().Get("/webbase/httpconn.asp", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(page, "text/html");
        });
        ASSERT_TRUE(server.Start());
    }

    // Makes the main window on a folder whose member site is the loopback server, posts the
    // page and waits for the answer to be handled.
    void PostConfiguration()
    {
        folder.WriteGbkText("\\webconfig.ini", "HostName=" + server.Host() + "\r\nOfflineCustomerId=local\r\n");
        MakeForm();
        ASSERT_EQ(form->DownloadBaseUrl, server.Url("/ftp/webbase"));
        form->RequestServerConfiguration();
        // The answer is handled on the GUI thread once the post has been answered.
        EXPECT_TRUE(tests::support::PumpUntil([] { return platform::web::FetchesInFlight() == 0; }));
    }

    std::mutex guard;
    std::vector<std::string> posts;
    std::string page;
    bool redirect = false;
    LoopbackServer server;  // after its routes' state: it stops first
};

TEST_F(ServerConfigPageTest, ThePagesAnswersReplaceTheBuiltInValues)
{
    page = "<html><head><script>function getFtpData(){ return '" + Scramble("http://files.example/base!pw9876")
           + "'; }\nfunction getHostData(){ return '" + Scramble("files.example") + "'; }</script></head><body></body></html>";
    PostConfiguration();
    EXPECT_EQ(posts, std::vector<std::string>{"Qv3dVersion=100"});
    EXPECT_EQ(form->DownloadBaseUrl, "http://files.example/base");
    EXPECT_EQ(form->PackagePassword(), "pw9876");
    // The 3D library opens downloaded packages with it.
    form->SendSceneTo3d("scene", 1, 0);
    EXPECT_EQ(form->Design.CurrentSceneText, "scene!QvpWord=pw9876!");
    EXPECT_EQ(form->Settings.ServiceHostName, "files.example");
    EXPECT_EQ(form->FormWeb->StatusPanels[1]->text(), QStringLiteral("已联机"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ServerConfigPageTest, APageWithoutItsFunctionEmptiesTheBase)
{
    page = "<html><body>maintenance</body></html>";
    PostConfiguration();
    EXPECT_EQ(form->DownloadBaseUrl, "");
    EXPECT_EQ(form->PackagePassword(), DefaultPackagePassword);
    EXPECT_EQ(Messages(), std::vector<std::string>{ServerDataMessage});
    EXPECT_EQ(form->FormWeb->StatusPanels[1]->text(), QString());
}

TEST_F(ServerConfigPageTest, AnotherAddressIsIgnored)
{
    page = "<html><body>no functions</body></html>";
    redirect = true;  // the answer comes from the address with a trailing "?"
    PostConfiguration();
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(form->DownloadBaseUrl, server.Url("/ftp/webbase"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ServerConfigPageTest, AnOfflineProgramAsksNothing)
{
    MakeForm();  // no member site in the folder's configuration
    form->RequestServerConfiguration();
    for (int i = 0; i < 25; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::lock_guard lock(guard);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(form->DownloadBaseUrl, "");
    EXPECT_EQ(form->WebService, nullptr);
}

TEST_F(ServerConfigPageTest, AFreshProgramPostsThePageOnce)
{
    page = "<html><script>function getFtpData(){ return '" + Scramble("http://files.example/base!pw") + "'; }</script></html>";
    const std::filesystem::path program = folder.Path() / "rolvenk3d";
    std::filesystem::copy_file(ROLVENK3D_PATH, program);
    folder.WriteGbkText("\\webconfig.ini", "HostName=" + server.Host() + "\r\nOfflineCustomerId=local\r\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUVA_UI_RECORD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    process.start(QString::fromStdString(program.string()), {});
    ASSERT_TRUE(process.waitForStarted());
    tests::support::PumpUntil([this] {
        const std::lock_guard lock(guard);
        return !posts.empty();
    });
    // Time for the answer to be handled (and a second post, if there were one).
    process.waitForFinished(3000);
    process.kill();
    process.waitForFinished();
    const std::string errors = process.readAllStandardError().toStdString();
    const std::lock_guard lock(guard);
    EXPECT_EQ(posts, std::vector<std::string>{"Qv3dVersion=100"});
    EXPECT_EQ(errors.find("无法从服务器获得合法数据"), std::string::npos) << errors;
}

}  // namespace
}  // namespace designer::test
