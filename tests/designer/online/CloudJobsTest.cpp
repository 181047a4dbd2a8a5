// The cloud render client and window against a loopback service whose jobs advance a stage with
// every look-up: operations carry their parameters (bytes as Base64, lists as strings), the
// window lists the member's jobs, shows each stage, polls only unfinished jobs, and fetches the
// finished picture once into "\cloud\output" under a name that stays in that folder.
#include "designer/online/Uformrcloud.h"

#include "tests/designer/online/FakeCloudService.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <QByteArray>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace designer::online {
namespace {

using tests::support::FakeCloudJob;
using tests::support::FakeCloudService;

// Builds a job for the fake service. The stages are what successive look-ups report, so {4, 5, 6}
// is a job that finishes at the third; a single stage suits a job that is to stand still.
FakeCloudJob CloudJob(std::vector<int> stages, int renderType = 1, int grade = 1, int width = 800, int height = 600,
                 std::string imagePath = {})
{
    FakeCloudJob job;
    job.stages = std::move(stages);
    job.renderType = renderType;
    job.grade = grade;
    job.width = width;
    job.height = height;
    job.imagePath = std::move(imagePath);
    return job;
}

// The server is declared before the fake service that registers on it, and the window last, so the
// window is destroyed first while its service and the server still exist.
class CloudJobsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        // The client is pointed at the loopback address and the fake's namespace, and the window
        // below shares the same client.
        service = GetWebCloudOperationSoap(true, "", SoapSite{server.Url(""), FakeCloudService::Namespace});
        ASSERT_NE(service, nullptr);
        window = std::make_unique<TFormRCloud>(platform::fs::ProgramPath(""));
        window->Service = service;
        // Emptied so that the window has no wait to run before it lists the jobs.
        window->WaitBeforeList = nullptr;
    }

    // Counts the stage boxes that are lit, from 0 to 5. It does not tell which ones, so 2 means
    // any two of the five.
    [[nodiscard]] int Reached() const
    {
        int reached = 0;
        for (int stage = 1; stage <= 5; ++stage)
            reached += window->StageReached(stage) ? 1 : 0;
        return reached;
    }

    // The path on disk of a picture in the output folder, for checking what a download left there.
    [[nodiscard]] std::filesystem::path Output(const std::string& name) const
    {
        return folder.OnDisk("\\cloud\\output\\" + name);
    }

    tests::support::TempProgramFolder folder;
    tests::support::LoopbackServer server;
    FakeCloudService cloud{server};
    platform::ui::ScriptedUi ui;
    std::shared_ptr<WebCloudOperationSoap> service;
    std::unique_ptr<TFormRCloud> window;
};

TEST_F(CloudJobsTest, OperationsSendTheirParametersAndReadTheirRecords)
{
    // Nine bytes with the length given, because a plain literal would end at the zero byte. The
    // zero, the 0xFF and the characters special to Base64 would show a parameter sent as text.
    const std::string zip("PK\x03\x04+/=\0\xff", 9);
    const std::unique_ptr<RetJob> created =
        service->CloudCreatetask("tesscloud", 7, zip, 2, 3, 1024, 768, 0.5f, "tessmo", "", 3, 6.0f);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Retid, 0);
    EXPECT_EQ(created->JobId, "J-NEW");

    cloud.jobs["J1"] = CloudJob({4}, 2, 3, 1024, 768, "/pictures/a.jpg");
    const std::unique_ptr<CRJob> job = service->GetClientJob("J1");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->RenderStatus, 4);
    EXPECT_EQ(job->RenderType, 2);
    EXPECT_EQ(job->ImageWidth, 1024);
    // The job was given a path only; the record comes back with the full address on the server.
    EXPECT_EQ(job->ImagePath, server.Url("/pictures/a.jpg"));
    EXPECT_FLOAT_EQ(job->CostValue, 12.7f);
    // An unknown job is a null record and not an error, so callers have to test the pointer.
    EXPECT_EQ(service->GetClientJob("none"), nullptr);
    EXPECT_NE(service->MulChangRenderStatus({"J1", "J2"}), nullptr);
    EXPECT_FLOAT_EQ(service->QueryPreMoney("S1"), 2.5f);
    // A failed call, by contrast, is thrown as SoapError. The cast drops the result, which is
    // never reached.
    EXPECT_THROW((void)service->SendMail(7, "J1"), SoapError);

    const std::vector<FakeCloudService::Call> calls = cloud.Calls();
    // One request for each call above: the creation, two look-ups, the status change, the price
    // and the mail. The failed mail counts too, and index 3 below is the status change.
    ASSERT_EQ(calls.size(), 6u);
    const std::string& create = calls[0].body;
    EXPECT_EQ(FakeCloudService::Parameter(create, "DesignFile"),
              QByteArray::fromStdString(zip).toBase64().toStdString());
    // The expected order of the elements in the request, which is checked as well as their
    // presence.
    const std::vector<std::string> order = {"JobName", "UserId", "DesignFile", "RenderType", "RenderGrade",
                                            "ImageWidth", "ImageHeight", "LightNess", "ClientName",
                                            "SampleRoom", "CostType", "CostValue"};
    std::size_t at = 0;
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        // Each search starts at the element found before, so a name that stands earlier in the
        // body is not found and the assertion below stops the test.
        const std::size_t next = create.find("<" + name, at);
        ASSERT_NE(next, std::string::npos);
        at = next;
    }
    EXPECT_EQ(FakeCloudService::Parameter(create, "LightNess"), "0.5");
    // A list goes out as one string element for each entry, inside the element of the parameter.
    EXPECT_NE(calls[3].body.find("<JobIDs><string>J1</string><string>J2</string></JobIDs>"), std::string::npos)
        << calls[3].body;
}

TEST_F(CloudJobsTest, ShowingListsTheJobsAndShowsTheFirst)
{
    cloud.userJobs = "J1,J2,J3";
    // Only J1 gets a record, as the window looks up just the job it shows; J2 and J3 are names in
    // the list.
    cloud.jobs["J1"] = CloudJob({2});
    window->CloudUserId = 7;
    window->FormShow();
    ASSERT_EQ(window->ListBoxJob->count(), 3);
    EXPECT_EQ(window->ListBoxJob->item(2)->text(), QStringLiteral("J3"));
    EXPECT_EQ(window->ListBoxJob->currentRow(), 0);
    EXPECT_EQ(window->CurrentJobId, "J1");
    EXPECT_EQ(window->EditJobId->text(), QStringLiteral("J1"));
    EXPECT_EQ(window->EditRenderGrade->text(), QStringLiteral("快速"));
    // The box shows a whole number: a cost of 12.7, as the look-up in the test above returned it,
    // is cut and not rounded.
    EXPECT_EQ(window->EditCost->text(), QStringLiteral("12"));
    EXPECT_EQ(Reached(), 2);
    // Stage 2 is unfinished, so polling is on after the window is shown.
    EXPECT_TRUE(window->TimerRefresh->isActive());
    EXPECT_NE(cloud.Calls().front().body.find("<UserID>7</UserID>"), std::string::npos);

    // No jobs and no current job: nothing is looked up.
    cloud.userJobs.clear();
    // The current job is cleared together with the list, since a job left over from the first
    // showing could still be looked up.
    window->CurrentJobId.clear();
    window->FormShow();
    EXPECT_EQ(window->ListBoxJob->count(), 0);
    // Three calls in all: the list and J1's look-up at the first showing, then the list alone.
    EXPECT_EQ(cloud.Calls().size(), 3u);
}

TEST_F(CloudJobsTest, EachStageShowsItsBoxesTimesAndProgress)
{
    // What one stage must show. The reached count follows the stage from 1 to 5, while 7 and 0
    // light no box at all.
    struct Case {
        int stage;
        int grade;
        int reached;
        bool rendering;  // the estimate runs and its panel shows
        // A start time shows from stage 4 on and an end time from stage 5 on; stage 7 has both,
        // although no box is lit for it.
        bool start;
        bool end;
    };
    const Case cases[] = {
        {1, 1, 1, false, false, false}, {3, 2, 3, false, false, false}, {4, 1, 4, true, true, false},
        {5, 1, 5, false, true, true},   {7, 1, 0, false, true, true},   {0, 1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The same job name is given a new record each round, so the window has to drop what the
        // previous stage left in its boxes, timers and panel.
        cloud.jobs["J"] = CloudJob({c.stage}, 1, c.grade);
        window->CurrentJobId = "J";
        window->BitBtnRefreshClick();
        EXPECT_EQ(window->JobStatus, c.stage);
        EXPECT_EQ(Reached(), c.reached);
        EXPECT_EQ(window->TimerRender->isActive(), c.rendering);
        // isHidden is the panel's own state; isVisible would be false here anyway, as the window
        // itself is never shown.
        EXPECT_EQ(!window->PanelProgress->isHidden(), c.rendering);
        EXPECT_EQ(!window->EditStart->text().isEmpty(), c.start);
        EXPECT_EQ(!window->EditEnd->text().isEmpty(), c.end);
    }
    EXPECT_EQ(window->PanelImage->title(), QStringLiteral("缩略图"));

    // 800 pixels at grade 1: 800 x 30 x 0.0015625 = 37.5, cut; the estimate rises by 2.
    cloud.jobs["J"] = CloudJob({4}, 1, 1, 800);
    window->BitBtnRefreshClick();
    EXPECT_EQ(window->ProgressBar1->maximum(), 37);
    // Read before the tick, because the bar need not stand at 0 after the refresh.
    const int before = window->ProgressBar1->value();
    // The handler is called directly, so the step can be checked without waiting for the timer.
    window->TimerRenderTimer();
    EXPECT_EQ(window->ProgressBar1->value(), before + 2);
    // The super grade keeps the estimate it had.
    cloud.jobs["J"] = CloudJob({4}, 1, 4, 4000);
    window->BitBtnRefreshClick();
    EXPECT_EQ(window->ProgressBar1->maximum(), 37);

    // A job the service does not know: the boxes stay emptied.
    window->CurrentJobId = "none";
    window->BitBtnRefreshClick();
    EXPECT_EQ(window->JobStatus, 0);
    EXPECT_TRUE(window->EditStart->text().isEmpty());
}

TEST_F(CloudJobsTest, AFinishedPictureIsFetchedOnceAndShown)
{
    cloud.jobs["J"] = CloudJob({6}, 1, 1, 800, 600, "/pictures/r-77.jpg");
    window->CurrentJobId = "J";
    // Started by hand, so that finding it stopped below is the work of the refresh.
    window->TimerRefresh->start();
    window->BitBtnRefreshClick();
    // The download is finished when the refresh returns, so the file and the picture can be
    // checked at once.
    EXPECT_EQ(cloud.Downloads(), 1);
    EXPECT_TRUE(std::filesystem::exists(Output("r-77.jpg")));
    EXPECT_FALSE(window->Picture().isNull());
    EXPECT_EQ(Reached(), 5);
    EXPECT_FALSE(window->TimerRefresh->isActive());
    EXPECT_TRUE(window->PanelProgress->isHidden());

    // Already in the output folder: shown at once, not fetched again.
    window->BitBtnRefreshClick();
    // The count is still 1, so the second refresh read the file from disk.
    EXPECT_EQ(cloud.Downloads(), 1);
    EXPECT_FALSE(window->Picture().isNull());

    // Without an address nothing is fetched, and every stage shows reached.
    cloud.jobs["J"] = CloudJob({6});
    window->BitBtnRefreshClick();
    EXPECT_EQ(cloud.Downloads(), 1);
    // The picture of the earlier refresh must not remain on show for a job that has none.
    EXPECT_TRUE(window->Picture().isNull());
    EXPECT_EQ(Reached(), 5);
    EXPECT_TRUE(std::filesystem::is_directory(folder.OnDisk("\\cloud\\output")));

    // A picture the server does not have: the member is told, and no file stays behind.
    cloud.jobs["J"] = CloudJob({6}, 1, 1, 800, 600, "/missing/gone.jpg");
    window->BitBtnRefreshClick();
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "下载失败。");
    EXPECT_TRUE(window->Picture().isNull());
    EXPECT_FALSE(std::filesystem::exists(Output("gone.jpg")));
}

TEST_F(CloudJobsTest, APictureNameThatWouldLeaveTheOutputFolderIsRefused)
{
    // The last part of the first address is "..", the second climbs two folders with backslashes,
    // and the third ends in a slash and so has no name.
    for (const std::string& address :
         {server.Url("/pictures/.."), std::string("..\\..\\escape.jpg"), server.Url("/pictures/")}) {
        SCOPED_TRACE(address);
        ui.ClearRecords();
        cloud.jobs["J"] = CloudJob({6});
        // Set on the record directly, as CloudJob takes a path and these cases need the address as
        // it stands.
        cloud.jobs["J"].imageAddress = address;
        window->CurrentJobId = "J";
        window->BitBtnRefreshClick();
        // The name is refused before any request, not after the picture has been fetched.
        EXPECT_EQ(cloud.Downloads(), 0);
        EXPECT_TRUE(window->Picture().isNull());
    }
    // Two steps up from "\cloud\output" is the program folder, so this is where the second address
    // would have landed.
    EXPECT_FALSE(std::filesystem::exists(folder.OnDisk("\\escape.jpg")));
}

TEST_F(CloudJobsTest, ADamagedPictureIsFetchedAgainWhenTheMemberAgrees)
{
    // A file with the right name but no image in it: it exists, so it is tried first and fails to
    // load.
    folder.WriteBytes("\\cloud\\output\\bad.jpg", "not a picture");
    cloud.jobs["J"] = CloudJob({6}, 1, 1, 800, 600, "/pictures/bad.jpg");
    window->CurrentJobId = "J";
    // Queued before the refresh, because the question is asked while the refresh runs.
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    window->BitBtnRefreshClick();
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().front().message.text, "下载文件有问题，是否重新下载？");
    // One download replaces the damaged file, and the picture then loads.
    EXPECT_EQ(cloud.Downloads(), 1);
    EXPECT_FALSE(window->Picture().isNull());
}

TEST_F(CloudJobsTest, SelectingAnotherJobRestartsPollingUnlessItIsFinished)
{
    cloud.userJobs = "A,B";
    cloud.jobs["A"] = CloudJob({3});
    cloud.jobs["B"] = CloudJob({6}, 1, 1, 800, 600, "/pictures/b.jpg");
    window->FormShow();
    ASSERT_TRUE(window->TimerRefresh->isActive());
    // The row is set first and the click handler then called by hand, because the handler reads
    // the current row.
    window->ListBoxJob->setCurrentRow(1);
    window->ListBoxJobClick();
    EXPECT_EQ(window->CurrentJobId, "B");
    // B is finished already, so choosing it stops the polling that A had started.
    EXPECT_FALSE(window->TimerRefresh->isActive());
    window->ListBoxJob->setCurrentRow(0);
    window->ListBoxJobClick();
    EXPECT_TRUE(window->TimerRefresh->isActive());

    // The job advances with every poll; polling ends at the finished stage.
    cloud.jobs["A"] = CloudJob({4, 5, 6}, 1, 1, 800, 600, "/pictures/a.jpg");
    // Three polls walk through 4, 5 and 6. The third finds the finished stage and must leave the
    // timer off.
    for (int poll = 0; poll < 3; ++poll)
        window->TimerRefreshTimer();
    EXPECT_EQ(window->JobStatus, 6);
    EXPECT_FALSE(window->TimerRefresh->isActive());

    // A poll whose call fails leaves the timer off.
    window->TimerRefresh->start();
    // Nothing answers at this address, so the next look-up throws out of the timer's handler.
    window->Service = GetWebCloudOperationSoap(false, server.Url("/nowhere"), SoapSite{});
    EXPECT_THROW(window->TimerRefreshTimer(), SoapError);
    EXPECT_FALSE(window->TimerRefresh->isActive());
    window->FormClose();
}

TEST_F(CloudJobsTest, ThePictureOpensBySortAndSavesAsJpeg)
{
    // The render type decides how a picture opens: P has type 1 and goes to ShowPicture as an
    // image, Q has type 2 and goes to ShowPanorama as a file path.
    cloud.jobs["P"] = CloudJob({6}, 1, 1, 800, 600, "/pictures/pic.jpg");
    cloud.jobs["Q"] = CloudJob({6}, 2, 1, 800, 600, "/pictures/pano-9.jpg");
    QImage opened;
    std::string panorama;
    window->ShowPicture = [&opened](const QImage& picture) { opened = picture; };

    window->CurrentJobId = "Q";
    window->BitBtnRefreshClick();
    window->ImageRenderClick();  // no panorama viewer: nothing
    // A panorama does not fall back to the flat viewer when its own viewer is not set.
    EXPECT_TRUE(opened.isNull());
    window->ShowPanorama = [&panorama](const std::string& file) { panorama = file; };
    window->ImageRenderClick();
    EXPECT_EQ(std::filesystem::path(panorama), Output("pano-9.jpg"));

    window->CurrentJobId = "P";
    window->BitBtnRefreshClick();
    window->ImageRenderClick();
    // The size is that of the image the fake serves, not the 800 by 600 in the job's record.
    EXPECT_EQ(opened.size(), QSize(64, 48));

    const std::filesystem::path saved = folder.OnDisk("\\saved.jpg");
    ui.AnswerFileDialog(saved.string());
    window->BitBtnSaveClick();
    // Read back from disk, which proves that the saved file is a whole, readable image and not
    // just a name.
    EXPECT_EQ(QImage(QString::fromStdString(saved.string())).size(), QSize(64, 48));
}

}  // namespace
}  // namespace designer::online
