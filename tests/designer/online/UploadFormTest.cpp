// The upload window against a loopback upload page: the form data's pairs in their order (the
// Base64 texts percent-encoded, so "+" survives a form parser), posted at every showing, and
// "确  定" closing with OK only when the page's saveModel ran without an error.
#include "designer/online/Uformupload.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"

#include "platform/ui/ScriptedUi.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <mutex>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;

struct PlainUpload : UploadForm {
    platform::ui::ModalResult ShowModal() override { return platform::ui::ModalResult::Cancel; }
};

PlainUpload Filled(std::string project, std::string house, std::string projectFile)
{
    PlainUpload upload;
    upload.UploadCustomerId = "c1";
    upload.ModelArea = "35.5";
    upload.ModelFileB64 = "ab+/c=";
    upload.ModelPicB64 = "p+q";
    upload.ProjectFileB64 = std::move(projectFile);
    upload.ProjectId = std::move(project);
    upload.HouseId = std::move(house);
    return upload;
}

TEST(UploadFormData, PairsFollowThePagesOrder)
{
    struct Case {
        const char* project;
        const char* house;
        const char* projectFile;
        std::string data;
    };
    const std::string tail = "&myModelArea=35.5&base64ModelFile=ab%2B%2Fc%3D&base64ModelPic=p%2Bq&myProjectFileUrl=";
    const Case cases[] = {
        {"31", "7", "", "customerId=c1&ProjectID=31" + tail},
        {"", "7", "", "customerId=c1&HouseID=7" + tail},
        {"", "", "", "customerId=c1" + tail},
        {"31", "", "zz+", "customerId=c1&ProjectID=31" + tail + "zz%2B&projectImportFile=p%2Bq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(BuildUploadForm(Filled(c.project, c.house, c.projectFile)), c.data);
    }
}

class UploadWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        server.Routes().Post("/start/buildinglist.html", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            bodies.push_back(request.body);
            response.set_content("<html><body><form>名称</form><script>" + script + "</script></body></html>",
                                 "text/html; charset=utf-8");
        });
        ASSERT_TRUE(server.Start());
        window = std::make_unique<TFormUpload>(platform::web::CreateHeadlessWebView, server.Url("/start/buildinglist.html"));
        window->UploadCustomerId = "c1";
        window->ProjectId = "31";
        window->ModelFileB64 = "a+b";
    }

    std::size_t Posts()
    {
        const std::lock_guard lock(guard);
        return bodies.size();
    }

    // Shows the window; once the page is there, presses "确  定" and waits for it to close.
    platform::ui::ModalResult ShowAndConfirm()
    {
        const std::size_t before = Posts();
        ui.AnswerModal([this, before](QDialog& dialog) {
            EXPECT_TRUE(tests::support::PumpUntil([&] { return Posts() > before && !window->CppWebBrowser1().LocationURL().empty(); }));
            tests::support::PumpEvents(200);  // the page's scripts have run
            window->SpeedButtonOkClick();
            tests::support::PumpUntil([&dialog] { return !dialog.isVisible(); }, 1500);
            return dialog.isVisible() ? platform::ui::ModalResult::Cancel : platform::ui::ModalResult::Ok;
        });
        return window->ShowModal();
    }

    std::mutex guard;
    std::vector<std::string> bodies;
    std::string script;
    LoopbackServer server;  // after its routes' state: it stops first
    platform::ui::ScriptedUi ui;
    std::unique_ptr<TFormUpload> window;
};

TEST_F(UploadWindowTest, ConfirmingClosesWithOkOnlyWhenTheSaveScriptRan)
{
    struct Case {
        const char* script;
        platform::ui::ModalResult result;
    };
    const Case cases[] = {
        {"var saved=0; function saveModel(){ saved=1; }", platform::ui::ModalResult::Ok},
        {"", platform::ui::ModalResult::Cancel},
        {"function saveModel(){ throw new Error('名称不能为空'); }", platform::ui::ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        script = c.script;
        EXPECT_EQ(ShowAndConfirm(), c.result);
    }
    // Posted at every showing, as GBK form data.
    const std::lock_guard lock(guard);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], "customerId=c1&ProjectID=31&myModelArea=&base64ModelFile=a%2Bb&base64ModelPic="
                         "&myProjectFileUrl=");
    EXPECT_EQ(bodies[2], bodies[0]);
}

}  // namespace
}  // namespace designer::online
