// An opened web design fetches its missing pictures, models and model maps from a loopback file
// store and hands each to the fake 3D library as it arrives; designs and packages named on the
// command line download under the progress panel, unpack and open.
#include "MainFormFixture.h"

#include "designer/online/MainDownloads.h"

#include "tests/support/LoopbackServer.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>
#include <mutex>
#include <random>
#include <sstream>

namespace designer::test {
namespace {

using platform::ui::Answer;
using tests::support::LoopbackServer;

// The generator has a fixed seed, so a given size yields the same bytes on every run. Random bytes
// leave a compressor nothing to shorten, which keeps a packed file about as large as asked and
// lets the tests order downloads by size.
std::string NoisyBytes(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Joins the form under test to a loopback store. Routes are registered first, then the server
// starts, then a download runs while WorkerPump calls back into the test. The store's request log
// and the fake library's call log are the evidence the tests compare.
class WebDesignNetTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        folder.MakeFolder("\\qvd");
        folder.MakeFolder("\\temp");
        MakeForm();
        // The form holds its downloads through a base type, but the tests need the concrete one
        // for its pump hook and progress widgets. A failed cast ends SetUp with a fatal failure,
        // so no test body runs on a null pointer.
        downloads = dynamic_cast<online::TMainDownloads*>(form->Downloads.get());
        ASSERT_NE(downloads, nullptr);
        downloads->WorkerPump = [this] {
            const std::string hint = form->HintText->text().toStdString();
            if (hints.empty() || hints.back() != hint)
                hints.push_back(hint);
            // Looked up on each pump, so a test can set it after SetUp. The check is needed
            // because calling an empty std::function throws.
            if (onPump)
                onPump();
        };
    }

    // Serves `bytes` at `path` and counts the requests of each path in order.
    void Serve(const std::string& path, std::string bytes)
    {
        // The handler runs on a server thread, so it keeps its own copies of the path and the
        // bytes, and takes the lock just for the shared log. What it logs is the path as
        // registered here.
        server.Routes().Get(path, [this, path, bytes](const httplib::Request&, httplib::Response& response) {
            {
                const std::lock_guard lock(guard);
                requests.push_back(path);
            }
            response.set_content(bytes, "application/octet-stream");
        });
    }
    void Missing(const std::string& path)
    {
        // An unregistered path would answer 404 as well, but would leave no entry in the log.
        // Registering it lets a test see when the failed try was made.
        server.Routes().Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(guard);
            requests.push_back(path);
            response.status = 404;
        });
    }
    std::vector<std::string> Requests()
    {
        // Returns a copy made under the lock, so the caller can compare it while server threads go
        // on logging.
        const std::lock_guard lock(guard);
        return requests;
    }
    int RequestsOf(const std::string& path)
    {
        // Counts in a copy, so it can also be called from onPump while a download is still
        // running.
        const auto all = Requests();
        return static_cast<int>(std::count(all.begin(), all.end(), path));
    }

    // A model package of about `size` bytes: the model file and filling that does not compress.
    std::string ModelPackage(const std::string& name, std::size_t size)
    {
        const std::string made = "\\made\\" + name;
        folder.WriteBytes(made + "\\" + name + ".c3d", "model " + name);
        folder.WriteBytes(made + "\\fill.bin", NoisyBytes(size));
        const std::vector<std::string> names{name + ".c3d", "fill.bin"};
        const auto zip = folder.Path() / (name + ".zip");
        // The package is sealed with the form's own password, so the form must exist before this
        // is called. The check is an EXPECT because gtest's ASSERT macros need a function
        // returning void.
        EXPECT_TRUE(platform::archive::WriteArchive(zip.string(), folder.OnDisk(made).string(), names, form->PackagePassword()));
        return *platform::fs::ReadFile(zip.string());
    }

    // The fake library's calls of the given commands, in order.
    std::vector<std::string> CallsOf(std::initializer_list<int> ids) const
    {
        std::vector<std::string> picked;
        std::istringstream lines(Calls());
        // The space after the number makes the match exact: looking for 507 does not pick up a
        // line of command 5073.
        for (std::string line; std::getline(lines, line);)
            for (const int id : ids)
                if (line.starts_with("MainCommand " + std::to_string(id) + " "))
                    picked.push_back(line);
        return picked;
    }

    std::string ModelRecord(const std::string& title, const std::string& number, const std::string& materials = "m0")
    {
        // The title names both the model file and its package, while the number is the part's own:
        // "a" with "PA" gives a.c3d, /m/a.zip and PartsNumber=PA. The default material "m0" has no
        // entry after it, so such a record asks for no map.
        return "name=meshobj&nodetype=0&file=C:\\models\\" + title + ".c3d&smaterial=" + materials + "&info=PartsNumber="
               + number + ",UrlPath=" + server.Url("/m/" + title + ".zip") + "&xpos=1&ypos=2&zpos=0";
    }

    // Held for each access to the request log, which server threads write and the test thread
    // reads.
    std::mutex guard;
    std::vector<std::string> requests;
    LoopbackServer server;  // after its routes' state: it stops first
    // Not owned: it points into the form's Downloads and is valid as long as the form keeps that
    // object.
    online::TMainDownloads* downloads = nullptr;
    std::vector<std::string> hints;
    std::function<void()> onPump;
};

TEST_F(WebDesignNetTest, MissingSurfacePictureDownloadsOnceAndReachesEveryRecordShowingIt)
{
    Serve("/p/p5.jpg", "jpeg bytes");
    ASSERT_TRUE(server.Start());
    // This picture is already on the machine, so record 13 must cause no library call even though
    // it carries an address.
    folder.WriteBytes("\\product\\maps\\here.jpg", "local");
    const std::string info = "&info=PartsNumber=P5,UrlPath=" + server.Url("/p/p5.jpg");
    const std::string scene = "WebSampleQvp=s!"
                              "nodetype=3&NodeID=11&smaterial=m0;1,2,3,4,5,C:\\pics\\P5.jpg" + info + "!"
                              "nodetype=3&NodeID=12&smaterial=m0;1,2,3,4,5,D:\\other\\p5.JPG" + info + "!"
                              "name=backimage&bitmap=E:\\sky\\P5.jpg!"
                              "nodetype=1&NodeID=13&smaterial=m0;1,2,3,4,5,here.jpg&info=PartsNumber=H,UrlPath=" + server.Url("/p/h.jpg") + "!"
                              "nodetype=0&NodeID=14&smaterial=m0;1,2,3,4,5,P5.jpg" + info;
    form->Design.CurrentSceneText = scene;
    form->Downloads->DownloadSceneMaterials(scene);

    // Three records carry the address, yet it is asked for once.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/p/p5.jpg"}));
    EXPECT_EQ(platform::fs::ReadFile(App("\\WebBase\\P5.jpg")), "jpeg bytes");
    const auto calls = CallsOf({protocol::CommandStructurePicture});
    // Records 11 and 12 name the picture in different folders and letter case and still match. The
    // background matches by file name alone, having no address. Record 13 has its picture and
    // record 14 is of nodetype 0, so three of the five are told, numbered 1 to 3 by VemoNum.
    ASSERT_EQ(calls.size(), 3u);
    const std::string file = "&partsfile=" + App("\\WebBase\\P5.jpg");
    EXPECT_TRUE(calls[0].ends_with("NodeID=11&smaterial=m0;1,2,3,4,5,C:\\pics\\P5.jpg" + info + file + "&VemoNum=1"));
    EXPECT_TRUE(calls[1].ends_with(info + file + "&VemoNum=2"));
    EXPECT_TRUE(calls[2].ends_with("name=backimage&bitmap=E:\\sky\\P5.jpg" + file + "&VemoNum=3"));
    EXPECT_EQ(form->HintText->text().toStdString(), "已下载材料：P5.jpg");
}

TEST_F(WebDesignNetTest, ModelsLoadSmallestFirstThenTheirMaps)
{
    // Package a is about three times the size of c, so c must be loaded first although a comes
    // first in the scene.
    Serve("/m/a.zip", ModelPackage("a", 300 * 1024));
    Missing("/m/b.zip");
    Serve("/m/c.zip", ModelPackage("c", 100 * 1024));
    Missing("/ftp/samples//wood7.jpg");
    Serve("/ftp/maps/wood7.jpg", "wood");
    ASSERT_TRUE(server.Start());
    form->DownloadBaseUrl = server.Url("/ftp");
    // The second record of model a shares its download and gets a model of its own.
    const std::string scene = ModelRecord("a", "PA", "m0;1,2,3,4,5,C:\\t\\wood7.jpg") + "!" + ModelRecord("b", "PB") + "!"
                              + ModelRecord("c", "PC") + "!nodetype=3&NodeID=9!" + ModelRecord("a", "PA");
    form->Design.CurrentSceneText = scene;
    form->Downloads->DownloadSceneModels(scene);

    // The first three requests ask for sizes in scene order, with the repeated model a asked once.
    // The fetches follow by size, c at 100 KiB before a at 300 KiB, and b is not tried again. The
    // map comes last, sought under samples and then under maps.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/m/a.zip", "/m/b.zip", "/m/c.zip", "/m/c.zip", "/m/a.zip",
                                                     "/ftp/samples//wood7.jpg", "/ftp/maps/wood7.jpg"}));
    const auto calls = CallsOf({protocol::CommandWireframe, protocol::CommandCreatePlaceholder, protocol::CommandRemovePlaceholder,
                                protocol::CommandAddProduct, protocol::CommandEmptySlotTexture});
    // Eleven calls: wireframe on, four placeholders, wireframe off, b's placeholder removed, one
    // product for c, two for a, and one map. The nodetype 3 record gets no placeholder. A fatal
    // check, because the lines below index into the list.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0], "MainCommand 5093 1");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(calls[i].starts_with("MainCommand 5073 name=meshobj")) << calls[i];
    EXPECT_EQ(calls[5], "MainCommand 5093 0");
    // The missing model's placeholder goes: the number it was created with.
    const auto icon = [&calls](int at) { return GetKeyValue("IconNumber", calls[at]); };
    // Call 0 switches the wireframe on, so calls 1 to 4 are the placeholders of a, b, c and the
    // second a. Index 2 is therefore the missing b.
    EXPECT_EQ(calls[6], "MainCommand 5074 " + icon(2));
    EXPECT_TRUE(calls[7].starts_with("MainCommand 5005 ")) << calls[7];
    EXPECT_EQ(GetKeyValue("IconNumber", calls[7]), icon(3));
    for (const int at : {8, 9}) {
        EXPECT_TRUE(calls[at].starts_with("MainCommand 5005 ")) << calls[at];
        EXPECT_NE(calls[at].find("PA"), std::string::npos);
    }
    // One download serves both records of a, and each product takes over the placeholder number of
    // its own record, in scene order.
    EXPECT_EQ(GetKeyValue("IconNumber", calls[8]), icon(1));
    EXPECT_EQ(GetKeyValue("IconNumber", calls[9]), icon(4));
    // The entry right after "m0" is slot 0, hence matn=0. The model goes by the file name in its
    // record, a.c3d, while the downloaded file on disk is named by part number, as PC.c3d shows
    // below.
    EXPECT_EQ(calls[10], "MainCommand 5055 modelfile=a.c3d&mapfile=" + App("\\WebBase\\files\\wood7.jpg") + "&matn=0");
    EXPECT_TRUE(platform::fs::Exists(App("\\WebBase\\files\\PC.c3d")));
    EXPECT_EQ(form->HintText->text().toStdString(), "模型贴图下载结束");
}

TEST_F(WebDesignNetTest, MapPassRunsWhenEveryModelArrivedOrNoneWasMissing)
{
    Serve("/m/a.zip", ModelPackage("a", 1024));
    Serve("/ftp/samples//wood7.jpg", "wood");
    ASSERT_TRUE(server.Start());
    form->DownloadBaseUrl = server.Url("/ftp");
    // The first round has to download the model; the second finds it in the media folder. The same
    // map call is expected from both.
    for (const bool modelLocal : {false, true}) {
        SCOPED_TRACE(modelLocal);
        if (modelLocal)
            folder.WriteBytes("\\media\\a.c3d", "local model");
        (void)platform::fs::DeleteFile(App("\\WebBase\\files\\wood7.jpg"));
        // Without this the second round would also see the first round's map call and the
        // comparison would fail.
        tests::support::FakeQuva3dClearCalls(folder.Path());
        // Here "x" takes slot 0 and the picture sits in the entry after it, so the call below must
        // carry matn=1.
        const std::string scene = ModelRecord("a", "PA", "m0;x;1,2,3,4,5,wood7.jpg");
        form->Design.CurrentSceneText = scene;
        form->Downloads->DownloadSceneModels(scene);
        EXPECT_EQ(CallsOf({protocol::CommandEmptySlotTexture}),
                  (std::vector<std::string>{"MainCommand 5055 modelfile=a.c3d&mapfile=" + App("\\WebBase\\files\\wood7.jpg")
                                            + "&matn=1"}));
    }
}

// A design opened again whose models are at hand claims no download: neither with the services
// off, nor when nothing is missing, nor when the store had none of the maps it lacks. Nor is it
// drawn as wireframes for placeholders it never gets.
TEST_F(WebDesignNetTest, AReopenedDesignThatFetchedNothingClaimsNoDownload)
{
    Missing("/ftp/samples//wood7.jpg");
    Missing("/ftp/maps/wood7.jpg");
    ASSERT_TRUE(server.Start());
    folder.WriteBytes("\\media\\a.c3d", "local model");
    struct Case {
        const char* name;
        std::string base;
        bool mapLocal;
    };
    // The order matters: the last case writes the map into the media folder, where it stays, so a
    // case that needs the map missing must come before it.
    const Case cases[] = {{"services off", "", false}, {"the store lacks the map", server.Url("/ftp"), false},
                          {"nothing missing", server.Url("/ftp"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->DownloadBaseUrl = c.base;
        if (c.mapLocal)
            folder.WriteBytes("\\media\\wood7.jpg", "wood");
        // A design file holds the plan and the scene on one line, with "|||" between them; here
        // the scene is the single record of model a.
        folder.WriteGbkText("\\qvd\\again.cfd", "roomobj_1&x=1!|||" + ModelRecord("a", "PA", "m0;1,2,3,4,5,wood7.jpg") + "\r\n");
        // Replaces whatever the previous case left in the hint, so the check below sees just what
        // this opening writes.
        form->SetHelpText("-");
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ASSERT_EQ(form->OpenDesignFile(App("\\qvd\\again.cfd")), 3);
        EXPECT_FALSE(form->HintText->text().contains(QStringLiteral("下载"))) << form->HintText->text().toStdString();
        EXPECT_EQ(CallsOf({protocol::CommandWireframe}), std::vector<std::string>{});
    }
}

TEST_F(WebDesignNetTest, StopDuringSecondModelEndsTheRoadAndRemovesPlaceholders)
{
    Serve("/m/a.zip", ModelPackage("a", 300 * 1024));
    Missing("/m/b.zip");
    Serve("/m/c.zip", ModelPackage("c", 100 * 1024));
    Serve("/m/d.zip", ModelPackage("d", 500 * 1024));
    Serve("/ftp/samples//wood7.jpg", "wood");
    ASSERT_TRUE(server.Start());
    form->DownloadBaseUrl = server.Url("/ftp");
    // Each model is asked for its size once, so a second request for a means its fetch has begun.
    // Package c is smaller and has been loaded by then, while d, the largest, is still waiting.
    onPump = [this] {
        if (RequestsOf("/m/a.zip") == 2)
            form->Downloads->StopDownloads();
    };
    const std::string scene = ModelRecord("a", "PA", "m0;1,2,3,4,5,wood7.jpg") + "!" + ModelRecord("b", "PB") + "!"
                              + ModelRecord("c", "PC") + "!" + ModelRecord("d", "PD");
    form->Design.CurrentSceneText = scene;
    form->Downloads->DownloadSceneModels(scene);

    EXPECT_EQ(RequestsOf("/m/d.zip"), 1);  // its size probe only
    EXPECT_EQ(RequestsOf("/ftp/samples//wood7.jpg"), 0);
    const auto calls = CallsOf({protocol::CommandCreatePlaceholder, protocol::CommandRemovePlaceholder, protocol::CommandAddProduct});
    // Four placeholders, b's removal, the product for c, then the removals for a and d. The
    // wireframe calls are not picked here, so the placeholders start at index 0.
    ASSERT_EQ(calls.size(), 8u);
    const auto icon = [&calls](int at) { return "MainCommand 5074 " + GetKeyValue("IconNumber", calls[at]); };
    EXPECT_EQ(calls[4], icon(1));  // missing on the server
    EXPECT_NE(calls[5].find("PC"), std::string::npos);
    // The stopped model's and the never started one's placeholders both go.
    EXPECT_EQ(calls[6], icon(0));
    EXPECT_EQ(calls[7], icon(3));
    // Found counts the packages whose size was answered, a, c and d, though just one of them was
    // loaded. The failure is b; being stopped does not count as one.
    EXPECT_EQ(form->HintText->text().toStdString(), "模型下载结束: 找到文件3个,失败1个");
}

TEST_F(WebDesignNetTest, ProgressPanelShowsSharesAndMebibytes)
{
    struct Case {
        std::int64_t position, max;
        int bar;
        const char* label;
    };
    // 5242880 of 10485760 bytes is 5 of 10 mebibytes, half the bar. The second case, 3000000000 /
    // 1048576 = 2861.02, lies beyond a 32-bit int. With a size of -1 the bar stays at 0 and the
    // total reads 0.00; 1024 bytes round to 0.00 by themselves.
    const Case cases[] = {{5242880, 10485760, 50, "下载进度:5.00/10.00兆"},
                          {3000000000LL, 3000000000LL, 100, "下载进度:2861.02/2861.02兆"},
                          {1024, -1, 0, "下载进度:0.00/0.00兆"}};
    for (const Case& c : cases) {
        downloads->SingleDownloadProgress(c.position, c.max);
        EXPECT_TRUE(downloads->ProgressShowing());
        EXPECT_EQ(downloads->ProgressBar1->value(), c.bar);
        EXPECT_EQ(downloads->LabelProgress->text().toStdString(), c.label);
    }
}

TEST_F(WebDesignNetTest, CommandLineDesignsAndPackagesOpenWithTheirIds)
{
    const std::string design = "name=地面#1&x=1!|||node=1\r\n";
    Serve("/d/a.cfd", design);
    // Plain design text under a package's name: it must open as s.cfd beside the download, whereas
    // the real archive big.qvp opens the design unpacked into a folder of its own name.
    Serve("/d/s.qvp", design);
    folder.WriteBytes("\\made\\big\\inner.cfd", design);
    folder.WriteBytes("\\made\\big\\fill.bin", NoisyBytes(1100 * 1024));
    const std::vector<std::string> names{"inner.cfd", "fill.bin"};
    ASSERT_TRUE(platform::archive::WriteArchive((folder.Path() / "big.qvp").string(), folder.OnDisk("\\made\\big").string(),
                                                names, form->PackagePassword()));
    Serve("/d/big.qvp", *platform::fs::ReadFile((folder.Path() / "big.qvp").string()));
    Missing("/d/gone.cfd");
    ASSERT_TRUE(server.Start());
    // A folder whose name also ends in ".qvp": turning the download's name into a ".cfd" one must
    // change the last ending and leave the folder's alone.
    folder.MakeFolder("\\qvd\\x.qvp");

    struct Case {
        const char* path;
        int action;
        const char* target;  // under the program folder
        const char* opened;  // the design opened, under the program folder
        const char* houseId;
        const char* projectId;
        std::vector<std::string> messages;
    };
    // The kind of file decides where the id goes, not the action: s.qvp sets ProjectId under
    // action 2 and under action 1, while a.cfd sets HouseId.
    const Case cases[] = {
        // First, while the plan view shows: unpacking asks only whether to open.
        {"/d/big.qvp", 2, "\\qvd\\big.qvp", "\\qvd\\big\\inner.cfd", "", "7", {"样板房下载完成，是否立即打开?"}},
        {"/d/a.cfd", 1, "\\qvd\\a.cfd", "\\qvd\\a.cfd", "7", "", {}},
        {"/d/s.qvp", 2, "\\qvd\\s.qvp", "\\qvd\\s.cfd", "", "7", {}},
        {"/d/s.qvp", 1, "\\qvd\\x.qvp\\s.qvp", "\\qvd\\x.qvp\\s.cfd", "", "7", {}},
        {"/d/gone.cfd", 1, "\\qvd\\gone.cfd", "", "", "", {"下载失败。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The id is not an argument of the download call, so the command words have to supply it.
        form->Launch.CommandWords = {"url=" + server.Host() + c.path + "&action=" + std::to_string(c.action) + "&id=7"};
        // The form is shared by the cases, so ids and paths left by the one before would hide a
        // value that was not set.
        for (std::string* id : {&form->Design.Qv3dFilePath, &form->Design.HouseId, &form->Design.ProjectId})
            id->clear();
        ui.ClearRecords();
        ui.AnswerMessageBox(Answer::Yes);
        // True even for gone.cfd: the result does not tell whether the file arrived, the message
        // does.
        EXPECT_TRUE(form->Downloads->StartThreadDownload(server.Url(c.path), App(c.target), c.action));
        // An empty name in the table means that nothing may have opened.
        EXPECT_EQ(form->Design.Qv3dFilePath, *c.opened ? folder.OnDisk(c.opened).string() : "");
        // A download lands in the program folder: its first save asks where.
        EXPECT_EQ(form->Design.LocalDesignPath, "");
        EXPECT_EQ(form->Design.HouseId, c.houseId);
        EXPECT_EQ(form->Design.ProjectId, c.projectId);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_FALSE(form->Downloads->ProgressShowing());
    }
}

// A design downloaded while work is unsaved is asked about when it arrives: Cancel opens nothing
// and keeps the design file saved last; a plan or scene that opens forgets that file, so a
// later 保存 cannot write into it.
TEST_F(WebDesignNetTest, ADownloadedDesignAsksOverUnsavedWorkAndForgetsTheFileSavedLast)
{
    Serve("/d/p.qvd", "name=地面#1&x=1!\r\n");
    Serve("/d/s.qv3d", "name=light&x=1\r\n");
    ASSERT_TRUE(server.Start());
    folder.WriteBytes("\\home\\home.cfd", "saved");
    const std::string home = App("\\home\\home.cfd");
    struct Case {
        const char* path;
        int action;
        const char* target;
    };
    for (const Case& c : {Case{"/d/p.qvd", 1, "\\qvd\\p.qvd"}, Case{"/d/s.qv3d", 2, "\\qvd\\s.qv3d"}}) {
        for (const Answer answer : {Answer::Cancel, Answer::No}) {
            SCOPED_TRACE(std::string(c.path) + (answer == Answer::No ? " No" : " Cancel"));
            // A pass that opened a scene leaves the 3D view showing, so each pass goes back to the
            // plan first.
            form->SetPlanModeMenus();
            form->Launch.CommandWords = {"url=" + server.Host() + c.path + "&action=" + std::to_string(c.action) + "&id=7"};
            form->Design.ProjectId.clear();
            // Set anew in each pass, because a design that opens empties it.
            form->Design.LocalDesignPath = home;
            // The answer "0" makes the drawing count as unsaved, which brings up the question.
            movie->answers["saved_str"] = "0";
            ui.ClearRecords();
            ui.AnswerMessageBox(answer);
            tests::support::FakeQuva3dClearCalls(folder.Path());
            // Marks where this pass begins in the movie's record, so imports of earlier passes are
            // not counted.
            const std::size_t before = movie->sets.size();
            EXPECT_TRUE(form->Downloads->StartThreadDownload(server.Url(c.path), App(c.target), c.action));

            EXPECT_EQ(Messages(), std::vector<std::string>{"图形数据尚未存盘，你要存盘吗？"});
            const bool opened = answer == Answer::No;
            // Either variable shows that the old plan was replaced: a plan file imports its own,
            // and a scene alone clears the one before.
            bool imported = false;
            for (const auto& [name, value] : movie->SetsSince(before))
                imported = imported || name == "importqvd_str" || name == "cleardata_str";
            // A scene without a plan beside it clears the plan of the design it replaces.
            EXPECT_EQ(imported, opened);
            EXPECT_EQ(Calls().find("Show3dScene") != std::string::npos, opened && c.action == 2);
            EXPECT_EQ(form->Design.LocalDesignPath, opened ? "" : home);
            EXPECT_EQ(form->Design.ProjectId, opened && c.action == 2 ? "7" : "");
        }
    }
    // Neither answer may write to the file saved last.
    EXPECT_EQ(platform::fs::ReadFile(home), "saved");
}

TEST_F(WebDesignNetTest, StoppedDownloadEndsSilently)
{
    Serve("/d/a.cfd", NoisyBytes(200 * 1024));
    ASSERT_TRUE(server.Start());
    // Cancel is clicked from inside the running download, once the panel shows.
    onPump = [this] {
        if (downloads->ProgressShowing())
            downloads->SpeedButtonCancel->click();
    };
    EXPECT_TRUE(form->Downloads->StartThreadDownload(server.Url("/d/a.cfd"), App("\\qvd\\a.cfd"), 1));
    // A stopped download gives no message, unlike a failed one, which reports 下载失败。
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(form->Downloads->ProgressShowing());
    EXPECT_EQ(form->Design.LocalDesignPath, "");
}

}  // namespace
}  // namespace designer::test
