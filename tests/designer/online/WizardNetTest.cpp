// The new-design wizard and the web page window on loopback gallery pages (headless browser):
// records handed over by pages become a plan text, a sample room to open or to download, and a
// package's newest design; a stop or a failure leaves no result.
#include "designer/online/Uformnewwizard.h"
#include "designer/online/Uformwebpage.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>

namespace designer::online {
namespace {

using platform::ui::Answer;
using tests::support::LoopbackServer;
using tests::support::PumpUntil;

// Used on both sides: the sample packages are packed with it, and the wizard gets it through its
// callback. The two must agree or the samples cannot be unpacked.
constexpr char SamplePassword[] = "wobe7263";

// A test stores a record with Page and its target with File, then shows a wizard on a page number.
// The wizard posts to the matching page, reads the record from the body text and acts on its
// UrlPath. Numbers and names go together: 0 is build, 1 exampleroom, 3 simpleproject and 5
// simplemodel.
class WizardNetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The downloaded plans and designs are expected in this folder.
        folder.MakeFolder("\\temp");
        // The pages are posted to, with an empty body.
        server.Routes().Post(R"(/start/(\w+)\.html)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            // The lookup adds an empty entry for a name that was not set, so such a page answers
            // with an empty body and not with 404.
            response.set_content("<html><body><PRE>" + pageBodies[request.matches[1]] + "</PRE></body></html>", "text/html");
        });
        server.Routes().Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            // Counted before the lookup, so requests for missing files count too; the retry check
            // depends on it.
            ++fileRequests;
            const auto file = files.find(request.matches[1]);
            if (file == files.end())
                response.status = 404;
            else
                response.set_content(file->second, "application/octet-stream");
        });
        ASSERT_TRUE(server.Start());
    }

    void Page(const std::string& name, const std::string& body)
    {
        const std::lock_guard lock(guard);
        pageBodies[name] = body;
    }
    void File(const std::string& name, std::string bytes)
    {
        const std::lock_guard lock(guard);
        files[name] = std::move(bytes);
    }
    int FileRequests()
    {
        const std::lock_guard lock(guard);
        return fileRequests;
    }
    [[nodiscard]] std::string App(std::string_view sub = {}) const { return platform::fs::ProgramPath(sub); }

    // A package of an older and a newer design (and nothing else when `designs` is false).
    std::string Package(const std::string& name, bool designs, const std::string& password)
    {
        // The files are made and packed outside the folders the wizard and the web page window
        // use, so those see only what a test puts there.
        const std::string made = "\\made\\" + name;
        std::vector<std::string> names;
        if (designs) {
            folder.WriteBytes(made + "\\old.cfd", "name=old!|||\r\n");
            folder.WriteBytes(made + "\\new.cfd", "name=new!|||node=1\r\n");
            const auto at = folder.OnDisk(made);
            // Both files are written almost at once, and zip times commonly move in steps of two
            // seconds. A whole hour between them leaves no doubt which design is the newest.
            std::filesystem::last_write_time(at / "old.cfd", std::filesystem::last_write_time(at / "new.cfd") - std::chrono::hours(1));
            names = {"old.cfd", "new.cfd"};
        } else {
            folder.WriteBytes(made + "\\readme.txt", "nothing");
            names = {"readme.txt"};
        }
        const auto zip = folder.Path() / (name + ".zip");
        EXPECT_TRUE(platform::archive::WriteArchive(zip.string(), folder.OnDisk(made).string(), names, password));
        // Returns the archive's bytes, so a test can either write them into the program folder or
        // serve them as a download.
        return *platform::fs::ReadFile(zip.string());
    }

    // Each case takes a fresh wizard, whose result() starts as Rejected; an Accepted seen later
    // therefore comes from that case.
    std::unique_ptr<TFormNewWizard> MakeWizard()
    {
        return std::make_unique<TFormNewWizard>(platform::web::CreateHeadlessWebView, server.Url(""), App(),
                                                [] { return std::string(SamplePassword); });
    }

    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    std::mutex guard;
    std::map<std::string, std::string> pageBodies;
    std::map<std::string, std::string> files;
    int fileRequests = 0;
    LoopbackServer server;  // after its routes' state: it stops first
};

TEST_F(WizardNetTest, HouseRecordBringsThePlanAndANewPageLoadEmptiesIt)
{
    // Only the first line, without its line break, is expected as the plan text.
    File("p.qvd", "roomobj_1&x=1!\r\nsecond line\r\n");
    for (const int page : {0, 5}) {
        SCOPED_TRACE(page);
        // The page carries "&amp;" as HTML does; the wizard has to turn it back into "&" before it
        // can split RecordID from UrlPath.
        Page(page == 0 ? "build" : "simplemodel", "RecordID=12&amp;UrlPath=" + server.Url("/files/p.qvd"));
        const auto wizard = MakeWizard();
        wizard->SetPage(page);
        wizard->FormShow();
        ASSERT_TRUE(PumpUntil([&] { return wizard->result() == QDialog::Accepted; }));
        EXPECT_EQ(wizard->TemplatePlanText, "roomobj_1&x=1!");
        EXPECT_EQ(wizard->ChoiceKind, 1);
        EXPECT_TRUE(platform::fs::Exists(App("\\temp\\p.qvd")));
        // No events are pumped between this call and the check, so the old plan text must be
        // emptied by FormShow itself and not by the answer that comes later.
        wizard->FormShow();
        EXPECT_EQ(wizard->TemplatePlanText, "");
    }
}

TEST_F(WizardNetTest, DesignRecordDownloadsIntoTempUnderItsTitle)
{
    // The name changes on the way: d7.qvp is stored as \temp\d7.cfd, with its bytes unchanged.
    File("d7.qvp", "plan!|||node=1\r\n");
    Page("simpleproject", "RecordID=3&amp;UrlPath=" + server.Url("/files/d7.qvp"));
    const auto wizard = MakeWizard();
    wizard->SetPage(3);
    wizard->FormShow();
    ASSERT_TRUE(PumpUntil([&] { return wizard->result() == QDialog::Accepted; }));
    EXPECT_EQ(wizard->ChoiceKind, 2);
    EXPECT_EQ(wizard->ChosenFilePath, App("\\temp\\d7.cfd"));
    EXPECT_EQ(platform::fs::ReadFile(wizard->ChosenFilePath), "plan!|||node=1\r\n");
}

TEST_F(WizardNetTest, SampleRecordOpensWhatIsHereOrAsksForADownload)
{
    const std::string samples = "\\elements\\samples";
    // Two packages are already on disk, one with designs and one without; absent.zip is in neither
    // place.
    folder.WriteBytes(samples + "\\room1.zip", Package("room1", true, SamplePassword));
    folder.WriteBytes(samples + "\\empty.zip", Package("empty", false, SamplePassword));
    struct Case {
        const char* package;
        Answer answer;  // to "未找到场景文件，是否重新下载?" when asked
        const char* chosen;
        bool download;
        std::vector<std::string> messages;
    };
    // The order matters: the second case finds the folder that the first one unpacked. A package
    // without a design leads to the question, and the answer decides on the download; a package
    // that is not there asks for the download without a question.
    const Case cases[] = {
        {"room1.zip", Answer::No, "\\elements\\samples\\room1\\new.cfd", false, {}},
        {"room1.zip", Answer::No, "\\elements\\samples\\room1\\new.cfd", false, {}},  // already unpacked
        {"empty.zip", Answer::No, "", false, {"未找到场景文件，是否重新下载?"}},
        {"empty.zip", Answer::Yes, "", true, {"未找到场景文件，是否重新下载?"}},
        {"absent.zip", Answer::No, "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        // The query must not become part of the file name: "room1.zip?v=2" has to lead to the
        // local room1.zip.
        const std::string url = server.Url("/files/") + c.package + "?v=2";
        Page("exampleroom", "RecordID=5&amp;UrlPath=" + url);
        ui.ClearRecords();
        if (!c.messages.empty())
            ui.AnswerMessageBox(c.answer);
        const auto wizard = MakeWizard();
        wizard->SetPage(1);
        wizard->FormShow();
        ASSERT_TRUE(PumpUntil([&] { return wizard->result() == QDialog::Accepted; }));
        EXPECT_EQ(wizard->ChoiceKind, 3);
        EXPECT_EQ(wizard->SampleUrl, url);
        // An empty chosen means that no file is expected; passing it to App would give the program
        // folder instead.
        EXPECT_EQ(wizard->ChosenFilePath, *c.chosen ? App(c.chosen) : "");
        EXPECT_EQ(wizard->DownloadRequested, c.download);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
    // The wizard only sets DownloadRequested and leaves the fetching to its caller, so all five
    // cases together request no file.
    EXPECT_EQ(FileRequests(), 0);
}

TEST_F(WizardNetTest, StoppedOrFailedPlanDownloadGivesNoResult)
{
    File("big.qvd", std::string(400 * 1024, 'x'));
    struct Case {
        const char* file;
        bool stop;
        std::vector<std::string> messages;
    };
    const Case cases[] = {{"big.qvd", true, {}}, {"gone.qvd", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string url = server.Url("/files/") + c.file;
        Page("build", "RecordID=1&amp;UrlPath=" + url);
        ui.ClearRecords();
        const auto wizard = MakeWizard();
        bool stopped = false;
        // The stop is pressed from within the running download, and only once the progress panel
        // shows, as a user would do it. The 400 KB file gives the transfer some length for this.
        wizard->Download.WorkerPump = [&] {
            if (c.stop && !wizard->PanelProgress->isHidden()) {
                wizard->SpeedButton1->click();
                stopped = true;
            }
        };
        // The counter runs on across the cases, so each compares against its own start.
        const int before = FileRequests();
        wizard->SetPage(0);
        wizard->FormShow();
        // A stop ends without a message, so the end of the download is what to wait for; a failure
        // announces itself with one.
        if (c.stop)
            ASSERT_TRUE(PumpUntil([&] { return stopped && !wizard->Download.Running(); }));
        else
            ASSERT_TRUE(PumpUntil([&] { return !ui.MessageTexts().empty(); }));
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        EXPECT_EQ(wizard->TemplatePlanText, "");
        EXPECT_TRUE(wizard->PanelProgress->isHidden());
        EXPECT_EQ(ui.MessageTexts(), c.stop ? std::vector<std::string>{} : std::vector<std::string>{url + "下载失败。"});
        EXPECT_EQ(FileRequests() - before, c.stop ? 1 : 5);  // a failure tries five times
    }
}

TEST_F(WizardNetTest, WebPageWindowReturnsThePackagesNewestDesign)
{
    File("pkg.zip", Package("pkg", true, ""));
    // Written after the package's files, so if it stayed in the folder it could be taken for the
    // newest design.
    folder.WriteBytes("\\webtemp\\stale.cfd", "stale");
    // This page hands its record over through a script function, not through its body text as the
    // wizard's pages do.
    server.Routes().Post("/web/offer.html", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><head><script>function getQvData(){return 'UrlPath=" + server.Url("/files/pkg.zip")
                                 + "';}</script></head><body>offer</body></html>",
                             "text/html");
    });
    TFormWebPage window(platform::web::CreateHeadlessWebView, App());
    window.PageUrl = server.Url("/web/offer.html");
    window.FormShow();
    // The button becomes enabled once the page's record has been read, so PackageUrl is checked
    // only after that.
    ASSERT_TRUE(PumpUntil([&] { return window.SpeedButtonNext->isEnabled(); }));
    EXPECT_EQ(window.PackageUrl, server.Url("/files/pkg.zip"));
    // The checks follow without pumping events, so the download, the unpacking and the choice of
    // the newest design must all be finished when the click returns.
    window.SpeedButtonNext->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.ResultFile, App("\\webtemp\\new.cfd"));
    EXPECT_FALSE(platform::fs::Exists(App("\\webtemp\\stale.cfd")));
    EXPECT_EQ(window.PackageUrl, "");
}

}  // namespace
}  // namespace designer::online
