// "材料产品" with a fake picker and a loopback picture server: the picker's page and the post
// after a choice, the picture fetched into "\WebBase\" once, and every failed or refused fetch
// leaving no file and the material as it was.
#include "paving/model/TMyCanvas.h"
#include "paving/view/Umainform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/LoopbackServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace paving;

// Compared with the recorded message as a whole, so it must match the form's wording to the
// character.
constexpr char DownloadFailed[] = "产品图片下载失败，请咨询在线客服。";

std::string JpegBytes()
{
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(qRgb(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "JPG");
    return bytes.toStdString();
}

// Runs the form against a local server and a picker made of two callbacks. A test sets the answer,
// calls the form, then reads the addresses in shown and posted, the fetch count and the recorded
// messages.
class WebProductTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::fs::SetProgramFolder(program.path().toStdString());
        // Inside the routes, "answer" is the server's response and hides the fixture's member of
        // that name.
        server.Routes().Get("/pic/tile.jpg", [this](const httplib::Request&, httplib::Response& answer) {
            ++tileFetches;
            answer.set_content(JpegBytes(), "image/jpeg");
        });
        // Replies successfully under a picture's name but with HTML, so the status alone does not
        // reveal the failure.
        server.Routes().Get("/pic/page.jpg", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content("<html>not here</html>", "text/html");
        });
        ASSERT_TRUE(server.Start());
        TMainForm::WebProductPicker picker;
        // Here "answer" is the fixture's member: the record of the chosen product, or nullopt for
        // a cancelled picker.
        picker.Show = [this](const std::string& url) {
            shown.push_back(url);
            return answer;
        };
        picker.Post = [this](const std::string& url) { posted.push_back(url); };
        form.CustomerId = "c9";
        form.SetWebProductPicker(std::move(picker), Catalogue());
    }
    void TearDown() override { platform::fs::SetProgramFolder({}); }

    std::string Catalogue() const { return server.Url("/newpartsbase/partsbasem.html"); }
    bool InWebBase(const char* number) const
    {
        return QFile::exists(program.filePath(QStringLiteral("WebBase/%1.jpg").arg(QString::fromLatin1(number))));
    }

    QTemporaryDir program;
    // Atomic because the routes run on the server's threads while the test reads the count on its
    // own.
    std::atomic<int> tileFetches{0};
    tests::support::LoopbackServer server;  // after its routes' state: it stops first
    platform::ui::ScriptedUi ui;
    TMainForm form;
    std::optional<std::string> answer;
    std::vector<std::string> shown;
    std::vector<std::string> posted;
};

TEST_F(WebProductTest, ChoosingAProductFetchesItsPictureOnce)
{
    const std::string record = "PartsID=5&PartsNumber=t5&PartsSpecs=600*300&UrlPath=" + server.Url("/pic/tile.jpg");
    answer = record;
    // The second choice finds WebBase/t5.jpg from the first one, so the picture is fetched once,
    // though picker and post run both times.
    for (int choice = 0; choice < 2; ++choice)
        EXPECT_EQ(form.ChooseWebProduct("3"), record);
    EXPECT_EQ(tileFetches.load(), 1);
    EXPECT_TRUE(InWebBase("t5"));
    ASSERT_EQ(shown.size(), 2u);
    // The picker's page receives the customer's id; the post carries the type and the whole record
    // instead.
    EXPECT_EQ(shown[0], Catalogue() + "?typeid=3&customerId=c9");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], Catalogue() + "?typeid=3&" + record);
    EXPECT_TRUE(ui.Records().empty());

    // Through the button the picture becomes the material with the record's size.
    form.Btnselectimg->click();
    // The button goes through the same picker answer, so 600 and 300 come from
    // "PartsSpecs=600*300".
    EXPECT_FALSE(form.Canvas().MaterialPicture.isNull());
    EXPECT_EQ(form.fillwidth->text(), QStringLiteral("600"));
    EXPECT_EQ(form.fillheight->text(), QStringLiteral("300"));
}

TEST_F(WebProductTest, FailedOrRefusedChoicesKeepNothing)
{
    // The post depends on a record with a PartsID, not on the picture: it is sent even when the
    // fetch fails. A failed download shows the message, while a number naming a folder is refused
    // without one.
    const struct {
        const char* what;
        std::optional<std::string> record;
        const char* number;  // the file that must not appear
        bool message;
        bool posted;
    } cases[] = {
        {"cancelled", std::nullopt, "t1", false, false},
        {"no PartsID", "PartsNumber=t1&UrlPath=" + server.Url("/pic/tile.jpg"), "t1", false, false},
        {"404", "PartsID=1&PartsNumber=t1&UrlPath=" + server.Url("/pic/none.jpg"), "t1", true, true},
        {"an error page", "PartsID=1&PartsNumber=t1&UrlPath=" + server.Url("/pic/page.jpg"), "t1", true, true},
        {"a local file", "PartsID=1&PartsNumber=t1&UrlPath=file:///etc/hostname", "t1", true, true},
        {"a number naming a folder", "PartsID=1&PartsNumber=..\\t1&UrlPath=" + server.Url("/pic/tile.jpg"), "t1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        posted.clear();
        answer = c.record;
        EXPECT_EQ(form.ChooseWebProduct(""), "");
        EXPECT_FALSE(InWebBase(c.number));
        EXPECT_EQ(posted.size(), c.posted ? 1u : 0u);
        ASSERT_EQ(ui.Records().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(ui.Records().back().message.text, DownloadFailed);
        }
    }
    // The cancelled choice, the one without PartsID and the folder number never request the tile,
    // although two of them name its working address.
    EXPECT_EQ(tileFetches.load(), 0);
    // From WebBase, "..\t1" would lead to t1.jpg in the program folder itself.
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("t1.jpg"))));
    // Checks for files of other names too, such as a partly written download.
    EXPECT_EQ(QDir(program.filePath(QStringLiteral("WebBase"))).entryList(QDir::Files).size(), 0);
}

}  // namespace
