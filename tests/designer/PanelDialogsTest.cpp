// The material panel, the render settings, the product report and the model preview window on the
// main window with the fake 3D library: what each sends, writes or calls for the user's steps.
#include "tests/designer/MainFormFixture.h"

#include "designer/PanelParts.h"
#include "designer/ReportWindow.h"
#include "designer/Uformmat.h"
#include "designer/Uformmodel3d.h"
#include "designer/Uformpop.h"
#include "designer/Uformrender.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTextBrowser>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>

namespace designer::test {
namespace {

class PanelDialogs : public MainFormFixture {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(FAKE_QUVA3DM, folder.Path() / "libquva3dm.so");
        MakeForm();
        form->NotebookPanel->setCurrentIndex(0);  // the 3D page
    }
    [[nodiscard]] std::string ViewerCalls() const
    {
        const auto calls = form->FormModel3d->Viewer.Find<const char* (*)()>("FakeQuva3dmCalls");
        return calls ? calls() : "(no fake viewer)";
    }
};

TEST_F(PanelDialogs, MaterialPanelListsSubObjectsAndSendsTheirChanges)
{
    TFormMat& panel = *form->FormMat;
    const auto picture = folder.OnDisk("\\maps\\a.png");
    std::filesystem::create_directories(picture.parent_path());
    ASSERT_TRUE(QImage(1024, 768, QImage::Format_RGB32).save(QString::fromStdString(picture.string())));
    panel.MaterialListText = "matname=a&width=600&height=300&rotate=90&mapfile=" + picture.string() +
                             "!matname=b&width=1!matname=c";
    EXPECT_EQ(TFormMat::CountRecords(panel.MaterialListText), 3);
    panel.FormShow();
    ASSERT_EQ(panel.ListBoxSubMat->count(), 3);
    EXPECT_EQ(panel.ListBoxSubMat->item(0)->text(), "1 a");
    EXPECT_EQ(panel.ListBoxSubMat->item(2)->text(), "3 c");
    EXPECT_EQ(panel.EditWidth->text(), "600");
    EXPECT_EQ(panel.EditLength->text(), "300");
    EXPECT_EQ(panel.EditRotate->text(), "90");
    EXPECT_FALSE(panel.ImageMat->pixmap().isNull());

    // The length's arrows send the values as they stand.
    panel.UpDownLength->Click(1);
    EXPECT_EQ(panel.EditLength->text(), "300");
    EXPECT_NE(Calls().find("MainCommand 5125 matid=0&width=600&height=300&rotate=90\n"), std::string::npos);

    // A file that is no picture clears the thumbnail and sends nothing.
    const auto text = folder.WriteBytes("\\maps\\b.png", "not a picture");
    ui.AnswerFileDialog(text.string());
    panel.ImageMatClick();
    EXPECT_TRUE(panel.ImageMat->pixmap().isNull());
    EXPECT_EQ(Calls().find("mapfile="), std::string::npos);
    ui.AnswerFileDialog(picture.string());
    panel.ImageMatClick();
    EXPECT_NE(Calls().find("MainCommand 5125 matid=0&mapfile=" + picture.string() + "\n"), std::string::npos);
}

TEST_F(PanelDialogs, MaterialThumbnails)
{
    EXPECT_EQ(MaterialThumbnail(QImage(1024, 768, QImage::Format_RGB32)).size(), QSize(512, 384));
    EXPECT_EQ(MaterialThumbnail(QImage(300, 200, QImage::Format_RGB32)).size(), QSize(300, 200));
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(MaterialThumbnail(clear).pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(PanelDialogs, CatalogueMaterialTakesItsSizeFromThePictureResolution)
{
    form->Config.ProductHost = "shop.test";
    form->Services.ChooseProduct = [](const std::string&) -> std::optional<std::string> {
        return "PartsID=7&PartsNumber=M7&ImgPath=http://x/m7.jpg&UrlPath=http://x/m7.jpg";
    };
    form->Services.StartHttpDownload = [](const std::string& url, const std::string& path, DownloadKind kind) {
        EXPECT_EQ(url, "http://x/m7.jpg");
        EXPECT_EQ(kind, DownloadKind::MaterialPicture);
        QImage picture(600, 600, QImage::Format_RGB32);
        picture.setDotsPerMeterX(2835);  // 72 dpi
        picture.setDotsPerMeterY(2835);
        return picture.save(QString::fromStdString(path), "JPEG");
    };
    TFormMat& panel = *form->FormMat;
    panel.MaterialListText = "matname=a";
    panel.FormShow();
    panel.SButtonWebmatClick();
    EXPECT_EQ(panel.EditWidth->text(), "211");
    EXPECT_EQ(panel.EditLength->text(), "211");
    EXPECT_EQ(panel.PartsID, "7");
    EXPECT_NE(Calls().find("MainCommand 5125 matid=0&mapfile=" + App() + "/WebBase/M7.jpg&width=211&height=211!"
                           "PartsID=7&PartsNumber=M7&PicPath=http://x/m7.jpg"),
              std::string::npos);

    // A failed download tells the user and sends nothing.
    form->Services.ChooseProduct = [](const std::string&) -> std::optional<std::string> {
        return "PartsID=8&PartsNumber=M8&UrlPath=http://x/m8.jpg";
    };
    form->Services.StartHttpDownload = {};
    EXPECT_EQ(panel.ApplyWebMaterial("18"), "");
    EXPECT_EQ(Messages(), std::vector<std::string>{"产品图片下载失败，请咨询在线客服。"});
}

TEST_F(PanelDialogs, RenderSettingsTexts)
{
    TFormRender& render = *form->FormRender;
    render.BitBtn1Click();
    EXPECT_EQ(render.ParamText, "SoftShadow=0&RenderAll=0&Radiosity=1&Gamma=1.0&InterColor=3&Bleed=0.7&Count=32"
                                "&Error=1.8&Near=5&RadioData=1");
    EXPECT_EQ(render.OptionLine, "+W640 +H480 +A0.1 +FS +O'" + App() + "/render/images/render.bmp'");

    render.RButtonLevel3->click();
    const auto png = folder.OnDisk("\\render\\out.png");
    ui.AnswerFileDialog(png.string(), 2);
    render.ButtonFileClick();
    render.EditImageWidth->selectAll();
    QTest::keyClicks(render.EditImageWidth, "8a0-0.");
    EXPECT_EQ(render.EditImageWidth->text(), "800");
    render.BitBtn1Click();
    EXPECT_NE(render.ParamText.find("&Count=128&Error=1&Near=10&"), std::string::npos);
    EXPECT_EQ(render.OptionLine, "+W800 +H480 +A0.1 +FN +O'" + png.string() + "'");

    // Sizes of 0 and names that would break the option line stay in the dialog.
    render.OptionLine.clear();
    render.EditFileName->setText("a'b.bmp");
    render.BitBtn1Click();
    render.EditImageHeight->setText("0");
    render.BitBtn1Click();
    EXPECT_EQ(render.OptionLine, "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"图像文件名不能包含'或&字符。", "图像尺寸不能为0。"}));
}

// 清单 in 平面 gives the quote 三维 gave while the plan is as the switch left it and the scene
// did not change after the quote; after a plan change it builds the scene and counts it, and that
// quote then holds for that plan.
TEST_F(PanelDialogs, TheQuoteOf3dIsGivenInThePlanWithoutABuildWhileThePlanIsUnchanged)
{
    folder.WriteGbkText("\\report\\index.htm", "$Info$\n");
    std::vector<std::string> pages;
    form->OpenDocument = [&pages](const std::string& target) {
        pages.push_back(platform::fs::ReadFile(target).value_or("unread"));
        return true;
    };
    std::string plan = "roomobj_1&x=1!";
    movie->onSet = [this, &plan](const std::string& name, const std::string&) {
        if (name == "savedata_str")
            QTimer::singleShot(0, movie->Widget(), [this, plan] { movie->Raise("SendData", plan); });
    };
    const auto quoteOfTheLibrary = [this](const char* parts) {
        tests::support::FakeQuva3dQueueEvent(folder.Path(), 5037, std::string("command=PartsCount&") + parts);
    };
    const auto builds = [this] { return Calls().find("Show3dScene") != std::string::npos; };
    const auto leave3d = [this] {
        form->Return3dChangesToPlan();
        form->NotebookPanel->setCurrentIndex(1);
    };
    const auto report = [this] {
        tests::support::FakeQuva3dClearCalls(folder.Path());
        form->RequestProductReport();
    };

    quoteOfTheLibrary("gminfo=PartsID=5$PartsNumber=A,PartsID=6&gmsl=2,3");
    report();
    ASSERT_EQ(pages, std::vector<std::string>{"{5|2},{6|3}\r\n"});
    leave3d();
    report();
    EXPECT_FALSE(builds()) << Calls();
    EXPECT_EQ(pages.back(), "{5|2},{6|3}\r\n");
    EXPECT_EQ(pages.size(), 2u);

    // The plan changed: the scene it builds is counted, and that count holds for it.
    plan = "roomobj_1&x=2!";
    quoteOfTheLibrary("gminfo=PartsID=5&gmsl=4");
    report();
    EXPECT_TRUE(builds()) << Calls();
    EXPECT_EQ(pages.back(), "{5|4}\r\n");
    report();
    EXPECT_FALSE(builds()) << Calls();
    EXPECT_EQ(pages.back(), "{5|4}\r\n");
    EXPECT_EQ(pages.size(), 4u);

    // A change in 三维 after its quote: the plan view counts again.
    form->NotebookPanel->setCurrentIndex(0);
    quoteOfTheLibrary("gminfo=PartsID=7&gmsl=1");
    report();
    tests::support::FakeQuva3dChangeScene(folder.Path());
    leave3d();
    quoteOfTheLibrary("gminfo=PartsID=7&gmsl=2");
    report();
    EXPECT_TRUE(builds()) << Calls();
    EXPECT_EQ(pages.back(), "{7|2}\r\n");
    movie->onSet = nullptr;
}

// 清单 in 平面 after a plan change leaves the scene it built standing with the 3D work it took:
// 三维 then shows that scene without building it while the plan builds the same scene and nothing
// changed the scene. A changed plan or scene, and 三维 builds, the library keeping the work again
// first; the plan cleared clears the scene, its work forgotten; another build in between (the
// backup's) keeps the work again as it ends.
TEST_F(PanelDialogs, ThreeDShowsTheSceneTheQuoteInThePlanBuiltWhileNothingChangedIt)
{
    folder.WriteGbkText("\\report\\index.htm", "$Info$\n");
    form->OpenDocument = [](const std::string&) { return true; };
    const std::string plan = "roomobj_1&x=1!";
    const std::string moved = "roomobj_1&x=2!";
    std::string answered;
    movie->onSet = [this, &answered](const std::string& name, const std::string&) {
        if (name == "savedata_str")
            QTimer::singleShot(0, movie->Widget(), [this, &answered] { movie->Raise("SendData", answered); });
    };
    const struct {
        const char* name;
        std::function<void()> between;  // after 清单 in 平面, before 三维
        const std::string& shown;       // the plan 三维 builds
        const char* calls;              // what 三维 asks of the library; "build" a build
        bool keptFirst;                 // the work kept again before that build
    } cases[] = {
        {"nothing changed", [] {}, plan, "", false},
        {"the plan changed", [] {}, moved, "build", true},
        {"the scene changed", [this] { tests::support::FakeQuva3dChangeScene(folder.Path()); }, plan, "build", true},
        {"the plan cleared", [this] { form->SetMovieVariable(protocol::movie::ClearData, "1"); }, plan, "build", false},
        {"the backup built it again", [this] { form->WriteAutoBackup(); }, plan, "build", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 3D work left for 平面, then the plan changed there: 清单 builds, and leaves the scene.
        answered = moved;
        form->Enter3dLayout();
        form->Return3dChangesToPlan();
        ASSERT_EQ(form->GetViewMode(), 2);
        answered = plan;
        tests::support::FakeQuva3dClearCalls(folder.Path());
        form->RequestProductReport();
        ASSERT_TRUE(Calls().starts_with("Show3dScene 0 1 ")) << Calls();
        EXPECT_TRUE(Calls().ends_with("MainCommand 5037 \n")) << Calls();
        EXPECT_TRUE(form->Design.SceneWorkKept()) << "the saves in 平面 still take the 3D work";
        c.between();
        answered = c.shown;
        tests::support::FakeQuva3dClearCalls(folder.Path());
        movie->Raise("ToQv3d", c.shown);
        ASSERT_EQ(form->GetViewMode(), 3);
        const std::string calls = Calls();
        const std::size_t build = calls.find("Show3dScene");
        EXPECT_EQ(build != std::string::npos, std::string(c.calls) == "build") << calls;
        if (build == std::string::npos) {
            EXPECT_EQ(calls, c.calls);
        } else {
            EXPECT_EQ(calls.substr(0, build) == "MainCommand 5023 \n", c.keptFirst) << calls;
        }
    }
    movie->onSet = nullptr;
}

TEST_F(PanelDialogs, ProductReportIsWrittenWithTheLibrarysChecksumAndOpened)
{
    form->RequestProductReport();
    EXPECT_NE(Calls().find("MainCommand 5037 \n"), std::string::npos);
    form->NotebookPanel->setCurrentIndex(1);
    const auto answerPlan = [this](std::string plan) {
        movie->onSet = [this, plan](const std::string& name, const std::string&) {
            if (name == "savedata_str")
                QTimer::singleShot(0, movie->Widget(), [this, plan] { movie->Raise("SendData", plan); });
        };
    };
    // In the plan view a plan without walls or floors is counted by the plan editor...
    answerPlan("name=沙发&x=1!");
    const std::size_t from = movie->sets.size();
    form->RequestProductReport();
    const auto sets = movie->SetsSince(from);
    EXPECT_EQ(std::vector<RecordingMovie::Setting>(sets.end() - 2, sets.end()),
              (std::vector<RecordingMovie::Setting>{{"cancel1_command", "1"}, {"salestat_command", "*"}}));
    // ...and a plan with a room by the library, on the scene the plan builds, as in 三维; that
    // scene stays for 三维, which shows it unless something changed (the test below).
    answerPlan("roomobj_1&x=1!");
    tests::support::FakeQuva3dClearCalls(folder.Path());
    form->RequestProductReport();
    const std::string calls = Calls();
    EXPECT_TRUE(calls.starts_with("Show3dScene 0 1 ")) << calls;
    EXPECT_NE(calls.find("roomobj_1&x=1!"), std::string::npos) << calls;
    EXPECT_TRUE(calls.ends_with("MainCommand 5037 \n")) << calls;
    EXPECT_EQ(form->GetViewMode(), 2);
    movie->onSet = nullptr;

    // The checksum comes from the 3D library's export.
    form->Quva3d.Load(REAL_QUVA3D);
    folder.WriteGbkText("\\report\\index.htm", "<p>$Info$|$MD5$|$ReportDate$|$SaleName$</p>\n$ReportData$\n");
    form->ReportDate = [] { return std::string("2026-12-13"); };
    std::vector<std::string> opened;
    form->OpenDocument = [&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    form->WriteProductReport("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"没有产品数据。"});

    // Missing pictures are fetched into \product\xjpg; a number that would leave it fetches nothing.
    std::vector<std::string> fetched;
    form->Services.StartHttpDownload = [&fetched](const std::string& url, const std::string& path, DownloadKind kind) {
        fetched.push_back(url + " " + path + " " + std::to_string(static_cast<int>(kind)));
        return true;
    };
    movie->Raise("SendQvhb", "PartsID=5$PartsNumber=A$PartsPrice=2$PicPath=http://x/a.jpg,"
                             "PartsID=6$PartsNumber=../up$PicPath=http://x/b.jpg!3,1");
    EXPECT_EQ(fetched, std::vector<std::string>{"http://x/a.jpg " + App() + "/product/xjpg/A.jpg 3"});
    ASSERT_EQ(opened, std::vector<std::string>{App() + "\\report\\report.htm"});
    const auto page = platform::fs::ReadFile(opened.front());
    ASSERT_TRUE(page);
    const std::string md5 =
        QCryptographicHash::hash("{5|3},{6|1}", QCryptographicHash::Md5).toHex().toStdString();
    EXPECT_EQ(page->substr(0, page->find("\r\n")), "<p>{5|3},{6|1}|" + md5 + "|2026-12-13|--</p>");
    EXPECT_NE(page->find("<td class='tbox01'>2</td><td class='tbox01'></td>"), std::string::npos);
    EXPECT_NE(page->find("<td class='tbox01'>6.00</td>"), std::string::npos);
    EXPECT_EQ(movie->sets.back().first, "showgrid_str");
}

// Without a browser the written report is shown in the program's window: in its browser, or,
// where the browser engine cannot start, in the rich-text view. Pictures the services cannot give
// leave their cells empty without a word; the date is the page's Chinese one.
TEST_F(PanelDialogs, AReportNoBrowserCouldOpenIsShownInTheProgramWithOrWithoutTheBrowserEngine)
{
    folder.WriteGbkText("\\report\\index.htm", "<p>$ReportDate$</p>\n$ReportData$\n");
    const auto picture = folder.WriteBytes("\\newpartsbase\\pic\\A.jpg", "jpg");
    form->OpenDocument = [](const std::string&) { return false; };
    const std::string data = "PartsID=5&PartsNumber=A&PartsPrice=2&PicPath=newpartsbase\\pic\\A.jpg,"
                             "PartsID=6&PartsNumber=B&PartsPrice=1&PicPath=http://127.0.0.1:9/b.jpg!1,1";
    form->WriteProductReport(data);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const std::string written = App() + "/report/report.htm";
    ASSERT_TRUE(form->FormReport);
    EXPECT_TRUE(form->FormReport->isVisible());
    EXPECT_NE(form->FormReport->LabelPath->text().toStdString().find(written), std::string::npos);
    const auto bytes = platform::fs::ReadFile(written);
    ASSERT_TRUE(bytes);
    const std::string page = platform::text::GbkToUtf8(*bytes).text;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<p>\\d{4}年\\d{1,2}月\\d{1,2}日</p>"))
                    .match(QString::fromStdString(page))
                    .hasMatch())
        << page;
    // The offline catalogue's picture, named below the program folder, is shown as it is.
    EXPECT_NE(page.find("<img src='file://" + picture.string() + "'"), std::string::npos);

    EXPECT_EQ(form->FormReport->findChild<QTextBrowser*>(), nullptr);

    // The engine's problem is known before the first report window is made.
    form->FormReport.reset();
    form->BrowserProblem = "没有浏览组件";
    form->WriteProductReport(data);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_TRUE(form->FormReport);
    EXPECT_TRUE(form->FormReport->isVisible());
    const auto* text = form->FormReport->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}年\\d{1,2}月\\d{1,2}日"))
                    .match(text->toPlainText())
                    .hasMatch())
        << text->toPlainText().toStdString();
    form->FormReport->hide();
}

TEST_F(PanelDialogs, PreviewTurnsStopsOnMouseMoveAndRestartsAfterClosing)
{
    TFormModel3d& preview = *form->FormModel3d;
    EXPECT_FALSE(preview.Viewer.Loaded());  // the viewer waits for the preview's first use
    preview.TimerViewTimer();
    EXPECT_EQ(ViewerCalls(), "CreateD3dev window\nMainCommand 4106 0\n");

    const auto model = folder.WriteBytes("\\product\\models\\M1.c3d", "model");
    form->ShowObjectPanel("nodetype=0&PartsNumber=M1");
    form->FormPop->SButton3DClick();
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.windowTitle(), "3D预览[鼠标左右键旋转、中键缩放,方向键移动]：M1");
    EXPECT_NE(ViewerCalls().find("Show3dModel " + model.string() + "\n"), std::string::npos);
    EXPECT_TRUE(preview.TimerView->isActive());

    preview.SButtonRotL->click();
    EXPECT_EQ(preview.TurnDirection, -1);
    for (int waited = 0; waited < 100 && ViewerCalls().find("MainCommand 4106 -1\n") == std::string::npos; ++waited)
        QTest::qWait(20);
    EXPECT_NE(ViewerCalls().find("MainCommand 4106 -1\n"), std::string::npos);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview.Panel3D, &move);
    EXPECT_FALSE(preview.TimerView->isActive());
    preview.close();
    EXPECT_FALSE(preview.TimerView->isActive());  // nobody sees a hidden preview turn
    preview.show();
    EXPECT_TRUE(preview.TimerView->isActive());
    preview.hide();
}

TEST(PanelDialogsWithoutViewer, PreviewWithoutTheLibraryIsAnEmptyWindow)
{
    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    TFormModel3d preview(folder.Path().string());
    preview.ModelPath = "x.c3d";
    preview.show();
    preview.TimerViewTimer();
    preview.hide();
    EXPECT_FALSE(preview.Viewer.Loaded());
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace designer::test
