// The toolbar's cloud render against a loopback render service and the fake library: the scene
// the library writes is packed alone into the job, which goes out for the logged-in member, with
// the folders emptied before each submission; a refused job opens no window. A local render's
// help line once the ray tracer has started. Also the help button, and the hidden 3D items that
// need a merchant login.
#include "designer/Uformrender.h"
#include "designer/Upasswordnew.h"
#include "designer/online/Uauthorize.h"
#include "designer/online/Uformrcloud.h"

#include "tests/designer/MainFormFixture.h"
#include "tests/designer/online/FakeCloudService.h"
#include "tests/support/LoopbackServer.h"

#include "protocol/HostProtocol.h"

#include "platform/archive/Archive.h"
#include "platform/fs/HostPaths.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QByteArray>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace designer::test {
namespace {

using tests::support::FakeCloudService;

class CloudRenderTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        previousRoot = platform::registry::GetRoot();
        platform::registry::SetRoot(registry.Path().string());
        ASSERT_TRUE(server.Start());
        folder.WriteBytes("\\webconfig.ini", "HostName=" + server.Url("") + "\nProductHost=" + server.Url("")
                                                 + "\nSoapNamespace=" + FakeCloudService::Namespace + "\n");
        MakeForm();
        form->FormRCloud->WaitBeforeList = nullptr;
        CustomerId = "41";
    }
    void TearDown() override { platform::registry::SetRoot(previousRoot); }

    // The render dialog ends with the cloud settings; the cloud window, when it opens, is read
    // and closed.
    void SubmitCloud(bool everything = false)
    {
        ui.AnswerModal([everything](QDialog& dialog) {
            auto& render = static_cast<TFormRender&>(dialog);
            render.CheckBoxAll->setChecked(everything);
            render.SetCloudRender(1024, 768, 2, 2, "0.8");
            return platform::ui::ModalResult::Ok;
        });
        ui.AnswerModal([this](QDialog& dialog) {
            auto& window = static_cast<online::TFormRCloud&>(dialog);
            shownJob = window.CurrentJobId;
            shownUser = window.CloudUserId;
            shownCost = window.EditCost->text().toStdString();
            return platform::ui::ModalResult::Cancel;
        });
        form->SButtonRender->click();
    }

    [[nodiscard]] std::vector<FakeCloudService::Call> Creates()
    {
        std::vector<FakeCloudService::Call> found;
        for (const FakeCloudService::Call& call : cloud.Calls())
            if (call.action == "CloudCreatetask")
                found.push_back(call);
        return found;
    }

    tests::support::TempFolder registry;
    std::string previousRoot;
    tests::support::LoopbackServer server;
    FakeCloudService cloud{server};
    std::string shownJob;
    int shownUser = -1;
    std::string shownCost;
};

TEST(CloudRenderCostTest, GradeTimesTheShareOfAStandardPictureRoundedUp)
{
    struct Case {
        int grade, width, height, type, cost;
    };
    const Case cases[] = {
        {1, 640, 480, 1, 1},     // a small picture costs a whole share
        {4, 1024, 768, 1, 4},    // exactly one share
        {1, 1600, 1200, 1, 3},   // 2.44 shares, up to 3
        {3, 1600, 1200, 2, 24},  // 7.32 up to 8, three times for a panorama
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        EXPECT_EQ(CloudRenderCost(c.grade, c.width, c.height, c.type), c.cost);
    }
}

TEST_F(CloudRenderTest, TheSceneGoesOutAloneForTheLoggedInMember)
{
    form->Design.WebSampleQvp = "http://samples.test/rooms/客厅12.zip";
    SubmitCloud();
    EXPECT_NE(Calls().find("MainCommand 5139 Qv3dFile=" + App() + "\\cloud\\tempcloud.qv3d&CopyMat=1&RenderAll=0\n"),
              std::string::npos)
        << Calls();
    const std::vector<FakeCloudService::Call> creates = Creates();
    ASSERT_EQ(creates.size(), 1u);
    const std::string& body = creates[0].body;
    const auto parameter = [&body](const char* name) { return FakeCloudService::Parameter(body, name); };
    EXPECT_EQ(parameter("JobName"), "tesscloud");
    EXPECT_EQ(parameter("UserId"), "41");  // the start-up login's member, not the dialog's "0"
    EXPECT_EQ(parameter("RenderType"), "2");
    EXPECT_EQ(parameter("RenderGrade"), "2");
    EXPECT_EQ(parameter("ImageWidth"), "1024");
    EXPECT_EQ(parameter("ImageHeight"), "768");
    EXPECT_EQ(parameter("LightNess"), "0.8");
    EXPECT_EQ(parameter("ClientName"), "tessmo");
    EXPECT_EQ(parameter("SampleRoom"), "客厅12");
    EXPECT_EQ(parameter("CostType"), "3");
    EXPECT_EQ(parameter("CostValue"), "6");  // grade 2 at one 1024 x 768 share, tripled for a panorama

    // The design file is a zip whose one entry is the scene the library wrote.
    const QByteArray zip = QByteArray::fromBase64(QByteArray::fromStdString(parameter("DesignFile")));
    folder.WriteBytes("\\check\\job.zip", zip.toStdString());
    folder.MakeFolder("\\check\\out");
    ASSERT_TRUE(platform::archive::ExtractArchive(App("\\check\\job.zip"), App("\\check\\out"), "").ok);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.OnDisk("\\check\\out")))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"tempcloud.qv3d"});
    EXPECT_TRUE(std::filesystem::exists(folder.OnDisk("\\cloud\\tempcloud\\tempcloud.qv3d")));

    EXPECT_EQ(shownJob, "J-NEW");
    EXPECT_EQ(shownUser, 41);
    EXPECT_EQ(shownCost, "0");
    EXPECT_EQ(form->HintText->text(), QStringLiteral("提示：查询云渲染详情..."));
}

TEST_F(CloudRenderTest, EachSubmissionEmptiesTheFoldersFirst)
{
    SubmitCloud();
    folder.WriteBytes("\\cloud\\stale.txt", "old");
    folder.WriteBytes("\\cloud\\tempcloud\\stale.jpg", "old");
    SubmitCloud(true);
    EXPECT_FALSE(std::filesystem::exists(folder.OnDisk("\\cloud\\stale.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.OnDisk("\\cloud\\tempcloud\\stale.jpg")));
    EXPECT_NE(Calls().find("&CopyMat=1&RenderAll=1\n"), std::string::npos);
    ASSERT_EQ(Creates().size(), 2u);
    // The second archive holds the second scene.
    const QByteArray zip =
        QByteArray::fromBase64(QByteArray::fromStdString(FakeCloudService::Parameter(Creates()[1].body, "DesignFile")));
    folder.WriteBytes("\\check\\job.zip", zip.toStdString());
    folder.MakeFolder("\\check\\out");
    ASSERT_TRUE(platform::archive::ExtractArchive(App("\\check\\job.zip"), App("\\check\\out"), "").ok);
    std::ifstream scene(folder.OnDisk("\\check\\out\\tempcloud.qv3d"));
    const std::string text((std::istreambuf_iterator<char>(scene)), std::istreambuf_iterator<char>());
    std::ifstream written(folder.OnDisk("\\cloud\\tempcloud.qv3d"));
    EXPECT_EQ(text, std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()));
}

TEST_F(CloudRenderTest, ARefusedJobOpensNoWindow)
{
    cloud.createRetid = 1;
    SubmitCloud();
    EXPECT_EQ(Messages(), std::vector<std::string>{"递交失败"});
    EXPECT_TRUE(shownJob.empty());
    EXPECT_EQ(ui.PendingAnswers(), 1u);  // the cloud window's answer was never asked for
}

TEST_F(CloudRenderTest, NoJobWithoutAMemberOrASettingsOk)
{
    // Cancelled settings: nothing goes out, yet the ray tracer's home is written.
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Cancel; });
    form->SButtonRender->click();
    EXPECT_EQ(form->HintText->text(), QStringLiteral("提示：进行精细渲染设置"));
    EXPECT_EQ(ReadRegValue(RegRoot::CurrentUser, "SOFTWARE\\QVRENDER\\v1.0\\Windows", "Home"), App() + "\\render");

    // Nobody logged in and the login cancelled.
    CustomerId.clear();
    ui.AnswerModal([](QDialog& dialog) {
        static_cast<TFormRender&>(dialog).SetCloudRender(800, 600, 1, 1, "1");
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    EXPECT_EQ(Calls().find("MainCommand 5139"), std::string::npos);
    EXPECT_TRUE(Creates().empty());
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().dialogTitle, "Rolvenk友在线认证");
}

// A local render in the 3D view: the library's progress texts end with "载入渲染数据..." as it
// starts the ray tracer; once it has, the help line says so and where the picture goes.
TEST_F(CloudRenderTest, ALocalRenderLeavesTheHelpLineOnThePicture)
{
    form->Enter3dLayout();
    ASSERT_EQ(form->GetViewMode(), 3);
    tests::support::FakeQuva3dQueueEvent(folder.Path(), protocol::CommandRender,
                                         "command=ShowMessage&message=载入渲染数据...");
    const std::string picture = App("\\render\\images\\客厅.bmp");
    ui.AnswerModal([&picture](QDialog& dialog) {
        auto& render = static_cast<TFormRender&>(dialog);
        render.EditFileName->setText(QString::fromStdString(picture));
        render.BitBtn1->click();
        return platform::ui::ModalResult::Ok;
    });
    form->SButtonRender->click();
    EXPECT_NE(Calls().find("MainCommand 4215 SoftShadow=0"), std::string::npos) << Calls();
    EXPECT_EQ(form->HintText->text().toStdString(), "已启动渲染程序，渲染图保存在 " + platform::fs::DisplayPath(picture));
}

TEST_F(CloudRenderTest, HelpOpensTheSoftwareCourse)
{
    std::vector<std::string> opened;
    form->OpenDocument = [&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    auto* help = form->findChild<QToolButton*>(QStringLiteral("SButtonHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->toolTip(), QStringLiteral("帮助"));
    help->click();
    EXPECT_EQ(opened, std::vector<std::string>{server.Url("/softwarecourse.html")});
}

TEST_F(CloudRenderTest, HiddenMerchantItemsAskForAMerchantLogin)
{
    QAction* importModel = form->findChild<QAction*>(QStringLiteral("N3DImportModel"));
    QAction* exportPackage = form->findChild<QAction*>(QStringLiteral("N3DExportPackage"));
    ASSERT_NE(importModel, nullptr);
    ASSERT_NE(exportPackage, nullptr);
    EXPECT_FALSE(importModel->isVisible());
    EXPECT_FALSE(exportPackage->isVisible());

    const auto count = [this](const std::string& line) {
        std::size_t n = 0;
        const std::string calls = Calls();
        for (std::size_t at = calls.find(line); at != std::string::npos; at = calls.find(line, at + 1))
            ++n;
        return n;
    };
    // Cancelled: nothing imported.
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Cancel; });
    importModel->trigger();
    EXPECT_EQ(count("MainCommand 4101 \n"), 0u);
    // Logged in: imported, and later imports ask no more.
    ui.AnswerModal([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("商家认证"));
        form->MerchantId = 205;
        return platform::ui::ModalResult::Ok;
    });
    importModel->trigger();
    importModel->trigger();
    EXPECT_EQ(count("MainCommand 4101 \n"), 2u);
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // The package export asks every time.
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Ok; });
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Cancel; });
    exportPackage->trigger();
    exportPackage->trigger();
    EXPECT_EQ(count("MainCommand 5119 \n"), 1u);
}

}  // namespace
}  // namespace designer::test
