// Products dragged from the catalogue reach the drop handler on the plan and on the 3D panel,
// are looked up once on the product service (never when the link carries the record), are
// fetched from a loopback server into \WebBase\ only after a whole 2xx answer, are unpacked and
// go to the fake 3D library or the plan; every failure leaves no file and tells the user once.
#include "MainFormFixture.h"

#include "designer/PaletteDrag.h"
#include "designer/Uformweb.h"
#include "designer/online/WebService.h"

#include "tests/support/LoopbackServer.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"

#include <QBuffer>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <atomic>
#include <map>
#include <stdexcept>

namespace designer::test {
namespace {

class FakeProducts : public online::WebServiceSoap {
public:
    std::unique_ptr<online::PInfo> GetProductById(int partsid) override
    {
        asked.push_back(partsid);
        if (fail)
            throw std::runtime_error("service down");
        if (partsid != 17)
            return nullptr;
        return std::make_unique<online::PInfo>(answer);
    }
    std::string GetFileMD5(const std::string&) override { return {}; }

    online::PInfo answer;
    std::vector<int> asked;
    bool fail = false;
};

class CatalogueNetTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        // A package as the catalogue serves it: a password zip of a model, its materials and a map.
        folder.WriteBytes("\\pack\\a.c3d", "model");
        folder.WriteBytes("\\pack\\a.qvm", "materials");
        folder.WriteBytes("\\pack\\wood.jpg", "map");
        MakeForm();
        const std::vector<std::string> names = {"a.c3d", "a.qvm", "wood.jpg"};
        ASSERT_TRUE(platform::archive::WriteArchive((folder.Path() / "P7.zip").string(), (folder.Path() / "pack").string(),
                                                    names, form->PackagePassword()));
        package = platform::fs::ReadFile((folder.Path() / "P7.zip").string()).value_or("");
        server.Routes().Get("/files/P7.qvp", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(package, "application/octet-stream");
        });
        server.Routes().Get("/files/A1.jpg", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(std::string(200000, 'j'), "image/jpeg");
        });
        QImage wood(64, 48, QImage::Format_RGB32);
        wood.fill(QColor(150, 100, 50));
        QBuffer jpeg(&woodJpeg);
        jpeg.open(QIODevice::WriteOnly);
        wood.save(&jpeg, "JPG");
        server.Routes().Get("/files/wood.jpg", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(woodJpeg.toStdString(), "image/jpeg");
        });
        server.Routes().Get("/files/missing.qvp", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = 404;
            response.set_content("<html>not here</html>", "text/html");
        });
        ASSERT_TRUE(server.Start());
        products = std::make_shared<FakeProducts>();
        products->answer.PartsNumber = "P7";
        products->answer.PartsName = "餐桌";
        products->answer.PartsSpecs = "1200*800*750";
        products->answer.PartsPrice = 0.1f;
        products->answer.SubType = 0;
        products->answer.UrlPath = server.Url("/files/P7.qvp");
        form->WebService = products;
    }

public:
    // A uri-list dragged in from outside and let go over `widget`; whether it was taken.
    static bool DropLink(QWidget* widget, const std::string& link)
    {
        QMimeData mime;
        mime.setUrls({QUrl(QString::fromStdString(link))});
        return Drop(widget, mime);
    }
    static bool Drop(QWidget* widget, const QMimeData& mime)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QDropEvent drop(QPointF(12, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

protected:
    [[nodiscard]] bool InWebBase(std::string_view name) const
    {
        return platform::fs::Exists(form->AppDir + "\\WebBase\\" + std::string(name));
    }
    [[nodiscard]] bool Called(std::string_view part) const { return Calls().find(part) != std::string::npos; }

    std::string package;
    QByteArray woodJpeg;
    std::atomic<int> requests{0};
    tests::support::LoopbackServer server;  // after its routes' state: it stops first
    std::shared_ptr<FakeProducts> products;
};

TEST_F(CatalogueNetTest, AModelDroppedIn3dIsFetchedUnpackedAndInserted)
{
    form->Enter3dLayout();
    EXPECT_TRUE(DropLink(form->Panel3D, server.Url("/p?PartsID=17")));
    EXPECT_EQ(products->asked, std::vector<int>{17});
    const std::string icon = GetKeyValue("IconNumber", form->CurrentProductText);
    int number = -1;
    ASSERT_TRUE(TryStrToInt(icon, number));
    EXPECT_TRUE(number >= 0 && number <= 32767);
    EXPECT_TRUE(Called("MainCommand 5073 name1=餐桌&width1=60&length1=40&zheight1=750&zpos1=0&IconNumber=" + icon));
    EXPECT_TRUE(form->CurrentProductText.find("&PartsPrice=0.100000001490116&") != std::string::npos);
    EXPECT_TRUE(InWebBase("P7.qvp"));
    EXPECT_FALSE(InWebBase("P7.qvp.part"));
    for (const char* unpacked : {"files\\P7.c3d", "files\\P7.qvm", "files\\wood.jpg"})
        EXPECT_TRUE(InWebBase(unpacked)) << unpacked;
    EXPECT_TRUE(Called("MainCommand 5005 name1=P7&width1=60&length1=40&zheight1=750&zpos1=0&file1=" + form->AppDir
                       + "\\WebBase\\files\\P7.c3d&IconNumber=" + icon + "&info1=PartsID=17,PartsNumber=P7"));
    EXPECT_TRUE(Messages().empty());

    // The package is there now: inserted at once, no placeholder, no download; pid names it too.
    tests::support::FakeQuva3dClearCalls(folder.Path());
    EXPECT_TRUE(DropLink(form->Panel3D, server.Url("/x/y.asp?pid=17")));
    EXPECT_EQ(products->asked, (std::vector<int>{17, 17}));
    EXPECT_EQ(requests.load(), 1);
    // The whole command, not its number alone: the calls carry the server's port and the
    // program folder's random name, which can hold any four digits.
    EXPECT_FALSE(Called("MainCommand 5073 ")) << Calls();
    EXPECT_TRUE(Called("MainCommand 5005 name1=P7&"));
    EXPECT_EQ(form->CurrentProductText.find("IconNumber"), std::string::npos);
}

TEST_F(CatalogueNetTest, ALinkWithItsRecordNeedsNoLookup)
{
    // Plan mode: the material picture is fetched and placed in the plan.
    const std::string link = "HTTP://127.0.0.1:" + std::to_string(server.Port())
                             + "/p?PartsID=5&PartsNumber=A1&SubType=2&PartsSpecs=800.7*600&ImgPath=i.jpg&UrlPath="
                             + server.Url("/files/wood.jpg");
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(link + "\r\n"));
    QLabel* status = form->FormWeb->StatusPanels[3];
    form->ShockwaveFlash1->Widget()->setAcceptDrops(true);  // as the plan editor does
    EXPECT_TRUE(Drop(form->ShockwaveFlash1->Widget(), mime));
    EXPECT_TRUE(products->asked.empty());
    EXPECT_EQ(form->CurrentProductText.find("ImgPath"), std::string::npos);
    EXPECT_NE(form->CurrentProductText.find("&PicPath=i.jpg&"), std::string::npos);
    EXPECT_EQ(platform::fs::FileSize(form->AppDir + "\\WebBase\\A1.jpg").value_or(0),
              static_cast<std::uintmax_t>(woodJpeg.size()));
    EXPECT_EQ(form->DownloadPurpose, 0);
    EXPECT_EQ(status->text().toStdString(), "0%");  // the window is hidden: progress went to the hint
    // The picture is placed in the plan at the pointer, its sizes cut to whole millimetres.
    std::map<std::string, std::string> set(movie->sets.begin(), movie->sets.end());
    EXPECT_EQ(set["bmpfile_w"], "64");
    EXPECT_EQ(set["bmpfile_h"], "48");
    const std::string placed = set["bitmappos_command"];
    EXPECT_EQ(placed.rfind("bitmap=" + form->AppDir + "\\WebBase\\A1.jpg&xpos=", 0), 0u) << placed;
    EXPECT_NE(placed.find("&width=800&length=600&info=PartsID=5,PartsNumber=A1,SubType=2,"), std::string::npos) << placed;
}

TEST_F(CatalogueNetTest, OtherProductKindsAreInsertedOnlyAfterADownload)
{
    form->Enter3dLayout();
    products->answer.SubType = 1;
    folder.WriteBytes("\\WebBase\\P7.qvp", "there");
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    EXPECT_EQ(requests.load(), 0);
    EXPECT_FALSE(Called("MainCommand 5005"));

    // Fetched: inserted like a model, the package not unpacked.
    ASSERT_TRUE(platform::fs::DeleteFile(form->AppDir + "\\WebBase\\P7.qvp"));
    folder.WriteBytes("\\WebBase\\files\\P7.c3d", "model");
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_TRUE(Called("MainCommand 5005 name1=P7&"));
    EXPECT_FALSE(InWebBase("files\\P7.qvm"));
}

TEST_F(CatalogueNetTest, RefusedDropsDoNothing)
{
    form->Enter3dLayout();
    struct Case {
        const char* name;
        std::string link;
        bool serviceFails;
    };
    const std::string package = "&SubType=0&UrlPath=" + server.Url("/files/P7.qvp");
    const std::vector<Case> cases = {
        {"a number that leaves the folder", server.Url("/p?PartsID=1&PartsNumber=..\\x" + package), false},
        {"a number that is a folder", server.Url("/p?PartsID=1&PartsNumber=.." + package), false},
        {"an id that is no number", server.Url("/p?PartsID=abc"), false},
        {"no record", server.Url("/p?PartsID=99"), false},
        {"a failing service", server.Url("/p?PartsID=17"), true},
        {"no id", server.Url("/p?x=17"), false},
        {"not a web link", "ftp://127.0.0.1/p?PartsID=17", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        products->fail = test.serviceFails;
        // As Firefox offers a link: the text as it stands, no URL parser in between.
        QMimeData mime;
        mime.setData(QStringLiteral("_NETSCAPE_URL"), QByteArray::fromStdString(test.link + "\nTitle"));
        Drop(form->Panel3D, mime);
        EXPECT_EQ(requests.load(), 0);
        for (const char* id : {"5073", "5004", "5005"})
            EXPECT_FALSE(Called(std::string("MainCommand ") + id)) << id;
        EXPECT_TRUE(Messages().empty());
    }
    EXPECT_FALSE(platform::fs::Exists(form->AppDir + "\\x.qvp"));
}

TEST_F(CatalogueNetTest, FailedDownloadsLeaveNoFileAndTellTheUser)
{
    form->Enter3dLayout();
    products->answer.UrlPath = server.Url("/files/missing.qvp");
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    const std::string icon = GetKeyValue("IconNumber", form->CurrentProductText);
    EXPECT_FALSE(InWebBase("P7.qvp"));
    EXPECT_FALSE(InWebBase("P7.qvp.part"));
    EXPECT_TRUE(Called("MainCommand 5074 " + icon));
    EXPECT_FALSE(Called("MainCommand 5005"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"下载失败。"});

    // A product report's picture: no message for its failure.
    ui.ClearRecords();
    form->CurrentProductText.clear();
    EXPECT_FALSE(form->Services.Download(server.Url("/files/missing.qvp"), form->AppDir + "\\WebBase\\r.jpg",
                                         DownloadKind::Picture));
    EXPECT_TRUE(Messages().empty());

    // No server at all.
    products->answer.UrlPath = "http://127.0.0.1:1/files/P7.qvp";
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"网络连接失败。"});
    EXPECT_FALSE(InWebBase("P7.qvp"));

    // A download that cannot start (its file cannot be made) leaves no placeholder and says nothing.
    ui.ClearRecords();
    tests::support::FakeQuva3dClearCalls(folder.Path());
    folder.MakeFolder("\\WebBase\\P7.qvp.part");
    products->answer.UrlPath = server.Url("/files/P7.qvp");
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    EXPECT_TRUE(Called("MainCommand 5073"));
    EXPECT_TRUE(Called("MainCommand 5074 " + GetKeyValue("IconNumber", form->CurrentProductText)));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CatalogueNetTest, StoppingADownloadDropsItsFileAndPlaceholder)
{
    form->Enter3dLayout();
    products->answer.SubType = 1;
    products->answer.UrlPath = server.Url("/files/A1.jpg");
    form->FormWeb->show();
    int stoppedAt = -1;
    form->HttpPump = [&] {
        const int percent = form->FormWeb->ProgressBar1->value();
        if (stoppedAt < 0 && percent >= 40 && form->FormWeb->Panel1->isVisible()) {
            stoppedAt = percent;
            form->FormWeb->Button1->click();  // "中止"
        }
    };
    DropLink(form->Panel3D, server.Url("/p?PartsID=17"));
    EXPECT_GE(stoppedAt, 40);
    EXPECT_LT(stoppedAt, 100);
    EXPECT_FALSE(form->FormWeb->Panel1->isVisible());
    EXPECT_FALSE(InWebBase("P7.qvp"));
    EXPECT_FALSE(InWebBase("P7.qvp.part"));
    EXPECT_TRUE(Called("MainCommand 5074 " + GetKeyValue("IconNumber", form->CurrentProductText)));
    EXPECT_FALSE(Called("MainCommand 5005"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CatalogueNetTest, PaletteDragsStillReachTheirHandlers)
{
    form->Enter3dLayout();
    const auto element = ElementMimeData({"ListViewObjects", "椅子"});
    Drop(form->Panel3D, *element);
    EXPECT_TRUE(Called("MainCommand 5046"));
    EXPECT_TRUE(products->asked.empty());
}

// The plan editor itself: a link dropped on it reaches the drop handler, a palette element its own.
class CataloguePlanDropTest : public MainFormFixture {};

TEST_F(CataloguePlanDropTest, TheRealPlanWidgetTakesLinksAndPaletteElements)
{
    tests::support::InstallFakeQuva3d(folder.Path(), FakeQuva3dVariant::Complete);
    form = std::make_unique<TFormMain>(StringList{}, CreatePlanMovie);
    form->CreateForms();
    auto products = std::make_shared<FakeProducts>();
    form->WebService = products;
    // Drags land on the innermost widget that takes drops.
    QWidget* target = form->ShockwaveFlash1->Widget();
    for (QWidget* inner : target->findChildren<QWidget*>()) {
        if (inner->acceptDrops())
            target = inner;
    }
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("http://127.0.0.1:1/p?PartsID=17"))});
    CatalogueNetTest::Drop(target, mime);
    EXPECT_EQ(products->asked, std::vector<int>{17});

    const auto element = ElementMimeData({"ListViewObjects", "椅子"});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, element.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(form->PlanSide.ElementDragActive);
    EXPECT_EQ(products->asked.size(), 1u);
}

}  // namespace
}  // namespace designer::test
