// A web design named on the command line, with the real 3D library: it downloads from a
// loopback server and opens, its missing wall picture and model arrive and show in the 3D view;
// saved as ".qv3d", a fresh program opens it offline with both. Pictures are saved in the build
// tree.
#include "designer/DesignDocument.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "designer/online/MainDownloads.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace designer {
namespace {

namespace fs = std::filesystem;

QString WebDesignArtifact(const char* name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

// One room, 4 m by 3 m, its north wall papered with a picture this machine does not have.
std::string WebRoomPlan()
{
    const std::string wall = "&zheight=2800&zpos=0&twoside=1&wbmpw=1000&wbmpl=1000&wbitmap=";
    return "wireState=0!"
           "name=地面#1&qv2dname=客厅&rname=客厅&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=210&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0&length=10"
           "&xpos=100&ypos=-5&rot=0" + wall + "webwall.jpg!"
           "name=自由墙#2&qv2dname=西墙&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0&length=10"
           "&xpos=-5&ypos=75&rot=-90" + wall + "wallpaint.bmp!"
           "name=自由墙#3&qv2dname=南墙&pl1x=210&pl1y=160&pr1x=-10&pr1y=160&pl2x=200&pl2y=150&pr2x=0&pr2y=150"
           "&length=10&xpos=100&ypos=155&rot=180" + wall + "wallpaint.bmp!"
           "name=自由墙#4&qv2dname=东墙&pl1x=210&pl1y=-10&pr1x=210&pr1y=160&pl2x=200&pl2y=0&pr2x=200&pr2y=150"
           "&length=10&xpos=205&ypos=75&rot=90" + wall + "wallpaint.bmp!";
}

class WebDesignX11 : public test::DesignerX11Fixture {
protected:
    // The form is made by each test, with its command line.
    void SetUp() override
    {
        UseProgramFolder();
        if (!IsSkipped())
            RemoveDownloads();
    }

    void TearDown() override
    {
        DesignerX11Fixture::TearDown();
        RemoveDownloads();
    }

    // Only what this test downloads: the bundled library shares the folder.
    static void RemoveDownloads()
    {
        const fs::path app(PROGRAM_FOLDER);
        for (const char* name : {"WebBase/WW1.jpg", "WebBase/webchair.zip", "WebBase/files/PCH.c3d", "WebBase/files/pch.qvm",
                                 "WebBase/files/WCH.c3d", "WebBase/files/wch.qvm", "WebBase/temp/WCH.c3d", "qvd/webroom.cfd"})
            fs::remove(app / name);
    }
};

// The design as the online service keeps it: this room's scene with the north wall's picture
// and the table's model named by web addresses, neither of them on this machine.
std::string WebScene(const std::string& savedScene, const std::string& pictureUrl, const std::string& modelUrl)
{
    StringList records = SplitText(savedScene, "!");
    for (std::string& record : records) {
        if (GetKeyValue("name", record) == "meshobj") {
            record = platform::text::ReplaceAll(std::move(record), "file=pch.c3d", "file=webchair.c3d");
            record = platform::text::ReplaceAll(std::move(record), "PartsNumber=PCH", "PartsNumber=WCH");
            record = platform::text::ReplaceAll(std::move(record), "UrlPath=http://x/m/pch.zip", "UrlPath=" + modelUrl);
            continue;
        }
        const std::string materials = GetKeyValue("smaterial", record);
        StringList entries = SplitText(materials, ";");
        if (GetKeyValue("nodetype", record) != "3" || entries.size() < 2)
            continue;
        StringList fields = SplitText(entries[1], ",");
        if (fields.size() < 6 || !fields[5].empty())
            continue;  // the other walls keep their paint
        fields[5] = "C:\\webpics\\WW1.jpg";
        std::string entry;
        for (const std::string& field : fields)
            entry += (entry.empty() && &field == &fields.front() ? "" : ",") + field;
        entries[1] = entry;
        std::string joined;
        for (const std::string& part : entries)
            joined += (&part == &entries.front() ? "" : ";") + part;
        record = platform::text::ReplaceAll(std::move(record), "smaterial=" + materials, "smaterial=" + joined);
        record += "&info=PartsNumber=WW1,UrlPath=" + pictureUrl;
    }
    std::string scene;
    for (const std::string& record : records)
        scene += (scene.empty() ? "" : "!") + record;
    return scene;
}

double OrangeShare(const QImage& picture)
{
    long orange = 0;
    long all = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QRgb c = picture.pixel(x, y);
            orange += qRed(c) > 150 && qGreen(c) > 60 && qGreen(c) < qRed(c) - 60 && qBlue(c) < 90;
            ++all;
        }
    return all ? static_cast<double>(orange) / static_cast<double>(all) : 0.0;
}

TEST_F(WebDesignX11, CommandLineDesignFetchesItsPictureAndModelAndReopensOffline)
{
    // The design made here first: the room in 3D with the palette's dining table.
    MakeForm({});
    form->SButtonBuilding->click();
    tests::support::PumpEvents(300);
    form->SetMovieVariable(protocol::movie::ImportQvd, WebRoomPlan());
    tests::support::PumpEvents(300);
    form->SButton3D->click();
    ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
    tests::support::PumpEvents(500);
    const fs::path app(PROGRAM_FOLDER);
    const fs::path table = app / "elements" / "objects" / "餐桌" / "长餐桌1200.c3d";
    fs::copy_file(table, app / "WebBase" / "files" / "PCH.c3d", fs::copy_options::overwrite_existing);
    form->InsertModelPartFromText("PCH", "PartsID=9&PartsNumber=PCH&PartsName=餐桌&PartsSpecs=1200*800*750&SubType=0"
                                         "&UrlPath=http://x/m/pch.zip");
    tests::support::PumpEvents(300);
    tests::support::TempFolder work;
    const std::string made = (work.Path() / "made.qv3d").string();
    ui.AnswerFileDialog(made);
    ASSERT_TRUE(form->SaveLocalData(3));
    const StringList madeLines = ReadTextLines(made);
    ASSERT_FALSE(madeLines.empty());
    form->hide();
    form.reset();
    RemoveDownloads();

    // The file store: the design, the wall's picture and the table's package.
    std::mutex guard;
    std::map<std::string, std::string> files;
    tests::support::LoopbackServer server;  // after its routes' state: it stops first
    server.Routes().Get(R"(/[dpm]/(.+))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(guard);
        const auto file = files.find(request.matches[1]);
        if (file == files.end())
            response.status = 404;
        else
            response.set_content(file->second, "application/octet-stream");
    });
    ASSERT_TRUE(server.Start());
    const std::string scene = WebScene(madeLines.front(), server.Url("/p/ww1.jpg"), server.Url("/m/webchair.zip"));
    ASSERT_NE(scene.find("WW1.jpg"), std::string::npos);
    ASSERT_NE(scene.find("file=webchair.c3d"), std::string::npos);
    const fs::path store = work.Path() / "store";
    fs::create_directories(store / "pack");
    ASSERT_TRUE(WriteTextLines((store / "webroom.cfd").string(), {WebRoomPlan() + "|||" + scene}));
    QImage orange(256, 256, QImage::Format_RGB32);
    orange.fill(qRgb(0xE6, 0x78, 0x14));
    ASSERT_TRUE(orange.save(QString::fromStdString((store / "ww1.jpg").string()), "JPG"));
    fs::copy_file(table, store / "pack" / "chair.c3d");
    const std::vector<std::string> names = {"chair.c3d"};
    ASSERT_TRUE(platform::archive::WriteArchive((store / "webchair.zip").string(), (store / "pack").string(), names,
                                                DefaultPackagePassword));
    for (const char* name : {"webroom.cfd", "ww1.jpg", "webchair.zip"}) {
        const std::lock_guard lock(guard);
        files[name] = platform::fs::ReadFile((store / name).string()).value_or("");
        // Kept beside the pictures, for a person to serve the same design to the program.
        fs::copy_file(store / name, WebDesignArtifact("webstore_").toStdString() + name, fs::copy_options::overwrite_existing);
    }

    // Started for the design: it comes down, opens, and fetches the picture and the model.
    ui.ClearRecords();
    MakeForm({"url=" + server.Host() + "/d/webroom.cfd&action=1&id=7"});
    // The id is set once the design has opened, and its downloads ended inside that opening.
    ASSERT_TRUE(tests::support::PumpUntil([this] { return form->Design.HouseId == "7"; }));
    EXPECT_TRUE(fs::exists(app / "qvd" / "webroom.cfd"));
    EXPECT_TRUE(fs::exists(app / "WebBase" / "WW1.jpg"));
    EXPECT_TRUE(fs::exists(app / "WebBase" / "files" / "WCH.c3d"));
    EXPECT_EQ(form->GetViewMode(), 3);
    tests::support::PumpEvents(500);
    const QImage opened = View();
    EXPECT_TRUE(opened.save(WebDesignArtifact("WebDesign_opened.png")));
    EXPECT_GT(OrangeShare(opened), 0.05);  // the downloaded picture is on the north wall
    EXPECT_TRUE(ui.Records().empty());

    // Saved as a scene, it names the downloaded picture and model and no placeholder.
    const std::string saved = (work.Path() / "webroom.qv3d").string();
    ui.AnswerFileDialog(saved);
    ASSERT_TRUE(form->SaveLocalData(3));
    const StringList savedLines = ReadTextLines(saved);
    ASSERT_FALSE(savedLines.empty());
    EXPECT_NE(LowerAsciiText(savedLines.front()).find("\\webbase\\ww1.jpg"), std::string::npos);
    EXPECT_NE(savedLines.front().find("PartsNumber=WCH"), std::string::npos);
    EXPECT_EQ(savedLines.front().find("download.jpg"), std::string::npos);
    form->hide();

    // A fresh program opens it offline with both.
    server.Routes().stop();
    QProcess fresh;
    fresh.setWorkingDirectory(QStringLiteral(PROGRAM_FOLDER));
    fresh.start(QStringLiteral(ROLVENK3D_PATH), {QString::fromStdString(saved)});
    ASSERT_TRUE(fresh.waitForStarted(10000));
    // The fresh program builds its view at its own pace: the screen is looked at until it shows.
    QImage reopened;
    const bool shown = tests::support::PumpUntil([&] {
        tests::support::PumpEvents(500);
        reopened = form->screen()->grabWindow(0).toImage();
        return OrangeShare(reopened) > 0.03;
    });
    fresh.kill();
    fresh.waitForFinished(5000);
    EXPECT_TRUE(reopened.save(WebDesignArtifact("WebDesign_reopened.png")));
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace designer
